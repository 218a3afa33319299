/*
 * Opens scratch databases through the platform layer and checks what an opening leaves behind:
 * tables and seed rows in a new database, missing columns restored in an older one, and unique
 * norm names. Each test runs once per backend, on its own scratch database and under its own
 * connection name. Reopening is the recurring step: a test closes the named connection, opens the
 * same location again and looks for lost, doubled or missing content.
 */
#include "platform/Database.h"
#include "tests/support/TestDatabases.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::TestWithParam<Backend>
{
};

TEST_P(DatabaseTest, NewDatabaseGetsSchemaAndSeedOnceAndKeysAreNeverReused)
{
    ScratchDatabase scratch(GetParam());
    // Has to come before location() is dereferenced below.
    SKIP_WITHOUT_DATABASE(scratch);

    QString error;
    QSqlDatabase db = platform::openDatabase(*scratch.location(), QStringLiteral("t.schema"), &error);
    ASSERT_TRUE(db.isOpen()) << qPrintable(error);
    for (const char *table : {"data", "posturo", "plates", "version", "refvalue", "norme"})
        EXPECT_TRUE(platform::tableExists(db, QLatin1String(table))) << table;

    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM plates")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 14);

    // Keys are read back with RETURNING and a deleted key is not handed out again.
    auto insert = [&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO data (TypeAcq, NbImages, DimImage, ID_Pla) VALUES (?, ?, ?, ?) RETURNING ID_Acq"));
        // Bound by position, so the order follows the column list: TypeAcq 0, NbImages 1, DimImage
        // 2304, ID_Pla 9.
        for (int v : {0, 1, 2304, 9})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int first = insert();
    ASSERT_GT(first, 0);
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM data WHERE ID_Acq = ?"));
    remove.addBindValue(first);
    ASSERT_TRUE(remove.exec());
    // SQLite, left to itself, may give the highest key again once its row is deleted. If first was
    // 1, the next key must be 2 or more.
    EXPECT_GT(insert(), first);

    // Opening again does not seed twice.
    platform::closeDatabase(QStringLiteral("t.schema"));
    db = platform::openDatabase(*scratch.location(), QStringLiteral("t.schema"), &error);
    QSqlQuery again(db);
    ASSERT_TRUE(again.exec(QStringLiteral("SELECT COUNT(*) FROM plates")) && again.next());
    // A second seeding would show here as more than 14 rows, or as a failed opening.
    EXPECT_EQ(again.value(0).toInt(), 14);
    db = QSqlDatabase();
    platform::closeDatabase(QStringLiteral("t.schema"));
}

// A database of an earlier version gains the columns added since, once, keeping its rows.
TEST_P(DatabaseTest, EarlierDatabasesGainTheColumnsAddedSince)
{
    ScratchDatabase scratch(GetParam());
    SKIP_WITHOUT_DATABASE(scratch);
    QString error;
    QSqlDatabase db = platform::openDatabase(*scratch.location(), QStringLiteral("t.upgrade"), &error);
    ASSERT_TRUE(db.isOpen()) << qPrintable(error);
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO posturo (TypeAcq, CodeType) VALUES (6, 'ROMBERG')")));
    // Dropping the columns turns a current database into an older one, with the ROMBERG row
    // already in it.
    for (const char *column : {"FK_Norm", "FK_Stimu"})
        ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE posturo DROP COLUMN %1").arg(QLatin1String(column)))) << column;
    ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE data DROP COLUMN Crc")));
    // Qt expects no handle to a connection to remain in use when it is removed, so this one is let
    // go first.
    db = QSqlDatabase();
    platform::closeDatabase(QStringLiteral("t.upgrade"));

    // The first pass must add the columns; the second must cope with finding them already there.
    for (int opening = 0; opening < 2; ++opening) {
        db = platform::openDatabase(*scratch.location(), QStringLiteral("t.upgrade"), &error);
        ASSERT_TRUE(db.isOpen()) << qPrintable(error);
        QSqlQuery read(db);
        ASSERT_TRUE(read.exec(QStringLiteral("SELECT CodeType, FK_Norm, FK_Stimu FROM posturo"))) << opening;
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.value(0).toString(), QStringLiteral("ROMBERG"));
        // The old row reads as 0 in the restored column; toInt() also gives 0 for NULL.
        EXPECT_EQ(read.value(1).toInt(), 0);
        // Ends the active result so that the statement holds nothing open when the next one runs
        // or the connection closes.
        read.finish();
        // Only the success of the statement counts: it fails if the column is absent, and needs no
        // rows.
        EXPECT_TRUE(read.exec(QStringLiteral("SELECT Crc FROM data"))) << "stored images gain their check";
        read.finish();
        db = QSqlDatabase();
        platform::closeDatabase(QStringLiteral("t.upgrade"));
    }
}

TEST_P(DatabaseTest, NormNamesAreUnique)
{
    ScratchDatabase scratch(GetParam());
    SKIP_WITHOUT_DATABASE(scratch);
    QSqlDatabase db = platform::openDatabase(*scratch.location(), QStringLiteral("t.unique"));
    ASSERT_TRUE(db.isOpen());
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO norme (NOM) VALUES (?)"));
    query.addBindValue(QStringLiteral("Cabinet-YO"));
    EXPECT_TRUE(query.exec());
    // exec() starts the binding positions over, so this fills the first placeholder again and
    // repeats the same insert, which the database must refuse.
    query.addBindValue(QStringLiteral("Cabinet-YO"));
    EXPECT_FALSE(query.exec());
    db = QSqlDatabase();
    platform::closeDatabase(QStringLiteral("t.unique"));
}

// The generator puts the backend's name in the test name, so a failure shows which database it
// concerns.
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto &info) { return std::string(backendName(info.param)); });

} // namespace
