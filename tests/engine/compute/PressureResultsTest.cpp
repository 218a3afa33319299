/*
 * Tests how pressure images become records and result values: load sums, centres, maxima, surfaces
 * and calibrated pressures. TestAcquisition holds a context and an image stream; a test writes
 * sensor values by image, row and column, calls results() for the records, and passes context,
 * results and stream to resultValues, zoneResults or cgCoordinates for a foot or zone. Values must
 * be written before results() is called, as the records are computed from the stream. Return codes
 * and cleared outputs are checked along with the numbers.
 */
#include "ComputeFixture.h"

#include "engine/compute/CentreCoordinates.h"
#include "engine/compute/RegionStatistics.h"

#include <gtest/gtest.h>

#include <random>

using namespace karvel;

namespace {

struct PlateCase
{
    int columns;
    int rows;
    double pitch;
    double surface; // 4 sensors, cm²
};

// Runs its tests once for each plate geometry, so expected values must follow from the pitch and
// not be fixed for one plate.
class EachPlate : public ::testing::TestWithParam<PlateCase> {};

// Five cells, one at the threshold: S = 100, centre (17.3, 12.8), maximum 40 at (35, 12).
TEST_P(EachPlate, StaticRecordIsTheWeightedCentroidCalibratedByWeight)
{
    const PlateCase plate = GetParam();
    TestAcquisition acq(KV_KIND_STATIC, 1, plate.columns, plate.rows, plate.pitch);
    acq.context.pressureFactor = 0.09807;
    acq.set(0, 10, 5, 30);
    acq.set(0, 10, 8, 10);
    acq.set(0, 20, 5, 20);
    acq.set(0, 12, 35, 40);
    acq.set(0, 30, 2, 5);

    const AcquisitionResults results = acq.results();
    ASSERT_EQ(results.records.size(), 1u);
    EXPECT_EQ(results.maxLoad, 100);
    EXPECT_EQ(results.maxLoadImage, 1);
    const TResults &r = results.records[0];
    EXPECT_TRUE(r.valid);
    EXPECT_FLOAT_EQ(r.centre.x, 17.3f);
    EXPECT_FLOAT_EQ(r.centre.y, 12.8f);
    // The first foot is the left half of the columns: (30 x 5 + 10 x 8 + 20 x 5) / 60 = 5.5.
    // Column 35 lies in the right half on all three plates.
    EXPECT_FLOAT_EQ(r.footCentre[0].x, 5.5f);
    EXPECT_FLOAT_EQ(r.footCentre[0].y, 800.f / 60.f);
    EXPECT_FLOAT_EQ(r.footCentre[1].x, 35.f);
    EXPECT_FLOAT_EQ(r.footCentre[1].y, 12.f);
    EXPECT_TRUE(r.maximum.valid);
    EXPECT_EQ(r.maximum.x, 35.f);
    EXPECT_EQ(r.maximum.y, 12.f);
    EXPECT_EQ(r.maxValue, 40);
    EXPECT_EQ(r.loadA, 100);
    // The stored surface is a rounded integer, 2 for 1.69 cm², whereas the mean pressure below
    // divides by the exact surface.
    EXPECT_EQ(r.surfaceA, int(std::nearbyint(plate.surface)));
    // The image carries the whole weight: mean = W x 1000 / surface, max = 40 x unit / S.
    EXPECT_NEAR(r.meanPressureA, 70000.0 / plate.surface * 0.09807, 1e-6);
    // The pressure if one sensor carried the full 70 kg: grams over the sensor's area in cm²,
    // 70000 for a pitch of 10 mm. A sensor's pressure is its share of the load times this, here 40
    // / 100.
    const double unit = 70.0 * 1000 * 100 / (plate.pitch * plate.pitch);
    EXPECT_FLOAT_EQ(r.unitPressure, float(unit));
    EXPECT_NEAR(r.maxPressureA, 40 * unit / 100 * 0.09807, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Plates, EachPlate,
                         ::testing::Values(PlateCase{48, 48, 10.0, 4.0}, PlateCase{40, 40, 5.0, 1.0},
                                           PlateCase{64, 64, 6.5, 1.69}));

TEST(PressureResults, FewSensorsKeepACentreButNoSurfaceNorPressures)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 48, 48);
    acq.set(0, 4, 4, 10);
    acq.set(0, 4, 5, 10);
    acq.set(0, 5, 4, 10);
    TResults r = acq.results().records[0];
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.surfaceA, 0) << "three sensors are no surface, nor a count of them";
    EXPECT_EQ(r.meanPressureA, 0.0);
    EXPECT_EQ(r.maxPressureA, 0.0);
    TResultValues values;
    EXPECT_EQ(resultValues(acq.context, acq.results(), acq.stream.data(), 0, 0, values), 1);
    EXPECT_EQ(values.surface, 0.f);
    EXPECT_EQ(values.maxPressure, 0.f);
    EXPECT_EQ(values.meanPressure, 0.f);

    // A load below 2 has no centre, and its record is not valid.
    TestAcquisition single(KV_KIND_STATIC, 1, 48, 48);
    // The threshold is lowered so that the value 1 counts, which leaves the load itself as the
    // reason for the invalid record.
    single.context.threshold = 0;
    single.set(0, 4, 4, 1);
    EXPECT_FALSE(single.results().records[0].valid);
    EXPECT_EQ(resultValues(single.context, single.results(), single.stream.data(), 0, 0, values), -2);
    EXPECT_EQ(values.surface, 0.f);
}

