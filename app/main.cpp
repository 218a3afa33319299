/*
 * Starts the workstation, or does one job without its main window: writing a measure's report as
 * PDF, or setting the ADMIN password from standard input. The normal start is a chain in which
 * each stage needs the one before: command line, single instance, settings, database version
 * check, opening the data, login, engine, then the window and its callbacks. The report path
 * repeats the database and engine stages with its messages on standard error. The callbacks given
 * to the options dialog and window capture main's local variables by reference, which works
 * because those live until app.exec() returns.
 */
#include "app/shell/EngineText.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/DatabaseFaults.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/KarvelMain.h"
#include "app/shell/main/SingleInstance.h"
#include "app/shell/print/BatchReport.h"
#include "app/shell/settings/OptionsDialog.h"
#include "app/shell/users/LoginDialogs.h"
#include "app/shell/users/Users.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "platform/CommandLine.h"
#include "platform/Database.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QTextStream>
#include <QToolTip>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Used both for the engine's own calls and for the alias lookup, so that engine and program work
// on the same database.
const char *const kAlias = "KVBASE";
constexpr int kRequiredDatabaseVersion = 26;

// Set for --admin-password, run from a terminal: its failures go to standard error, not a box.
bool g_terminal = false;

// Only reports: it returns to its caller, which decides whether to stop. The missing settings
// file, for one, is reported here and the start goes on.
void fatal(const QString &text)
{
    if (g_terminal)
        std::fprintf(stderr, "%s\n", qPrintable(text));
    else
        QMessageBox::critical(nullptr, QStringLiteral("Soleva"), text);
}

// The database check that comes before anything else; a negative result stops the program.
bool checkDatabase(bool createAlias)
{
    // The engine's last error is fetched for the message right after this call, before another
    // engine call can replace it. Zero and positive results both count as success.
    const int result = KVCheckDBVersion(kAlias, createAlias, kRequiredDatabaseVersion);
    if (result >= 0)
        return true;
    fatal(shell::databaseCheckText(result, QLatin1String(kAlias), engineText(KVGetLastError)));
    return false;
}

// Reads the settings file again at each call, so a change saved while the program runs counts from
// the next login. A missing entry means no expiry.
bool accountExpiry()
{
    const platform::IniFile ini(shell::settingsPath());
    return ini.readBool(QStringLiteral("Options"), QStringLiteral("ExpirationComptes"), false);
}

// The about box shown while the program starts, with its progress.
class Splash : public QWidget
{
public:
    // The bar's range of 0 to 5 matches the five step() calls main makes on a complete start.
    // Adding or removing a stage means changing both.
    Splash()
        : QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
    {
        auto *layout = new QVBoxLayout(this);
        auto *title = new QLabel(QStringLiteral("<h1>soleva</h1><p>Poste d'examens podologiques et posturologiques</p>"), this);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        layout->addWidget(m_bar = new QProgressBar(this));
        m_bar->setRange(0, 5);
        setStyleSheet(QStringLiteral("background: rgb(224,236,254);"));
        resize(420, 180);
    }
    // The event loop is not running yet during the start, so the events are processed by hand;
    // otherwise the bar would not be redrawn until much later.
    void step()
    {
        m_bar->setValue(m_bar->value() + 1);
        QApplication::processEvents();
    }

private:
    QProgressBar *m_bar;
};

// Hints stay shown as long as the settings say ([Main] TempsEtiquette, seconds).
class HintDuration : public QObject
{
public:
    // Installed on the application object, so it sees the events of every widget; the parent
    // deletes it.
    HintDuration(int ms, QObject *parent)
        : QObject(parent)
        , m_ms(ms)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast below relies on the widget test, since an application-wide filter also receives
        // events for objects that are not widgets.
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A widget without a hint of its own keeps Qt's normal handling, which can pass the event
        // on to its parent or let the widget show a hint of its own making.
        if (widget->toolTip().isEmpty())
            return false;
        // Returning true afterwards keeps Qt from handling the same event and showing the hint
        // again with its default duration.
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), widget->toolTip(), widget, {}, m_ms);
        return true;
    }

