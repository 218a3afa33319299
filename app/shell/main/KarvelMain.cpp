#include "app/shell/main/KarvelMain.h"

#include "app/shell/EngineText.h"
#include "app/shell/analysis/AnaDyn.h"
#include "app/shell/analysis/AnalyseView.h"
#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/MosaicWindow.h"
#include "app/shell/analysis/Navigation.h"
#include "app/shell/analysis/View3D.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/LanguageLists.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/lists/BilanEditor.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/main/Examen.h"
#include "app/shell/main/FormFields.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/search/Load.h"
#include "app/shell/search/Notes.h"
#include "app/shell/users/Users.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kEditLock = QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !");
const QString kNotYet = QStringLiteral("Pas encore disponible dans cette version");
const QString kInUse = QStringLiteral("Cette référence est en cours d'utilisation ... Suppression impossible !");
const QString kDate = QStringLiteral("dd/MM/yyyy");


QLineEdit *lineEdit(QWidget *parent, int maxLength, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

void markRequired(QWidget *w) { w->setStyleSheet(QStringLiteral("QLineEdit:enabled { background: #fff7d6; }")); }

// A text with at least one line, else nothing: empty notes are not carried by a slot.
QString noteText(const QVariant &value)
{
    const QString text = value.toString();
    return text.trimmed().isEmpty() ? QString() : text;
}

QAction *laterAction(QMenu *menu, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setEnabled(false);
    a->setToolTip(kNotYet);
    return a;
}

} // namespace

Units Units::forSystem(int system)
{
    switch (system) {
    case 1:
        return {QStringLiteral("in²"), QStringLiteral("in"), QStringLiteral("in²"), QStringLiteral("in/s"),
                QStringLiteral("lb"), QStringLiteral("ft"), QStringLiteral("x10in"), QStringLiteral("1/in")};
    case 2:
        return {QStringLiteral("cm²"), QStringLiteral("mm"), QStringLiteral("mm²"), QStringLiteral("mm/s"),
                QStringLiteral("lb"), QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("1/mm")};
    default:
        return {QStringLiteral("cm²"), QStringLiteral("mm"), QStringLiteral("mm²"), QStringLiteral("mm/s"),
                QStringLiteral("Kg"), QStringLiteral("cm"), QStringLiteral("cm"), QStringLiteral("1/mm")};
    }
}

TfmKarvelMain::TfmKarvelMain(TF_Data &data, const StartupSettings &settings, bool stationMode, QWidget *parent)
    : QMainWindow(parent)
    , m_data(data)
    , m_settings(settings)
    , m_stationMode(stationMode)
    , m_animation(new QTimer(this))
    , m_inactivityTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("fmKarvelMain"));
    setWindowTitle(appTitle());
    setWindowIcon(QApplication::windowIcon());
    PC_PAGE = new QTabWidget(this);
    PC_PAGE->setDocumentMode(true);
    setCentralWidget(PC_PAGE);

    PC_PAGE->addTab(buildPatientPage(), QStringLiteral("Patient"));
    PC_PAGE->addTab(buildExamenPage(), QStringLiteral("Examen"));
    PC_PAGE->addTab(buildMesurePage(), QStringLiteral("Acquisition"));
    PC_PAGE->addTab(buildAnalysePage(), QStringLiteral("Analyse détaillée"));
    for (const QString &caption : {QStringLiteral("Analyse séquentielle"), QStringLiteral("Graphes"),
                                   QStringLiteral("Comparaison"), QStringLiteral("Interprétation"),
                                   QStringLiteral("Rapport"), QStringLiteral("Vidéo"), QStringLiteral("Courrier")}) {
        auto *page = new QLabel(kNotYet, PC_PAGE);
        page->setAlignment(Qt::AlignCenter);
        const int index = PC_PAGE->addTab(page, caption);
        PC_PAGE->setTabEnabled(index, false);
        PC_PAGE->setTabToolTip(index, kNotYet);
    }
    PC_PAGE->tabBar()->installEventFilter(this);
    PC_PAGE->tabBar()->setMouseTracking(true);
    connect(PC_PAGE, &QTabWidget::currentChanged, this, &TfmKarvelMain::pageChanged);
    buildMenus();

    fmLoad = new TfmLoad(m_data, m_mesures, this);
    fmLoad->currentPage = [this] { return PC_PAGE->currentIndex(); };
    fmLoad->deleteLevel = [this](int level) { B_DeleteClick(level); };
    fmLoad->restoreOptions = [this] {
        KVConfig(9, m_gaitLine);
        KVConfig(27, m_phase);
    };

    connect(m_animation, &QTimer::timeout, this, &TfmKarvelMain::animationTick);
    m_inactivityTimer->setInterval(1000);
    connect(m_inactivityTimer, &QTimer::timeout, this, &TfmKarvelMain::inactivityTick);
    qApp->installEventFilter(this);

    CurrentRecord &current = m_data.current();
    connect(&current, &CurrentRecord::patientChanged, this, &TfmKarvelMain::showPatient);
    connect(&current, &CurrentRecord::examinationChanged, this, &TfmKarvelMain::showExamen);
    connect(&current, &CurrentRecord::measureChanged, this, &TfmKarvelMain::showMesure);
    statusBar()->showMessage(InterfaceLanguage::text(QStringLiteral("Utilisateur : ")) + userName(m_data, current.user()));
    connect(&current, &CurrentRecord::userChanged, this, [this](int key) {
        statusBar()->showMessage(InterfaceLanguage::text(QStringLiteral("Utilisateur : ")) + userName(m_data, key));
    });
    resize(1200, 800);
    SetFormFonts(this);
    showPatient();
    SetEditMode(PagePatient, false);
}

TfmKarvelMain::~TfmKarvelMain() { qApp->removeEventFilter(this); }

QString TfmKarvelMain::appTitle() const { return m_stationMode ? QStringLiteral("varelo") : QStringLiteral("soleva"); }

bool TfmKarvelMain::startEngine()
{
    const int flags = KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG | (m_stationMode ? KV_INIT_OPEN_POSTURO_PLATE : 0);
    int result = KVInit(0, this, "KVBASE", flags);
    if (KVGetPlateAcq() == 12) {
        btLive->setVisible(false);
        btElectro->setVisible(false);
        B_BarGraph->setVisible(false);
    }
    m_units = Units::forSystem(KVGetMesureSystem());
    lPatKG->setText(m_units.weight);
    lPatm->setText(m_units.height);
    fmAnalyse->setUnits(m_units.area, m_units.weight);
    fmExamen->setUnits(m_units.weight, m_units.height);
    m_acquisitionsAllowed = true;
    if (result == KV_INIT_PLATE_NOT_FOUND || (result == KV_INIT_POSTURO_FAULT && m_stationMode)) {
        ShowMessage(this, result == KV_INIT_PLATE_NOT_FOUND
                              ? QStringLiteral("Plate forme podo non détectée. Veuillez quitter le logiciel, puis débrancher "
                                               "et rebrancher la plate-forme avant de relancer.")
                              : QStringLiteral("Plate-forme posturo absente ou défectueuse !"));
        m_acquisitionsAllowed = false;
        result = 0;
    } else if (result < 0) {
        ShowMessage(this, QStringLiteral("Erreur DLL Karvel code : ") + QString::number(result));
        m_engineResult = result;
        return false;
    }
    m_engineResult = result;
    if (m_stationMode && result == KV_INIT_POSTURO_LOADED) {
        const platform::IniFile ini(settingsPath());
        if (!ini.readBool(QStringLiteral("Options"), QStringLiteral("AcqPossible"), false)) {
            ShowMessage(this, QStringLiteral("Faire descendre le patient de la plate-forme et relancer l'application "
                                             "pour accéder aux acquisitions !"));
            m_acquisitionsAllowed = false;
        }
    }
    KVTranslate(m_settings.language);
    KVConfig(15, 1);
    UpdateMeasureButtons();
    return true;
}

// ---- Building -----------------------------------------------------------------------------

