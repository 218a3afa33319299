/*
 * Keeps database aliases as sections of an INI file in the home folder. Each lookup or
 * registration builds its own IniFile from the current home folder, so nothing is cached here and
 * a changed home folder takes effect on the next call. find() turns a section into an
 * AliasLocation and registerAlias() writes one back under the same keys, so the two must change
 * together.
 */
#include "platform/AliasRegistry.h"

#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QDir>

namespace platform {

namespace {

// An SQLite alias stores only its folder. With another name here, databases already on disk would
// no longer be found.
const QString kSqliteFileName = QStringLiteral("kvbase.sqlite");

QString sectionOf(const QString &alias) { return QStringLiteral("Alias ") + alias; }

IniFile settingsFile() { return IniFile(homeFolder() + QStringLiteral("/Soleva.INI")); }

} // namespace

QString AliasLocation::sqliteFile() const { return QDir(path).filePath(kSqliteFileName); }

QString AliasLocation::describe() const
{
    if (driver == Driver::SQLite)
        return sqliteFile();
    // User "anna", host "db", port 5432 and database "kv" give "anna@db:5432/kv".
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

namespace AliasRegistry {

std::optional<AliasLocation> find(const QString &alias)
{
    const IniFile ini = settingsFile();
    const QString section = sectionOf(alias);
    // A section without a Driver key counts as no alias at all.
    if (!ini.hasKey(section, QStringLiteral("Driver")))
        return std::nullopt;
    AliasLocation location;
    const QString driver = ini.readString(section, QStringLiteral("Driver")).trimmed();
    if (driver.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        location.driver = AliasLocation::Driver::SQLite;
        location.path = ini.readString(section, QStringLiteral("Path"));
        // With an empty path, QDir would look for the file in the working directory, so the
        // section is treated as unusable.
        if (location.path.isEmpty())
            return std::nullopt;
    } else if (driver.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        location.driver = AliasLocation::Driver::PostgreSQL;
        location.host = ini.readString(section, QStringLiteral("Host"));
        location.port = ini.readInt(section, QStringLiteral("Port"), 5432);
        location.database = ini.readString(section, QStringLiteral("Database"));
        location.user = ini.readString(section, QStringLiteral("User"));
        // Only the database name is required; host and user may be empty, and a missing port falls
        // back to 5432.
        if (location.database.isEmpty())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return location;
}

void registerAlias(const QString &alias, const AliasLocation &location)
{
    IniFile ini = settingsFile();
    const QString section = sectionOf(alias);
    // Clears the old keys first: an alias going from PostgreSQL to SQLite would otherwise keep its
    // Host and Database lines beside the new Path.
    ini.removeSection(section);
    if (location.driver == AliasLocation::Driver::SQLite) {
        ini.writeString(section, QStringLiteral("Driver"), QStringLiteral("SQLite"));
        ini.writeString(section, QStringLiteral("Path"), location.path);
    } else {
        ini.writeString(section, QStringLiteral("Driver"), QStringLiteral("PostgreSQL"));
        ini.writeString(section, QStringLiteral("Host"), location.host);
        ini.writeInt(section, QStringLiteral("Port"), location.port);
        ini.writeString(section, QStringLiteral("Database"), location.database);
        ini.writeString(section, QStringLiteral("User"), location.user);
    }
    ini.save();
}

QString defaultDataFolder() { return homePath(QStringLiteral("DATA")); }

QString registerDefault(const QString &alias)
{
    // The driver is left at the struct's default, SQLite, so only the path needs filling in.
    AliasLocation location;
    location.path = defaultDataFolder();
    QDir().mkpath(location.path);
    registerAlias(alias, location);
    return location.path;
}

} // namespace AliasRegistry

} // namespace platform
