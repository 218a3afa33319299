#pragma once

#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/search/PatientIndex.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace shell {
class TF_Data;
}

namespace exchange {

// The export wizard: a patient, its examinations to export, the file to write. Everything it
// does is the export model's; it only gathers the choices.
class TfmExport : public shell::SmallDialog
{
    Q_OBJECT
public:
    enum Page { PatientPage, ExamPage, DestinationPage };

    TfmExport(shell::TF_Data &data, const QString &videoFolder, QWidget *parent = nullptr);

    int page() const;

    QLineEdit *edSearchPat;
    QTableWidget *dbgPat;
    QTableWidget *dbgExa;
    QLineEdit *DestFile;
    QToolButton *B_Load;
    QProgressBar *progress;
    QPushButton *B_Prev;
    QPushButton *B_Next;
    QPushButton *B_Export;
    QPushButton *B_Cancel;

private:
    void showPage(Page page);
    void next();
    void leavePatients();
    void leaveExams();
    void runExport();
    int chosenPatient() const;

    shell::TF_Data &m_data;
    QString m_videoFolder;
    shell::PatientIndex m_patients;
    QStackedWidget *m_pages;
    QList<int> m_exams;  // of the chosen patient, as the grid shows them
    int m_patient = 0;
    bool m_clicked = false; // the examination grid was chosen in since its page showed
    bool m_filling = false;
};

} // namespace exchange