void TfmKarvelMain::buildMenus()
{
    QMenu *files = menuBar()->addMenu(QStringLiteral("&Fichiers"));
    files->addAction(QStringLiteral("Correspondants"), this, [this] { openList(0); });
    files->addAction(QStringLiteral("Examen clinique"), this, &TfmKarvelMain::editClinicalLists);
    laterAction(files, QStringLiteral("Normes"))->setVisible(m_stationMode);
    files->addAction(QStringLiteral("Pathologies"), this, [this] { openList(1); });
    files->addAction(QStringLiteral("Professions"), this, [this] { openList(2); });
    laterAction(files, QStringLiteral("Protocoles"))->setVisible(m_stationMode);
    files->addAction(QStringLiteral("Conditions d'acq."), this, [this] { openList(3); })->setVisible(false);
    laterAction(files, QStringLiteral("Tests PS"))->setVisible(false);
    files->addSeparator();
    QAction *quit = files->addAction(QStringLiteral("&Quitter"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Utilitaires"));
    laterAction(tools, QStringLiteral("Exportation examens"));
    laterAction(tools, QStringLiteral("Importation examens"));
    laterAction(tools, QStringLiteral("Publipostage"));
    actTestPeson = tools->addAction(QStringLiteral("Test des pesons"), this, &TfmKarvelMain::startTestPeson);
    actTestPeson->setVisible(false);

    QMenu *stats = menuBar()->addMenu(QStringLiteral("Statistiques"));
    QMenu *graphs = stats->addMenu(QStringLiteral("Graphiques"));
    for (const QString &t : {QStringLiteral("Correspondants"), QStringLiteral("Pathologies"), QStringLiteral("Pointures"),
                             QStringLiteral("Professions")})
        laterAction(graphs, t);
    QMenu *lists = stats->addMenu(QStringLiteral("Listes"));
    for (const QString &t : {QStringLiteral("Patients par correspondant"), QStringLiteral("Patients par pathologie"),
                             QStringLiteral("Patients par profession")})
        laterAction(lists, t);

    QMenu *config = menuBar()->addMenu(QStringLiteral("&Configuration"));
    config->addAction(QStringLiteral("Paramètres"), this, [this] {
        if (showOptions)
            showOptions();
    });
    laterAction(config, QStringLiteral("Cabinet médical"));
    config->addAction(QStringLiteral("Droits d'accès"), this, [this] {
        if (showUsers)
            showUsers();
    });
    config->addAction(QStringLiteral("Langue"), this, &TfmKarvelMain::chooseLanguage);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Aide"));
    help->addAction(QStringLiteral("Légende Kerlan"), this, &TfmKarvelMain::openHelp);
    QAction *contents = help->addAction(QStringLiteral("Sommaire"));
    QAction *find = help->addAction(QStringLiteral("Rechercher"));
    for (QAction *a : {contents, find}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    help->addAction(QStringLiteral("A propos"), this, &TfmKarvelMain::showAbout);
    menus = {files, tools, stats, config, help};
    for (QMenu *m : menus)
        m->setToolTipsVisible(true);
}

QToolBar *TfmKarvelMain::buildRecordBar(int level, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    const QStyle *s = style();
    auto add = [&](QStyle::StandardPixmap icon, const QString &text, const QString &tip, auto slot) {
        QAction *a = bar->addAction(s->standardIcon(icon), text, this, slot);
        a->setToolTip(tip);
        return a;
    };
    const QString fKey = QStringLiteral(" (F%1)");
    B_New[level] = add(QStyle::SP_FileIcon, QStringLiteral("Nouveau"), QStringLiteral("Nouveau") + fKey.arg(2), &TfmKarvelMain::B_NewClick);
    B_Load[level] = add(QStyle::SP_FileDialogContentsView, QStringLiteral("Recherche"), QStringLiteral("Recherche") + fKey.arg(3),
                        &TfmKarvelMain::B_LoadClick);
    B_Modif[level] = add(QStyle::SP_FileDialogDetailedView, QStringLiteral("Modifier"), QStringLiteral("Modifier") + fKey.arg(4),
                         &TfmKarvelMain::B_ModifClick);
    B_OK[level] = add(QStyle::SP_DialogApplyButton, QStringLiteral("Valider"), QStringLiteral("Valider") + fKey.arg(5),
                      &TfmKarvelMain::B_ValidClick);
    B_Cancel[level] = add(QStyle::SP_DialogCancelButton, QStringLiteral("Annuler"), QStringLiteral("Annuler") + fKey.arg(6),
                          &TfmKarvelMain::B_CancelClick);
    B_Del[level] = bar->addAction(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Supprimer"), this,
                                  [this, level] { B_DeleteClick(level); });
    B_Del[level]->setToolTip(QStringLiteral("Supprimer") + fKey.arg(7));
    bar->addSeparator();
    return bar;
}

QWidget *TfmKarvelMain::buildPatientPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Patient"));
    auto *layout = new QVBoxLayout(page);
    QToolBar *bar = buildRecordBar(PagePatient, page);
    bar->setObjectName(QStringLiteral("TB_Patient"));
    for (const QString &tip : {QStringLiteral("Imprimer la fiche de ce patient"), QStringLiteral("Imprimer la liste des patients")}) {
        QAction *a = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"));
        a->setEnabled(false);
        a->setToolTip(tip + QStringLiteral(" : ") + kNotYet);
    }
    layout->addWidget(bar);

    auto *columns = new QHBoxLayout;
    auto *identity = new QGroupBox(QStringLiteral("Identité"), page);
    auto *f = new QFormLayout(identity);
    f->addRow(QStringLiteral("N° Dossier"), T_NO = lineEdit(identity, 10, true));
    f->addRow(QStringLiteral("Nom"), T_Nom = lineEdit(identity, 30));
    f->addRow(QStringLiteral("Prénom"), T_Prenom = lineEdit(identity, 30));
    T_BirthDT = lineEdit(identity, 10);
    T_BirthDT->setInputMask(QStringLiteral("99/99/9999"));
    T_BirthDT->setMaximumWidth(120);
    lPatAge = new QLabel(identity);
    auto *birthRow = new QHBoxLayout;
    birthRow->addWidget(T_BirthDT);
    birthRow->addWidget(lPatAge);
    birthRow->addStretch();
    f->addRow(QStringLiteral("Né(e) le"), birthRow);
    f->addRow(QStringLiteral("Lieu de nais."), T_LieuNais = lineEdit(identity, 30));
    T_Sex = lineEdit(identity, 1);
    T_Sex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MFmf]")), T_Sex));
    T_Sex->setMaximumWidth(40);
    connect(T_Sex, &QLineEdit::textEdited, this, [this](const QString &t) { T_Sex->setText(t.toUpper()); });
    f->addRow(QStringLiteral("Sexe"), T_Sex);
    T_Prof = new QComboBox(identity);
    T_Prof->setEditable(true);
    T_Prof->installEventFilter(this);
    f->addRow(QStringLiteral("Profession"), T_Prof);
    f->addRow(QStringLiteral("Date de création"), T_DateCreat = lineEdit(identity, 10, true));
    f->addRow(QStringLiteral("Utilisateur"), T_Pat_Use = lineEdit(identity, 30, true));
    columns->addWidget(identity, 1);

    auto *right = new QVBoxLayout;
    auto *body = new QGroupBox(QStringLiteral("Morphologie"), page);
    auto *b = new QFormLayout(body);
    T_Poids = decimalEdit(body);
    b->addRow(QStringLiteral("Poids"), unitRow(T_Poids, lPatKG = new QLabel(body)));
    T_Taille = decimalEdit(body);
    b->addRow(QStringLiteral("Taille"), unitRow(T_Taille, lPatm = new QLabel(body)));
    T_Pointure = decimalEdit(body);
    b->addRow(QStringLiteral("Pointure"), unitRow(T_Pointure, nullptr));
    right->addWidget(body);
    auto *address = new QGroupBox(QStringLiteral("Coordonnées"), page);
    auto *a = new QFormLayout(address);
    a->addRow(QStringLiteral("Adresse"), T_Adresse = lineEdit(address, 60));
    T_CP = lineEdit(address, 15);
    T_CP->setMaximumWidth(120);
    T_CP->installEventFilter(this);
    a->addRow(QStringLiteral("Code postal"), T_CP);
    T_Ville = new QComboBox(address);
    T_Ville->setEditable(true);
    T_Ville->installEventFilter(this);
    a->addRow(QStringLiteral("Ville"), T_Ville);
    a->addRow(QStringLiteral("Téléphone Privé"), T_TelPrv = lineEdit(address, 30));
    a->addRow(QStringLiteral("Téléphone Professionnel"), T_TelOff = lineEdit(address, 30));
    right->addWidget(address);
    columns->addLayout(right, 1);
    layout->addLayout(columns);

    auto *notes = new QGroupBox(QStringLiteral("Notes"), page);
    (new QVBoxLayout(notes))->addWidget(TM_Note = new QPlainTextEdit(notes));
    layout->addWidget(notes, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{T_Nom, T_Prenom, T_BirthDT, T_Pointure, T_Taille})
        markRequired(w);
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this, [this, page](const QPoint &pos) {
        QMenu menu(page);
        menu.addAction(QStringLiteral("Copier dans le presse papier"), this, &TfmKarvelMain::copyPatient);
        menu.exec(page->mapToGlobal(pos));
    });
    fillReferenceBox(T_Prof, m_data, ReferenceList::prof());
    return page;
}

QWidget *TfmKarvelMain::buildExamenPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Examen"));
    auto *layout = new QVBoxLayout(page);
    QToolBar *bar = buildRecordBar(PageExamen, page);
    bar->setObjectName(QStringLiteral("TB_Examen"));
    B_Notes = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Examens antérieurs"), this, [this] {
        if (m_data.current().examination() == 0)
            return;
        TfmNotes notes(m_data, this);
        notes.exec();
    });
    QAction *print = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"));
    print->setEnabled(false);
    print->setToolTip(kNotYet);
    layout->addWidget(bar);
    fmExamen = new TfmExamen(m_data, page);
    fmExamen->T_Pres->installEventFilter(this);
    fmExamen->T_Path->installEventFilter(this);
    layout->addWidget(fmExamen, 1);
    return page;
}

QWidget *TfmKarvelMain::buildMesurePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Mesure"));
    auto *layout = new QVBoxLayout(page);
    QToolBar *bar = buildRecordBar(PageMesure, page);
    bar->setObjectName(QStringLiteral("TB_Acqui"));
    B_Mes_Test = bar->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("Test"), this,
                                &TfmKarvelMain::B_Mes_TestClick);
    B_Mes_Test->setToolTip(QStringLiteral("Test de la plateforme"));
    btElectro = bar->addAction(style()->standardIcon(QStyle::SP_MediaVolume), QStringLiteral("Electro"));
    btLive = bar->addAction(style()->standardIcon(QStyle::SP_ComputerIcon), QStringLiteral("Temps réel"));
    B_BarGraph = bar->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Poussée G/D"));
    for (auto [a, tip] : {std::pair{btElectro, QStringLiteral("Electro-Stabilogramme")},
                          std::pair{btLive, QStringLiteral("Visualisation temps réel")},
                          std::pair{B_BarGraph, QStringLiteral("Poussée G/D temps réel")}}) {
        a->setToolTip(tip + QStringLiteral(" : ") + kNotYet);
        a->setEnabled(false);
    }
    layout->addWidget(bar);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *info = new QGroupBox(QStringLiteral("Mesure"), page);
    auto *f = new QFormLayout(info);
    // Whose measures these are, without going back to the first two tabs.
    f->addRow(QStringLiteral("Patient"), T_Mes_Patient = lineEdit(info, 61, true));
    f->addRow(QStringLiteral("Examen"), T_Mes_Examen = lineEdit(info, 73, true));
    f->addRow(QStringLiteral("Utilisateur"), T_Mes_Use = lineEdit(info, 30, true));
    f->addRow(QStringLiteral("Heure"), T_Heure3 = lineEdit(info, 10, true));
    f->addRow(QStringLiteral("Nb images"), T_NbImg = lineEdit(info, 10, true));
    f->addRow(QStringLiteral("Fréquence (Hz)"), T_Freq = lineEdit(info, 10, true));
    f->addRow(QStringLiteral("Durée (ms)"), T_Dur = lineEdit(info, 10, true));
    TM_Note3 = new QPlainTextEdit(info);
    TM_Note3->setMaximumHeight(120);
    f->addRow(QStringLiteral("Note"), TM_Note3);
    left->addWidget(info);
    auto *P_Mes = new QGroupBox(QStringLiteral("Acquisition"), page);
    P_Mes->setObjectName(QStringLiteral("P_Mes"));
    auto *p = new QVBoxLayout(P_Mes);
    B_Mes_Ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Acquisition"), P_Mes);
    B_Mes_Cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Annuler"), P_Mes);
    B_Pause = new QPushButton(style()->standardIcon(QStyle::SP_MediaPause), QStringLiteral("&Pause"), P_Mes);
    for (QPushButton *button : {B_Mes_Ok, B_Mes_Cancel, B_Pause}) {
        button->setMinimumHeight(40);
        p->addWidget(button);
    }
    connect(B_Mes_Ok, &QPushButton::clicked, this, [] { KVValidate(); });
    connect(B_Mes_Cancel, &QPushButton::clicked, this, [] { KVCancel(); });
    connect(B_Pause, &QPushButton::clicked, this, [this] {
        const bool paused = KVPause() == 1;
        B_Mes_Cancel->setEnabled(!paused);
        if (!m_testing)
            B_Mes_Ok->setEnabled(!paused);
    });
    left->addWidget(P_Mes);
    left->addStretch();
    body->addLayout(left);
    pbDessin1 = new views::EngineView(page);
    pbDessin1->setObjectName(QStringLiteral("pbDessin1"));
    pbDessin1->drawer = [this](views::EngineView *v) { drawAcquisition(v); };
    body->addWidget(pbDessin1, 1);
    layout->addLayout(body, 1);
    return page;
}

