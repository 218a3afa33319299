#include "engine/frame/DatabaseVersion.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "platform/AliasRegistry.h"
#include "platform/Database.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace karvel {

namespace {

const QString kConnection = QStringLiteral("karvel.version");

struct VersionRow
{
    QString table;
    double version = 0.0;
};

int8_t checkTables(const QSqlDatabase &db, int32_t requiredVersion, QString *versionText)
{
    if (!platform::tableExists(db, QStringLiteral("version")))
        return -2;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT NomTable, Version FROM version ORDER BY NomTable")))
        return -2;
    std::vector<VersionRow> rows;
    while (query.next())
        rows.push_back({query.value(0).toString().trimmed(), query.value(1).toDouble()});
    if (!rows.empty())
        *versionText = QString::number(rows.front().version);

    const auto data = std::find_if(rows.begin(), rows.end(), [](const VersionRow &row) {
        return row.table.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0;
    });
    if (data == rows.end())
        return -3;
    *versionText = QString::number(data->version);
    if (std::nearbyint(data->version * 10.0) < requiredVersion)
        return -4;
    for (const VersionRow &row : rows) {
        if (!platform::tableExists(db, row.table)) {
            *versionText = QString::number(row.version);
            return -5;
        }
    }
    return 1;
}

} // namespace

int8_t checkDatabaseVersion(const QString &alias, bool createAlias, int32_t requiredVersion)
{
    engineLog(QStringLiteral("Check version DB"));
    if (createAlias)
        platform::AliasRegistry::registerDefault(alias);
    const auto location = platform::AliasRegistry::find(alias);
    if (!location)
        return -1;
    const QString path = location->driver == platform::AliasLocation::Driver::SQLite
                             ? location->path
                             : location->describe();
    engine().aliasPath = path;
    engineLog(QStringLiteral("Alias path : ") + path);

    QString error;
    QSqlDatabase db = platform::openDatabase(*location, kConnection, &error);
    if (!db.isOpen()) {
        engineLog(error);
        platform::closeDatabase(kConnection);
        return -1;
    }
    QString versionText;
    const int8_t result = checkTables(db, requiredVersion, &versionText);
    if (result != -2)
        engineLog(QStringLiteral("DB version : ") + versionText);
    db = QSqlDatabase();
    platform::closeDatabase(kConnection);
    return result;
}

} // namespace karvel