private:
    int m_ms;
};

// The privacy notice a French practice sees until it asks not to.
void showPrivacyNotice(QWidget *parent)
{
    QDialog notice(parent);
    notice.setWindowTitle(QStringLiteral("Informatique et libertés"));
    auto *layout = new QVBoxLayout(&notice);
    auto *text = new QLabel(QStringLiteral("Le fichier des patients contient des données de santé. Leur traitement doit "
                                           "être déclaré et protégé conformément à la réglementation sur la protection "
                                           "des données personnelles : accès restreint, sauvegardes régulières, droit "
                                           "d'accès et de rectification des patients."),
                            &notice);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *again = new QCheckBox(QStringLiteral("Ne plus afficher ce message"), &notice);
    layout->addWidget(again);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), &notice);
    QObject::connect(ok, &QPushButton::clicked, &notice, &QDialog::accept);
    layout->addWidget(ok);
    notice.resize(460, 220);
    notice.exec();
    // The settings are read after the dialog closes, then saved with the one entry changed. A
    // ticked box stores false; closing the notice in another way without ticking it stores true,
    // so it comes back.
    platform::IniFile ini(shell::settingsPath());
    ini.writeBool(QStringLiteral("Main"), QStringLiteral("InfoCnil"), !again->isChecked());
    ini.save();
}

// `--report N --pdf FILE`: the measure's printout without a window; nobody is there to answer a
// message, so every word goes to standard error.
int writeReport(int argc, char **argv, const QString &measure, const QString &pdf)
{
    // Returns 2 for wrong arguments, 1 when a stage fails and 0 once the PDF is written, so a
    // calling script can tell them apart. A missing --report value is an empty text, which fails
    // the conversion like any other non-number.
    bool ok = false;
    const int key = measure.toInt(&ok);
    if (!ok || key <= 0 || pdf.isEmpty()) {
        std::fprintf(stderr, "--report takes a measure number and --pdf a file name\n");
        return 2;
    }
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Soleva"));
    const shell::StartupSettings settings = shell::readStartupSettings();
    const shell::InterfaceLanguage language(settings.language);
    // Checked before the data is opened, as in the normal start, so that a database of an
    // unsuitable version is not opened by this program.
    if (const int check = KVCheckDBVersion(kAlias, settings.createAlias, kRequiredDatabaseVersion); check < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(shell::databaseCheckText(check, QLatin1String(kAlias), engineText(KVGetLastError))));
        return 1;
    }
    shell::TF_Data data;
    const auto location = platform::AliasRegistry::find(QLatin1String(kAlias));
    QString error;
    // The error text is filled only when open() was tried; without a registered alias a fixed
    // message stands in for it.
    if (!location || !data.open(*location, settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(location ? error : QStringLiteral("the database alias is not registered")));
        return 1;
    }
    KVTranslate(settings.language);
    // No plate and batch mode: the report only needs stored measures. The returns above this point
    // need no KVExit() because the engine has not been started.
    if (KVInit(0, nullptr, kAlias, KV_INIT_BATCH | KV_INIT_NO_PLATE) == KV_INIT_EXCEPTION) {
        std::fprintf(stderr, "the engine could not start; see _karvel.log\n");
        return 1;
    }
    // Step phases and colours go to the engine once it is initialised, in the same order as in
    // main, and before the report is drawn.
    KVSetPhasePas(settings.phase1, settings.phase2, settings.phase3);
    shell::TfmOptions::sendColoursToEngine();
    // Read as the program reads them, the display settings draw the pictures as its window does.
    const shell::TfmOptions displaySettings(data, false);
    // The result is kept so that KVExit() runs after a failure as well as a success; the message
    // in error is printed afterwards.
    const bool written = shell::writeMeasureReport(data, key, pdf, &error);
    KVExit();
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace

// A return of 0 covers the deliberate ends too: a cancelled login, an instance already running, or
// another plate program being open. Failures return 1, except where the command line parser
// supplies its own code.
int main(int argc, char **argv)
{
    QCommandLineParser parser;
    int exitCode = 0;
    const QCommandLineOption adminPassword(
        QStringLiteral("admin-password"),
        QStringLiteral("Set the ADMIN password, read from the first line of standard input, and quit."));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Write the printout of measure N (its Mesure key) as PDF, without a window, and quit."),
                                    QStringLiteral("N"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The PDF file --report writes."), QStringLiteral("FILE"));
    // False means the program has nothing more to do, with the code to return in exitCode.
    if (!platform::parseCommandLine(parser, QStringLiteral("soleva"),
                                    QStringLiteral("Foot-pressure and posturography workstation."),
                                    {adminPassword, report, pdf}, argc, argv, &exitCode))
        return exitCode;
    // Patient data and everything written beside it is for this account only.
    ::umask(077);
    // Either option alone leads here too, so an incomplete pair gets the usage message and code 2
    // instead of opening the program.
    if (parser.isSet(report) || parser.isSet(pdf))
        return writeReport(argc, argv, parser.value(report), parser.value(pdf));
    // Must be set before the first fatal() call; a later assignment would put earlier failures in
    // a message box.
    g_terminal = parser.isSet(adminPassword);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Soleva"));
    QApplication::setApplicationVersion(platform::projectVersion());

    shell::SingleInstance instance(platform::homeFolder());
    // Setting the password skips the instance lock, so it can be done while the program is open.
    if (!parser.isSet(adminPassword)) {
        switch (instance.acquire()) {
        case shell::SingleInstance::Start::First: break;
        case shell::SingleInstance::Start::AlreadyRunning: return 0;
        case shell::SingleInstance::Start::LockUnwritable: fatal(instance.unwritableText()); return 1;
        }
    }
    {
        // Other plate programs of the practice name themselves in Soleva.INI; two programs
        // must not hold the plate at once.
        const platform::IniFile ini(shell::settingsPath());
        // The entry is a comma-separated list: "A, B," gives the two names A and B, since empty
        // parts are dropped and spaces trimmed.
        const QStringList others = ini.readString(QStringLiteral("Main"), QStringLiteral("AutresProgrammes"))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList names;
        for (const QString &name : others)
            names << name.trimmed();
        if (!shell::runningPrograms(names).isEmpty()) {
            fatal(QStringLiteral("Veuillez fermer les autres applications Ostrane !"));
            return 0;
        }
    }

    Splash splash;
    if (!parser.isSet(adminPassword))
        splash.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shell::StartLog();
    const shell::StartupSettings settings = shell::readStartupSettings();
    const shell::InterfaceLanguage language(settings.language);
    // With zero or a negative setting no filter is installed and Qt's own hint duration applies.
    if (settings.tempsEtiquette > 0)
        app.installEventFilter(new HintDuration(settings.hintMilliseconds(), &app));
    splash.step();
    // Not a reason to stop: the start continues with the settings as they were read.
    if (!settings.fileFound)
        fatal(shell::missingSettingsText());
    if (!checkDatabase(settings.createAlias))
        return 1;
    splash.step();

    shell::TF_Data data;
    const auto location = platform::AliasRegistry::find(QLatin1String(kAlias));
    QString error;
    if (!location || !data.open(*location, settings, &error)) {
        fatal(location ? error : QStringLiteral("Information BDE : alias %1 introuvable !").arg(QLatin1String(kAlias)));
        return 1;
    }
    // Run at each start, so that data folder entries created with wider rights are narrowed too;
    // each path returned is logged.
    for (const QString &path : platform::restrictToOwner(platform::AliasRegistry::defaultDataFolder()))
        shell::LogLine(QStringLiteral("Droits restreints au compte de l'utilisateur : ") + path);
    splash.step();
    const int lastUser = platform::IniFile(shell::karvelIniPath()).readInt(QStringLiteral("Main"), QStringLiteral("LastUser"), 99);
    // A database that fails under the login or the ADMIN password (damaged, locked, read-only)
    // ends the program with its own words.
    try {
        if (parser.isSet(adminPassword)) {
            // Only the first line counts, without surrounding spaces. An empty one leaves the
            // password as it is and returns 1.
            QTextStream in(stdin);
            const QString password = in.readLine().trimmed();
            if (password.isEmpty())
                return 1;
            shell::setAdminPassword(data, password);
            return 0;
        }
        // The wait cursor and the splash, which stays on top of other windows, would get in the
        // way of the dialogs that follow. Both return after the login.
        QApplication::restoreOverrideCursor();
        splash.hide();
        if (!shell::ensureAdminPassword(data))
            return 0;
        shell::TfmLogin login(data, lastUser, accountExpiry());
        // The login dialog handles some database failures itself, so a refusal has two meanings:
        // databaseFailed() gives 1, a plain cancel 0.
        if (login.ShowModal(false) != QDialog::Accepted)
            return login.databaseFailed() ? 1 : 0;
        data.current().setUser(login.user());
    } catch (const shell::DbError &e) {
        fatal(shell::databaseFaultText(data.where(), e.text()));
        return 1;
    }
    splash.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const bool stationMode = shell::TfmOptions::posturographyStationMode();
    shell::TfmKarvelMain window(data, settings, stationMode);
    instance.raiseOnKnock(&window);
    // The phases and colours below are sent to the engine, so they have to wait until it has
    // started.
    if (!window.startEngine())
        return 1;
    KVSetPhasePas(settings.phase1, settings.phase2, settings.phase3);
    shell::TfmOptions::sendColoursToEngine();
    splash.step();

    // The dialog's parent is the window, and both are local objects. Declared after it, the dialog
    // is destroyed first and leaves its parent's list of children; in the other order the window
    // would try to delete an object that is not on the heap.
    shell::TfmOptions options(data, stationMode, &window);
    // Switching the current user always goes through that user's login.
    options.switchUser = [&](int key) {
        // A cancelled or failed login returns false before setUser(), so the current user stays as
        // it was.
        shell::TfmLogin login(data, key, accountExpiry(), &options);
        if (login.ShowModalFor(shell::userName(data, key)) != QDialog::Accepted)
            return false;
        data.current().setUser(login.user());
        return true;
    };
    QObject::connect(&options, &shell::TfmOptions::inactivityChanged, &window, &shell::TfmKarvelMain::setInactivityDelay);
    // The patients the linked practice program left while the program was not running.
    window.readExternalCommands();
    window.showOptions = [&] { options.ShowModal(0); };
    window.showUsers = [&] {
        // This login only opens the way to the user list; it does not change the current user
        // here. The names are refreshed once the list closes, as they may have been edited.
        shell::TfmLogin login(data, lastUser, accountExpiry(), &window);
        if (login.ShowModal(true) != QDialog::Accepted)
            return;
        shell::TfmUser users(data, accountExpiry(), &window);
        users.exec();
        window.showUserNames();
    };
    window.relogin = [&] {
        shell::TfmLogin login(data, data.current().user(), accountExpiry(), &window);
        if (login.ShowModal(false) != QDialog::Accepted)
            return false;
        data.current().setUser(login.user());
        return true;
    };
    {
        const platform::IniFile ini(shell::settingsPath());
        // The entry is turned from minutes into seconds: the default 10 gives 600, and zero or a
        // negative value is raised to 1 and gives 60. Without DelaiActif no delay is set here.
        if (ini.readBool(QStringLiteral("Options"), QStringLiteral("DelaiActif"), false))
            window.setInactivityDelay(qMax(1, ini.readInt(QStringLiteral("Options"), QStringLiteral("Verrou"), 10)) * 60);
    }
    splash.step();
    splash.close();
    QApplication::restoreOverrideCursor();
    window.show();
    // A posturography station that cannot record yet usually has no serial port chosen.
    if (stationMode && !window.acquisitionsAllowed()
        && platform::IniFile(shell::karvelIniPath()).readString(QStringLiteral("PlatePosturo"), QStringLiteral("PortComm")).isEmpty())
        options.ShowModal(2);
    // Shown after the main window, which is its parent, and before the event loop of app.exec();
    // the notice runs its own loop until it is closed.
    if (settings.infoCnil && settings.language == 12)
        showPrivacyNotice(&window);
    return app.exec();
}