QWidget *TfmKarvelMain::buildAnalysePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Detail"));
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("TB_Analyse"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QStyle *st = style();
    // One pressed button among those of a list; each carries its tag.
    using Tagged = QList<std::tuple<int, const char *, QString>>;
    const auto exclusive = [this, &bar](const Tagged &list, void (TfmKarvelMain::*handler)(int)) {
        auto *group = new QActionGroup(this);
        QList<QAction *> actions;
        for (const auto &[tag, name, text] : list) {
            QAction *a = bar->addAction(text, this, [this, handler, t = tag] { (this->*handler)(t); });
            a->setObjectName(QLatin1String(name));
            a->setToolTip(text);
            a->setCheckable(true);
            a->setData(tag);
            group->addAction(a);
            actions << a;
        }
        return actions;
    };
    modeButtons = exclusive({{1, "sbtNormal", QStringLiteral("Normal")},
                             {2, "sbtIso", QStringLiteral("Isopression")},
                             {3, "sbtTrace", QStringLiteral("Centres de pression")},
                             {5, "B_Impulse_Det", QStringLiteral("Durée x Pression")},
                             {6, "B_Time_Det", QStringLiteral("Durée de contact")}},
                            &TfmKarvelMain::setDisplayMode);
    modeButtons.front()->setChecked(true);
    bar->addSeparator();
    const QList<std::tuple<int, QStyle::StandardPixmap, QString, QString>> navList{
        {1, QStyle::SP_MediaSkipBackward, QStringLiteral("1"), QStringLiteral("Première image")},
        {2, QStyle::SP_MediaSeekBackward, QStringLiteral("<"), QStringLiteral("Image précédente")},
        {3, QStyle::SP_MediaSeekForward, QStringLiteral(">"), QStringLiteral("Image suivante")},
        {4, QStyle::SP_MediaSkipForward, QStringLiteral("G"), QStringLiteral("Image globale")}};
    for (const auto &[tag, icon, text, tip] : navList) {
        QAction *a = bar->addAction(st->standardIcon(icon), text, this, [this, t = tag] { navigate(t); });
        a->setToolTip(tip);
        navButtons << a;
    }
    btAnimate = bar->addAction(st->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Animer"), this,
                               [this](bool on) { StopAnimation(on); });
    btAnimate->setObjectName(QStringLiteral("B_Ana_Anime"));
    btAnimate->setCheckable(true);
    navButtons << btAnimate;
    sldVitesse = new QSlider(Qt::Horizontal, bar);
    sldVitesse->setRange(0, 10);
    sldVitesse->setMaximumWidth(120);
    sldVitesse->setToolTip(QStringLiteral("Vitesse d'animation"));
    connect(sldVitesse, &QSlider::valueChanged, this, [this] {
        const int interval = m_mesures.animationInterval(m_mesures.current(), sldVitesse->value());
        if (interval > 0)
            m_animation->setInterval(interval);
    });
    // A widget on a tool bar shows and hides through its action.
    navButtons << bar->addWidget(sldVitesse);
    lImage = new QLabel(bar);
    lImage->setMinimumWidth(110);
    lImage->setAlignment(Qt::AlignCenter);
    bar->addWidget(lImage);
    layout->addWidget(bar);
    bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("TB_Analyse2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    const QList<QAction *> feet = exclusive({{1, "B_LeftFoot", QStringLiteral("Pied gauche")},
                                             {2, "B_RightFoot", QStringLiteral("Pied droit")},
                                             {3, "B_Twice", QStringLiteral("2 pieds")}},
                                            &TfmKarvelMain::chooseFoot);
    B_LeftFoot = feet[0];
    B_RightFoot = feet[1];
    B_Twice = feet[2];
    B_Twice->setChecked(true);
    auto lineBox = [&](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, bar);
        box->setObjectName(QLatin1String(name));
        connect(box, &QCheckBox::clicked, this, [this, box] { lineBoxChanged(box); });
        bar->addWidget(box);
        return box;
    };
    cbMaxLine = lineBox("cbMaxLine", QStringLiteral("MaxLine"));
    cbGaitLine = lineBox("cbGaitLine", QStringLiteral("GaitLine"));
    cbPhase = lineBox("cbPhase", QStringLiteral("Phase de la marche"));
    bar->addSeparator();

    sbtMesure = bar->addAction(st->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Mesure"), this,
                               &TfmKarvelMain::showMeasuringTool);
    btMos = bar->addAction(st->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Mosaïque"), this,
                           &TfmKarvelMain::openMosaic);
    B_3D_Det = bar->addAction(st->standardIcon(QStyle::SP_DesktopIcon), QStringLiteral("3D"), this, &TfmKarvelMain::open3D);
    B_Ana_Zoom = bar->addAction(st->standardIcon(QStyle::SP_TitleBarNormalButton), QStringLiteral("Echelle graphe 1:1"), this,
                                &TfmKarvelMain::oneToOne);
    B_SpacioTemp = bar->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Calculs"));
    B_Ana_Print = bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"));
    for (QAction *later : {B_SpacioTemp, B_Ana_Print}) {
        later->setEnabled(false);
        later->setToolTip(later->text() + QStringLiteral(" : ") + kNotYet);
    }
    const std::pair<QAction *, const char *> named[] = {{sbtMesure, "sbtMesure"}, {btMos, "btMos"}, {B_3D_Det, "B_3D_Det"},
                                                        {B_Ana_Zoom, "B_Ana_Zoom"}, {B_SpacioTemp, "B_SpacioTemp"},
                                                        {B_Ana_Print, "B_Ana_Print"}};
    for (const auto &[action, name] : named)
        action->setObjectName(QLatin1String(name));
    layout->addWidget(bar);

    detailViews = new QStackedWidget(page);
    fmAnalyse = new TfmAnalyse(m_mesures, m_painter, detailViews);
    fmAnalyse->examinationWeight = [this] { return examinationWeight(); };
    connect(fmAnalyse, &TfmAnalyse::sensorContoursChanged, this, [this](bool on) {
        if (m_mesures.currentSlot().mode == 3)
            KVConfig(14, on);
        RepaintCurrentPage();
    });
    // The animation rests while the walkway zoom changes.
    connect(fmAnalyse->tbZoom, &QSlider::sliderPressed, this, [this] { m_animation->blockSignals(true); });
    connect(fmAnalyse->tbZoom, &QSlider::sliderReleased, this, [this] { m_animation->blockSignals(false); });
    fmAnaDyn = new TfmAnaDyn(m_mesures, m_painter, detailViews);
    lDetailNotYet = new QLabel(detailViews);
    lDetailNotYet->setAlignment(Qt::AlignCenter);
    detailViews->addWidget(fmAnalyse);
    detailViews->addWidget(fmAnaDyn);
    detailViews->addWidget(lDetailNotYet);
    layout->addWidget(detailViews, 1);

    fIso = new TF_Iso(karvelIniPath(), this);
    connect(fIso, &TF_Iso::valuesChanged, this, &TfmKarvelMain::applyIsoValues);

    // The popup exports the measure of the drawing it was opened on: on the two feet side by
    // side, the right-hand drawing is the pair's second slot.
    QMenu *popup = buildMeasurePopup();
    for (views::EngineView *v : {pbDessin1, fmAnalyse->pbDessin2, fmAnaDyn->pbDessin3, fmAnaDyn->pbDessin4}) {
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        const bool secondFoot = v == fmAnaDyn->pbDessin4;
        connect(v, &QWidget::customContextMenuRequested, this, [this, v, popup, secondFoot](const QPoint &pos) {
            m_popupSlot = secondFoot ? TMesures::pairFirst(m_mesures.current()) + 1 : m_mesures.current();
            popup->exec(v->mapToGlobal(pos));
        });
    }
    return page;
}

QMenu *TfmKarvelMain::buildMeasurePopup()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopMesure"));
    menu->setToolTipsVisible(true);
    menu->addAction(QStringLiteral("Copier dans le presse papier"), this, [this] { exportImage(m_popupSlot, false, {}); });
    menu->addAction(QStringLiteral("Enregistrer dans un fichier"), this, [this] { exportImage(m_popupSlot, true, {}); });
    laterAction(menu, QStringLiteral("Exporter une vidéo"));
    laterAction(menu, QStringLiteral("Exporter les séries dans Excel"));
    menu->addAction(QStringLiteral("Exporter les matrices"), this, [this] {
        if (KVExportMatrixDyn(1) > 0)
            ShowMessage(this, QStringLiteral("Opération réussie...") + QStringLiteral(" (Decimal)"));
    });
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction *a : menu->actions())
            if (a->toolTip() != kNotYet)
                a->setEnabled(m_mesures.currentSlot().occupied());
    });
    return menu;
}

// ---- Record display ------------------------------------------------------------------------

