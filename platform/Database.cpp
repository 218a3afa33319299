/*
 * Opens, creates and closes named Qt SQL connections for SQLite and PostgreSQL. openDatabase()
 * first asks sqliteRefusal() whether the location is acceptable, creates the file on a first
 * start, then connects and brings the schema up to date. Connections live in Qt's registry under
 * their names, so each open begins by closing the old holder of the name. Failures come back as an
 * invalid database, with the reason in an optional error string.
 */
#include "platform/Database.h"

#include "platform/Schema.h"

#include <QDir>
#include <QFile>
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

// Runs on each SQLite open, since the synchronous setting belongs to the connection and is not
// stored in the file.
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

// Canonical paths resolve symbolic links, so a linked DATA folder still matches. A folder that
// does not exist has no canonical path; the cleaned absolute path stands in, which lets the
// comparison work before DATA is created.
bool sameFolder(const QString &a, const QString &b)
{
    const auto canonical = [](const QString &path) {
        const QString c = QFileInfo(path).canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
    };
    return canonical(a) == canonical(b);
}

// Looks at the path only, so callers check for the SQLite driver first.
bool firstStart(const AliasLocation &location)
{
    return sameFolder(location.path, AliasRegistry::defaultDataFolder()) && !QFileInfo::exists(location.sqliteFile());
}

QString describeFailure(const AliasLocation &location, const QString &text)
{
    return QStringLiteral("%1: %2").arg(location.describe(), text);
}

// Expects the connection name to be free. SQLite's open() creates a missing file, so the refusal
// checks have to come before this call.
QSqlDatabase connect(const AliasLocation &location, const QString &connectionName, QString *error)
{
    const bool sqlite = location.driver == AliasLocation::Driver::SQLite;
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE")
                                                       : QStringLiteral("QPSQL"),
                                                connectionName);
    if (sqlite) {
        db.setDatabaseName(location.sqliteFile());
    } else {
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setDatabaseName(location.database);
        db.setUserName(location.user);
    }
    if (!db.open()) {
        fail(error, describeFailure(location, db.lastError().text()));
        return {};
    }
    // prepareSqlite() leaves the bare database text in the error; the location is put in front of
    // it here.
    if (sqlite && !prepareSqlite(db, error)) {
        fail(error, describeFailure(location, error ? *error : QString()));
        return {};
    }
    return db;
}

} // namespace

QString sqliteRefusal(const AliasLocation &location)
{
    if (location.driver != AliasLocation::Driver::SQLite || firstStart(location))
        return {};
    // The folder is tested before the file, so that an unmounted share is reported as a missing
    // folder.
    const QFileInfo folder(location.path);
    if (!folder.isDir())
        return QStringLiteral("no database folder %1").arg(location.path);
    const QFileInfo file(location.sqliteFile());
    if (!file.exists())
        return QStringLiteral("no database file %1").arg(file.filePath());
    // A database whose pages still wait in its write-ahead log is not empty.
    const QFileInfo wal(file.filePath() + QStringLiteral("-wal"));
    // A file of 0 bytes with a 4152-byte log passes; with a log that is absent or also 0 bytes it
    // is refused.
    if (file.size() == 0 && (!wal.exists() || wal.size() == 0))
        return QStringLiteral("empty database file (0 bytes) %1").arg(file.filePath());
    return {};
}

bool createSqliteDatabase(const AliasLocation &location, QString *error)
{
    // An existing file is left untouched, whatever it contains.
    if (QFileInfo::exists(location.sqliteFile())) {
        fail(error, QStringLiteral("%1 exists already").arg(location.sqliteFile()));
        return false;
    }
    if (!QDir().mkpath(location.path)) {
        fail(error, QStringLiteral("cannot create %1").arg(location.path));
        return false;
    }
    const QString name = QStringLiteral("platform.create");
    bool created = false;
    {
        // The inner block ends the life of this handle before closeDatabase() removes the
        // connection, as Qt requires. If connect() fails, isOpen() is false and no schema is
        // attempted.
        QSqlDatabase db = connect(location, name, error);
        created = db.isOpen() && createSharedSchema(db, error);
    }
    closeDatabase(name);
    // The folder and the files SQLite made, whatever the umask of the program using the engine.
    restrictToOwner(location.path);
    return created;
}

QStringList restrictToOwner(const QString &folder)
{
    QStringList narrowed;
    const auto narrow = [&](const QString &path, QFileDevice::Permissions wanted) {
        QFile entry(path);
        const QFileDevice::Permissions now = entry.permissions();
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Entries already closed to group and others are left as they are and not reported.
        if (!(now & others))
            return;
        // Drops the group and other bits and makes sure of the wanted owner bits: a file at 0644
        // becomes 0600, a folder at 0755 becomes 0700.
        if (entry.setPermissions((now & ~others) | wanted))
            narrowed << path;
    };
    if (!QFileInfo(folder).isDir())
        return narrowed;
    narrow(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QDir dir(folder);
    // Covers files directly in the folder, not those in subfolders. Links are skipped because
    // setting permissions would act on their targets.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        narrow(file.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return narrowed;
}

QSqlDatabase openDatabase(const AliasLocation &location, const QString &connectionName,
                          QString *error)
{
    // Frees the name even if the location is then refused, so the caller's earlier connection is
    // gone in either case.
    closeDatabase(connectionName);
    if (const QString refusal = sqliteRefusal(location); !refusal.isEmpty()) {
        fail(error, refusal);
        return {};
    }
    // Creation uses a separate connection that is closed again, so the connect() below finds a
    // database that already has its tables.
    if (location.driver == AliasLocation::Driver::SQLite && firstStart(location)
        && !createSqliteDatabase(location, error))
        return {};
    QSqlDatabase db = connect(location, connectionName, error);
    if (!db.isOpen())
        return {};
    // An empty PostgreSQL database an administrator created receives the schema.
    if (db.tables().isEmpty() && !createSharedSchema(db, error)) {
        fail(error, describeFailure(location, error ? *error : QString()));
        return {};
    }
    // Runs on every open, including right after the schema was created.
    if (!upgradeSharedSchema(db, error)) {
        fail(error, describeFailure(location, error ? *error : QString()));
        return {};
    }
    return db;
}

// Has none of openDatabase()'s refusals: a missing folder or file is simply created, and a
// database without tables is filled from the schema file.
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

// Does nothing for an unknown name. Callers should let go of their own handles and queries on the
// connection first, since Qt cannot remove it cleanly while they exist.
void closeDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // Passing false keeps Qt from reopening a closed connection just to close it again.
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
