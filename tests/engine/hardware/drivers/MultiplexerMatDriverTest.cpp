// The multiplexer mat's driver: reading through its library once started, and its ghost table.

#include "platform/IniFile.h"
#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class MultiplexerMatDriverTest : public HardwareTest
{
};

// Reading and stopping both answer -3 while the mat is not measuring, so the start has to come
// before the first read and a second stop is refused.
TEST_F(MultiplexerMatDriverTest, TheMultiplexerMatReadsThroughItsLibrary)
{
    configure(QStringLiteral("LXM4848S"));
    ASSERT_EQ(start(), KV_INIT_OK);
    Plate &plate = engine().plate;
    EXPECT_EQ(plate.scanRate, 150);
    std::vector<uint8_t> image(2304, 0xAB);
    PlateDriver &mat = plateDriver();
    EXPECT_EQ(mat.readImages(plate, 1, image), -3) << "not started";
    ASSERT_EQ(mat.startMeasuring(plate), 1);
    EXPECT_EQ(mat.readImages(plate, 1, image), 1);
    EXPECT_GT(*std::max_element(image.begin(), image.end()), 100);
    // The image still holds the pressures of the read before, so the zeros expected below prove
    // that the driver cleared it.
    standin("ZelmuxUSB", "ready", 0);
    EXPECT_EQ(mat.readImages(plate, 1, image), 1);
    EXPECT_EQ(*std::max_element(image.begin(), image.end()), 0) << "no picture ready: an empty image";
    EXPECT_EQ(mat.stopMeasuring(plate, true), 1);
    EXPECT_EQ(mat.stopMeasuring(plate, true), -3);
    standin("ZelmuxUSB", "reset", 0);
}

// Building the list measures the mat at rest, writes the loaded cells to the plate's section of
// the settings file and stops measuring again. The ZGT48LXM plate, tried last, answers -1.
TEST_F(MultiplexerMatDriverTest, GhostTableOfTheMatListsTheCellsLoadedAtRest)
{
    configure(QStringLiteral("LXM4848S"), {}, "[lxm4848s]\nStopAcquiContinue=1\n");
    ASSERT_EQ(start(), KV_INIT_OK);
    const int ghosts = KVBuildGhostList();
    EXPECT_GT(ghosts, 0) << "the stand-in mat carries the standing patient";
    const platform::IniFile ini(home().file(QStringLiteral("KARVEL.INI")));
    // The table is one comma-separated entry a ghost cell. Splitting an empty text would still
    // give one entry, which is why the count is first checked to be above 0.
    EXPECT_EQ(ini.readString(QStringLiteral("lxm4848s"), QStringLiteral("GhostTable")).split(u',').size(), ghosts);
    EXPECT_FALSE(engine().plate.measuring) << "stopped again";
    KVExit();
    configure(QStringLiteral("ZGT48LXM"));
    ASSERT_EQ(start(), KV_INIT_OK);
    EXPECT_EQ(KVBuildGhostList(), -1);
}

} // namespace