void TfmKarvelMain::showPatient()
{
    const int key = m_data.current().patient();
    m_patient = key > 0 ? m_data.table(QStringLiteral("patient")).find(key) : std::nullopt;
    const auto v = [&](const char *field) { return m_patient ? m_patient->value(QLatin1String(field)) : QVariant(); };
    T_NO->setText(m_patient ? QString::number(key) : QString());
    T_Nom->setText(v("NOM").toString());
    T_Prenom->setText(v("PRENOM").toString());
    const QDate birth = v("BIRTHDT").toDate();
    T_BirthDT->setText(birth.toString(kDate));
    lPatAge->setText(birth.isValid() ? QStringLiteral("%1 ans").arg(AgeInYears(birth)) : QString());
    T_LieuNais->setText(v("BIRTHPLACE").toString());
    T_Sex->setText(v("SEXE").toString());
    T_Prof->setCurrentText(referenceName(m_data, ReferenceList::prof(), v("FK_PRO").toInt()));
    T_DateCreat->setText(v("DATE_PAT").toDate().toString(kDate));
    T_Pat_Use->setText(m_patient ? userName(m_data, v("FK_USE").toInt()) : QString());
    T_Pointure->setText(v("POINTURE").toString());
    T_Poids->setText(v("POIDS").toString());
    T_Taille->setText(v("TAILLE").toString());
    T_Adresse->setText(v("ADRESSE").toString());
    T_CP->setText(v("CP").toString());
    T_Ville->setCurrentText(v("VILLE").toString());
    T_TelOff->setText(v("TELOFF").toString());
    T_TelPrv->setText(v("TELPRV").toString());
    TM_Note->setPlainText(v("NOTE").toString());
    UpdateMeasureButtons();
}

void TfmKarvelMain::showExamen()
{
    const int key = m_data.current().examination();
    const auto exam = key > 0 ? m_data.table(QStringLiteral("examen")).find(key) : std::nullopt;
    std::optional<Row> bilan;
    if (exam) {
        const QList<Row> rows = m_data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {key});
        if (!rows.isEmpty())
            bilan = rows.front();
    }
    fmExamen->show(exam, bilan);
    m_examDate = exam ? exam->value(QStringLiteral("DATE_EXA")).toDate() : QDate();
    fmExamen->lPatient->setText(m_patient ? m_patient->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ')
                                                + m_patient->value(QStringLiteral("PRENOM")).toString()
                                          : QString());
    T_Mes_Patient->setText(fmExamen->lPatient->text());
    T_Mes_Examen->setText(exam ? exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate) + QStringLiteral(" - ")
                                     + exam->value(QStringLiteral("Intitule")).toString()
                               : QString());
    UpdateMeasureButtons();
}

void TfmKarvelMain::showMesure()
{
    const int key = m_data.current().measure();
    const auto m = key > 0 ? m_data.table(QStringLiteral("mesure")).find(key) : std::nullopt;
    const auto v = [&](const char *field) { return m ? m->value(QLatin1String(field)) : QVariant(); };
    T_Mes_Use->setText(m ? userName(m_data, v("FK_USE").toInt()) : QString());
    T_Heure3->setText(v("Heure").toTime().toString(QStringLiteral("HH:mm:ss")));
    T_NbImg->setText(v("NbImage").toString());
    T_Freq->setText(m ? QString::number(v("Frequence").toDouble()) : QString());
    T_Dur->setText(m ? QString::number(v("Duree").toDouble()) : QString());
    TM_Note3->setPlainText(v("Note").toString());
    UpdateMeasureButtons();
}

RecordState TfmKarvelMain::recordState() const
{
    RecordState s;
    std::copy(std::begin(m_editing), std::end(m_editing), std::begin(s.editing));
    s.acquiring = m_acquiring;
    s.testing = m_testing;
    const CurrentRecord &c = const_cast<TF_Data &>(m_data).current();
    s.patientCurrent = c.patient() > 0;
    s.examCurrent = c.examination() > 0;
    s.examToday = s.examCurrent && m_examDate == QDate::currentDate();
    s.acquisitionsAllowed = m_acquisitionsAllowed;
    s.hasMeasures = c.measure() > 0;
    return s;
}

void TfmKarvelMain::SetEditMode(int page, bool editing)
{
    m_editing[page] = editing;
    for (QMenu *m : menus)
        m->menuAction()->setEnabled(!editing && !m_acquiring);
    if (page == PagePatient) {
        for (QWidget *w : std::initializer_list<QWidget *>{T_Nom, T_Prenom, T_BirthDT, T_LieuNais, T_Sex, T_Prof, T_Pointure,
                                                           T_Poids, T_Taille, T_Adresse, T_CP, T_Ville, T_TelOff, T_TelPrv})
            w->setEnabled(editing);
        setMemoEditing(TM_Note, editing);
    } else if (page == PageExamen) {
        fmExamen->setEditing(editing);
    } else if (page == PageMesure) {
        setMemoEditing(TM_Note3, editing);
    }
    UpdateMeasureButtons();
}

void TfmKarvelMain::SetAcquisitionMode(bool acquiring)
{
    m_acquiring = acquiring;
    for (QMenu *m : menus)
        m->menuAction()->setEnabled(!acquiring);
    setMemoEditing(TM_Note3, acquiring && !m_testing);
    if (acquiring && m_inactivityDelay > 0)
        m_inactivityTimer->stop();
    else if (!acquiring && m_inactivityDelay > 0)
        m_inactivityTimer->start();
    UpdateMeasureButtons();
}

void TfmKarvelMain::UpdateMeasureButtons()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    const bool navigable = s.occupied() && s.type != QLatin1String("S") && s.mode != 5 && s.mode != 6;
    for (QAction *a : navButtons)
        a->setVisible(navigable);
    for (QAction *a : modeButtons) {
        const int tag = a->data().toInt();
        a->setVisible(tag < 5 || s.type != QLatin1String("S"));
        a->setEnabled(s.occupied());
        a->setChecked(tag == s.mode);
    }
    lImage->setText(!s.occupied() ? QString()
                    : s.image > s.count ? QStringLiteral("Image globale")
                                        : QStringLiteral("Image %1 / %2").arg(s.image).arg(s.count));
    PC_PAGE->setTabEnabled(PageDetail, true);
    const auto is = [&s](const char *type) { return s.type == QLatin1String(type); };
    const bool twoFeet = is("D") && B_Twice->isChecked();
    btMos->setVisible(!is("S") && !is("T"));
    for (QAction *foot : {B_LeftFoot, B_RightFoot, B_Twice})
        foot->setVisible(is("D"));
    if (is("D") && !twoFeet)
        (s.footRole == 2 ? B_RightFoot : B_LeftFoot)->setChecked(true);
    cbMaxLine->setVisible(is("D") || is("S") || is("T"));
    cbGaitLine->setVisible(cbMaxLine->isVisible());
    cbPhase->setVisible(is("D"));
    B_Ana_Zoom->setVisible(is("C") || is("P") || is("T"));
    B_SpacioTemp->setVisible(is("T"));
    const bool measurable = s.occupied() && s.mode != 5 && s.mode != 6 && !((is("C") || is("P")) && s.mode == 3) && !twoFeet;
    sbtMesure->setEnabled(measurable);
    if (!measurable)
        KVMesureHide();
    for (QAction *a : {btMos, B_3D_Det, B_Ana_Zoom})
        a->setEnabled(s.occupied());
    fmAnalyse->cbSensor->setEnabled(s.mode == 3);

    const RecordState state = recordState();
    for (int level = 0; level < 3; ++level) {
        const LevelButtons b = levelButtons(level, state);
        B_New[level]->setEnabled(b.create);
        B_Load[level]->setEnabled(b.search);
        B_Modif[level]->setEnabled(b.modify);
        B_OK[level]->setEnabled(b.validate);
        B_Cancel[level]->setEnabled(b.cancel);
        B_Del[level]->setEnabled(b.remove);
    }
    B_Notes->setEnabled(levelButtons(PageExamen, state).extra);
    B_Mes_Test->setEnabled(levelButtons(PageMesure, state).extra && !state.editing[PageMesure]);
    const AcquisitionPanel panel = acquisitionPanel(state);
    B_Mes_Ok->setEnabled(panel.ok);
    B_Mes_Cancel->setEnabled(panel.cancel);
    B_Pause->setEnabled(panel.pause);
}

QString TfmKarvelMain::SlotTitle(int n) const
{
    const MeasureSlot &s = m_mesures.slot(n);
    if (m_mesures.page() < PageMesure || !s.occupied())
        return {};
    return s.name + QStringLiteral(" - ") + s.date + QStringLiteral(" - ") + s.time;
}

// ---- Measure slots -------------------------------------------------------------------------

int TfmKarvelMain::LoadSlot(int n, int key)
{
    if (key <= 0) {
        m_mesures.EmptySlot(n);
        return 0;
    }
    const CurrentRecord &c = m_data.current();
    const auto measure = m_data.table(QStringLiteral("mesure")).find(c.measure());
    if (!measure)
        return 0;
    MeasureSlot s;
    s.type = measure->value(QStringLiteral("Type")).toString();
    const int loaded = KVLoadData(key, nullptr);
    if (loaded < 0) {
        ShowMessage(this, QStringLiteral("Erreur LoadData : ") + QString::number(loaded));
        return -1;
    }
    s.key = key;
    s.count = std::max(1, KVNbImg(key));
    s.duration = KVGetTime(key, s.count);
    s.frequency = KVGetFreq(key);
    s.image = s.type == QLatin1String("S") ? 1 : s.count + 1;
    s.footRole = s.type == QLatin1String("D") ? 1 : 0;
    const auto exam = m_data.table(QStringLiteral("examen")).find(c.examination());
    s.name = m_patient ? m_patient->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ')
                             + m_patient->value(QStringLiteral("PRENOM")).toString()
                       : QString();
    s.date = exam ? exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate) : QString();
    s.time = measure->value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm"));
    s.patientNotes = noteText(m_patient ? m_patient->value(QStringLiteral("NOTE")) : QVariant());
    s.examNotes = noteText(exam ? exam->value(QStringLiteral("Note")) : QVariant());
    s.measureNotes = noteText(measure->value(QStringLiteral("Note")));
    s.patientKey = c.patient();
    s.examKey = c.examination();
    s.measureKey = c.measure();
    KVIsoGetPc(&s.iso[0], &s.iso[1], &s.iso[2]);
    m_mesures.place(n, s);
    return 1;
}

void TfmKarvelMain::LoadCurrentMeasure(int)
{
    const int measureKey = m_data.current().measure();
    const auto measure = measureKey > 0 ? m_data.table(QStringLiteral("mesure")).find(measureKey) : std::nullopt;
    for (int n = 1; n <= TMesures::kSlots; ++n)
        m_mesures.ClearSlot(n);
    m_mesures.setCurrent(1);
    if (measure && measure->value(QStringLiteral("Type")).toString() != QLatin1String("C"))
        LoadSlot(1, measure->value(QStringLiteral("FK_Dat")).toInt());
    // Coupled measures load through their protocol, which this version does not record yet.
    const QString type = m_mesures.currentSlot().type;
    m_painter.resetFraming();
    resetLineBoxes(type);
    KVConfig(9, m_gaitLine);
    KVConfig(12, m_maxLine);
    KVConfig(27, m_phase);
    m_mesures.previousType = type;
    RefreshMeasureDisplay();
}

