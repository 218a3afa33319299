// The reading loops' own arithmetic, without a plate.

#include "engine/hardware/PlateReading.h"

#include <gtest/gtest.h>

#include <limits>

using namespace karvel;

namespace {

TEST(PlateReading, ResamplingNeverReadsPastTheScansHeld)
{
    ScanBuffer scans;
    scans.reset(1, 10);
    std::vector<uint8_t> out(4, 0xAB);
    EXPECT_FALSE(resampleScans(scans, 4, out.data())) << "no scans, no data";
    for (int k = 0; k < 3; ++k)
        scans.bytes[size_t(k)] = uint8_t(k + 1);
    scans.held = 3;
    ASSERT_TRUE(resampleScans(scans, 4, out.data()));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 3})) << "step 3/4, last index clamped";
    scans.held = 8;
    for (int k = 0; k < 8; ++k)
        scans.bytes[size_t(k)] = uint8_t(k);
    ASSERT_TRUE(resampleScans(scans, 4, out.data()));
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 2, 4, 6}));
}

TEST(PlateReading, AScanBufferBeyondAnyPlateIsRefusedBeforeItIsAllocated)
{
    ScanBuffer scans;
    // 4096 cells at a billion scans a second for 20 s, as a faulty rate would ask.
    EXPECT_THROW(scans.reset(4096, std::numeric_limits<int>::max()), std::bad_alloc);
    EXPECT_FALSE(scans.bytes);
}

} // namespace
