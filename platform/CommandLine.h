#pragma once

#include <QCommandLineParser>
#include <QString>

namespace platform {

// The options every program of the project answers: --help, --version and --home DIR. The
// caller's own options come in `ownOptions`. Runs before any Q(Core)Application exists, so that --help
// works without a display. Returns false when
// the program should stop (help or version printed, or a bad command line reported), with the
// exit code in `exitCode`; --home makes DIR the home folder.
bool parseCommandLine(QCommandLineParser &parser, const QString &program, const QString &description,
                      const QList<QCommandLineOption> &ownOptions, int argc, char **argv, int *exitCode);

QString projectVersion();

} // namespace platform
