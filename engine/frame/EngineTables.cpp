/*
 * Opens, hands out and closes the engine's two database connections. Qt's process-wide registry
 * holds them under two fixed names, so no handle is stored here and a caller fetches one when it
 * needs it. An open function has to succeed before the matching accessor gives a usable
 * connection.
 */
#include "engine/frame/EngineTables.h"

#include "platform/AliasRegistry.h"
#include "platform/Database.h"


namespace karvel::EngineTables {

namespace {

const QString kShared = QStringLiteral("karvel.shared");
const QString kWorkstation = QStringLiteral("karvel.workstation");

QSqlDatabase connection(const QString &name)
{
    // The false keeps the lookup from opening a closed connection as a side effect, so callers can
    // still test isOpen().
    return QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false) : QSqlDatabase();
}

} // namespace

bool openShared(const QString &alias, QString *error)
{
    const auto location = platform::AliasRegistry::find(alias);
    if (!location) {
        if (error)
            *error = QStringLiteral("alias %1 not found").arg(alias);
        return false;
    }
    return platform::openDatabase(*location, kShared, error).isOpen();
}

bool openWorkstation(const QString &file, QString *error)
{
    return platform::openLocalDatabase(file, QStringLiteral(":/kvplatform/schema/workstation.sql"),
                                       kWorkstation, error)
        .isOpen();
}

void closeAll()
{
    platform::closeDatabase(kShared);
    platform::closeDatabase(kWorkstation);
}

QSqlDatabase shared() { return connection(kShared); }
QSqlDatabase workstation() { return connection(kWorkstation); }

} // namespace karvel::EngineTables