// Foot 1: 4 x 50, foot 2: 4 x 25 (S = 300 in all, pitch 10 mm, 70 kg: unit pressure 70000).
TEST(PressureResults, HalvesAreComputedOnRequestWithTheImagesScale)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 48, 48);
    acq.context.surfaceFactor = 0.155;
    // The end row and column are exclusive, so 10 to 12 in both directions fills four sensors.
    acq.fill(0, 10, 12, 10, 12, 50);
    acq.fill(0, 30, 32, 30, 32, 25);
    const AcquisitionResults results = acq.results();
    struct Case { int foot; float surface; float max; float mean; };
    // Halves use the whole image's load of 300: foot 2 gets 25 x 70000 / 300, about 5833. Scaled
    // by its own load of 100 it would show 17500. The surface factor leaves the pressures alone.
    for (const Case c : {Case{0, 8, 50 * 70000.f / 300, 8750.f}, Case{1, 4, 50 * 70000.f / 300, 50 * 70000.f / 300},
                         Case{2, 4, 25 * 70000.f / 300, 25 * 70000.f / 300}}) {
        TResultValues v;
        ASSERT_EQ(resultValues(acq.context, results, acq.stream.data(), 0, c.foot, v), 1) << c.foot;
        EXPECT_FLOAT_EQ(v.surface, c.surface * 0.155f) << c.foot;
        EXPECT_FLOAT_EQ(v.maxPressure, c.max) << c.foot;
        EXPECT_FLOAT_EQ(v.meanPressure, c.mean) << c.foot;
    }
}

// Equal largest values on both halves: the first in reading order wins, whichever half.
TEST(PressureResults, MaximumIsTheFirstMetRowByRow)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 64, 64);
    // Written first and lying in the left half, but in a later row; a search by half or by order
    // of writing would wrongly choose it.
    acq.set(0, 20, 5, 90);
    acq.set(0, 10, 40, 90);
    acq.set(0, 10, 50, 90);
    const TResults r = acq.results().records[0];
    EXPECT_EQ(r.maximum.x, 40.f);
    EXPECT_EQ(r.maximum.y, 10.f);
}

TEST(PressureResults, HeaviestRecordedImageSetsTheScaleNotTheGlobalImage)
{
    TestAcquisition acq(KV_KIND_POSTURO_PLATE, 3, 40, 40);
    acq.fill(0, 5, 7, 5, 7, 25);  // S 100
    acq.fill(1, 5, 7, 5, 7, 75);  // S 300
    acq.fill(2, 5, 7, 5, 7, 50);  // S 200
    // The global image follows the recorded ones. Its load of 1600 would shrink all pressures if
    // it took part in the search for the heaviest image.
    acq.fill(3, 5, 9, 5, 9, 100); // global image, S 1600
    const AcquisitionResults results = acq.results();
    ASSERT_EQ(results.records.size(), 4u);
    EXPECT_EQ(results.maxLoad, 300);
    // Counted from 1, so this is the image at index 1.
    EXPECT_EQ(results.maxLoadImage, 2);
    // 4 sensors of 1 cm²: raw mean 70 x 100 x 1000 / 4, on the scale of 300.
    EXPECT_DOUBLE_EQ(results.records[0].meanPressureA, 70.0 * 100 * 1000 / 4 / 300);
    // The heaviest image carries the full weight, 70000 / 4 = 17500, and the first, with a third
    // of its load, gets 5833.
    EXPECT_DOUBLE_EQ(results.records[1].meanPressureA, 70000.0 / 4);

    TResultValues v;
    EXPECT_EQ(resultValues(acq.context, AcquisitionResults{}, acq.stream.data(), 0, 0, v), -2);
}

