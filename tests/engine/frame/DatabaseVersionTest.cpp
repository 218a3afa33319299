/*
 * Checks KVCheckDBVersion on a scratch database for each backend, and its alias handling in the
 * engine's test home. The fixture registers the scratch database under the alias KVTEST, the tests
 * damage it with plain SQL over a connection of their own, and the function's result code is
 * compared. A result of 1 means the database is usable, and negative values tell the failures
 * apart.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/include/karvel.h"
#include "platform/Database.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

class DatabaseVersionTest : public EngineTest, public ::testing::WithParamInterface<Backend>
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_scratch = std::make_unique<ScratchDatabase>(GetParam());
        // A backend that is not available skips the test here, before location() is dereferenced.
        SKIP_WITHOUT_DATABASE(*m_scratch);
        useAlias(QStringLiteral("KVTEST"), *m_scratch->location());
    }

    void TearDown() override
    {
        // The test's own connection is closed before the scratch database is removed, as an open
        // connection can keep it from being deleted.
        platform::closeDatabase(QStringLiteral("t.version"));
        m_scratch.reset();
        EngineTest::TearDown();
    }

    // Runs a statement on the scratch database (created with its schema on first use).
    void exec(const QString &sql)
    {
        QSqlDatabase db = platform::openDatabase(*m_scratch->location(), QStringLiteral("t.version"));
        QSqlQuery query(db);
        // A failed ASSERT leaves only this helper: the test is marked failed but carries on.
        ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
    }

    int8_t check(int32_t required) { return KVCheckDBVersion("KVTEST", false, required); }

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
};

TEST_P(DatabaseVersionTest, NewDatabasePassesAndLogsItsVersion)
{
    EXPECT_EQ(check(26), 1);
    const QStringList log = home().engineLogLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Check version DB")));
    EXPECT_TRUE(log.contains(QStringLiteral("DB version : 2.6")));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString &l) { return l.startsWith(QStringLiteral("Alias path : ")); }));
}

TEST_P(DatabaseVersionTest, VersionIsComparedInTenths)
{
    // 2.4 is compared as 24, below 25 but equal to 24, so the required version itself is enough.
    exec(QStringLiteral("UPDATE version SET Version = 2.4 WHERE NomTable = 'Data'"));
    EXPECT_EQ(check(25), -4);
    EXPECT_EQ(check(24), 1);
}

TEST_P(DatabaseVersionTest, BrokenDatabasesGiveTheirResult)
{
    // The damage adds up, and each new fault is met earlier in the check than the one before: a
    // missing table gives -5, a missing version row hides that with -3, and a missing version
    // table hides both with -2. Another order would not reach all three codes.
    exec(QStringLiteral("DROP TABLE refvalue"));
    EXPECT_EQ(check(26), -5);
    exec(QStringLiteral("DELETE FROM version WHERE NomTable = 'Data'"));
    EXPECT_EQ(check(26), -3);
    exec(QStringLiteral("DROP TABLE version"));
    EXPECT_EQ(check(26), -2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseVersionTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto &info) { return std::string(backendName(info.param)); });

using AliasTest = EngineTest;

TEST_F(AliasTest, UnknownAliasIsReportedAndCreateAliasRegistersTheDataFolder)
{
    EXPECT_EQ(KVCheckDBVersion("NOWHERE", false, 26), -1);
    // The second argument allows creation. This call registers the alias, so the refusal above has
    // to be tested first.
    EXPECT_EQ(KVCheckDBVersion("NOWHERE", true, 26), 1);
    const auto location = platform::AliasRegistry::find(QStringLiteral("NOWHERE"));
    ASSERT_TRUE(location);
    EXPECT_EQ(location->path, home().file(QStringLiteral("DATA")));
    EXPECT_TRUE(QFileInfo::exists(location->sqliteFile()));
}

} // namespace