void TfmKarvelMain::RefreshMeasureDisplay()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    CurrentRecord &c = m_data.current();
    if (s.occupied() && c.measure() != s.measureKey) {
        if (c.patient() != s.patientKey)
            c.setPatient(s.patientKey);
        if (c.examination() != s.examKey)
            c.setExamination(s.examKey);
        c.setMeasure(s.measureKey);
    }
    if (PC_PAGE->currentIndex() == PageDetail)
        showDetailView();
    else
        m_painter.resetFraming();
    RepaintCurrentPage();
    const QString title = SlotTitle(m_mesures.current());
    setWindowTitle(title.isEmpty() ? appTitle() : appTitle() + QStringLiteral(" - ") + title);
    const int interval = m_mesures.animationInterval(m_mesures.current(), sldVitesse->value());
    if (interval > 0)
        m_animation->setInterval(interval);
    UpdateMeasureButtons();
}

void TfmKarvelMain::RepaintCurrentPage()
{
    if (m_closing)
        return;
    switch (PC_PAGE->currentIndex()) {
    case PageMesure: pbDessin1->clearCached(); pbDessin1->redraw(); break;
    case PageDetail:
        if (detailViews->currentWidget() == fmAnalyse)
            fmAnalyse->repaintMeasure();
        else if (detailViews->currentWidget() == fmAnaDyn)
            fmAnaDyn->repaintMeasure();
        break;
    default: break;
    }
}

void TfmKarvelMain::drawAcquisition(views::EngineView *view)
{
    if (m_acquiring) {
        view->targetWhole();
        return;
    }
    QRect area = view->rect();
    if (KVGetPlateMeasure() == 13)
        area.setWidth(area.width() * 2 / 3);
    else if (KVGetPlateMeasure() != 12 && KVGetPlateAcq() == 12)
        area.setWidth(area.width() / 3);
    view->target(area);
    const MeasureSlot &s = m_mesures.currentSlot();
    if (s.occupied())
        KVDraw(s.key, int16_t(s.image), uint8_t(s.type == QLatin1String("D") ? 0 : s.footRole), s.mode);
}

void TfmKarvelMain::showDetailView()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    QWidget *view = fmAnalyse;
    if (s.type == QLatin1String("C") || s.type == QLatin1String("T")) {
        lDetailNotYet->setText((s.type == QLatin1String("C") ? QStringLiteral("Analyse posturographique")
                                                              : QStringLiteral("Analyse de la marche sur le tapis"))
                               + QStringLiteral(" : ") + kNotYet);
        view = lDetailNotYet;
    } else if (s.type == QLatin1String("D") && B_Twice->isChecked()) {
        view = fmAnaDyn;
    }
    if (detailViews->currentWidget() != view) {
        if (view == fmAnalyse)
            m_painter.resetFraming();
        detailViews->setCurrentWidget(view);
    }
    // Before drawing: a slot of the same view may call for other panels or another note.
    if (view == fmAnalyse)
        fmAnalyse->relayout();
    else if (view == fmAnaDyn)
        fmAnaDyn->relayout();
}

void TfmKarvelMain::setDisplayMode(int mode)
{
    MeasureSlot &s = m_mesures.currentSlot();
    s.mode = mode;
    if (s.type == QLatin1String("D"))
        m_mesures.slot(TMesures::partner(m_mesures.current())).mode = mode;
    const platform::IniFile ini(settingsPath());
    if (mode == 2) {
        KVConfig(14, ini.readBool(QStringLiteral("Options"), QStringLiteral("BordIso"), true));
        fIso->setValues({s.iso[0], s.iso[1], s.iso[2]});
        fIso->show();
    } else {
        fIso->hide();
        KVConfig(14, mode == 3 && s.type == QLatin1String("P") && fmAnalyse->cbSensor->isChecked());
    }
    if (mode != 3)
        m_painter.resetFraming();
    if (mode == 5 || mode == 6)
        StopAnimation(false);
    RepaintCurrentPage();
    UpdateMeasureButtons();
}

void TfmKarvelMain::applyIsoValues(const std::array<int, 3> &values)
{
    for (int n = 1; n <= TMesures::kSlots; ++n)
        for (int i = 0; i < 3; ++i)
            m_mesures.slot(n).iso[size_t(i)] = uint8_t(values[size_t(i)]);
    RepaintCurrentPage();
}

void TfmKarvelMain::chooseFoot(int tag)
{
    KVMesureClear();
    const int first = TMesures::pairFirst(m_mesures.current());
    if (m_mesures.slot(first).type == QLatin1String("D"))
        m_mesures.setCurrent(tag == 2 ? first + 1 : first);
    RefreshMeasureDisplay();
}

void TfmKarvelMain::resetLineBoxes(const QString &type)
{
    m_gaitLine = type == QLatin1String("D") || type == QLatin1String("T");
    m_maxLine = false;
    m_phase = false;
    const QSignalBlocker b1(cbGaitLine), b2(cbMaxLine), b3(cbPhase);
    cbGaitLine->setChecked(m_gaitLine);
    cbMaxLine->setChecked(false);
    cbPhase->setChecked(false);
    cbPhase->setEnabled(m_gaitLine);
}

void TfmKarvelMain::lineBoxChanged(QCheckBox *box)
{
    const MeasureSlot &s = m_mesures.currentSlot();
    const bool on = box->isChecked();
    if (s.occupied() && s.type != QLatin1String("T"))
        KVCenter(s.key, 0);
    if (box == cbPhase) {
        m_phase = on;
        KVConfig(27, on);
    } else {
        (box == cbMaxLine ? m_maxLine : m_gaitLine) = on;
        KVConfig(box == cbMaxLine ? 12 : 9, on);
        // A static footprint shows one line at a time.
        if (on && s.type == QLatin1String("S")) {
            QCheckBox *other = box == cbMaxLine ? cbGaitLine : cbMaxLine;
            other->setChecked(false);
            (other == cbMaxLine ? m_maxLine : m_gaitLine) = false;
            KVConfig(other == cbMaxLine ? 12 : 9, 0);
        }
        cbPhase->setEnabled(m_gaitLine);
        if (!m_gaitLine && m_phase) {
            cbPhase->setChecked(false);
            m_phase = false;
            KVConfig(27, 0);
        }
    }
    RepaintCurrentPage();
}

void TfmKarvelMain::showMeasuringTool()
{
    StopAnimation(false);
    if (!m_mesures.currentSlot().occupied() || detailViews->currentWidget() != fmAnalyse)
        return;
    // The tool takes its drawing rectangle from the engine's last target: this drawing's.
    fmAnalyse->pbDessin2->redraw();
    KVMesureInit(fmAnalyse->pbDessin2, 0xFFFFFF);
    KVMesureShow(true);
}

void TfmKarvelMain::oneToOne()
{
    m_painter.resetFraming();
    RepaintCurrentPage();
}

double TfmKarvelMain::examinationWeight() const
{
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_mesures.currentSlot().examKey);
    return exam ? ParseDecimal(exam->value(QStringLiteral("Poids")).toString()) : 0;
}

int TfmKarvelMain::plateRows() const { return m_data.plateRows(KVGetPlateMeasure()); }

void TfmKarvelMain::openMosaic()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    if (!s.occupied())
        return;
    StopAnimation(false);
    for (int code : {22, 23, 27})
        KVConfig(code, 0);
    {
        TfmMosaiq mosaic(m_mesures, appTitle() + QStringLiteral(" - ") + SlotTitle(m_mesures.current()), this, &m_data);
        mosaic.footChosen = [this](int foot) {
            (foot == 2 ? B_RightFoot : B_LeftFoot)->setChecked(true);
            chooseFoot(foot);
        };
        mosaic.exec();
    }
    // The engine cannot be asked for its switches: the page's own states go back.
    KVConfig(22, s.type == QLatin1String("C") ? 0 : m_anaToggles[0]);
    KVConfig(23, m_anaToggles[1]);
    KVConfig(27, m_phase);
    RefreshMeasureDisplay();
}

void TfmKarvelMain::open3D()
{
    if (!m_mesures.currentSlot().occupied())
        return;
    StopAnimation(false);
    Tfm3D view(m_mesures, appTitle() + QStringLiteral(" - ") + SlotTitle(m_mesures.current()), plateRows(),
               m_mesures.animationInterval(m_mesures.current(), sldVitesse->value()), this);
    view.exec();
    RefreshMeasureDisplay();
}

void TfmKarvelMain::navigate(int tag)
{
    stepImage(m_mesures, m_mesures.current(), tag);
    RefreshMeasureDisplay();
}

