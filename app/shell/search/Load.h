#pragma once

#include "app/shell/search/PatientIndex.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTimer;

namespace views {
class EngineView;
}

namespace shell {

class TF_Data;
class TMesures;
class PatientModel;

// "Chargement": finds a patient, an examination and measures, with the engine's preview.
class TfmLoad : public QDialog
{
    Q_OBJECT
public:
    enum Result { PatientChosen = 11, ExamenChosen = 12, MesureChosen = 13 };

    TfmLoad(TF_Data &data, TMesures &mesures, QWidget *parent = nullptr);
    ~TfmLoad() override;

    int ShowModal();
    int measureCount() const { return m_measureCount; }
    void search(const QString &text);
    // A click in one of the three grids: 0 patient, 1 examination, 2 measure.
    void gridClicked(int grid);
    int previewImage() const { return m_image; }
    int previewCount() const { return m_count; }
    void previous();
    void next();
    void play(bool on);
    int cachedFrames() const { return int(m_frames.size()); }

    // The current page keeps the measures on display and loads the chosen ones beside them.
    std::function<bool()> loadsBeside;
    std::function<void(int level)> deleteLevel;
    std::function<void()> restoreOptions;

    QLineEdit *edSearchPat, *edTypeAcq;
    QTableView *dbgPatient;
    QTableWidget *dbgExamen, *dbgMesure;
    QStackedWidget *pages;
    views::EngineView *pbMes;
    QPushButton *btnPrior, *btnPlay, *btnNext, *btnDelete, *btnOk;
    QWidget *panDynPos, *P_Varelo;
    QLabel *lStimu, *lProtocole;
    // Says that no surname starts with the text typed.
    QLabel *lNoMatch;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPatientPage();
    QWidget *buildExamenPage();
    QWidget *buildMesurePage();
    void reloadPatients();
    void patientMoved();
    void fillExams();
    void fillMeasures();
    void showPage(int page);
    void measureChosen();
    void paintPreview();
    void removeCurrent();
    void updateDelete();
    bool chooseCoupled();

    TF_Data &m_data;
    TMesures &m_mesures;
    PatientIndex m_index;
    PatientModel *m_model;
    QTimer *m_timer;
    QHash<QString, QPixmap> m_frames;
    QHash<QString, QLabel *> m_fields;
    QPlainTextEdit *m_examNote, *m_measureNote;
    QLabel *m_video;
    QWidget *m_previewPanel;
    int m_key = 0;
    int m_count = 0;
    int m_image = 1;
    bool m_heightKnown = true; // a coupled measure's path is drawn once its height is known
    QString m_type;
    int m_measureCount = 1;
    std::array<int, 3> m_bookmarks{};
};

} // namespace shell
