#include "app/shell/EngineText.h"
#include "app/shell/StartupWindow.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "platform/CommandLine.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QMessageBox>

namespace {

const char *const kAlias = "KVBASE";
constexpr int kRequiredDatabaseVersion = 26;

// The database check that comes before anything else; a negative result stops the program.
bool checkDatabase(bool createAlias)
{
    const int result = KVCheckDBVersion(kAlias, createAlias, kRequiredDatabaseVersion);
    if (result >= 0)
        return true;
    QString text;
    if (result == -5 || result == -2)
        text = QStringLiteral("Tables de la base de données absentes. Le logiciel ne peut être lancé.");
    else if (result == -4)
        text = QStringLiteral("Version des tables incompatible ! Veuillez faire la mise à jour de la base de données.");
    else
        text = QStringLiteral("Information BDE : alias %1 introuvable !").arg(QLatin1String(kAlias));
    QMessageBox::critical(nullptr, QStringLiteral("soleva"), text);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCommandLineParser parser;
    int exitCode = 0;
    if (!platform::parseCommandLine(parser, QStringLiteral("soleva"),
                                    QStringLiteral("Foot-pressure and posturography workstation."),
                                    {}, argc, argv, &exitCode))
        return exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Soleva"));
    QApplication::setApplicationVersion(platform::projectVersion());

    const platform::IniFile settings(platform::homeFolder() + QStringLiteral("/Soleva.INI"));
    const bool createAlias = settings.readBool(QStringLiteral("Main"), QStringLiteral("CreateAlias"), true);
    if (!checkDatabase(createAlias))
        return 1;

    StartupWindow window;
    const int initResult = KVInit(0, &window, kAlias, KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG);
    const auto location = platform::AliasRegistry::find(QLatin1String(kAlias));
    window.showEngineState(engineText(KVGetVersion), initResult,
                           location ? location->describe() : QString(), platform::homeFolder());
    window.show();
    const int result = app.exec();
    KVExit();
    return result;
}
