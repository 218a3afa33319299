#pragma once

#include "platform/AliasRegistry.h"

#include <QSqlDatabase>
#include <QString>

namespace platform {

// Opens the Qt SQL connection `connectionName` on an alias location. SQLite runs in WAL mode
// with full synchronous writes; a database without any table gets the schema and seed lists.
// Returns an invalid database and fills `error` on failure.
QSqlDatabase openDatabase(const AliasLocation &location, const QString &connectionName,
                          QString *error = nullptr);

// Opens the workstation's own SQLite file (work tables that are never shared).
QSqlDatabase openLocalDatabase(const QString &file, const QString &schemaFile,
                               const QString &connectionName, QString *error = nullptr);

void closeDatabase(const QString &connectionName);

// Table names compare ignoring case: PostgreSQL folds them, SQLite keeps them as written.
bool tableExists(const QSqlDatabase &db, const QString &table);

} // namespace platform
