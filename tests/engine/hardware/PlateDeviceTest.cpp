// The driver a plate gets from its description when it opens.

#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class PlateDeviceTest : public HardwareTest
{
};

// A plate the engine has no read path for is described but never opened; everything that needs
// its device refuses cleanly.
TEST_F(PlateDeviceTest, APlateWithoutADriverRefusesWhatNeedsItsDevice)
{
    configure(QStringLiteral("TRACK64"), {}, "[lxm4848s]\nStopAcquiContinue=1\n");
    EXPECT_EQ(start(), KV_INIT_PLATE_NOT_FOUND);
    EXPECT_EQ(KVGetPlateAcq(), KV_PLATFORM_TRACK64);
    EXPECT_FALSE(engine().plate.open);
    uint16_t video = 0;
    EXPECT_EQ(KVCreate(KV_KIND_STATIC, 70.0, &video, 1, 0), KV_CREATE_PLATE_FAULT);
    EXPECT_EQ(storedAcquisitions(), 0);
    EXPECT_EQ(KVScanSpeed(), 0);
    EXPECT_EQ(KVStartAcqContinue(), KV_PLATE_NO_SUCH_MODE);
    EXPECT_EQ(KVBuildGhostList(), KV_PLATE_NO_SUCH_MODE);
    EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_1), -1);
    uint8_t foot = 0;
    EXPECT_EQ(KVCreateStepDyn(1, 70.0, &foot, nullptr, 0, 1), KV_STEP_FAILED);
}

} // namespace
