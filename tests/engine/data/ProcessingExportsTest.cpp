// The processing exports on stored acquisitions: what they write and what they leave alone.

#include "tests/engine/EngineFixture.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

#include <QFile>
#include <QWidget>

namespace {

using karvel::Acquisition;

// Gives the tests an initialised engine and, through storeDynamic, recordings whose cell values
// tell which image they came from.
class ProcessingExportsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The version check has to succeed before KVInit; the ASSERT leaves SetUp here, so the
        // engine is not initialised on a database that failed it.
        ASSERT_EQ(KVCheckDBVersion("KVBASE", true, 26), 1);
        KVInit(0, nullptr, "KVBASE", 0);
    }

    // A dynamic recording on a 48 x 48 plate: image i loads rows and columns 20-21 with 40 + i.
    int32_t storeDynamic(int perFoot)
    {
        Acquisition acq;
        acq.kind = KV_KIND_DYNAMIC;
        acq.plate.platform = 9;
        acq.plate.columns = acq.plate.rows = 48;
        acq.plate.pitchX = acq.plate.pitchY = 8.5f;
        acq.cellsPerImage = acq.plate.cellsPerImage = 48 * 48;
        // The first half of the images belongs to the left foot and the second to the right:
        // storeDynamic(3) loads 40, 41, 42 on the left and 43, 44, 45 on the right.
        acq.imageCount = uint16_t(2 * perFoot);
        acq.frequency = 50.f;
        acq.weight = 70.0;
        acq.resizeImages(acq.imageCount);
        for (int i = 0; i < acq.imageCount; ++i)
            for (int cell : {20 * 48 + 20, 20 * 48 + 21, 21 * 48 + 20, 21 * 48 + 21})
                acq.image(i)[size_t(cell)] = uint8_t(40 + i);
        return karvel::AcquisitionStore::savePressure(karvel::EngineTables::shared(), acq);
    }
};

TEST_F(ProcessingExportsTest, IntermediateSequenceIsStoredAndTheCurrentOneStaysAsItWas)
{
    const int32_t key = storeDynamic(20);
    ASSERT_EQ(KVLoadData(key, nullptr), 40);
    int32_t count = 0;
    int32_t duration = 0;
    // Images 2 to 5 and 4 to 7 are four a foot, and each foot gets two empty ones besides: 2 * (4
    // + 2) = 12.
    const int32_t sequence = KVCreateIntermediateSeq(2, 5, 4, 7, &count, &duration);
    ASSERT_GT(sequence, key);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(duration, 240) << "12 images of 20 ms";
    EXPECT_EQ(karvel::currentAcquisition().key, key);
    // KVNbImg counts the images of one foot, half of the 12 stored.
    EXPECT_EQ(KVNbImg(sequence), 6);
    EXPECT_EQ(KVCreateIntermediateSeq(2, 25, 4, 7, &count, &duration), -1);
}

TEST_F(ProcessingExportsTest, MatrixExportWritesTextBytesAndPictures)
{
    const int32_t key = storeDynamic(3);
    ASSERT_EQ(KVLoadData(key, nullptr), 6);
    KVSetFilter(0, 41); // the first image's cell (40) is not above it
    ASSERT_EQ(KVExportMatrixDyn(1), 1);
    QFile left(home().file(QStringLiteral("link/DynLF.txt")));
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = left.readAll().split('\n');
    EXPECT_EQ(lines.value(0).trimmed(), QByteArray("Picture1"));
    EXPECT_EQ(lines.value(49).trimmed(), QByteArray("Picture2"));
    EXPECT_TRUE(lines.value(21).startsWith(QByteArray("0,").repeated(20) + "0,")) << "40 is cut at 41";
    EXPECT_EQ(lines.value(98).trimmed(), QByteArray("Picture3"));
    EXPECT_TRUE(lines.value(119).startsWith(QByteArray("0,").repeated(20) + "42,42,0,"));
    QFile right(home().file(QStringLiteral("link/DynRF.txt")));
    ASSERT_TRUE(right.open(QIODevice::ReadOnly));
    // The numbering runs on from the left foot's file: after three left images the right one
    // starts at 4.
    EXPECT_TRUE(right.readLine().startsWith("Picture4"));

    ASSERT_EQ(KVExportMatrixDyn(2), 1);
    // The .dat form is one byte a cell with no titles or separators, so its size is images times
    // cells, 6912 bytes here.
    EXPECT_EQ(QFile(home().file(QStringLiteral("link/DynLF.dat"))).size(), 3 * 48 * 48);
    EXPECT_TRUE(QFile::exists(home().file(QStringLiteral("link/DynRF.bmp"))));

    karvel::currentAcquisition() = Acquisition();
    EXPECT_EQ(KVExportMatrixDyn(1), -1) << "nothing loaded";
}

TEST_F(ProcessingExportsTest, PressureUnderAPointOfTheDrawing)
{
    const int32_t key = storeDynamic(3);
    EXPECT_EQ(KVGetValue(key, 1, 1, 10, 10), -1.0) << "no drawing window";
    QWidget window;
    KVInitDraw(&window, 0, 0, 480, 480);
    // 10 pixels per cell: cell (20, 20) answers around (210, 210).
    const double value = KVGetValue(key, 3, 1, 210, 210);
    EXPECT_GT(value, 0.0);
    // (100, 100) falls in cell (10, 10), which is on the grid but unloaded. 0 is thus a real
    // reading, while -1 says that there is no cell to read.
    EXPECT_EQ(KVGetValue(key, 3, 1, 100, 100), 0.0) << "an empty cell";
    EXPECT_EQ(KVGetValue(key, 3, 1, 2000, 10), -1.0) << "outside the grid";
}

TEST_F(ProcessingExportsTest, OneFootAndGlobalFootWorkOnAFreshCopyOfTheRecord)
{
    const int32_t key = storeDynamic(3);
    ASSERT_EQ(KVLoadData(key, nullptr), 6);
    ASSERT_EQ(KVMove(0, 2), 1);
    ASSERT_EQ(KVManageGlobalFoot(0), 1) << "undo";
    EXPECT_EQ(uint8_t(karvel::currentAcquisition().images[20 * 48 + 20]), 40);
    EXPECT_EQ(KVRecupOneFoot(1), 1);
    EXPECT_EQ(karvel::currentAcquisition().currentFoot, 1);
    // The loaded columns 20 and 21 both lie below 24, the middle of the plate, so foot 1 carries
    // the whole load and keeps the full weight.
    EXPECT_NEAR(karvel::currentAcquisition().weight, 70.0, 1e-9) << "the only load is on the left half";
}

} // namespace
