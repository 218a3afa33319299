#include "ComputeFixture.h"

#include "engine/compute/RegionStatistics.h"
#include "engine/compute/TwelveZones.h"

#include <gtest/gtest.h>

#include <array>

using namespace karvel;

namespace {

// Dynamic, 2 images per foot: foot 2's images 2 and 3 and its global image 5 load the
// rectangle (rows 11-12, columns 11-14, 1-based); image 2, the heaviest (240), sets the scale.
TEST(ZoneResults, RectangleOverTheFootsImagesThenItsGlobalImage)
{
    TestAcquisition acq(KV_KIND_DYNAMIC, 4, 40, 40);
    acq.context.surfaceFactor = 0.155;
    acq.fill(2, 10, 12, 10, 14, 30); // S 240
    acq.fill(3, 10, 11, 10, 14, 20); // S 80
    acq.fill(5, 10, 12, 10, 14, 30);
    const AcquisitionResults results = acq.results();
    ASSERT_EQ(results.maxLoad, 240);

    const std::vector<TResultValues> right = zoneResults(acq.context, results, acq.stream.data(), 2, 11, 11, 2, 4);
    ASSERT_EQ(right.size(), 3u);
    const float surfaces[] = {8, 4, 8};
    const float means[] = {8750, 5833.3333f, 8750};
    const float maxima[] = {8750, 5833.3333f, 8750};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(right[i].surface, surfaces[i] * 0.155f) << i;
        EXPECT_FLOAT_EQ(right[i].meanPressure, means[i]) << i;
        EXPECT_FLOAT_EQ(right[i].maxPressure, maxima[i]) << i;
    }
    for (const TResultValues &v : zoneResults(acq.context, results, acq.stream.data(), 1, 11, 11, 2, 4))
        EXPECT_EQ(v.surface + v.meanPressure + v.maxPressure, 0.f);
    // A rectangle hanging off the plate reads what lies on it; an empty or inverted one, nothing.
    EXPECT_FLOAT_EQ(zoneResults(acq.context, results, acq.stream.data(), 2, 11, 13, 2, 40)[0].surface, 4 * 0.155f);
    for (const auto &[row, column, rows, columns] :
         std::initializer_list<std::array<int, 4>>{{11, 11, 0, 4}, {11, 11, 2, -3}, {41, 1, 5, 5}, {-9, -9, 3, 3}})
        for (const TResultValues &v : zoneResults(acq.context, results, acq.stream.data(), 2, row, column, rows, columns))
            EXPECT_EQ(v.surface + v.meanPressure + v.maxPressure, 0.f) << row << " " << column << " " << rows << " " << columns;
}

// Line 1 at column 12 and line 2 at column 8 (steep slopes) for foot 1, 36 and 40 for foot 2;
// bands from rows 2, 10, 20, 30 to row 40.
TwelveZoneGeometry steepLines(float c1, float c2)
{
    return {1000.f, -1000.f * c1, 1000.f, -1000.f * c2, 2, 10, 20, 30, 40};
}

TEST(TwelveZones, SensorsFallInTheZonesOfTheirFoot)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 48, 48);
    struct Cell { int row; int column; };
    const Cell cells[] = {{5, 5}, {5, 10}, {5, 15}, {35, 13}, {25, 9}, {45, 5}, {5, 30}, {5, 38}, {5, 45}};
    for (const Cell &c : cells)
        acq.set(0, c.row, c.column, 50);
    acq.set(0, 12, 3, 5); // at the threshold: empty

    const auto left = twelveZoneLists(acq.context, acq.image(0), 1, steepLines(12, 8));
    const auto index = [](const Cell &c) { return c.row * 48 + c.column; };
    const std::vector<std::pair<int, Cell>> leftZones = {{10, cells[0]}, {11, cells[1]}, {12, cells[2]}, {3, cells[3]}, {5, cells[4]}};
    int listed = 0;
    for (const auto &list : left)
        listed += int(list.size());
    EXPECT_EQ(listed, 5);
    for (const auto &[zone, cell] : leftZones)
        EXPECT_EQ(left[zone - 1], std::vector<int32_t>{index(cell)}) << zone;

    const auto right = twelveZoneLists(acq.context, acq.image(0), 2, steepLines(36, 40));
    EXPECT_EQ(right[11], std::vector<int32_t>{index(cells[6])});
    EXPECT_EQ(right[10], std::vector<int32_t>{index(cells[7])});
    EXPECT_EQ(right[9], std::vector<int32_t>{index(cells[8])});
}