void TfmKarvelMain::StopAnimation(bool on)
{
    on = on && m_mesures.currentSlot().occupied() && m_mesures.animationInterval(m_mesures.current(), sldVitesse->value()) > 0;
    if (on) {
        m_animation->start(m_mesures.animationInterval(m_mesures.current(), sldVitesse->value()));
    } else {
        m_animation->stop();
        KVMesureHide();
    }
    btAnimate->setChecked(on);
    btAnimate->setIcon(style()->standardIcon(on ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    btAnimate->setText(on ? QStringLiteral("Pause") : QStringLiteral("Animer"));
}

void TfmKarvelMain::animationTick()
{
    if (PC_PAGE->currentIndex() != PageDetail) {
        StopAnimation(false);
        return;
    }
    m_mesures.NextImage(m_mesures.current());
    RepaintCurrentPage();
    UpdateMeasureButtons();
}

// ---- Pages ---------------------------------------------------------------------------------

void TfmKarvelMain::pageChanged(int index)
{
    if (index == m_previousPage)
        return;
    if (editLocked(recordState())) {
        PC_PAGE->blockSignals(true);
        PC_PAGE->setCurrentIndex(m_previousPage);
        PC_PAGE->blockSignals(false);
        ShowMessage(this, kEditLock);
        return;
    }
    m_previousPage = index;
    StopAnimation(false);
    KVMesureClear();
    fIso->setVisible(index == PageDetail && m_mesures.currentSlot().mode == 2);
    const MeasureSlot &s = m_mesures.currentSlot();
    const bool coupled = s.type == QLatin1String("C");
    setForeRearShares(index != PageDetail && index != PageSeq);
    KVConfig(22, coupled ? 0 : m_anaToggles[0]);
    if (index == PageMesure) {
        if (!coupled)
            KVConfig(22, m_acqToggles[0]);
        KVConfig(23, m_acqToggles[1]);
        KVConfig(27, 0);
        const bool still = s.type == QLatin1String("S");
        KVConfig(12, still ? 0 : m_maxLine);
        KVConfig(9, still ? 0 : m_gaitLine);
    } else if (index == PageDetail) {
        KVConfig(23, m_anaToggles[1]);
        KVConfig(20, 1);
        m_painter.loadColours(settingsPath());
        KVConfig(27, m_phase);
        KVConfig(12, m_maxLine);
        KVConfig(9, m_gaitLine);
    }
    m_mesures.setPage(index);
    RefreshMeasureDisplay();
}

// ---- Record levels -------------------------------------------------------------------------

void TfmKarvelMain::B_NewClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_New[page]->isEnabled())
        return;
    try {
        if (page == PagePatient)
            patientNew();
        else if (page == PageExamen)
            examNew();
        else
            measureNew();
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
}

void TfmKarvelMain::B_LoadClick()
{
    StopAnimation(false);
    const int result = fmLoad->ShowModal();
    if (result == QDialog::Rejected)
        return;
    KVMesureClear();
    fIso->hide(); // the loaded measures open in the normal mode
    switch (result) {
    case TfmLoad::PatientChosen: PC_PAGE->setCurrentIndex(PagePatient); break;
    case TfmLoad::ExamenChosen: PC_PAGE->setCurrentIndex(PageExamen); break;
    case TfmLoad::MesureChosen: PC_PAGE->setCurrentIndex(PageDetail); break;
    default: break;
    }
    LoadCurrentMeasure(fmLoad->measureCount());
}

void TfmKarvelMain::B_ModifClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_Modif[page]->isEnabled())
        return;
    CurrentRecord &c = m_data.current();
    if (page == PagePatient) {
        if (m_settings.link && m_patient && m_patient->value(QStringLiteral("FLAG1")).toInt() == 1
            && !TF_Confirm::ask(this, QStringLiteral("Ce patient est issu d'un logiciel externe! Souhaitez-vous quand même modifier ce patient ?")))
            return;
        m_newRecord = false;
        SetEditMode(page, true);
        T_Nom->setFocus();
    } else if (page == PageExamen) {
        if (m_data.table(QStringLiteral("bilan")).count(QStringLiteral("FK_EXA = ?"), {c.examination()}) == 0)
            m_data.table(QStringLiteral("bilan")).insert({{QStringLiteral("FK_EXA"), c.examination()}});
        m_newRecord = false;
        SetEditMode(page, true);
        fmExamen->T_Pointure->setFocus();
    } else {
        SetEditMode(page, true);
        TM_Note3->setFocus();
    }
}

void TfmKarvelMain::B_ValidClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_OK[page]->isEnabled())
        return;
    try {
        if (page == PagePatient) {
            patientValidate();
        } else if (page == PageExamen) {
            examValidate();
        } else {
            const int key = m_data.current().measure();
            m_data.table(QStringLiteral("mesure")).update(key, {{QStringLiteral("Note"), TM_Note3->toPlainText()}});
            if (m_mesures.currentSlot().measureKey == key)
                m_mesures.currentSlot().measureNotes = noteText(TM_Note3->toPlainText());
            SetEditMode(page, false);
            showMesure();
        }
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
}

void TfmKarvelMain::B_CancelClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_Cancel[page]->isEnabled())
        return;
    if (page == PagePatient) {
        patientCancel();
    } else if (page == PageExamen) {
        examCancel();
    } else {
        SetEditMode(page, false);
        showMesure();
    }
}

void TfmKarvelMain::B_DeleteClick(int level)
{
    CurrentRecord &c = m_data.current();
    const int key = level == 0 ? c.patient() : level == 1 ? c.examination() : c.measure();
    if (key == 0)
        return;
    const QString external = QStringLiteral("Suppression impossible depuis le logiciel ") + appTitle();
    try {
        if (level == 0) {
            if (m_settings.link && m_patient && m_patient->value(QStringLiteral("FLAG1")).toInt() == 1
                && !TF_Confirm::ask(this, QStringLiteral("Ce patient est issu d'un logiciel externe! Souhaitez-vous quand même modifier ce patient ?")))
                return;
            if (m_mesures.holds(0, key))
                return ShowMessage(this, kInUse);
            if (TF_Confirm::ask(this, QStringLiteral("Voulez-vous supprimer ce patient, les examens et les mesures associés ?")))
                m_data.deletePatient(key);
        } else if (level == 1) {
            if (m_data.table(QStringLiteral("mesure")).count(QStringLiteral("FK_Exa = ? AND Type = 'W'"), {key}) > 0)
                return ShowMessage(this, external);
            if (m_mesures.holds(1, key))
                return ShowMessage(this, kInUse);
            if (TF_Confirm::ask(this, QStringLiteral("Voulez-vous supprimer cet examen et les mesures associées ?")))
                m_data.deleteExamen(key);
        } else {
            const auto m = m_data.table(QStringLiteral("mesure")).find(key);
            if (m && m->value(QStringLiteral("Type")).toString() == QLatin1String("W"))
                return ShowMessage(this, external);
            if (!TF_Confirm::ask(this, QStringLiteral("Voulez-vous supprimer cette mesure ?")))
                return;
            for (int n = 1; n <= TMesures::kSlots; ++n)
                if (m_mesures.slot(n).measureKey == key)
                    m_mesures.EmptySlot(n);
            m_data.deleteMesure(key);
            RefreshMeasureDisplay();
        }
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    UpdateMeasureButtons();
}

Row TfmKarvelMain::patientFields() const
{
    Row row{{QStringLiteral("NOM"), T_Nom->text().trimmed()},
            {QStringLiteral("PRENOM"), T_Prenom->text().trimmed()},
            {QStringLiteral("BIRTHDT"), QDate::fromString(T_BirthDT->text(), kDate)},
            {QStringLiteral("BIRTHPLACE"), T_LieuNais->text()},
            {QStringLiteral("SEXE"), T_Sex->text()},
            {QStringLiteral("ADRESSE"), T_Adresse->text()},
            {QStringLiteral("CP"), T_CP->text()},
            {QStringLiteral("VILLE"), T_Ville->currentText()},
            {QStringLiteral("TELOFF"), T_TelOff->text()},
            {QStringLiteral("TELPRV"), T_TelPrv->text()},
            {QStringLiteral("NOTE"), TM_Note->toPlainText()},
            {QStringLiteral("POINTURE"), T_Pointure->text().trimmed()},
            {QStringLiteral("POIDS"), T_Poids->text().trimmed()},
            {QStringLiteral("TAILLE"), T_Taille->text().trimmed()}};
    if (const auto key = referenceKey(m_data, ReferenceList::prof(), T_Prof->currentText()))
        row.insert(QStringLiteral("FK_PRO"), *key);
    return row;
}

void TfmKarvelMain::patientNew()
{
    m_savedPatient = m_data.current().patient();
    m_newRecord = true;
    m_patient.reset();
    for (QLineEdit *e : {T_NO, T_Nom, T_Prenom, T_BirthDT, T_LieuNais, T_Sex, T_Pointure, T_Poids, T_Taille, T_Adresse,
                         T_CP, T_TelOff, T_TelPrv})
        e->clear();
    T_Prof->setCurrentText(QString());
    T_Ville->setCurrentText(QString());
    TM_Note->clear();
    lPatAge->clear();
    T_DateCreat->setText(QDate::currentDate().toString(kDate));
    T_Pat_Use->setText(userName(m_data, m_data.current().user()));
    SetEditMode(PagePatient, true);
    T_Nom->setFocus();
}

namespace {

// The three format checks shared by the patient and the examination.
bool measuresReadable(QWidget *parent, const QString &weight, const QString &shoe, const QString &height)
{
    if (!weight.trimmed().isEmpty() && ParseDecimal(weight) <= 0) {
        ShowMessage(parent, QStringLiteral("Format incorrect pour le poids du patient ... Corrigez S.V.P. !"));
        return false;
    }
    if (ParseDecimal(shoe) <= 0) {
        ShowMessage(parent, QStringLiteral("Format incorrect pour la pointure du patient ... Corrigez S.V.P. !"));
        return false;
    }
    if (ParseDecimal(height) <= 0) {
        ShowMessage(parent, QStringLiteral("Format incorrect pour la taille du patient ... Corrigez S.V.P. !"));
        return false;
    }
    return true;
}

bool blankNumber(const QString &text) { return text.trimmed().remove(QLatin1Char(',')).remove(QLatin1Char('.')).trimmed().isEmpty(); }

} // namespace

void TfmKarvelMain::patientValidate()
{
    const QDate birth = QDate::fromString(T_BirthDT->text(), kDate);
    if (T_Nom->text().trimmed().isEmpty() || T_Prenom->text().trimmed().isEmpty() || blankNumber(T_Pointure->text())
        || blankNumber(T_Taille->text()) || !birth.isValid()) {
        ShowMessage(this, QStringLiteral("Les champs en couleur sont obligatoires !"));
        return;
    }
    if (!measuresReadable(this, T_Poids->text(), T_Pointure->text(), T_Taille->text()))
        return;
    Row row = patientFields();
    row.insert(QStringLiteral("CLASSE"), AgeInYears(birth) > m_settings.ageAdulte ? 1 : 0);
    const bool created = m_newRecord;
    int key = m_data.current().patient();
    try {
        if (created) {
            row.insert(QStringLiteral("FLAG"), QStringLiteral("A"));
            row.insert(QStringLiteral("DATE_PAT"), QDate::currentDate());
            row.insert(QStringLiteral("FK_USE"), m_data.current().user());
            key = m_data.table(QStringLiteral("patient")).insert(row);
        } else {
            if (m_patient && m_patient->value(QStringLiteral("FLAG")).toString() == QLatin1String("V"))
                row.insert(QStringLiteral("FLAG"), QStringLiteral("M"));
            m_data.table(QStringLiteral("patient")).update(key, row);
        }
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
        return;
    }
    m_newRecord = false;
    SetEditMode(PagePatient, false);
    if (!created) {
        showPatient(); // the examination and measure on display stay current
        return;
    }
    m_data.current().setPatient(key);
    LoadCurrentMeasure(1);
    PC_PAGE->setCurrentIndex(PageExamen);
    examNew();
}

void TfmKarvelMain::patientCancel()
{
    SetEditMode(PagePatient, false);
    if (m_newRecord)
        m_data.current().setPatient(m_savedPatient);
    m_newRecord = false;
    showPatient();
}

void TfmKarvelMain::examNew()
{
    CurrentRecord &c = m_data.current();
    if (!m_patient)
        return;
    const Row exam{{QStringLiteral("FK_Pat"), c.patient()},
                   {QStringLiteral("DATE_EXA"), QDate::currentDate()},
                   {QStringLiteral("Poids"), m_patient->value(QStringLiteral("POIDS"))},
                   {QStringLiteral("Taille"), m_patient->value(QStringLiteral("TAILLE"))},
                   {QStringLiteral("Pointure"), m_patient->value(QStringLiteral("POINTURE"))},
                   {QStringLiteral("Classe"), m_patient->value(QStringLiteral("CLASSE"))},
                   {QStringLiteral("FK_USE"), c.user()}};
    const int key = m_data.table(QStringLiteral("examen")).insert(exam);
    m_data.table(QStringLiteral("bilan")).insert({{QStringLiteral("FK_EXA"), key}});
    m_newRecord = true;
    c.setExamination(key);
    SetEditMode(PageExamen, true);
    fmExamen->T_Titre->setFocus();
}

void TfmKarvelMain::examValidate()
{
    if (!measuresReadable(this, fmExamen->T_Poids->text(), fmExamen->T_Pointure->text(), fmExamen->T_Taille->text()))
        return;
    CurrentRecord &c = m_data.current();
    const int key = c.examination();
    const Row exam = fmExamen->examRow();
    Row bilan = fmExamen->bilanRow();
    const QList<Row> bilans = m_data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {key});
    if (bilans.isEmpty()) {
        bilan.insert(QStringLiteral("FK_EXA"), key);
        m_data.table(QStringLiteral("bilan")).insert(bilan);
    } else {
        m_data.table(QStringLiteral("bilan")).update(bilans.front().value(QStringLiteral("PK_BIL")).toInt(), bilan);
    }
    m_data.table(QStringLiteral("examen")).update(key, exam);
    const bool created = m_newRecord;
    m_newRecord = false;
    SetEditMode(PageExamen, false);
    if (created) {
        c.setExamination(key);
        if (m_acquisitionsAllowed) {
            LoadCurrentMeasure(1);
            PC_PAGE->setCurrentIndex(PageMesure);
            measureNew();
        }
        m_data.table(QStringLiteral("patient")).update(c.patient(), {{QStringLiteral("POIDS"), exam.value(QStringLiteral("Poids"))},
                                                                     {QStringLiteral("TAILLE"), exam.value(QStringLiteral("Taille"))},
                                                                     {QStringLiteral("POINTURE"), exam.value(QStringLiteral("Pointure"))},
                                                                     {QStringLiteral("CLASSE"), exam.value(QStringLiteral("Classe"))}});
        showPatient();
        return;
    }
    // The acquisitions on display carry the examination's build; the measure on display stays.
    QList<int> shown;
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        const MeasureSlot &s = m_mesures.slot(n);
        if (s.occupied() && s.examKey == key && !shown.contains(s.key))
            shown << s.key;
    }
    try {
        m_data.setAcquisitionsBuild(shown, ParseDecimal(exam.value(QStringLiteral("Poids")).toString()),
                                    exam.value(QStringLiteral("Classe")).toInt(), exam.value(QStringLiteral("Pointure")).toString(),
                                    exam.value(QStringLiteral("Taille")).toString());
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    showExamen();
    if (m_mesures.holds(1, key))
        LoadCurrentMeasure(1);
}

