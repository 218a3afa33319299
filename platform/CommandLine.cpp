/*
 * Parses the command line from raw argv, answers help and version itself and applies the home
 * folder before the program goes on. The parser belongs to the caller, who reads its own options
 * from it after a true return. Outcomes are reported through the return value and exit code, so
 * the process is not ended here.
 */
#include "platform/CommandLine.h"

#include "platform/HomeFolder.h"

#include <cstdio>

namespace platform {

QString projectVersion() { return QStringLiteral(SOLEVA_VERSION); }

bool parseCommandLine(QCommandLineParser &parser, const QString &program, const QString &description,
                      const QList<QCommandLineOption> &ownOptions, int argc, char **argv, int *exitCode)
{
    // The program name in argv[0] stays in the list, because parse() skips the first entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and stop."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and stop."));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Work in DIR (settings, logs, database)."),
                                  QStringLiteral("DIR"));
    // One list feeds both the parser and the help text, so an added option appears in both.
    const QList<QCommandLineOption> all = QList<QCommandLineOption>{help, version, home} + ownOptions;
    parser.addOptions(all);
    *exitCode = 0;
    // parse() only reports errors, whereas process() would print them and exit by itself.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        *exitCode = 2;
        return false;
    }
    // Help and version come before --home, so "--help --home X" creates no folder.
    if (parser.isSet(help)) {
        // QCommandLineParser::helpText() needs an application object; this runs before one.
        std::printf("Usage: %s [options]\n%s\n\nOptions:\n", qPrintable(program), qPrintable(description));
        // Names "h" and "help" print as "-h, --help", and the home option as "--home DIR", padded
        // to 24 columns.
        for (const QCommandLineOption &option : all) {
            QStringList spelled;
            for (const QString &name : option.names())
                spelled << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            QString names = spelled.join(QStringLiteral(", "));
            if (!option.valueName().isEmpty())
                names += u' ' + option.valueName();
            std::printf("  %-24s %s\n", qPrintable(names), qPrintable(option.description()));
        }
        return false;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(program), qPrintable(projectVersion()));
        return false;
    }
    if (parser.isSet(home) && !setHomeFolder(parser.value(home))) {
        std::fprintf(stderr, "cannot use %s as home folder\n", qPrintable(parser.value(home)));
        *exitCode = 2;
        return false;
    }
    return true;
}

} // namespace platform
