#pragma once

#include <QSqlDatabase>
#include <QString>

namespace platform {

// Runs a schema or seed file of the resources on `db`, writing the types each engine spells
// differently through the placeholders %AUTOINC% and %BLOB%. Statements end with ";" at the
// end of a line; lines starting with "--" are comments. Runs in one transaction.
bool runSqlResource(QSqlDatabase &db, const QString &resource, QString *error);

// The files that make a new shared database, in order.
bool createSharedSchema(QSqlDatabase &db, QString *error);

// Brings a shared database made by an earlier version up to date: the columns added since are
// added where they are missing, each once. A new database has them already.
bool upgradeSharedSchema(QSqlDatabase &db, QString *error);

} // namespace platform