void TfmKarvelMain::examCancel()
{
    CurrentRecord &c = m_data.current();
    const int key = c.examination();
    SetEditMode(PageExamen, false);
    if (m_newRecord) {
        m_newRecord = false;
        m_data.deleteExamen(key);
    } else {
        showExamen();
    }
    fmExamen->restoreNames();
}

void TfmKarvelMain::measureNew()
{
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_data.current().examination());
    if (!exam)
        return;
    if (exam->value(QStringLiteral("DATE_EXA")).toDate() != QDate::currentDate()) {
        ShowMessage(this, QStringLiteral("L'examen et la mesure doivent être créés le même jour !"));
        return;
    }
    SetAcquisitionMode(true);
    int kind = -1;
    {
        TfmType type(m_stationMode, KVGetPlateAcq() == 12, this);
        type.exec();
        kind = type.kind();
    }
    if (kind < 0) {
        SetAcquisitionMode(false);
        return;
    }
    try {
        acquire(kind);
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    const platform::IniFile ini(settingsPath());
    KVConfig(18, ini.readBool(QStringLiteral("Options"), QStringLiteral("DynGlo"), true));
    SetAcquisitionMode(false);
    RepaintCurrentPage();
}

void TfmKarvelMain::acquire(int kind)
{
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    TM_Note3->clear();
    TM_Note3->setFocus();
    KVConfig(9, 1);
    KVConfig(12, 0);
    KVConfig(22, m_acqToggles[0]);
    KVConfig(23, m_acqToggles[1]);
    KVConfig(18, 0);
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_data.current().examination());
    const double weight = exam ? ParseDecimal(exam->value(QStringLiteral("Poids")).toString()) : 0;
    uint16_t video = 0;
    // Films beside acquisitions come with the video view, not built yet: no device is offered.
    const int key = KVCreate(uint8_t(kind), weight, &video, 0, 0);
    if (key <= 0) {
        if (key > -50)
            KVCancel();
        LoadCurrentMeasure(1);
        return;
    }
    const int count = KVNbImg(key);
    const QString type = kind == KV_KIND_STATIC ? QStringLiteral("S")
                         : kind == KV_KIND_POSTURO_PLATE ? QStringLiteral("P")
                         : KVGetPlateAcq() == 12 ? QStringLiteral("T")
                                                 : QStringLiteral("D");
    const Row measure{{QStringLiteral("Heure"), QTime::currentTime()},
                      {QStringLiteral("Note"), TM_Note3->toPlainText()},
                      {QStringLiteral("Type"), type},
                      {QStringLiteral("NbImage"), count},
                      {QStringLiteral("Duree"), KVGetTime(key, count)},
                      {QStringLiteral("Frequence"), KVGetFreq(key)},
                      {QStringLiteral("FK_Exa"), m_data.current().examination()},
                      {QStringLiteral("FK_Dat"), key},
                      {QStringLiteral("FK_USE"), m_data.current().user()},
                      {QStringLiteral("DIAGONALE"), false},
                      {QStringLiteral("FLAG1"), 0},
                      {QStringLiteral("FLAG2"), 0}};
    int measureKey = 0;
    try {
        measureKey = m_data.table(QStringLiteral("mesure")).insert(measure);
    } catch (const DbError &e) {
        // A recording no measure points to could never be found again.
        KVDelete(key);
        ShowMessage(this, e.message());
        LoadCurrentMeasure(1);
        return;
    }
    const platform::IniFile ini(settingsPath());
    if (kind == KV_KIND_DYNAMIC && KVGetPlateAcq() != 12 && ini.readBool(QStringLiteral("Options"), QStringLiteral("AutoRotate"), true))
        straighten(key);
    m_data.current().setExamination(m_data.current().examination());
    m_data.current().setMeasure(measureKey);
    m_acquiring = false;
    LoadCurrentMeasure(1);
}

void TfmKarvelMain::straighten(int key)
{
    const int count = KVNbImg(key);
    for (uint8_t foot = 1; foot <= 2; ++foot) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        KVGetCgCoord(key, 1, foot, &x1, &y1);
        KVGetCgCoord(key, int16_t(count - 1), foot, &x2, &y2);
        if (x1 >= x2)
            KVRotateRight(foot);
        else
            KVRotateLeft(foot);
        KVCenter(key, foot);
    }
    KVSaveModif();
}

void TfmKarvelMain::B_Mes_TestClick()
{
    m_testing = true;
    SetAcquisitionMode(true);
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    uint16_t video = 0;
    KVCreate(KV_KIND_SINGLE_IMAGE, 80, &video, 0, 0);
    SetAcquisitionMode(false);
    m_testing = false;
    UpdateMeasureButtons();
    RepaintCurrentPage();
}

// ---- Field exits ---------------------------------------------------------------------------

void TfmKarvelMain::postalCodeLeft()
{
    const QStringList towns = m_data.recupListeVilles(T_CP->text().trimmed());
    if (towns.isEmpty())
        return;
    T_Ville->clear();
    T_Ville->addItems(towns);
    T_Ville->setCurrentIndex(0);
}

void TfmKarvelMain::townLeft()
{
    const QString cp = T_CP->text().trimmed();
    const QString town = T_Ville->currentText().trimmed();
    if (town.isEmpty())
        return;
    const Repository villes = m_data.table(QStringLiteral("ville"));
    if (villes.count(QStringLiteral("CP = ? AND NOM_Ville = ?"), {cp, town}) == 0)
        villes.insert({{QStringLiteral("CP"), cp}, {QStringLiteral("NOM_Ville"), town}});
}

void TfmKarvelMain::professionLeft()
{
    if (!confirmNewReference(this, m_data, ReferenceList::prof(), T_Prof, QStringLiteral("Ajout de la profession")))
        T_Prof->setCurrentText(referenceName(m_data, ReferenceList::prof(),
                                             m_patient ? m_patient->value(QStringLiteral("FK_PRO")).toInt() : 0));
}

