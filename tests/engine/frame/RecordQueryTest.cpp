/*
 * Checks the queries that describe a stored record: image count, size, kind, frequency and
 * duration. Each test opens the engine on a new database through start, inserts rows directly with
 * SQL and asks the KV functions about the returned identifiers. The flags given to KVInit matter:
 * in posturography plate mode the same functions read the posturo table instead of data. A missing
 * record and a failed query must give different answers.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

#include <QSqlQuery>
#include <QVariant>

#include <string>
#include <string_view>

namespace {

class RecordQueryTest : public EngineTest
{
protected:
    void start(int32_t flags)
    {
        // The check creates the database behind the alias, so it must come before KVInit, which
        // opens the shared tables that the inserts use.
        ASSERT_EQ(KVCheckDBVersion("KVBASE", true, 26), 1);
        KVInit(0, nullptr, "KVBASE", flags);
        ASSERT_TRUE(karvel::EngineTables::shared().isOpen());
    }

    int32_t insertData(int kind, int images, int cells, int frequency)
    {
        QSqlQuery q(karvel::EngineTables::shared());
        q.prepare(QStringLiteral("INSERT INTO data (TypeAcq, NbImages, DimImage, ID_Pla, Frequence) "
                                 "VALUES (?, ?, ?, 9, ?) RETURNING ID_Acq"));
        // The values are bound by position, so this list must follow the order of the
        // placeholders. ID_Pla is the fixed 9 in the statement.
        for (int v : {kind, images, cells, frequency})
            q.addBindValue(v);
        // The new identifier comes back from RETURNING as a result row, hence next(). A failed
        // insert gives -1.
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    int32_t insertPosturo(int kind, int durationMs, int frequency)
    {
        QSqlQuery q(karvel::EngineTables::shared());
        q.prepare(QStringLiteral("INSERT INTO posturo (TypeAcq, Duree, Frequence) VALUES (?, ?, ?) RETURNING ID_Acq"));
        for (int v : {kind, durationMs, frequency})
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(RecordQueryTest, QueriesReadTheStoredRecord)
{
    start(KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG);
    const int32_t dynamic = insertData(KV_KIND_DYNAMIC, 40, 2304, 100);
    const int32_t stat = insertData(KV_KIND_STATIC, 1, 4096, 0);
    const int32_t unclocked = insertData(KV_KIND_DYNAMIC, 40, 2304, 0);

    // 40 stored images cover two feet, so the count is 20. The duration still uses all of them: 40
    // / 100 Hz = 0.4 s.
    EXPECT_EQ(KVNbImg(dynamic), 20) << "a dynamic record counts the images of one foot";
    EXPECT_EQ(KVSize(dynamic), 2304);
    EXPECT_EQ(KVType(dynamic), KV_KIND_DYNAMIC);
    EXPECT_EQ(KVGetFreq(dynamic), 100);
    EXPECT_DOUBLE_EQ(KVGetDuree(dynamic), 0.4);

    EXPECT_EQ(KVNbImg(stat), 1);
    EXPECT_DOUBLE_EQ(KVGetDuree(stat), 0.0);
    EXPECT_DOUBLE_EQ(KVGetDuree(unclocked), 0.0) << "no frequency: no duration rather than a division by zero";

    const int32_t missing = stat + 1000;
    EXPECT_EQ(KVSize(missing), -1);
    EXPECT_EQ(KVNbImg(missing), -1);
    EXPECT_EQ(KVType(missing), -1);
    // The frequency of a missing record is 0, not -1, so by itself it cannot be told from a record
    // stored without a clock.
    EXPECT_EQ(KVGetFreq(missing), 0);
    EXPECT_DOUBLE_EQ(KVGetDuree(missing), -1.0);
}

// A query the database refuses once said "no such record": the caller then offered to make one.
TEST_F(RecordQueryTest, AQueryTheDatabaseRefusesIsAReadingErrorWithItsReason)
{
    start(KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG);
    const int32_t dynamic = insertData(KV_KIND_DYNAMIC, 40, 2304, 100);
    QSqlQuery q(karvel::EngineTables::shared());
    // Renaming the table makes the query itself fail while the row stays intact, so the same
    // record can be read again once the name is back.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE data RENAME TO data_away")));
    EXPECT_EQ(KVSize(dynamic), KV_LOAD_READ_ERROR);
    EXPECT_EQ(KVNbImg(dynamic), KV_LOAD_READ_ERROR);
    EXPECT_EQ(KVType(dynamic), KV_LOAD_READ_ERROR);
    EXPECT_DOUBLE_EQ(KVGetDuree(dynamic), double(KV_LOAD_READ_ERROR));
    char reason[512] = {};
    EXPECT_GT(KVGetLastError(reason, sizeof reason), 0);
    // The reason names the acquisition asked for, so the message can be traced to its record.
    EXPECT_NE(std::string_view(reason).find("acquisition " + std::to_string(dynamic)), std::string_view::npos) << reason;
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE data_away RENAME TO data")));
    EXPECT_EQ(KVSize(dynamic), 2304);
}

TEST_F(RecordQueryTest, PosturographyPlateModeReadsItsRecordings)
{
    start(KV_INIT_POSTURO_PLATE_MODE);
    // A recording stores its duration, not its image count: 51200 ms at 40 Hz gives 51.2 x 40 =
    // 2048 images.
    const int32_t recording = insertPosturo(KV_KIND_POSTURO_ONLY, 51200, 40);
    EXPECT_EQ(KVNbImg(recording), 2048);
    EXPECT_DOUBLE_EQ(KVGetDuree(recording), 51.2);
    EXPECT_EQ(KVType(recording), KV_KIND_POSTURO_ONLY);
    EXPECT_EQ(KVGetFreq(recording), 40);
    EXPECT_EQ(KVNbImg(recording + 1000), -1);
}

} // namespace
