// The plate description: which platforms the engine reads, and what the program is told of them.

#include "engine/data/PlatformTraits.h"
#include "engine/include/karvel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Sweeps the numbers 0 to 15 instead of a list of plates, so a driver given to the wrong platform
// fails here just as a missing one does.
TEST(PlatformTraits, OnlyThePlatesWithAReadPathHaveADriver)
{
    const std::set<int> openable = {KV_PLATFORM_LXM4848S, KV_PLATFORM_ZEL40, KV_PLATFORM_ZGT48LXM,
                                    KV_PLATFORM_ZGT40PCB, KV_PLATFORM_ORVANE, KV_PLATFORM_ZGT64PCB};
    for (int number = 0; number <= 15; ++number) {
        const karvel::PlatformCapabilities &plate = karvel::capabilitiesOf(number);
        EXPECT_EQ(plate.driver != karvel::DriverFamily::None, openable.count(number) == 1) << number;
        const bool known = number >= KV_PLATFORM_QOR38 && number <= KV_PLATFORM_ZGT64PCB;
        // A number outside the known range still gets a description, with platform 0 and an empty
        // name, so a caller can tell it from a real plate.
        EXPECT_EQ(plate.platform, known ? number : 0);
        // The name is lowered first, so the way back from name to number has to accept lower case.
        if (known)
            EXPECT_EQ(karvel::platformNumber(karvel::platformName(number).toLower()), number);
        else
            EXPECT_TRUE(karvel::platformName(number).isEmpty()) << number;
    }
}

TEST(PlatformTraits, TheProgramReadsWhatEachPlateCanDo)
{
    const int32_t usbPlate = KV_CAP_ACQUISITION | KV_CAP_STEP_RECORDING | KV_CAP_USB_VERSIONS;
    struct Case { int platform; int32_t bits; };
    // The bits are compared whole, so an extra capability fails like a missing one. Numbers
    // without a plate (0, 15, -1) give 0, but so do two known plates: 0 does not mean that the
    // platform is unknown.
    for (const Case c : {Case{KV_PLATFORM_QOR38, 0},
                         Case{KV_PLATFORM_LXM4848S, KV_CAP_ACQUISITION | KV_CAP_STEP_RECORDING
                                                        | KV_CAP_CONTINUOUS_MODE | KV_CAP_GHOST_TABLE},
                         Case{KV_PLATFORM_ZEL40, KV_CAP_ACQUISITION},
                         Case{KV_PLATFORM_ZGT48LXM, usbPlate},
                         Case{KV_PLATFORM_TRACK64, 0},
                         Case{KV_PLATFORM_ZGT40PCB, usbPlate},
                         Case{KV_PLATFORM_ORVANE, KV_CAP_ACQUISITION | KV_CAP_WALKWAY | KV_CAP_USB_VERSIONS},
                         Case{KV_PLATFORM_TRACK128, KV_CAP_POSTURO_HALF_TURN},
                         Case{KV_PLATFORM_ZGT64PCB, usbPlate},
                         Case{0, 0},
                         Case{15, 0},
                         Case{-1, 0}})
        EXPECT_EQ(KVGetPlateCapabilities(c.platform), c.bits) << c.platform;
}

} // namespace
