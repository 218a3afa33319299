#pragma once

#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/data/Tables.h"
#include "app/shell/main/ButtonRules.h"
#include "app/shell/main/Mesures.h"

#include <QDate>
#include <QMainWindow>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace views {
class EngineView;
}

namespace shell {

class TF_Data;
class TF_Iso;
class TfmAnaDyn;
class TfmAnalyse;
class TfmExamen;
class TfmLoad;

// Texts of the units the measurement system gives.
struct Units
{
    QString area, length, smallArea, speed, weight, height, length2, reciprocal;
    static Units forSystem(int system);
};

// The main window: the eleven tabs, the patient, examination and measure levels with their
// shared buttons, acquisitions through the engine, and the display of the four measure slots.
class TfmKarvelMain : public QMainWindow
{
    Q_OBJECT
public:
    enum Page { PagePatient, PageExamen, PageMesure, PageDetail, PageSeq, PageGraph, PageCompare,
                PageResSeq, PageRapport, PageVideo, PageCourrier };

    TfmKarvelMain(TF_Data &data, const StartupSettings &settings, bool stationMode, QWidget *parent = nullptr);
    ~TfmKarvelMain() override;

    // KVInit and what its answer means; false when the program must stop.
    bool startEngine();
    int engineStartResult() const { return m_engineResult; }
    bool acquisitionsAllowed() const { return m_acquisitionsAllowed; }
    // The current user and the authors of the records shown, after a user was renamed.
    void showUserNames();
    QString appTitle() const;

    // Shared handlers of the three levels; each acts on the level of the current page.
    void B_NewClick();
    void B_LoadClick();
    void B_ModifClick();
    void B_ValidClick();
    void B_CancelClick();
    void B_DeleteClick(int level);
    void B_Mes_TestClick();

    void SetEditMode(int page, bool editing);
    void SetAcquisitionMode(bool acquiring);
    void LoadCurrentMeasure(int count);
    int LoadSlot(int n, int key);
    void RefreshMeasureDisplay();
    void RepaintCurrentPage();
    void UpdateMeasureButtons();
    void StopAnimation(bool on);
    void setDisplayMode(int mode);
    void navigate(int tag);
    // Feet buttons by tag: 1 left, 2 right, 3 both.
    void chooseFoot(int tag);
    // "Mesure": the engine's measuring tool on the detailed view's drawing.
    void showMeasuringTool();
    // "Echelle graphe 1:1".
    void oneToOne();
    void openMosaic();
    void open3D();
    QString SlotTitle(int n) const;

    TMesures &mesures() { return m_mesures; }
    RecordState recordState() const;
    TfmExamen *examen() const { return fmExamen; }
    TfmLoad *loadDialog() const { return fmLoad; }
    QTimer *animationTimer() const { return m_animation; }
    // Seconds of inactivity before the login comes back; 0 switches the lock off.
    void setInactivityDelay(int seconds);
    // The program that tests the load cells, and its one argument.
    QString testPesonProgram() const;
    QStringList testPesonArguments() const;

    // Called to switch the user after an inactivity lock; true once someone logged in.
    std::function<bool()> relogin;
    std::function<void()> showOptions;
    std::function<void()> showUsers;