void TfmKarvelMain::copyPatient()
{
    if (!m_patient)
        return;
    const auto v = [&](const char *field) { return m_patient->value(QLatin1String(field)).toString(); };
    const QStringList lines{
        v("NOM") + QLatin1Char(' ') + v("PRENOM"),
        v("ADRESSE"),
        v("CP") + QLatin1Char(' ') + v("VILLE"),
        QStringLiteral("Téléphone Privé : ") + v("TELPRV"),
        QStringLiteral("Téléphone Professionnel : ") + v("TELOFF"),
        QStringLiteral("Né(e) le : ") + m_patient->value(QStringLiteral("BIRTHDT")).toDate().toString(kDate),
        QStringLiteral("Lieu de nais. : ") + v("BIRTHPLACE"),
        QStringLiteral("Poids : ") + v("POIDS") + QLatin1Char(' ') + m_units.weight,
        QStringLiteral("Taille : ") + v("TAILLE") + QLatin1Char(' ') + m_units.height,
        QStringLiteral("Pointure : ") + v("POINTURE")};
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TfmKarvelMain::exportImage(int slot, bool toFile, QRect area)
{
    const MeasureSlot &s = m_mesures.slot(slot);
    if (!s.occupied())
        return;
    if (area.isNull()) {
        area = QRect(0, 0, 500, 500);
        if (s.type == QLatin1String("T"))
            area = QRect(0, 0, 1200, 400);
        else if (s.type == QLatin1String("P") && KVGetPlateMeasure() == 13)
            area = QRect(0, 0, 800, 400);
    }
    const int right = area.right() + 1, bottom = area.bottom() + 1;
    if (!toFile) {
        KVCopyToClipBoard(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, area.left(), area.top(), right, bottom);
        return;
    }
    QString file = QFileDialog::getSaveFileName(this, QString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                QStringLiteral("Bitmap (*.bmp)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        file += QLatin1String(".bmp");
    QFile::remove(file);
    const QByteArray name = file.toUtf8();
    KVSaveToFile(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, area.left(), area.top(), right, bottom,
                 name.constData(), false);
    // The engine reports the drawing, not the writing: the file says whether it was written.
    if (!QFile::exists(file))
        ShowMessage(this, QStringLiteral("Impossible d'écrire ") + file);
}

// ---- Windows and programs ------------------------------------------------------------------

void TfmKarvelMain::openList(int which)
{
    StopAnimation(false);
    const ReferenceList lists[] = {ReferenceList::pres(), ReferenceList::path(), ReferenceList::prof(), ReferenceList::condAcq()};
    TfmListEditor editor(m_data, lists[which], this);
    editor.exec();
    fmExamen->fillLists();
    fmExamen->restoreNames();
    fillReferenceBox(T_Prof, m_data, ReferenceList::prof());
    showPatient();
    RepaintCurrentPage();
}

QString TfmKarvelMain::testPesonProgram() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/TestPeson"); }

QStringList TfmKarvelMain::testPesonArguments() const
{
    if (!m_acquisitionsAllowed)
        return {QString()};
    QString port = QStringLiteral("0");
    if (QFile::exists(karvelIniPath())) {
        const platform::IniFile ini(karvelIniPath());
        const QString value = ini.readString(QStringLiteral("PlatePosturo"), QStringLiteral("PortComm")).trimmed();
        if (!value.isEmpty())
            port = value;
    }
    return {port};
}

void TfmKarvelMain::startTestPeson()
{
    // An argument vector, never a command line through a shell.
    if (!QProcess::startDetached(testPesonProgram(), testPesonArguments()))
        ShowMessage(this, QStringLiteral("Impossible de lancer ") + testPesonProgram());
}

void TfmKarvelMain::showAbout()
{
    QMessageBox::about(this, QStringLiteral("A propos"),
                       QStringLiteral("<h3>%1</h3><p>Poste d'examens podologiques et posturologiques.</p>"
                                      "<p>Version %2<br>Moteur Karvel %3</p>")
                           .arg(appTitle(), QApplication::applicationVersion(), engineText(KVGetVersion)));
}

void TfmKarvelMain::chooseLanguage()
{
    const QStringList names{QStringLiteral("Français"), QStringLiteral("English")};
    const int codes[] = {12, 9};
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Langue"), QStringLiteral("Langue"), names,
                                                 m_settings.language == 9 ? 1 : 0, false, &ok);
    if (!ok)
        return;
    QString error;
    if (!prepareLanguageChange(m_data.db(), m_data.dataFolder(), m_settings.language, codes[names.indexOf(chosen)], &error)) {
        ShowMessage(this, QStringLiteral("Impossible d'écrire ") + error);
        return;
    }
    ShowMessage(this, QStringLiteral("Les modifications ne seront prises en compte qu'au prochain démarrage de l'application."));
}

void TfmKarvelMain::editClinicalLists()
{
    TfmBilan lists(m_data, this);
    lists.exec();
    if (!lists.changed().isEmpty())
        fmExamen->fillLists();
}

void TfmKarvelMain::openHelp()
{
    const QString file = platform::homeFolder() + (m_settings.language == 12 ? QStringLiteral("/kerlan.html") : QStringLiteral("/kerlan_EN.html"));
    if (QFile::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TfmKarvelMain::setInactivityDelay(int seconds)
{
    m_inactivityDelay = seconds;
    m_inactivity = 0;
    if (seconds > 0)
        m_inactivityTimer->start();
    else
        m_inactivityTimer->stop();
}

void TfmKarvelMain::inactivityTick()
{
    if (++m_inactivity < m_inactivityDelay)
        return;
    m_inactivityTimer->stop();
    // Nobody works on until someone logs in again.
    while (relogin && !relogin()) {
    }
    m_inactivity = 0;
    m_inactivityTimer->start();
}

// ---- Events --------------------------------------------------------------------------------

bool TfmKarvelMain::event(QEvent *e)
{
    switch (int(e->type())) {
    case KV_MSG_MEASURES_CHANGED: RepaintCurrentPage(); return true;
    case KV_MSG_WINDOW_CLOSED: RepaintCurrentPage(); UpdateMeasureButtons(); return true;
    case KV_MSG_PRINT_REQUEST:
    case KV_MSG_VIDEO_START:
    case KV_MSG_VIDEO_END:
    case KV_MSG_VIDEO_TIMING:
        // Printing and films arrive with the report and video views.
        LogLine(QStringLiteral("Message du moteur sans destinataire : 0x%1").arg(int(e->type()), 0, 16));
        return true;
    default: return QMainWindow::event(e);
    }
}

bool TfmKarvelMain::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::KeyPress)
        m_inactivity = 0;
    if (e->type() == QEvent::FocusOut) {
        if (watched == T_CP && m_editing[PagePatient])
            postalCodeLeft();
        else if (watched == T_Ville && m_editing[PagePatient])
            townLeft();
        else if (watched == T_Prof && m_editing[PagePatient])
            professionLeft();
        else if (watched == fmExamen->T_Pres && m_editing[PageExamen]) {
            if (!confirmNewReference(this, m_data, ReferenceList::pres(), fmExamen->T_Pres, QStringLiteral("Ajout du correspondant")))
                fmExamen->restoreNames();
        } else if (watched == fmExamen->T_Path && m_editing[PageExamen]) {
            if (!confirmNewReference(this, m_data, ReferenceList::path(), fmExamen->T_Path, QStringLiteral("Ajout de la pathologie")))
                fmExamen->restoreNames();
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void TfmKarvelMain::keyPressEvent(QKeyEvent *e)
{
    const int page = PC_PAGE->currentIndex();
    if (page <= PageMesure && e->key() >= Qt::Key_F2 && e->key() <= Qt::Key_F7) {
        QAction *const actions[] = {B_New[page], B_Load[page], B_Modif[page], B_OK[page], B_Cancel[page], B_Del[page]};
        QAction *a = actions[e->key() - Qt::Key_F2];
        if (a->isEnabled())
            a->trigger();
        return;
    }
    if (page == PageDetail && e->matches(QKeySequence::Copy)) {
        exportImage(m_mesures.current(), false, QRect(0, 0, 500, 500));
        return;
    }
    const QString text = e->text();
    if (text == QLatin1String("-") || text == QLatin1String("/")) {
        const int which = text == QLatin1String("-") ? 0 : 1;
        bool *toggles = page == PageMesure ? m_acqToggles : page == PageDetail ? m_anaToggles : nullptr;
        if (toggles) {
            toggles[which] = !toggles[which];
            KVConfig(which == 0 ? 22 : 23, toggles[which]);
            RepaintCurrentPage();
        }
        return;
    }
    if (text == QLatin1String(".") && page == PageDetail) {
        const int mode = m_mesures.currentSlot().mode;
        if (mode == 1 || mode == 5 || mode == 6) {
            m_painter.legendShown = !m_painter.legendShown;
            platform::IniFile ini(settingsPath());
            ini.writeBool(QStringLiteral("Options"), QStringLiteral("Sample"), m_painter.legendShown);
            ini.save();
            RepaintCurrentPage();
        }
        return;
    }
    if (text == QLatin1String("*") && page == PageMesure) {
        setForeRearShares(!m_foreRearShares);
        RepaintCurrentPage();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The engine does not answer its drawing options back, so the window keeps this one.
void TfmKarvelMain::setForeRearShares(bool on)
{
    m_foreRearShares = on;
    KVConfig(24, on);
}

void TfmKarvelMain::closeEvent(QCloseEvent *e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    StopAnimation(false);
    e->ignore();
    if (editLocked(recordState())) {
        ShowMessage(this, kEditLock);
        return;
    }
    if (!TF_Confirm::ask(this, QStringLiteral("Voulez-vous quitter ?\n\nNous vous rappelons qu'il faut sauvegarder "
                                              "régulièrement votre fichier patient sur un support externe")))
        return;
    // The engine's settings are written while the engine still holds them.
    KVSetLastUser(m_data.current().user());
    KVSaveIni();
    if (KVExit() <= 0)
        return;
    backupData();
    m_closing = true;
    e->accept();
}

void TfmKarvelMain::backupData()
{
    platform::IniFile ini(settingsPath());
    const QString folder = ini.readString(QStringLiteral("Options"), QStringLiteral("SaveDir"));
    const bool folderExists = !folder.isEmpty() && QDir(folder).exists();
    bool made = false;
    if (m_settings.backupAtExit() && folderExists) {
        if (m_data.db().driverName() == QLatin1String("QSQLITE")) {
            QLabel notice(QStringLiteral("Sauvegarde en cours ... Patientez"), this, Qt::Dialog);
            notice.setMargin(24);
            notice.show();
            QCoreApplication::processEvents();
            const QString target = QDir(folder).filePath(QStringLiteral("kvbase.sqlite"));
            QString error;
            made = m_data.backupTo(target, &error);
            notice.hide();
            if (!made) {
                LogLine(QStringLiteral("Sauvegarde impossible : ") + target + QStringLiteral(" ") + error);
                ShowMessage(this, QStringLiteral("Sauvegarde impossible : ") + target);
            }
        } else {
            // A shared server is saved by the practice's own pg_dump schedule, never by a workstation.
            LogLine(QStringLiteral("Base PostgreSQL : sauvegarde par pg_dump sur le serveur"));
        }
    }
    const int index = ini.readInt(QStringLiteral("Options"), QStringLiteral("SaveIndex"), 0);
    ini.writeInt(QStringLiteral("Options"), QStringLiteral("SaveIndex"), made ? 0 : folderExists ? index + 1 : 0);
    ini.save();
}

} // namespace shell
