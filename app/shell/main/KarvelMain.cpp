/*
 * Runs the main window: it owns the record levels, the measure display and the tabs, and passes
 * events between them and the engine. A record command from a button, a function key or another
 * command goes through runCommand() to the current page, and the signals of the levels then
 * refresh buttons, menus and the inactivity timer. Tabs and m_pages share one index, with the
 * record pages first. startEngine() is a step apart from construction, and the shared units are
 * not filled before it. Closing saves the engine's settings, ends the engine and then backs up the
 * data.
 */
#include "app/shell/main/KarvelMain.h"

#include "app/exchange/ExportWizard.h"
#include "app/exchange/ExternalLink.h"
#include "app/exchange/ImportWizard.h"
#include "app/shell/EngineText.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/analysis/AnalysisPages.h"
#include "app/shell/analysis/DetailPage.h"
#include "app/shell/data/Backup.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/LanguageLists.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/lists/BilanEditor.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/lists/NormEditor.h"
#include "app/shell/lists/PracticeIdentity.h"
#include "app/shell/lists/ProtocolEditor.h"
#include "app/shell/main/AcquisitionPage.h"
#include "app/shell/main/ClinicalExam.h"
#include "app/shell/main/Examen.h"
#include "app/shell/main/ExaminationPage.h"
#include "app/shell/main/MeasurePopup.h"
#include "app/shell/main/PatientPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/records/RecordLevels.h"
#include "app/shell/records/RecordPrompts.h"
#include "app/shell/search/Load.h"
#include "app/shell/users/Users.h"
#include "app/stats/StatWindows.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace shell {

namespace {

// Adds a greyed entry whose tooltip says why. The tooltip shows because buildMenus() turns
// tooltips on for its menus.
QAction *laterAction(QMenu *menu, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setEnabled(false);
    a->setToolTip(kNotYet);
    return a;
}

} // namespace

