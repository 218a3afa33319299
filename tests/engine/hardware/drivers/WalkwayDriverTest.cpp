// The walkway's driver: the modules it counts make its length, which its recordings keep.

#include "engine/data/CurrentAcquisition.h"
#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class WalkwayDriverTest : public HardwareTest
{
};

// Checks that the length found at start-up is carried into the recording, so that a loaded walk is
// laid out with its own number of columns.
TEST_F(WalkwayDriverTest, TheModulesMakeTheWalkwaysLengthAndStayWithItsRecordings)
{
    for (int modules : {2, 4}) {
        SCOPED_TRACE(testing::Message() << modules << " modules");
        configure(QStringLiteral("ORVANE"), "WalkwayModules=" + QByteArray::number(modules) + "\n");
        ASSERT_EQ(start(), KV_INIT_OK);
        const Plate &plate = engine().plate;
        EXPECT_EQ(plate.columns, modules * 64);
        EXPECT_EQ(plate.cellsPerImage, modules * 4096);
        EXPECT_TRUE(plate.walkwayOption);
        EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_2), 210);
        // Two seconds at 100 images a second give the 200 images that loading returns.
        ASSERT_EQ(KVSetParamAcq(KV_KIND_WALKWAY, 2, 100), 1);
        uint16_t video = 0;
        const int32_t key = KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 1, 0);
        ASSERT_GT(key, 0);
        ASSERT_EQ(KVLoadData(key, nullptr), 200);
        const Acquisition &acq = currentAcquisition();
        EXPECT_EQ(acq.plate.columns, modules * 64) << "loaded back with its own length";
        // Footprints on the global image: runs of loaded columns.
        const auto global = acq.image(200);
        // The recorded images are 0 to 199, and index 200, one past them, gives the global image.
        int runs = 0;
        bool inRun = false;
        for (int c = 0; c < acq.plate.columns; ++c) {
            bool loaded = false;
            for (int r = 0; r < 64 && !loaded; ++r)
                loaded = global[size_t(r * acq.plate.columns + c)] > 10;
            // A run is counted where a loaded column follows an empty one, so a footprint several
            // columns wide counts once.
            runs += loaded && !inRun;
            inRun = loaded;
        }
        // The longer walkway catches more steps of the same walk: two footprints on 128 columns,
        // four on 256.
        EXPECT_EQ(runs, modules == 2 ? 2 : 4);
        KVExit();
    }
}

} // namespace
