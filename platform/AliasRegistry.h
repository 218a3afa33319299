#pragma once

#include <QString>

#include <optional>

namespace platform {

// Where a database alias points: an SQLite file inside a folder (the embedded default), or a
// PostgreSQL database shared by the practice's workstations.
struct AliasLocation
{
    enum class Driver { SQLite, PostgreSQL };

    Driver driver = Driver::SQLite;
    QString path; // SQLite: the folder holding the database file; the alias path
    QString host; // PostgreSQL: host name or Unix-socket folder
    int port = 5432;
    QString database;
    QString user; // the password comes from libpq's own sources (PGPASSWORD, ~/.pgpass)

    QString sqliteFile() const;
    // For messages and the start window: the file, or user@host:port/database.
    QString describe() const;
};

// Aliases live in Soleva.INI of the home folder, one section "[Alias <NAME>]" each:
//   Driver=SQLite    Path=<folder>
//   Driver=PostgreSQL Host=<host or socket folder> Port=5432 Database=<name> User=<role>
// A practice on a shared server sets [Main] CreateAlias=0 so that start-up keeps its alias.
namespace AliasRegistry {

std::optional<AliasLocation> find(const QString &alias);

// Deletes the alias if it exists, then registers it as an SQLite alias on the DATA folder of
// the home folder (created when missing). Returns that folder.
QString registerDefault(const QString &alias);

void registerAlias(const QString &alias, const AliasLocation &location);

QString defaultDataFolder();

} // namespace AliasRegistry

} // namespace platform
