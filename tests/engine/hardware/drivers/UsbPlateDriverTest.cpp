// The direct-USB plates' driver: the geometry the device confirms, and frames cleaned as they are read.

#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class UsbPlateDriverTest : public HardwareTest
{
};

// Platform, device grid and what the engine keeps of the plate.
TEST_F(UsbPlateDriverTest, TheDeviceGridDecidesTheGeometryOnlyWhenItFitsThePlatform)
{
    struct Case
    {
        const char *name;
        int deviceGrid;
        int columns;
        int scanRate;
    } cases[] = {{"ZGT48LXM", 48, 48, 220}, {"ZGT40PCB", 40, 40, 220}, {"ZGT64PCB", 64, 64, 220},
                 {"ZGT48LXM", 40, 48, 100}};
    // In the first three cases the device grid matches the platform and the scan rate is 220. In
    // the last a 48-column platform meets a device that reports 40: the platform's 48 columns are
    // kept and the rate is 100.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " grid " + std::to_string(c.deviceGrid));
        configure(QString::fromLatin1(c.name));
        auto usb = std::make_unique<SimulatedUsbPlate>(c.deviceGrid);
        usb->faults.absentOnFirstCount = true;
        EXPECT_EQ(start(std::move(usb)), KV_INIT_OK) << "a second try 100 ms later finds the plate";
        EXPECT_TRUE(engine().plate.open);
        EXPECT_EQ(engine().plate.columns, c.columns);
        EXPECT_EQ(engine().plate.scanRate, c.scanRate);
        // Versions are reported as major x 100 + minor, so 1.2 reads 102 and 2.10 reads 210.
        EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_1), 102) << "FPGA 1.2";
        EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_2), 210) << "software 2.10";
        KVExit();
    }
}

TEST_F(UsbPlateDriverTest, UsbFramesAreCleanedAsTheyAreRead)
{
    configure(QStringLiteral("ZGT48LXM"), {}, "[CONFIG]\nPositioneur=2\n");
    ASSERT_EQ(start(), KV_INIT_OK);
    // Several frames are read because the cleaning has to happen on every read and not just on the
    // first.
    for (int k = 0; k < 4; ++k) {
        std::vector<uint8_t> frame(2304);
        ASSERT_EQ(plateDriver().readImages(engine().plate, 1, frame), 1);
        const uint8_t *image = frame.data();
        EXPECT_EQ(image[0] | image[1] | image[2], 0) << "status cells cleared";
        // With 48 cells a row these are two blocks of 2 x 2 cells in rows 12 and 13: columns 15
        // and 16, and columns 31 and 32. For example 591 = 12 x 48 + 15.
        for (int cell : {591, 592, 607, 608, 639, 640, 655, 656})
            EXPECT_EQ(image[cell], 0) << "under the positioner: " << cell;
        EXPECT_GT(*std::max_element(image, image + 2304), 100) << "the patient stands on the plate";
    }
}

} // namespace