// The initialisers depend on each other: m_levels takes m_prompts, m_popup takes the measures of
// m_display, and m_print takes m_display. Members are built in the order the class declares them,
// so each source must be declared before what uses it.
TfmKarvelMain::TfmKarvelMain(TF_Data &data, const StartupSettings &settings, bool stationMode, QWidget *parent)
    : QMainWindow(parent)
    , m_data(data)
    , m_settings(settings)
    , m_stationMode(stationMode)
    , m_prompts(std::make_unique<DialogPrompts>(this))
    , m_levels(std::make_unique<RecordLevels>(data, m_settings, *m_prompts))
    , m_display(new SlotDisplay(data, *m_prompts, this))
    , m_popup(new MeasurePopup(data, m_display->mesures(), this))
    , m_print(std::make_unique<TF_Print>(data, *m_display))
    , m_inactivityTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("fmKarvelMain"));
    // Built before the pages, which all receive it. The units at its end stay at their defaults
    // until startEngine() asks the engine for them.
    m_context.reset(new PageContext{data, m_settings, stationMode, *m_levels, *m_display, *m_popup, *m_print, appTitle(), {}});
    setWindowTitle(appTitle());
    setWindowIcon(QApplication::windowIcon());
    PC_PAGE = new QTabWidget(this);
    PC_PAGE->setDocumentMode(true);
    setCentralWidget(PC_PAGE);

    // The record pages go into m_pages first, and the tabs are added in the same order.
    // PatientTab, ExaminationTab and AcquisitionTab can therefore index m_recordPages, m_pages and
    // the tabs alike.
    m_recordPages[PatientTab] = new PatientPage(*m_context, PC_PAGE);
    m_recordPages[ExaminationTab] = new ExaminationPage(*m_context, PC_PAGE);
    m_recordPages[AcquisitionTab] = new AcquisitionPage(*m_context, PC_PAGE);
    for (RecordPage *p : m_recordPages) {
        m_pages << p;
        connect(p, &RecordPage::commanded, this, &TfmKarvelMain::runCommand);
    }
    for (const PageMaker &make : analysisPages())
        m_pages << make(*m_context, PC_PAGE);
    for (MainPage *p : m_pages) {
        PC_PAGE->addTab(p, p->caption());
        connect(p, &MainPage::searchRequested, this, &TfmKarvelMain::search);
    }
    PC_PAGE->tabBar()->setMouseTracking(true);
    // Connected after the tabs are in, because adding the first one already emits currentChanged
    // while the search window does not exist yet.
    connect(PC_PAGE, &QTabWidget::currentChanged, this, &TfmKarvelMain::pageChanged);
    buildMenus();

    fmLoad = new TfmLoad(m_data, m_display->mesures(), this);
    // Asks whichever page is current at the moment of the call. The display below shares the same
    // function, so search and display agree on whether a measure is loaded beside the others.
    fmLoad->loadsBeside = [this] { return currentPage()->loadsBeside(); };
    m_display->loadsBeside = fmLoad->loadsBeside;
    fmLoad->deleteLevel = [this](int level) { deleteRecord(level); };
    fmLoad->restoreOptions = [this] { m_display->sendLineSwitches(); };

    connect(m_display, &SlotDisplay::refreshed, this, &TfmKarvelMain::slotsRefreshed);
    // Once closing, the engine has been ended by KVExit(), so a late request must not draw through
    // it.
    connect(m_display, &SlotDisplay::repaintRequested, this, [this] {
        if (!m_closing)
            currentPage()->repaintMeasure();
    });
    connect(m_display, &SlotDisplay::ticked, this, &TfmKarvelMain::animationTicked);
    connect(&m_levels->patient, &PatientLevel::changed, this, &TfmKarvelMain::updateButtons);
    connect(&m_levels->examination, &ExaminationLevel::changed, this, &TfmKarvelMain::updateButtons);
    connect(&m_levels->measure, &MeasureLevel::changed, this, &TfmKarvelMain::updateButtons);
    // Editing at any of the three levels, and recording a measure, lead to one slot that settles
    // the menus, the timer and the buttons together.
    connect(&m_levels->patient, &PatientLevel::editingChanged, this, &TfmKarvelMain::recordStateChanged);
    connect(&m_levels->examination, &ExaminationLevel::editingChanged, this, &TfmKarvelMain::recordStateChanged);
    connect(&m_levels->measure, &MeasureLevel::editingChanged, this, &TfmKarvelMain::recordStateChanged);
    connect(&m_levels->measure, &MeasureLevel::acquiringChanged, this, &TfmKarvelMain::recordStateChanged);
    connect(&m_data.current(), &CurrentRecord::userChanged, this, &TfmKarvelMain::showUserNames);

    // Beside the status bar's passing messages, which menus clear as they open.
    m_userLabel = new QLabel(this);
    m_userLabel->setObjectName(QStringLiteral("lUser"));
    statusBar()->addWidget(m_userLabel);
    // One tick a second, so m_inactivity counts seconds.
    m_inactivityTimer->setInterval(1000);
    connect(m_inactivityTimer, &QTimer::timeout, this, &TfmKarvelMain::inactivityTick);
    // Installed on the application and not on this window, so that input in dialogs counts as
    // activity too.
    qApp->installEventFilter(this);
    showUserNames();
    resize(1200, 800);
    SetFormFonts(this);
    updateButtons();
}

// Removed before the members are destroyed, so that no application event reaches a window half
// taken down.
TfmKarvelMain::~TfmKarvelMain() { qApp->removeEventFilter(this); }

void TfmKarvelMain::showUserNames()
{
    m_userLabel->setText(InterfaceLanguage::text(QStringLiteral("Utilisateur : ")) + userName(m_data, m_data.current().user()));
    m_levels->patient.reload();
    m_levels->measure.reload();
}

QString TfmKarvelMain::appTitle() const { return m_stationMode ? QStringLiteral("Varelo") : QStringLiteral("Soleva"); }

bool TfmKarvelMain::acquisitionsAllowed() const { return m_levels->acquisitionsAllowed; }