    QTabWidget *PC_PAGE;
    // Patient page.
    QLineEdit *T_NO, *T_Nom, *T_Prenom, *T_BirthDT, *T_LieuNais, *T_Sex, *T_DateCreat, *T_Pat_Use, *T_Pointure,
        *T_Poids, *T_Taille, *T_Adresse, *T_CP, *T_TelOff, *T_TelPrv;
    QComboBox *T_Prof, *T_Ville;
    QPlainTextEdit *TM_Note;
    QLabel *lPatKG, *lPatm, *lPatAge;
    // Measure page.
    QLineEdit *T_Mes_Patient, *T_Mes_Examen, *T_Mes_Use, *T_Heure3, *T_NbImg, *T_Freq, *T_Dur;
    QPlainTextEdit *TM_Note3;
    views::EngineView *pbDessin1;
    QPushButton *B_Mes_Ok, *B_Mes_Cancel, *B_Pause;
    QLabel *lImage;
    QSlider *sldVitesse;
    // Record buttons, per level: New, Search, Modify, Validate, Cancel, Delete.
    QAction *B_New[3], *B_Load[3], *B_Modif[3], *B_OK[3], *B_Cancel[3], *B_Del[3];
    QAction *B_Notes, *B_Mes_Test, *btLive, *btElectro, *B_BarGraph, *btAnimate, *actTestPeson;
    QList<QAction *> modeButtons, navButtons;
    // Detailed analysis page: the view the current slot calls for, and the toolbar's tools.
    QStackedWidget *detailViews;
    TfmAnalyse *fmAnalyse;
    TfmAnaDyn *fmAnaDyn;
    QLabel *lDetailNotYet;
    TF_Iso *fIso;
    QAction *sbtMesure, *btMos, *B_3D_Det, *B_SpacioTemp, *B_Ana_Print, *B_Ana_Zoom;
    QAction *B_LeftFoot, *B_RightFoot, *B_Twice;
    QCheckBox *cbMaxLine, *cbGaitLine, *cbPhase;
    QList<QMenu *> menus;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QWidget *buildPatientPage();
    QWidget *buildExamenPage();
    QWidget *buildMesurePage();
    QWidget *buildAnalysePage();
    QToolBar *buildRecordBar(int level, QWidget *parent);
    QMenu *buildMeasurePopup();
    void openList(int which);
    void pageChanging(int index);
    void pageChanged(int index);

    void showPatient();
    void showExamen();
    void showMesure();
    Row patientFields() const;
    void patientNew();
    void patientValidate();
    void patientCancel();
    void examNew();
    void examValidate();
    void examCancel();
    void measureNew();
    void acquire(int kind);
    void straighten(int key);
    void postalCodeLeft();
    void townLeft();
    void professionLeft();
    void copyPatient();
    void drawAcquisition(views::EngineView *view);
    void showDetailView();
    void lineBoxChanged(QCheckBox *box);
    void applyIsoValues(const std::array<int, 3> &values);
    void resetLineBoxes(const QString &type);
    double examinationWeight() const;
    int plateRows() const;
    void animationTick();
    void inactivityTick();
    void quitProgram();
    void backupData();
    // KVCopyToClipBoard or KVSaveToFile of a slot's image; a null area takes the type's own.
    void exportImage(int slot, bool toFile, QRect area);
    void startTestPeson();
    void showAbout();
    void chooseLanguage();
    void editClinicalLists();
    void setForeRearShares(bool on);
    void openHelp();

    TF_Data &m_data;
    StartupSettings m_settings;
    bool m_stationMode;
    int m_engineResult = 0;
    bool m_acquisitionsAllowed = false;
    bool m_editing[3] = {false, false, false};
    bool m_newRecord = false;
    int m_savedPatient = 0;
    bool m_acquiring = false;
    bool m_testing = false;
    bool m_closing = false;
    int m_previousPage = 0;
    int m_inactivity = 0;
    int m_inactivityDelay = 0;
    bool m_acqToggles[2] = {true, false};
    bool m_anaToggles[2] = {true, false};
    bool m_foreRearShares = false; // engine option 24
    QDate m_examDate; // of the current examination, read when it becomes current
    int m_popupSlot = 1; // the slot whose drawing the measure popup was opened on
    int m_walkwayRows = 0; // sensor rows of the walkway, from the plate table
    bool m_gaitLine = false, m_maxLine = false, m_phase = false;
    MeasurePainter m_painter;
    Units m_units;
    std::optional<Row> m_patient;
    TMesures m_mesures;
    TfmExamen *fmExamen;
    TfmLoad *fmLoad;
    QTimer *m_animation;
    QTimer *m_inactivityTimer;
};

} // namespace shell
