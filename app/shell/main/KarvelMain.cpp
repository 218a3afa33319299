#include "app/shell/main/KarvelMain.h"

#include "app/shell/SharedTexts.h"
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
#include "app/shell/main/ClinicalExam.h"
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
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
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
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kEditLock = QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !");


QLineEdit *lineEdit(QWidget *parent, int maxLength, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

void markRequired(QWidget *w) { w->setStyleSheet(QStringLiteral("QLineEdit:enabled { background: #fff7d6; }")); }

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
    connect(&current, &CurrentRecord::userChanged, this, &TfmKarvelMain::showUserNames);
    showUserNames();
    resize(1200, 800);
    SetFormFonts(this);
    showPatient();
    SetEditMode(PagePatient, false);
}

TfmKarvelMain::~TfmKarvelMain() { qApp->removeEventFilter(this); }

void TfmKarvelMain::showUserNames()
{
    statusBar()->showMessage(InterfaceLanguage::text(QStringLiteral("Utilisateur : ")) + userName(m_data, m_data.current().user()));
    T_Pat_Use->setText(m_patient ? userName(m_data, m_patient->value(QStringLiteral("FK_USE")).toInt()) : QString());
    showMesure();
}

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
        fmExamen->clinical->fillLists();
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
