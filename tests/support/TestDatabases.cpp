/*
 * Provides storage tests with a throwaway database on either engine and points the program at it.
 * Constructing a scratch database ends either with a location or with a reason for skipping, and
 * the destructor cleans up from what that location records. SQLite databases are folders under the
 * test home, while PostgreSQL ones are created and dropped through a shared administrative
 * connection.
 */
#include "tests/support/TestDatabases.h"

#include "tests/support/TestHome.h"

#include "platform/Database.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <unistd.h>

namespace {

// Numbers the scratch databases of this process, so that two alive at once differ in name.
std::atomic<int> g_counter{0};

QSqlDatabase maintenanceConnection(const QString &host)
{
    // The connection is registered once under this name and fetched again later; false keeps Qt
    // from opening it before the host is set. Callers check isOpen(), as a failed open() is not
    // reported here.
    const QString name = QStringLiteral("tests.maintenance");
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(host);
    db.setDatabaseName(QStringLiteral("postgres"));
    db.open();
    return db;
}

} // namespace

const char *backendName(Backend backend)
{
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

bool postgresRequired() { return qEnvironmentVariableIsSet("SOLEVA_TEST_REQUIRE_PG"); }

ScratchDatabase::ScratchDatabase(Backend backend)
    : m_backend(backend)
{
    const int n = ++g_counter;
    platform::AliasLocation location;
    if (backend == Backend::SQLite) {
        m_folder = TestHome::instance().file(QStringLiteral("scratch-%1").arg(n));
        location.path = m_folder;
        // Outside the home's DATA folder a database is opened, never created, by the programs.
        if (!platform::createSqliteDatabase(location, &m_skipReason))
            return;
        m_location = location;
        return;
    }
    const QString host = qEnvironmentVariable("SOLEVA_TEST_PGHOST");
    if (host.isEmpty()) {
        m_skipReason = QStringLiteral("no PostgreSQL server (SOLEVA_TEST_PGHOST is not set)");
        return;
    }
    QSqlDatabase admin = maintenanceConnection(host);
    if (!admin.isOpen()) {
        m_skipReason = admin.lastError().text();
        return;
    }
    // The third scratch database of process 4321 is soleva_test_4321_3, so test programs running
    // side by side do not collide.
    const QString name = QStringLiteral("soleva_test_%1_%2").arg(::getpid()).arg(n);
    QSqlQuery query(admin);
    // Process ids come round again: a database left by an interrupted run could hold this name and
    // make CREATE fail.
    query.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    if (!query.exec(QStringLiteral("CREATE DATABASE ") + name)) {
        m_skipReason = query.lastError().text();
        return;
    }
    location.driver = platform::AliasLocation::Driver::PostgreSQL;
    location.host = host;
    // Unset, unreadable and zero all read as 0, which ?: turns into 5432.
    location.port = qEnvironmentVariableIntValue("SOLEVA_TEST_PGPORT") ?: 5432;
    location.database = name;
    location.user = qEnvironmentVariable("SOLEVA_TEST_PGUSER", qEnvironmentVariable("USER", QStringLiteral("root")));
    m_location = location;
}

ScratchDatabase::~ScratchDatabase()
{
    if (!m_location)
        return;
    if (m_backend == Backend::SQLite) {
        QDir(m_folder).removeRecursively();
        return;
    }
    QSqlDatabase admin = maintenanceConnection(m_location->host);
    QSqlQuery query(admin);
    // FORCE ends sessions still connected to the database, which would otherwise block the drop.
    query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_location->database));
}

void useAlias(const QString &alias, const platform::AliasLocation &location)
{
    platform::AliasRegistry::registerAlias(alias, location);
    platform::IniFile ini(TestHome::instance().file(QStringLiteral("Soleva.INI")));
    ini.writeBool(QStringLiteral("Main"), QStringLiteral("CreateAlias"), false);
    ini.save();
}
