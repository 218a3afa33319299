#include "app/shell/EngineText.h"
#include "app/shell/StartupWindow.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/settings/OptionsDialog.h"
#include "app/shell/users/LoginDialogs.h"
#include "app/shell/users/Users.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "platform/CommandLine.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

namespace {

const char *const kAlias = "KVBASE";
constexpr int kRequiredDatabaseVersion = 26;

void fatal(const QString &text) { QMessageBox::critical(nullptr, QStringLiteral("soleva"), text); }

// The database check that comes before anything else; a negative result stops the program.
bool checkDatabase(bool createAlias)
{
    const int result = KVCheckDBVersion(kAlias, createAlias, kRequiredDatabaseVersion);
    if (result >= 0)
        return true;
    if (result == -5 || result == -2)
        fatal(shell::TF_Data::missingTablesText());
    else if (result == -4)
        fatal(QStringLiteral("Version des tables incompatible ! Veuillez faire la mise à jour de la base de données."));
    else
        fatal(QStringLiteral("Information BDE : alias %1 introuvable !").arg(QLatin1String(kAlias)));
    return false;
}

bool accountExpiry()
{
    const platform::IniFile ini(shell::settingsPath());
    return ini.readBool(QStringLiteral("Options"), QStringLiteral("ExpirationComptes"), false);
}

} // namespace

int main(int argc, char **argv)
{
    QCommandLineParser parser;
    int exitCode = 0;
    const QCommandLineOption adminPassword(
        QStringLiteral("admin-password"),
        QStringLiteral("Set the ADMIN password, read from the first line of standard input, and quit."));
    if (!platform::parseCommandLine(parser, QStringLiteral("soleva"),
                                    QStringLiteral("Foot-pressure and posturography workstation."),
                                    {adminPassword}, argc, argv, &exitCode))
        return exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Soleva"));
    QApplication::setApplicationVersion(platform::projectVersion());

    shell::StartLog();
    const shell::StartupSettings settings = shell::readStartupSettings();
    if (!settings.fileFound)
        fatal(shell::missingSettingsText());
    if (!checkDatabase(settings.createAlias))
        return 1;

    shell::TF_Data data;
    const auto location = platform::AliasRegistry::find(QLatin1String(kAlias));
    QString error;
    if (!location || !data.open(*location, settings, &error)) {
        fatal(location ? error : QStringLiteral("Information BDE : alias %1 introuvable !").arg(QLatin1String(kAlias)));
        return 1;
    }
    if (parser.isSet(adminPassword)) {
        QTextStream in(stdin);
        const QString password = in.readLine().trimmed();
        if (password.isEmpty())
            return 1;
        shell::setAdminPassword(data, password);
        return 0;
    }
    if (!shell::ensureAdminPassword(data))
        return 0;
    const platform::IniFile karvel(platform::homeFolder() + QStringLiteral("/KARVEL.INI"));
    const int lastUser = karvel.readInt(QStringLiteral("Main"), QStringLiteral("LastUser"), 99);
    {
        shell::TfmLogin login(data, lastUser, accountExpiry());
        if (login.ShowModal(false) != QDialog::Accepted)
            return 0;
        data.current().setUser(login.user());
    }

    StartupWindow window;
    const bool stationMode = shell::TfmOptions::posturographyStationMode();
    const int initResult = KVInit(0, &window, kAlias, KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG);
    KVSetPhasePas(settings.phase1, settings.phase2, settings.phase3);
    shell::TfmOptions::sendColoursToEngine();
    window.showEngineState(engineText(KVGetVersion), initResult, location->describe(), platform::homeFolder());

    shell::TfmOptions options(data, stationMode, &window);
    // Switching the current user always goes through that user's login.
    options.switchUser = [&](int key) {
        shell::TfmLogin login(data, key, accountExpiry(), &options);
        if (login.ShowModalFor(shell::userName(data, key)) != QDialog::Accepted)
            return false;
        data.current().setUser(login.user());
        return true;
    };
    QObject::connect(&window, &StartupWindow::optionsRequested, &options, [&] { options.ShowModal(0); });
    QObject::connect(&window, &StartupWindow::usersRequested, &window, [&] {
        shell::TfmLogin login(data, lastUser, accountExpiry(), &window);
        if (login.ShowModal(true) != QDialog::Accepted)
            return;
        shell::TfmUser users(data, accountExpiry(), &window);
        users.exec();
    });
    window.show();
    const int result = app.exec();
    KVSetLastUser(data.current().user());
    KVSaveIni();
    KVExit();
    return result;
}
