#pragma once

#include <QSqlDatabase>
#include <QString>

namespace karvel {

// The engine's own connections: the shared database behind the alias given to KVInit, and the
// workstation file that holds the temporary steps.
namespace EngineTables {

bool openShared(const QString &alias, QString *error);
bool openWorkstation(const QString &file, QString *error);
void closeAll();

// Invalid (not open) until KVInit opened them.
QSqlDatabase shared();
QSqlDatabase workstation();

} // namespace EngineTables

} // namespace karvel