// 396 loaded sensors in zone 1 of a 64 x 64 plate (6.5 mm): only the first 200 are listed,
// whose surface 200 x 0.4225 = 84.5 cm² rounds to 84.
TEST(TwelveZones, ZoneListsStopAt200Sensors)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 64, 64, 6.5);
    acq.fill(0, 20, 64, 0, 9, 20);
    TwelveZoneGeometry g = steepLines(20, 8);
    g.r1 = 20;
    g.rEnd = 63;
    const auto lists = twelveZoneLists(acq.context, acq.image(0), 1, g);
    ASSERT_EQ(lists[0].size(), 200u);
    EXPECT_EQ(lists[0].back(), 42 * 64 + 1);

    const AcquisitionResults results = acq.results();
    const TwelveZoneResult zone = twelveZoneResults(acq.context, results, acq.stream.data(), 1, g, 1);
    ASSERT_EQ(zone.code, 1);
    ASSERT_EQ(zone.records.size(), 1u);
    const TZoneValues &v = zone.records[0];
    EXPECT_EQ(v.surface, 84.f) << "84.5 cm² shown rounded";
    acq.context.surfaceFactor = 0.155;
    EXPECT_FLOAT_EQ(twelveZoneResults(acq.context, results, acq.stream.data(), 1, g, 1).records[0].surface, 84.f * 0.155f)
        << "in the surface unit";
    EXPECT_FLOAT_EQ(v.meanPressure, float(70.0 * 4000 * 1000 / 84.5 / 7920)) << "over the exact surface, never above the maximum";
    EXPECT_FLOAT_EQ(v.maxPressure, float(20 * (70.0 * 100000 / 42.25) / 7920));
    EXPECT_EQ(v.contactMs, 0.f);
}

TEST(TwelveZones, ResultCodes)
{
    struct Case { int kind; int zone; int code; };
    for (const Case c : {Case{KV_KIND_SINGLE_IMAGE, 1, -3}, {KV_KIND_WALKWAY, 1, -3}, {KV_KIND_STATIC, 0, -4},
                         {KV_KIND_STATIC, 13, -4}, {KV_KIND_COUPLED, 12, 1}}) {
        TestAcquisition acq(c.kind, 1, 40, 40);
        const TwelveZoneResult r = twelveZoneResults(acq.context, acq.results(), acq.stream.data(), 1,
                                                     steepLines(12, 8), c.zone);
        EXPECT_EQ(r.code, c.code) << c.kind << " " << c.zone;
    }
}

// Foot 1 of a dynamic recording at 50 images/s: the zone carries load in images 0 and 2 and in
// the global image, not in image 1 (its value is at the threshold); Smax = 30.
TEST(TwelveZones, ContactTimeAddsUpOverTheImages)
{
    TestAcquisition acq(KV_KIND_DYNAMIC, 6, 40, 40);
    acq.context.frequency = 50;
    acq.set(0, 32, 5, 30);
    acq.set(1, 32, 5, 5);
    acq.set(2, 33, 5, 30);
    acq.set(6, 32, 5, 30);
    acq.set(6, 33, 5, 30);
    const AcquisitionResults results = acq.results();
    const TwelveZoneResult zone = twelveZoneResults(acq.context, results, acq.stream.data(), 1,
                                                    steepLines(39, 39), 1);
    ASSERT_EQ(zone.records.size(), 4u);
    const float contact[] = {20, 20, 40, 60};
    const float surface[] = {1, 0, 1, 2};
    const float mean[] = {70000, 0, 70000, 70000}; // one value throughout: the mean is the maximum
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(zone.records[i].contactMs, contact[i]) << i;
        EXPECT_FLOAT_EQ(zone.records[i].surface, surface[i]) << i;
        EXPECT_FLOAT_EQ(zone.records[i].meanPressure, mean[i]) << i;
    }
    EXPECT_FLOAT_EQ(zone.records[0].maxPressure, 70000.f);
}

} // namespace
