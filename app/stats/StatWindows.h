#pragma once

#include "app/reports/PageModel.h"
#include "app/shell/data/Tables.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/stats/StatsQueries.h"

#include <QApplication>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace views {
class ChartPanel;
}

namespace shell {
class TF_Data;
}

namespace stats {

// Where a window's printout goes: the program's print flow (preview or printer, as set).
using PrintFlow = std::function<void(const reports::Report &report, QWidget *parent)>;

// The statistics window of a subject: the counters, then the patients per item as bars or as a
// list, for both sexes, the men or the women. Everything is read as it opens.
class TfmStat : public shell::SmallDialog
{
    Q_OBJECT
public:
    // Opening the shoe sizes makes the stored sizes uniform first (normaliseShoeSizes).
    TfmStat(shell::TF_Data &data, Subject subject, PrintFlow print, QWidget *parent = nullptr);

    Subject subject() const { return m_subject; }
    Population population() const;
    const QList<Count> &shown() const;
    // What "Imprimer" prints: the chart with the counters, or the list.
    reports::Report report() const;

    QLabel *lPatients, *lExamens, *lMesures;
    QRadioButton *rbGraph, *rbList;
    QCheckBox *cb3D, *cbPercent, *cbLabels, *cbColour;
    QRadioButton *rbTotal, *rbMen, *rbWomen;
    views::ChartPanel *Chart;
    QTableWidget *sgList;

private:
    void redraw();
    void showView();

    shell::TF_Data &m_data;
    Subject m_subject;
    PrintFlow m_print;
    Counters m_counters;
    std::array<QList<Count>, 3> m_counts; // by population
    QWidget *m_options;
    QStackedWidget *m_views;
};

// The list of patients by correspondent, pathology or profession, narrowed to the groups whose
// name starts with what is typed in "Sélection :".
class TfmList : public shell::SmallDialog
{
    Q_OBJECT
public:
    TfmList(shell::TF_Data &data, Grouping grouping, PrintFlow print, QWidget *parent = nullptr);

    const QList<ListedPatient> &shown() const { return m_shown; }
    // The lines shown, printed.
    reports::Report report() const;

    QLineEdit *edSelection;
    QTableWidget *sgList;

private:
    void filter();

    shell::TF_Data &m_data;
    Grouping m_grouping;
    QList<ListedPatient> m_lines, m_shown;
};

// "Publipostage": the addresses of all patients, or of those of a pathology or a correspondent,
// seen between two days or ever, written to a file for a mail merge.
class TfmPubli : public shell::SmallDialog
{
    Q_OBJECT
public:
    TfmPubli(shell::TF_Data &data, QWidget *parent = nullptr);

    // The choice made; nothing, with "Format incorrect pour les dates ... Corrigez S.V.P. !"
    // shown, when a date of the period does not read as one or the period ends before it starts.
    std::optional<MailingCriteria> criteria();
    // Writes the chosen patients' addresses; false, with a message, when the file cannot be written.
    bool writeTo(const QString &file, const MailingCriteria &criteria);
    // The save dialog on the user's documents folder; empty when cancelled.
    QString askFile();

    QRadioButton *rbAll, *rbPathology, *rbCorrespondent;
    QComboBox *cbPathology, *cbCorrespondent;
    QCheckBox *cbDates;
    QLineEdit *edFrom, *edTo;

    void accept() override;

private:
    void follow();

    shell::TF_Data &m_data;
};

// Opens one of these windows modally; a database failure while it reads is said instead.
template <class Window, class... Args>
void openModal(QWidget *parent, Args &&...args)
{
    std::unique_ptr<Window> window;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        window = std::make_unique<Window>(std::forward<Args>(args)..., parent);
    } catch (const shell::DbError &e) {
        QApplication::restoreOverrideCursor();
        shell::ShowMessage(parent, e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    window->exec();
}

} // namespace stats