// Starts the engine and returns false only when it cannot be used at all. A missing or faulty
// plate still gives true: the program opens with its records, but without acquisitions.
bool TfmKarvelMain::startEngine()
{
    // The engine builds its windows as it starts: their language comes first.
    KVTranslate(m_settings.language);
    const int flags = KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG | (m_stationMode ? KV_INIT_OPEN_POSTURO_PLATE : 0);
    int result = KVInit(0, this, "KVBASE", flags);
    // Filled before the loop below, because the pages read the units from the shared context in
    // engineStarted().
    m_context->units = Units::ofEngine();
    for (MainPage *p : m_pages)
        p->engineStarted();
    // Allowed unless one of the checks below withdraws it.
    m_levels->acquisitionsAllowed = true;
    // The plate cases are tested before the general negative result and then set to 0, so they do
    // not end the start. A posturography fault outside station mode is not caught here and goes on
    // to the next test.
    if (result == KV_INIT_PLATE_NOT_FOUND || (result == KV_INIT_POSTURO_FAULT && m_stationMode)) {
        ShowMessage(this, result == KV_INIT_PLATE_NOT_FOUND
                              ? QStringLiteral("Plate forme podo non détectée. Veuillez quitter le logiciel, puis débrancher "
                                               "et rebrancher la plate-forme avant de relancer.")
                              : QStringLiteral("Plate-forme posturo absente ou défectueuse !"));
        m_levels->acquisitionsAllowed = false;
        result = 0;
    } else if (result < 0) {
        ShowMessage(this, QStringLiteral("Erreur DLL Karvel code : ") + QString::number(result));
        m_engineResult = result;
        return false;
    }
    m_engineResult = result;
    // Only a station whose posturography plate is loaded gets this check. A missing AcqPossible
    // entry reads as false and so refuses acquisitions.
    if (m_stationMode && result == KV_INIT_POSTURO_LOADED) {
        const platform::IniFile ini(settingsPath());
        if (!ini.readBool(QStringLiteral("Options"), QStringLiteral("AcqPossible"), false)) {
            ShowMessage(this, QStringLiteral("Faire descendre le patient de la plate-forme et relancer l'application "
                                             "pour accéder aux acquisitions !"));
            m_levels->acquisitionsAllowed = false;
        }
    }
    KVConfig(KV_OPT_CAPTION, 1);
    // acquisitionsAllowed may have changed since the buttons were last set.
    updateButtons();
    return true;
}

// ---- Building -----------------------------------------------------------------------------

