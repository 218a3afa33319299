#pragma once

#include <QString>

namespace platform {

// The one folder both deliverables work in: settings, logs, the DATA folder and the other
// folders the program names. SOLEVA_HOME wins; then the executable's folder when it is writable;
// then ~/.local/share/soleva.
QString homeFolder();

// Makes `dir` the home folder of this process (the --home option); creates it when missing.
bool setHomeFolder(const QString &dir);

// `name` inside `dir`, matching an existing entry whatever its case ("KARVEL.INI" and
// "Karvel.ini" are one file); the name as given when nothing matches.
QString findIgnoringCase(const QString &dir, const QString &name);

// A path below the home folder, each element looked up ignoring case ("Data", "DATA").
QString homePath(const QString &relative);

} // namespace platform
