/*
 * Decides whether the database behind an alias can be used, and names the first thing that stands
 * in the way. The alias is resolved to a location, the location is opened on a connection of its
 * own, and the version table is then read and compared with the tables present. Each stage needs
 * the one before it, and the connection is closed before the result is returned.
 */
#include "engine/frame/DatabaseVersion.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "platform/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace karvel {

namespace {

// A separate connection name keeps this short check apart from Qt's default connection.
const QString kConnection = QStringLiteral("karvel.version");

struct VersionRow
{
    QString table;
    double version = 0.0;
};

// `versionText` follows the checks: first the version of the first row by name, then that of the
// Data row, and last that of a listed table that is missing.
int8_t checkTables(const QSqlDatabase &db, int32_t requiredVersion, QString *versionText)
{
    if (!platform::tableExists(db, QStringLiteral("version")))
        return KV_DB_NO_VERSION_TABLE;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT NomTable, Version FROM version ORDER BY NomTable"))) {
        engineFailure(query.lastError().text());
        return KV_DB_CANNOT_OPEN;
    }
    std::vector<VersionRow> rows;
    while (query.next())
        rows.push_back({query.value(0).toString().trimmed(), query.value(1).toDouble()});
    if (!rows.empty())
        *versionText = QString::number(rows.front().version);

    // The entry is matched without regard to case, so `DATA` and `data` serve as well.
    const auto data = std::find_if(rows.begin(), rows.end(), [](const VersionRow &row) {
        return row.table.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0;
    });
    if (data == rows.end())
        return KV_DB_NO_DATA_VERSION;
    *versionText = QString::number(data->version);
    // The stored version is a decimal and the required one counts tenths: 5.8 becomes 58 and meets
    // 58, while 5.7 becomes 57 and is too old. Rounding absorbs the small error of the
    // multiplication.
    if (std::nearbyint(data->version * 10.0) < requiredVersion)
        return KV_DB_TOO_OLD;
    // The Data row is tested here too, so a table of that name must exist as well.
    for (const VersionRow &row : rows) {
        if (!platform::tableExists(db, row.table)) {
            *versionText = QString::number(row.version);
            return KV_DB_TABLE_MISSING;
        }
    }
    return KV_DB_OK;
}

} // namespace

int8_t checkDatabaseVersion(const QString &alias, bool createAlias, int32_t requiredVersion)
{
    engineLog(QStringLiteral("Check version DB"));
    if (createAlias)
        platform::AliasRegistry::registerDefault(alias);
    const auto location = platform::AliasRegistry::find(alias);
    if (!location) {
        engineFailure(QStringLiteral("alias %1 not found").arg(alias));
        return KV_DB_NO_ALIAS;
    }
    const QString path = location->driver == platform::AliasLocation::Driver::SQLite
                             ? location->path
                             : location->describe();
    // Stored before the database is opened, so the path is known even when a later step fails.
    engine().aliasPath = path;
    engineLog(QStringLiteral("Alias path : ") + path);

    if (const QString refusal = platform::sqliteRefusal(*location); !refusal.isEmpty()) {
        engineFailure(refusal);
        return KV_DB_NOT_FOUND;
    }
    QString error;
    QSqlDatabase db = platform::openDatabase(*location, kConnection, &error);
    if (!db.isOpen()) {
        engineFailure(error);
        platform::closeDatabase(kConnection);
        return KV_DB_CANNOT_OPEN;
    }
    QString versionText;
    const int8_t result = checkTables(db, requiredVersion, &versionText);
    if (result != KV_DB_NO_VERSION_TABLE)
        engineLog(QStringLiteral("DB version : ") + versionText);
    // Lets go of this handle before the connection is closed by name, because Qt expects no
    // QSqlDatabase copy to be in use when a connection is removed.
    db = QSqlDatabase();
    platform::closeDatabase(kConnection);
    return result;
}

} // namespace karvel