void TfmKarvelMain::buildMenus()
{
    QMenu *files = menuBar()->addMenu(QStringLiteral("&Fichiers"));
    // The number is an index into the array in openList(): 0 for prescribers, 1 for pathologies, 2
    // for professions and 3 for acquisition conditions.
    files->addAction(QStringLiteral("Correspondants"), this, [this] { openList(0); });
    files->addAction(QStringLiteral("Examen clinique"), this, &TfmKarvelMain::editClinicalLists);
    files->addAction(QStringLiteral("Normes"), this, [this] {
        TfmDefNormes editor(m_data, m_context->units, this);
        // exec() blocks, so the editor can live on the stack. Its menu entry appears in station
        // mode only, like that of the protocols.
        editor.exec();
    })->setVisible(m_stationMode);
    files->addAction(QStringLiteral("Pathologies"), this, [this] { openList(1); });
    files->addAction(QStringLiteral("Professions"), this, [this] { openList(2); });
    files->addAction(QStringLiteral("Protocoles"), this, [this] {
        TfmGestionTypes editor(m_data, this);
        editor.exec();
    })->setVisible(m_stationMode);
    files->addAction(QStringLiteral("Conditions d'acq."), this, [this] { openList(3); })->setVisible(false);
    laterAction(files, QStringLiteral("Tests PS"))->setVisible(false);
    files->addSeparator();
    QAction *quit = files->addAction(QStringLiteral("&Quitter"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Utilitaires"));
    tools->addAction(QStringLiteral("Exportation examens"), this, [this] {
        // The animation stops before the window opens, so no tick redraws the page behind it. The
        // measure is drawn again once the window closes.
        m_display->setAnimated(false);
        exchange::TfmExport(m_data, m_settings.videoFolder, this).exec();
        currentPage()->repaintMeasure();
    });
    tools->addAction(QStringLiteral("Importation examens"), this, [this] {
        m_display->setAnimated(false);
        exchange::TfmImport(m_data, m_settings.ageAdulte, m_settings.videoFolder, this).exec();
        // The import may have changed the records on display, so the three levels are read again
        // before the repaint.
        reloadRecords();
        currentPage()->repaintMeasure();
    });
    tools->addAction(QStringLiteral("Publipostage"), this, [this] { stats::openModal<stats::TfmPubli>(this, m_data); });
    actTestPeson = tools->addAction(QStringLiteral("Test des pesons"), this, &TfmKarvelMain::startTestPeson);
    actTestPeson->setVisible(false);

    QMenu *stats = menuBar()->addMenu(QStringLiteral("Statistiques"));
    // The menu actions outlive this function, so they capture this local by copy. It holds only
    // the pointer to the window.
    const stats::PrintFlow print = [this](const reports::Report &r, QWidget *parent) { m_print->run(r, QString(), parent); };
    QMenu *graphs = stats->addMenu(QStringLiteral("Graphiques"));
    for (const stats::Subject s : {stats::Subject::Correspondents, stats::Subject::Pathologies, stats::Subject::ShoeSizes,
                                   stats::Subject::Professions})
        graphs->addAction(stats::subjectTitle(s), this, [=, this] { stats::openModal<stats::TfmStat>(this, m_data, s, print); });
    QMenu *lists = stats->addMenu(QStringLiteral("Listes"));
    for (const auto &[text, grouping] : {std::pair{"Patients par correspondant", stats::Grouping::Correspondent},
                                         std::pair{"Patients par pathologie", stats::Grouping::Pathology},
                                         std::pair{"Patients par profession", stats::Grouping::Profession}})
        lists->addAction(QString::fromUtf8(text), this, [=, this] { stats::openModal<stats::TfmList>(this, m_data, grouping, print); });

    QMenu *config = menuBar()->addMenu(QStringLiteral("&Configuration"));
    config->addAction(QStringLiteral("Paramètres"), this, [this] {
        // The callback is tested at the click and not here, so it can be set after the window is
        // built. The access rights entry works the same way.
        if (showOptions)
            showOptions();
    });
    config->addAction(QStringLiteral("Cabinet médical"), this, [this] {
        TfmCab practice(m_data, this);
        practice.exec();
    });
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
    // Kept so that recordStateChanged() can disable whole menus while a record is locked.
    m_menus = {files, tools, stats, config, help};
    for (QMenu *m : m_menus)
        m->setToolTipsVisible(true);
}

// ---- Pages ---------------------------------------------------------------------------------

MainPage *TfmKarvelMain::currentPage() const { return m_pages.value(PC_PAGE->currentIndex()); }

int TfmKarvelMain::currentIndex() const { return PC_PAGE->currentIndex(); }

void TfmKarvelMain::showPage(int index) { PC_PAGE->setCurrentIndex(index); }

void TfmKarvelMain::pageChanged(int index)
{
    // Nothing to leave or enter when the tab is the one already in use.
    if (index == m_previousPage)
        return;
    if (m_levels->locked()) {
        // The tab has already changed when this slot runs, so a refusal has to put it back.
        // Blocking the signals keeps that step from calling this slot again, and the message comes
        // once the old page is visible.
        PC_PAGE->blockSignals(true);
        PC_PAGE->setCurrentIndex(m_previousPage);
        PC_PAGE->blockSignals(false);
        ShowMessage(this, kEditLock);
        return;
    }
    // The old page is told while m_previousPage still names it.
    m_pages[m_previousPage]->left();
    m_previousPage = index;
    m_display->setAnimated(false);
    KVMesureClear();
    MainPage *page = m_pages[index];
    // The display and the engine options are set for the new page before it is entered, and the
    // refresh comes last so that it works with the new page number.
    m_display->setForeRearShares(page->foreRearShares());
    // Heel lines are off for a coupled measure, type C, whatever the switch says. Other types
    // follow the first analysis switch.
    KVConfig(KV_OPT_HEEL_LINES, m_display->current().type == QLatin1String("C") ? 0 : m_display->switches().analysis[0]);
    page->entered();
    m_display->mesures().setPage(index);
    m_display->refresh();
}

void TfmKarvelMain::slotsRefreshed()
{
    MainPage *page = currentPage();
    page->showSlots();
    if (!m_closing)
        page->repaintMeasure();
    // The measure is named in the title only on pages that ask for it, as in "title - measure".
    // Elsewhere the plain title returns.
    const QString title = page->namesSlot() ? m_display->slotTitle(m_display->mesures().current()) : QString();
    setWindowTitle(title.isEmpty() ? appTitle() : appTitle() + QStringLiteral(" - ") + title);
    updateButtons();
}

// Sets each page's own buttons and its tab. It is cheap to repeat and is called after commands,
// record changes and animation steps, so no caller has to work out what changed.
void TfmKarvelMain::updateButtons()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        MainPage *p = m_pages[i];
        p->updateButtons();
        PC_PAGE->setTabEnabled(i, p->available());
        PC_PAGE->setTabToolTip(i, InterfaceLanguage::text(p->hint()));
    }
}