// No mean pressure above the maximum of the same image, foot, zone or side, in any kind of
// recording: images of seeded random feet, loads rising and falling through a step.
TEST(PressureResults, NoMeanAboveItsMaximumInAnyKind)
{
    std::mt19937 random(7);
    for (int kind : {KV_KIND_STATIC, KV_KIND_DYNAMIC, KV_KIND_POSTURO_PLATE, KV_KIND_SINGLE_IMAGE, KV_KIND_COUPLED}) {
        const int recorded = kind == KV_KIND_STATIC || kind == KV_KIND_SINGLE_IMAGE ? 1 : 40;
        TestAcquisition acq(kind, recorded, 48, 48, 8.5);
        const int images = recorded + acq.context.globalImageCount();
        for (int i = 0; i < images; ++i) {
            // A spread of 2 to 10 changes both the number of rows and the range of values. The
            // last row stays below 40 and the largest value is 85, so the plate and the byte type
            // are not exceeded.
            const int spread = 2 + int(random() % 9);
            for (int row = 10; row < 10 + 3 * spread; ++row)
                for (int column = 4; column < 44; ++column)
                    if (random() % 3)
                        acq.set(i, row, column, uint8_t(6 + random() % (20 + 6 * spread)));
        }
        const AcquisitionResults results = acq.results();
        for (int i = 0; i < images; ++i) {
            const TResults &r = results.records[size_t(i)];
            // The margin absorbs rounding when mean and maximum coincide; it is wider below
            // because those values are floats.
            EXPECT_LE(r.meanPressureA, r.maxPressureA * (1 + 1e-9)) << "kind " << kind << ", image " << i;
            for (int foot : {0, 1, 2}) {
                TResultValues v;
                // A half without a usable result is skipped, as there is no pair of pressures to
                // compare.
                if (resultValues(acq.context, results, acq.stream.data(), i, foot, v) == KV_RESULT_OK)
                    EXPECT_LE(v.meanPressure, v.maxPressure * 1.0001f) << "kind " << kind << ", image " << i << ", foot " << foot;
            }
        }
        for (const TResultValues &zone : zoneResults(acq.context, results, acq.stream.data(), 1, 12, 6, 12, 18))
            EXPECT_LE(zone.meanPressure, zone.maxPressure * 1.0001f) << "kind " << kind << ", zone";
    }
}

TEST(PressureResults, WalkwaysHaveNoRecords)
{
    TestAcquisition acq(KV_KIND_WALKWAY, 3, 64, 64);
    // Loads are written everywhere so that the missing records come from the kind of recording and
    // not from an empty stream.
    acq.stream.assign(acq.stream.size() + acq.context.cells(), 50);
    EXPECT_TRUE(acq.results().records.empty());
}

TEST(CentreCoordinates, MillimetresFromThePlateCentre)
{
    for (const auto &[columns, rows, pitch] : {std::tuple{48, 48, 10.0}, {40, 40, 5.0}, {64, 64, 6.5}}) {
        TestAcquisition acq(KV_KIND_STATIC, 1, columns, rows, pitch);
        acq.context.lengthFactor = 0.03937;
        // The sensor just past the middle has its centre half a pitch to the right and half a
        // pitch down. With 10 mm that is 5 x 0.03937 = 0.197 in, and y is negative because it
        // grows upwards while rows grow downwards.
        acq.set(0, rows / 2, columns / 2, 100);
        acq.set(0, rows / 2 - 4, columns / 2 + 2, 0);
        const AcquisitionResults results = acq.results();
        float x = -1, y = -1;
        EXPECT_EQ(cgCoordinates(acq.context, results, acq.stream.data(), 0, 0, x, y), 1);
        EXPECT_FLOAT_EQ(x, float(pitch / 2 * 0.03937));
        EXPECT_FLOAT_EQ(y, float(-pitch / 2 * 0.03937));
        EXPECT_EQ(cgCoordinates(acq.context, results, acq.stream.data(), 0, 2, x, y), 1);
        EXPECT_FLOAT_EQ(x, float(pitch / 2 * 0.03937));
        // The loaded column belongs to the right half, so foot 1 is empty: the call answers -2 and
        // resets x, which still held the previous result.
        EXPECT_EQ(cgCoordinates(acq.context, results, acq.stream.data(), 0, 1, x, y), -2);
        EXPECT_EQ(x, 0.f);
    }
    TestAcquisition walkway(KV_KIND_WALKWAY, 1, 64, 64);
    float x, y;
    // A walkway is refused with -1, distinct from the -2 for a foot without load.
    EXPECT_EQ(cgCoordinates(walkway.context, walkway.results(), walkway.stream.data(), 0, 0, x, y), -1);
}

} // namespace
