#include "platform/Database.h"

#include "platform/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace platform {

namespace {

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool prepareSqlite(QSqlDatabase &db, QString *error)
{
    QSqlQuery query(db);
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (!query.exec(QLatin1String(pragma))) {
            fail(error, query.lastError().text());
            return false;
        }
    }
    return true;
}

} // namespace

QSqlDatabase openDatabase(const AliasLocation &location, const QString &connectionName,
                          QString *error)
{
    closeDatabase(connectionName);
    const bool sqlite = location.driver == AliasLocation::Driver::SQLite;
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE")
                                                       : QStringLiteral("QPSQL"),
                                                connectionName);
    if (sqlite) {
        if (!QDir().mkpath(location.path)) {
            fail(error, QStringLiteral("cannot create %1").arg(location.path));
            return {};
        }
        db.setDatabaseName(location.sqliteFile());
    } else {
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setDatabaseName(location.database);
        db.setUserName(location.user);
    }
    if (!db.open()) {
        fail(error, db.lastError().text());
        return {};
    }
    if (sqlite && !prepareSqlite(db, error))
        return {};
    if (db.tables().isEmpty() && !createSharedSchema(db, error))
        return {};
    if (!upgradeSharedSchema(db, error))
        return {};
    return db;
}

QSqlDatabase openLocalDatabase(const QString &file, const QString &schemaFile,
                               const QString &connectionName, QString *error)
{
    closeDatabase(connectionName);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    if (!db.open()) {
        fail(error, db.lastError().text());
        return {};
    }
    if (!prepareSqlite(db, error))
        return {};
    if (db.tables().isEmpty() && !runSqlResource(db, schemaFile, error))
        return {};
    return db;
}

void closeDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, /*open=*/false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    const QStringList tables = db.tables();
    return std::any_of(tables.cbegin(), tables.cend(), [&](const QString &name) {
        return name.compare(table, Qt::CaseInsensitive) == 0;
    });
}

} // namespace platform
