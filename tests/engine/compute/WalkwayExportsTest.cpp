// The walking-track exports on a stored pass, on each database engine.

#include "tests/engine/EngineDatabase.h"
#include "tests/engine/StoredWalkway.h"

#include "platform/HomeFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs its tests once per database engine, storing a new pass or image in each test.
class WalkwayExports : public EngineDatabaseTest
{
protected:
    int32_t storePass() { return storeWalkwayPass(db()); }
};

TEST_P(WalkwayExports, AStoredPassIsAnalysedWhenLoaded)
{
    const int32_t key = storePass();
    ASSERT_GT(key, 0);
    uint8_t first = 0;
    int32_t footprints = 0;
    ASSERT_EQ(KVGetSummaryOVCalculation(key, &first, &footprints), KV_WALK_OK);
    EXPECT_EQ(first, KV_FOOT_LEFT);
    EXPECT_EQ(footprints, 3);

    float values[20];
    // Fills the buffer with a value the gait list does not hold, so an untouched slot can be told
    // from a written one.
    std::fill(std::begin(values), std::end(values), -7.f);
    int32_t count = 0;
    EXPECT_EQ(KVResultOV(key, KV_WALK_GAIT_VALUES, 0, values, 2, &count), KV_WALK_OK);
    // The count is the full length of the list, not the two values that fitted the capacity.
    EXPECT_EQ(count, 18);
    EXPECT_EQ(values[0], 120.f); // (12 - 0) x 10 ms
    EXPECT_EQ(values[1], 140.f);
    EXPECT_EQ(values[2], -7.f) << "written past the capacity";
    EXPECT_EQ(KVResultOV(key, KV_WALK_SPEED, 3, values, 20, &count), KV_WALK_NO_SUCH_FOOTPRINT);
    // A refused request also resets the count, which still held 18.
    EXPECT_EQ(count, 0);

    float x = 0.f;
    float y = 0.f;
    // This call takes no key: it reads the pass analysed by the calls above, so it has to come
    // after them.
    EXPECT_EQ(KVGetCgCoordOV(0, 5, 0, &x, &y), KV_WALK_OK);
    EXPECT_LT(x, 0.f) << "the first footprint lies in the first third";
    EXPECT_GT(y, 0.f) << "the left foot walks on the upper half";
    // The second foot lands in image 12 and has no centre of pressure in image 5.
    EXPECT_EQ(KVGetCgCoordOV(0, 5, 1, &x, &y), KV_WALK_NO_CENTRE);
    EXPECT_EQ(KVGetCgCoordOV(0, 51, 0, &x, &y), KV_WALK_NOT_ANALYSED);
    EXPECT_EQ(KVGetCgCoordOV(0, 5, 3, &x, &y), KV_WALK_NO_SUCH_FOOTPRINT);

    ASSERT_EQ(KVExportMatrixDyn(2), KV_DONE);
    // One byte per cell of a 64 x 64 window for 20 images of contact, 81920 bytes per foot.
    EXPECT_EQ(QFile(platform::homePath(QStringLiteral("link/DynLF.dat"))).size(), 20 * 64 * 64);
    EXPECT_EQ(QFile(platform::homePath(QStringLiteral("link/DynRF.dat"))).size(), 20 * 64 * 64);
}

TEST_P(WalkwayExports, OtherKindsHaveNoWalkAnalysis)
{
    const int32_t key = storeStaticImage(db());
    uint8_t first = 9;
    int32_t footprints = 9;
    EXPECT_EQ(KVGetSummaryOVCalculation(key, &first, &footprints), KV_WALK_NOT_ANALYSED);
    // Null outputs with capacity 0 must still give the status code.
    EXPECT_EQ(KVResultOV(key, KV_WALK_SPEED, 0, nullptr, 0, nullptr), KV_WALK_NOT_ANALYSED);
    EXPECT_EQ(KVGetSummaryOVCalculation(key + 100, &first, &footprints), KV_WALK_NOT_ANALYSED);
}

ON_EVERY_BACKEND(WalkwayExports);

} // namespace