void TfmKarvelMain::recordStateChanged()
{
    const bool locked = m_levels->locked();
    for (QMenu *m : m_menus)
        m->menuAction()->setEnabled(!locked);
    // With a delay of 0 the timer stays off. Otherwise it pauses during a recording, so that a
    // login request cannot interrupt it, and then goes on from the count it had reached.
    if (m_inactivityDelay > 0) {
        if (m_levels->measure.acquiring())
            m_inactivityTimer->stop();
        else
            m_inactivityTimer->start();
    }
    updateButtons();
}

void TfmKarvelMain::animationTicked()
{
    // The page may have stopped offering animation since the last tick. The tick then ends the
    // animation instead of advancing it.
    if (!currentPage()->animates()) {
        m_display->setAnimated(false);
        return;
    }
    m_display->advance(currentPage()->animatesAllSlots());
    currentPage()->repaintMeasure();
    updateButtons();
}

// ---- Record commands -----------------------------------------------------------------------

void TfmKarvelMain::runCommand(RecordPage::Command command)
{
    // Buttons, function keys and follow-up commands all come through here. Testing the page's
    // action gives them the same rule: a command whose button is disabled does nothing.
    auto *page = qobject_cast<RecordPage *>(currentPage());
    if (!page || !page->action(command)->isEnabled())
        return;
    try {
        switch (command) {
        case RecordPage::New: page->newRecord(); break;
        case RecordPage::Search: search(); break;
        case RecordPage::Modify: page->modifyRecord(); break;
        // validated() runs inside the try block as well, so a database error raised while moving
        // on to the next page is reported here too.
        case RecordPage::Validate: validated(page->level(), page->validateRecord()); break;
        case RecordPage::Cancel: page->cancelRecord(); break;
        case RecordPage::Delete: page->deleteRecord(); break;
        }
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    // Reached after a database error as well, since the command may have changed part of the state
    // before it failed.
    updateButtons();
}

// Serves the search window, which can delete at a level whose page is not the current one. It
// therefore goes straight to that level's page and skips the button test of runCommand().
void TfmKarvelMain::deleteRecord(int level)
{
    try {
        m_recordPages[level]->deleteRecord();
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    updateButtons();
}

// A new patient goes on to its first examination, and a new examination of a workstation that
// records to its first measure.
void TfmKarvelMain::validated(int level, Validation outcome)
{
    if (outcome == Validation::Refused)
        return;
    // The page is shown before the command is run, because runCommand() acts on the current page.
    // Validating a new patient thus opens the examination page and starts a new examination there.
    if (level == PatientTab && outcome == Validation::Created) {
        m_display->loadCurrentMeasure();
        showPage(ExaminationTab);
        runCommand(RecordPage::New);
    } else if (level == ExaminationTab && outcome == Validation::Created) {
        m_levels->patient.reload(); // the examination's build became the patient's
        if (m_levels->acquisitionsAllowed) {
            m_display->loadCurrentMeasure();
            showPage(AcquisitionTab);
            runCommand(RecordPage::New);
        }
    } else if (level == ExaminationTab && m_display->mesures().holds(1, m_data.current().examination())) {
        m_display->loadCurrentMeasure(); // the acquisitions on display carry the new build
    }
}

void TfmKarvelMain::search()
{
    m_display->setAnimated(false);
    // The result is either Rejected or the level that was chosen. Cancelling leaves the page and
    // the measures as they were.
    const int result = fmLoad->ShowModal();
    if (result == QDialog::Rejected)
        return;
    // pageChanged() also clears the engine's measures, but it does not run when the chosen level
    // is already on the current page.
    KVMesureClear();
    switch (result) {
    case TfmLoad::PatientChosen: showPage(PatientTab); break;
    case TfmLoad::ExamenChosen: showPage(ExaminationTab); break;
    case TfmLoad::MesureChosen:
        // The comparison page keeps the chosen measure beside the others.
        if (!currentPage()->loadsBeside())
            showPage(indexOf<DetailPage>());
        break;
    default: break;
    }
    // One load for the three choices, after the page switch, so that it works with the page that
    // will show it.
    m_display->loadCurrentMeasure();
}

// ---- Windows and programs ------------------------------------------------------------------

void TfmKarvelMain::openList(int which)
{
    m_display->setAnimated(false);
    // The order here must match the numbers passed in buildMenus(). The index is not checked and
    // has to lie within 0..3.
    const ReferenceList lists[] = {ReferenceList::pres(), ReferenceList::path(), ReferenceList::prof(), ReferenceList::condAcq()};
    TfmListEditor editor(m_data, lists[which], this);
    editor.exec();
    // The cast holds because the constructor puts an ExaminationPage in this slot. The choices are
    // refilled first and the names restored after, so that a renamed entry shows under its new
    // name.
    auto *exam = static_cast<ExaminationPage *>(m_recordPages[ExaminationTab]);
    exam->form()->fillLists();
    exam->form()->restoreNames();
    static_cast<PatientPage *>(m_recordPages[PatientTab])->refillProfessions();
    m_levels->patient.reload();
    m_display->repaint();
}

QString TfmKarvelMain::testPesonProgram() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/TestPeson"); }

// Builds the single argument of the test program: an empty string when acquisitions are not
// allowed, otherwise the port. A missing file, entry or value gives "0", and a stored " 3 " is
// trimmed to "3".
QStringList TfmKarvelMain::testPesonArguments() const
{
    if (!m_levels->acquisitionsAllowed)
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
    // Goes in step with the names above: "Français" is index 0 and code 12, "English" is index 1
    // and code 9.
    const int codes[] = {12, 9};
    bool ok = false;
    // The list is not editable, so an accepted choice is one of the names and indexOf() below
    // finds it.
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Langue"), QStringLiteral("Langue"), names,
                                                 m_settings.language == 9 ? 1 : 0, false, &ok);
    if (!ok)
        return;
    QString error;
    // Prepares the change for the next start and leaves the running interface as it is. On
    // failure, error holds the detail added to the message.
    if (!prepareLanguageChange(m_data.db(), m_data.dataFolder(), m_settings.language, codes[names.indexOf(chosen)], &error)) {
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + error);
        return;
    }
    ShowMessage(this, QStringLiteral("Les modifications ne seront prises en compte qu'au prochain démarrage de l'application."));
}

