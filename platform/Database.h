#pragma once

#include "platform/AliasRegistry.h"

#include <QSqlDatabase>
#include <QString>

namespace platform {

// Opens the Qt SQL connection `connectionName` on an alias location. SQLite runs in WAL mode
// with full synchronous writes; a database without any table gets the schema and seed lists.
// An SQLite database comes into being only on a first start, in the home folder's own DATA
// folder: anywhere else a missing folder or file (an unmounted share, a typo) or an empty file is
// refused rather than replaced by a new empty database. Returns an invalid database and fills
// `error` on failure, with the path and the database's own text.
QSqlDatabase openDatabase(const AliasLocation &location, const QString &connectionName,
                          QString *error = nullptr);

// Why an SQLite alias must not be opened (see openDatabase), with its path; empty when it may.
QString sqliteRefusal(const AliasLocation &location);

// Creates a new SQLite database with its schema and seed lists where there is no file yet:
// what a first start does, and what an administrator asks for explicitly.
bool createSqliteDatabase(const AliasLocation &location, QString *error);

// Patient data is readable by its own account only: the folder 0700, its files 0600. Returns
// the paths whose permissions were narrowed.
QStringList restrictToOwner(const QString &folder);

// Opens the workstation's own SQLite file (work tables that are never shared).
QSqlDatabase openLocalDatabase(const QString &file, const QString &schemaFile,
                               const QString &connectionName, QString *error = nullptr);

void closeDatabase(const QString &connectionName);

// Table names compare ignoring case: PostgreSQL folds them, SQLite keeps them as written.
bool tableExists(const QSqlDatabase &db, const QString &table);

} // namespace platform