void TfmKarvelMain::editClinicalLists()
{
    TfmBilan lists(m_data, this);
    lists.exec();
    // The clinical lists are filled again only if the editor reports a change.
    if (!lists.changed().isEmpty())
        static_cast<ExaminationPage *>(m_recordPages[ExaminationTab])->form()->clinical->fillLists();
}

void TfmKarvelMain::openHelp()
{
    // Language 12 opens the French page and any other code the English one. If the file is absent,
    // nothing opens.
    const QString file = platform::homeFolder() + (m_settings.language == 12 ? QStringLiteral("/kerlan.html") : QStringLiteral("/kerlan_EN.html"));
    if (QFile::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Sets the delay in seconds and starts counting from zero. Zero or less turns the watch off, and
// recordStateChanged() then leaves the timer alone.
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
    // Counted before the test: with a delay of 300 the login is asked for at the 300th tick
    // without input. eventFilter() sets the count back to 0 at a mouse move or a key.
    if (++m_inactivity < m_inactivityDelay)
        return;
    // Stopped while the login runs, so that ticks arriving meanwhile cannot open a second one.
    m_inactivityTimer->stop();
    // Nobody works on until someone logs in again.
    while (relogin && !relogin()) {
    }
    // Without this the count would still stand at the limit, and the next tick would ask for the
    // login again.
    m_inactivity = 0;
    m_inactivityTimer->start();
}

// ---- The linked practice program -----------------------------------------------------------

void TfmKarvelMain::reloadRecords()
{
    // From the outermost record to the innermost: the patient, then its examination, then the
    // measure.
    for (RecordLevel *level : std::initializer_list<RecordLevel *>{&m_levels->patient, &m_levels->examination, &m_levels->measure})
        level->reload();
}

// Reads the files left by the linked program and returns true only if some were processed. With
// the link off or nothing to read, the page and the records stay as they are.
bool TfmKarvelMain::readExternalCommands()
{
    if (!m_settings.link)
        return false;
    m_display->setAnimated(false);
    exchange::CommandPrompts prompts;
    // Any answer other than Yes returns false, which the question presents as creating another
    // patient.
    prompts.updateBirthDate = [this] {
        return QMessageBox::question(this, QStringLiteral("soleva"),
                                     InterfaceLanguage::text(QStringLiteral(
                                         "Ce patient existe avec une autre date de naissance. OUI pour mettre à jour la date de "
                                         "naissance ou NON pour créer un autre patient")))
               == QMessageBox::Yes;
    };
    prompts.say = [this](const QString &text) { ShowMessage(this, text); };
    if (exchange::processExchangeFiles(m_data, platform::homeFolder(), prompts) == 0)
        return false;
    reloadRecords();
    showPage(ExaminationTab);
    m_display->loadCurrentMeasure();
    return true;
}

// Opens the deepest of the three records that can be confirmed. Patient 5 with examination 12
// opens the examination page if 12 belongs to patient 5, and the patient page if it belongs to
// patient 7. An unknown patient changes nothing.
void TfmKarvelMain::showRecords(int patient, int examination, int measure)
{
    if (!m_data.table(QStringLiteral("patient")).find(patient))
        return;
    m_display->setAnimated(false);
    m_data.current().setPatient(patient);
    int tab = PatientTab;
    const auto exam = m_data.table(QStringLiteral("examen")).find(examination);
    if (exam && exam->value(QStringLiteral("FK_Pat")).toInt() == patient) {
        m_data.current().setExamination(examination);
        tab = ExaminationTab;
        const auto row = m_data.table(QStringLiteral("mesure")).find(measure);
        // The measure is looked at only under a confirmed examination, and must point back to it
        // in turn.
        if (row && row->value(QStringLiteral("FK_Exa")).toInt() == examination) {
            m_data.current().setMeasure(measure);
            tab = AcquisitionTab;
        }
    }
    // The three current keys are settled first, then the levels are read, then the page is shown
    // and the measure loaded into it.
    reloadRecords();
    showPage(tab);
    m_display->loadCurrentMeasure();
}

// ---- Events --------------------------------------------------------------------------------

bool TfmKarvelMain::event(QEvent *e)
{
    // The engine's messages arrive as Qt events with their own numbers, which are not QEvent::Type
    // enumerators, hence the switch on int.
    switch (int(e->type())) {
    case KV_MSG_MEASURES_CHANGED: m_display->repaint(); return true;
    case KV_MSG_WINDOW_CLOSED:
        m_display->repaint();
        updateButtons();
        return true;
    case KV_MSG_PRINT_REQUEST:
        // The engine's comparison of eyes closed and open prints over its own window.
        if (static_cast<KVMessageEvent *>(e)->wParam() == 8) {
            // A modal window in front becomes the parent, so that the print dialog opens above it
            // and not behind.
            m_print->printRomberg(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
            return true;
        }
        if (currentPage()->printable()) {
            currentPage()->print();
            return true;
        }
        [[fallthrough]];
    case kExternalRead: {
        // From the linked practice program: a patient to show, or its files to read.
        const int patient = static_cast<KVMessageEvent *>(e)->wParam();
        if (patient != 0) {
            showRecords(patient, 0, 0);
        } else {
            readExternalCommands();
        }
        return true;
    }
    case kExternalShow: {
        const auto *m = static_cast<KVMessageEvent *>(e);
        // Two 16-bit keys share lParam, the examination in the low half and the measure in the
        // high half: 0x0003000C is examination 12 and measure 3.
        showRecords(m->wParam(), m->lParam() & 0xFFFF, (m->lParam() >> 16) & 0xFFFF);
        return true;
    }
    case KV_MSG_VIDEO_START:
    case KV_MSG_VIDEO_END:
    case KV_MSG_VIDEO_TIMING:
        // Films arrive with the video view, printouts with the pages that print.
        LogLine(QStringLiteral("Message du moteur sans destinataire : 0x%1").arg(int(e->type()), 0, 16));
        return true;
    default: return QMainWindow::event(e);
    }
}

// Sees the events of the whole application. The widget test comes before the cast because other
// objects receive mouse and key events too, and the window test leaves out input in dialogs.
bool TfmKarvelMain::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::KeyPress)
        m_inactivity = 0;
    // Ctrl held as a key or a click is let go asks the next print of a footprint at true scale.
    if ((e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseButtonRelease) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        m_print->realSizeRequested = static_cast<QInputEvent *>(e)->modifiers() & Qt::ControlModifier;
    // Nothing is held back: the filter only takes notes, and the event goes on to its target.
    return QMainWindow::eventFilter(watched, e);
}

void TfmKarvelMain::keyPressEvent(QKeyEvent *e)
{
    // F2 to F7 become commands 0 to 5, so F5 is command 3. The order of RecordPage::Command
    // therefore fixes the keys, and they act on record pages only.
    if (e->key() >= Qt::Key_F2 && e->key() <= Qt::Key_F7 && qobject_cast<RecordPage *>(currentPage())) {
        runCommand(RecordPage::Command(e->key() - Qt::Key_F2));
        return;
    }
    // Other keys are offered to the page first, and to the window only if the page leaves them.
    if (!currentPage()->keyPressed(e))
        QMainWindow::keyPressEvent(e);
}

void TfmKarvelMain::closeEvent(QCloseEvent *e)
{
    // Set once a close has gone through, so that a second close event does not ask or save again.
    if (m_closing) {
        e->accept();
        return;
    }
    m_display->setAnimated(false);
    // Refused from the start, so each early return below keeps the window open. Only the last line
    // accepts.
    e->ignore();
    if (m_levels->locked()) {
        ShowMessage(this, kEditLock);
        return;
    }
    if (!TF_Confirm::ask(this, QStringLiteral("Voulez-vous quitter ?\n\nNous vous rappelons qu'il faut sauvegarder "
                                              "régulièrement votre fichier patient sur un support externe")))
        return;
    // The engine's settings are written while the engine still holds them.
    KVSetLastUser(m_data.current().user());
    KVSaveIni();
    // If the engine does not end, the window stays open and no backup is made.
    if (KVExit() <= 0)
        return;
    // Runs after the engine has ended and its settings are saved.
    backupData();
    m_closing = true;
    e->accept();
}

// Copies the database at exit if the settings ask for it and the folder exists, then updates the
// count of exits without a backup. A failed copy is logged and shown, but does not stop the close.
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
            // Lets the notice be drawn before the copy, which keeps the interface from repainting
            // until it is done.
            QCoreApplication::processEvents();
            const int keep = ini.readInt(QStringLiteral("Options"), QStringLiteral("SaveCopies"), kDefaultBackupCopies);
            const BackupResult backup = backupDatabase(m_data, folder, keep, QDateTime::currentDateTime());
            made = backup.made;
            notice.hide();
            if (!made) {
                LogLine(QStringLiteral("Sauvegarde impossible : ") + backup.file + QStringLiteral(" ") + backup.error);
                ShowMessage(this, QStringLiteral("Sauvegarde impossible : ") + backup.file);
            }
        } else {
            // A shared server is saved by the practice's own pg_dump schedule, never by a workstation.
            LogLine(QStringLiteral("Base PostgreSQL : sauvegarde par pg_dump sur le serveur"));
        }
    }
    const int index = ini.readInt(QStringLiteral("Options"), QStringLiteral("SaveIndex"), 0);
    // Counts the exits since the last backup. From 3, a backup made gives 0, an exit without one
    // gives 4, and a folder that is unset or absent gives 0.
    ini.writeInt(QStringLiteral("Options"), QStringLiteral("SaveIndex"), made ? 0 : folderExists ? index + 1 : 0);
    ini.save();
}

} // namespace shell
