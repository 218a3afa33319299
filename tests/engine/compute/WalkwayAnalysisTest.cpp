// The walking-track analysis on synthetic passes with hand-computed gait values.

#include "engine/frame/Units.h"
#include "tests/engine/compute/SyntheticWalkway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using karvel::WalkResults;
using Print = SyntheticWalkway::Print;

namespace {

// Rows 2..12 and 7..17: every row around the middle carries contact, so the footprints come
// from the column runs.
Print blockedLeft(int firstColumn, int firstImage, int endImage)
{
    return {2, 13, firstColumn, firstColumn + 26, firstImage, endImage};
}
// Rows 7 to 12 are loaded by both feet, on either side of the middle of the 20-row track, so no
// empty middle row separates left from right as it does with leftPrint and rightPrint.
Print blockedRight(int firstColumn, int firstImage, int endImage)
{
    return {7, 18, firstColumn, firstColumn + 26, firstImage, endImage};
}

// One pass with the results expected from it. The vectors are indexed by footprint, so starts and
// ends need count entries and contacts twice as many.
struct WalkCase
{
    const char *name;
    std::vector<Print> prints;
    int count;
    uint8_t firstFoot;
    // The column before the first loaded one when the feet are separated, but not below 0: a print
    // from column 10 starts at 9, one from column 1 or 0 at 0. With blocked middle rows it is the
    // first loaded column itself, 10.
    std::vector<int> starts; // b_k
    // The column after the last loaded one: a print over columns 10 to 35 ends at 36.
    std::vector<int> ends;   // t_k
    // s_k is the first image of contact and e_k the one after the last, so {12, 32} is contact in
    // images 12 to 31, or 200 ms.
    std::vector<int> contacts; // s_k, e_k pairs
    std::map<int, double> values; // gait values by index; the others of 26..48 are 0
    // Distance from the first start to the last end over the time from first to last contact, in
    // mm per ms, which is m/s. In the first case (116 - 9) x 10 mm over 46 x 10 ms gives 1070 /
    // 460.
    double speed;
    // Steps per minute from the first two heel strikes: contacts beginning in images 0 and 12 are
    // 120 ms apart, and 60000 / 120 = 500.
    double cadence;
};

// Times are image differences x 10 ms and lengths are differences between starts x 10 mm. In the
// first case value 26 is (12 - 0) x 10 = 120, value 29 is (26 - 0) x 10 = 260, value 38 is (32 -
// 0) x 10 = 320, and value 44 is (49 - 9) x 10 = 400. With the right foot first, the same numbers
// move to the other slot of their pair, for example 26 and 27.
std::vector<WalkCase> walkCases()
{
    // The later cases each move one condition. Six prints must be cut to four, and then speed and
    // times end with the fourth. Prints at columns 0 and 1 share start 0, so the first step
    // shrinks to 390. In the last case a short run in columns 0 to 4 joins the print from column
    // 10, which pulls the start to 0 and lengthens the first step to 500 without changing the
    // contact images.
    return {
        {"ThreeFootprintsLeftFirst",
         {leftPrint(10, 0, 20), rightPrint(50, 12, 32), leftPrint(90, 26, 46)},
         3, karvel::WalkFootLeft, {9, 49, 89}, {36, 76, 116}, {0, 20, 12, 32, 26, 46},
         {{26, 120}, {27, 140}, {29, 260}, {32, 60}, {35, 140}, {38, 320}, {39, 340}, {41, 460},
          {44, 400}, {45, 400}, {47, 800}},
         1070.0 / 460.0, 500.0},
        {"RightFootFirstSwapsEachPair",
         {rightPrint(10, 0, 20), leftPrint(50, 12, 32), rightPrint(90, 26, 46)},
         3, karvel::WalkFootRight, {9, 49, 89}, {36, 76, 116}, {0, 20, 12, 32, 26, 46},
         {{26, 140}, {27, 120}, {30, 260}, {33, 60}, {36, 140}, {38, 340}, {39, 320}, {42, 460},
          {44, 400}, {45, 400}, {48, 800}},
         1070.0 / 460.0, 500.0},
        {"SixFootprintsKeepFour",
         {leftPrint(10, 0, 15), rightPrint(40, 10, 25), leftPrint(70, 20, 35), rightPrint(100, 30, 45),
          leftPrint(130, 40, 55), rightPrint(160, 50, 60)},
         4, karvel::WalkFootLeft, {9, 39, 69, 99}, {36, 66, 96, 126}, {0, 15, 10, 25, 20, 35, 30, 45},
         {{26, 100}, {27, 100}, {29, 200}, {30, 200}, {32, 50}, {33, 50}, {35, 100}, {36, 100},
          {38, 250}, {39, 250}, {41, 350}, {42, 350}, {44, 300}, {45, 300}, {47, 600}, {48, 600}},
         1170.0 / 450.0, 600.0},
        {"FootprintInColumnZero",
         {leftPrint(0, 0, 20), rightPrint(40, 12, 32), leftPrint(80, 26, 46)},
         3, karvel::WalkFootLeft, {0, 39, 79}, {26, 66, 106}, {0, 20, 12, 32, 26, 46},
         {{26, 120}, {27, 140}, {29, 260}, {32, 60}, {35, 140}, {38, 320}, {39, 340}, {41, 460},
          {44, 390}, {45, 400}, {47, 790}},
         1060.0 / 460.0, 500.0},
        {"FootprintInColumnOne",
         {leftPrint(1, 0, 20), rightPrint(40, 12, 32), leftPrint(80, 26, 46)},
         3, karvel::WalkFootLeft, {0, 39, 79}, {27, 66, 106}, {0, 20, 12, 32, 26, 46},
         {{26, 120}, {27, 140}, {29, 260}, {32, 60}, {35, 140}, {38, 320}, {39, 340}, {41, 460},
          {44, 390}, {45, 400}, {47, 790}},
         1060.0 / 460.0, 500.0},
        {"BlockedMiddleRowsUseColumnRuns",
         {blockedLeft(10, 0, 20), blockedRight(50, 12, 32), blockedLeft(90, 26, 46)},
         3, karvel::WalkFootLeft, {10, 50, 90}, {36, 76, 116}, {0, 20, 12, 32, 26, 46},
         {{26, 120}, {27, 140}, {29, 260}, {32, 60}, {35, 140}, {38, 320}, {39, 340}, {41, 460},
          {44, 400}, {45, 400}, {47, 800}},
         1060.0 / 460.0, 500.0},
        {"BlockedMiddleRowsRightFirstFromCentres",
         {blockedRight(10, 0, 20), blockedLeft(50, 12, 32), blockedRight(90, 26, 46)},
         3, karvel::WalkFootRight, {10, 50, 90}, {36, 76, 116}, {0, 20, 12, 32, 26, 46},
         {{26, 140}, {27, 120}, {30, 260}, {33, 60}, {36, 140}, {38, 340}, {39, 320}, {42, 460},
          {44, 400}, {45, 400}, {48, 800}},
         1060.0 / 460.0, 500.0},
        {"RunsTenColumnsApartAreOneFootprint",
         {{2, 13, 0, 5, 0, 2}, blockedLeft(10, 0, 20), blockedRight(50, 12, 32), blockedLeft(90, 26, 46)},
         3, karvel::WalkFootLeft, {0, 50, 90}, {36, 76, 116}, {0, 20, 12, 32, 26, 46},
         {{26, 120}, {27, 140}, {29, 260}, {32, 60}, {35, 140}, {38, 320}, {39, 340}, {41, 460},
          {44, 500}, {45, 400}, {47, 900}},
         1160.0 / 460.0, 500.0},
    };
}

class WalkValues : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(WalkValues, FootprintsTimesAndGaitValues)
{
    const WalkCase &c = GetParam();
    SyntheticWalkway walk;
    walk.prints = c.prints;
    const WalkResults r = walk.analyse();
    // Stops here on a wrong count, because the loop below indexes the expected vectors by it.
    ASSERT_EQ(r.count, c.count);
    EXPECT_EQ(r.firstFoot, c.firstFoot);
    for (int k = 0; k < c.count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.footprints[k].start, c.starts[k]);
        EXPECT_EQ(r.footprints[k].end, c.ends[k]);
        EXPECT_EQ(r.footprints[k].firstImage, c.contacts[2 * k]);
        EXPECT_EQ(r.footprints[k].endImage, c.contacts[2 * k + 1]);
        // sides alternate from the first foot
        EXPECT_EQ(r.footprints[k].foot, (k % 2 == 0) == (c.firstFoot == karvel::WalkFootLeft) ? 1 : 2);
    }
    // Goes over the unlisted indexes too, so a value stored in the wrong foot's slot fails as a
    // nonzero where 0 is expected. Indexes 28, 31, 34, 37, 40, 43 and 46 are 0 in every case.
    for (int index = 26; index <= 48; ++index) {
        const auto expected = c.values.find(index);
        EXPECT_DOUBLE_EQ(r.values[index], expected == c.values.end() ? 0.0 : expected->second) << "value " << index;
    }
    EXPECT_NEAR(r.values[24], c.speed, 1e-9);
    EXPECT_NEAR(r.values[25], c.cadence, 1e-9);
    // One entry per recorded image plus the global image at the end.
    EXPECT_EQ(int(r.images.size()), walk.images + 1);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Walks, WalkValues, ::testing::ValuesIn(walkCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WalkwayAnalysis, TwoHeelsInOneImageGiveNoCadence)
{
    SyntheticWalkway walk;
    // Both first contacts fall in image 0, so the interval that cadence divides by is 0 ms. The
    // expected result is 0 rather than infinity.
    walk.prints = {leftPrint(10, 0, 20), rightPrint(50, 0, 32), leftPrint(90, 26, 46)};
    const WalkResults r = walk.analyse();
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.values[25], 0.0);
    EXPECT_EQ(r.values[26], 0.0);
}

TEST(WalkwayAnalysis, ZonesRoundingToNoSurfaceHaveNoPressure)
{
    SyntheticWalkway walk;
    walk.pitch = 2.0; // one sensor is 0.04 cm²: it rounds to no surface
    // The third print is a single cell loaded in image 40 alone, after both feet have left. It
    // must not count as a footprint, yet it still makes a zone in that image.
    walk.prints = {leftPrint(10, 0, 20), rightPrint(50, 12, 32), {14, 15, 100, 101, 40, 41}};
    const WalkResults r = walk.analyse();
    ASSERT_EQ(r.count, 2);
    const karvel::WalkZone &lone = r.images[40].zones[1];
    // The sensor is counted although its surface is 0, so a mean pressure obtained by dividing by
    // that surface would not be finite.
    EXPECT_EQ(lone.count, 1);
    EXPECT_EQ(lone.surface, 0);
    EXPECT_EQ(lone.meanPressure, 0.0);
    EXPECT_EQ(lone.force, 0.0);
    for (const karvel::WalkImage &image : r.images)
        for (const karvel::WalkZone &z : image.zones)
            EXPECT_TRUE(std::isfinite(z.meanPressure) && std::isfinite(z.force));
}

TEST(WalkwayAnalysis, ForcesAreNewtonsFromGramsPerSquareCentimetreInEveryUnit)
{
    SyntheticWalkway walk;
    walk.prints = {leftPrint(10, 0, 20), rightPrint(50, 12, 32), leftPrint(90, 26, 46)};
    // Footprint 1 alone in image 5: 6 x 26 cells of 100 on 1 cm² each. The load reference is
    // 91 % of the largest image total, two footprints at once; 70 kg make the pressures.
    const double total = 6 * 26 * 100.0;
    const double surface = 156.0;
    // The largest total is 31200, so the reference is 0.91 x 31200 = 28392. The pressure is then
    // about 246.55 g/cm² and the force about 377.18 N.
    const double reference = std::nearbyint(0.91 * 2 * total);
    const double gramsPerCm2 = 70.0 * total * 1000.0 / surface / reference;
    const double newtons = gramsPerCm2 * surface * 0.00980665;
    // g/cm², KPa and psi as the engine converts them
    for (int unit = 0; unit <= 2; ++unit) {
        // The factor scales the mean pressure but must cancel out of the force, so the same
        // newtons are expected in all three units.
        walk.pressureFactor = karvel::buildUnitLabels(unit, 0, {}).pressureFactor;
        SCOPED_TRACE(unit);
        const WalkResults r = walk.analyse();
        const karvel::WalkZone &zone = r.images[5].zones[0];
        ASSERT_EQ(zone.surface, 156);
        EXPECT_NEAR(zone.meanPressure, gramsPerCm2 * walk.pressureFactor, 1e-9);
        EXPECT_NEAR(zone.force, newtons, 1e-9);
        EXPECT_NEAR(r.peakForce, newtons, 1e-9) << "no zone carries more than a whole footprint";
        // the list of the footprint's contact gives the same newtons
        const karvel::WalkList contact = karvel::walkList(r, -1, 0);
        // The list has six values per image, the last being the force. Image 5 of the contact
        // therefore ends at index 35 and 36 values are needed before reading it.
        ASSERT_GE(contact.values.size(), 6u * 6);
        EXPECT_NEAR(contact.values[5 * 6 + 5], newtons, 1e-3);
    }
}

TEST(WalkwayAnalysis, AnEmptyOrSingleFootprintPassGivesNoGaitList)
{
    SyntheticWalkway empty;
    EXPECT_EQ(empty.analyse().count, 0);
    SyntheticWalkway single;
    single.prints = {leftPrint(10, 0, 20)};
    const WalkResults r = single.analyse();
    EXPECT_EQ(r.count, 1);
    // Gait values need the interval between two footprints, so the list asked for with -3 reports
    // -1 here.
    EXPECT_EQ(karvel::walkList(r, -3, 0).result, -1);
}

TEST(WalkwayAnalysis, ListsOfTheProgram)
{
    SyntheticWalkway walk;
    walk.prints = {leftPrint(10, 0, 20), rightPrint(50, 12, 32), leftPrint(90, 26, 46)};
    const WalkResults r = walk.analyse();
    // Speed and cadence are listed times 100 and rounded: 1070 / 460 = 2.326 becomes 233, and 500
    // becomes 50000.
    EXPECT_EQ(karvel::walkList(r, -4, 0).values, (std::vector<float>{233.f, 50000.f}));
    const auto gait = karvel::walkList(r, -3, 0).values;
    ASSERT_EQ(gait.size(), 18u);
    EXPECT_EQ(gait[0], 120.f);
    EXPECT_EQ(gait[14], 800.f);
    EXPECT_EQ(karvel::walkList(r, -1, 1).values.size(), 20u * 6); // images 12 .. 31
    // A positive selector is an image number counted from 1, so 6 reads the image at index 5,
    // where footprint 1 stands alone with its 6 x 26 = 156 cells.
    const auto one = karvel::walkList(r, 6, 0).values;
    ASSERT_EQ(one.size(), 6u);
    EXPECT_EQ(one[0], 156.f);
    EXPECT_EQ(one[5], 850.f);
    // footprint 1 (left) with footprint 3 over the whole pass, then the global image where both
    // prints lie at once; forces in % of the peak
    const auto pass = karvel::walkList(r, 0, 0).values;
    ASSERT_EQ(pass.size(), size_t(walk.images + 1) * 6);
    EXPECT_EQ(pass[5 * 6 + 0], 156.f);
    EXPECT_EQ(pass[30 * 6 + 0], 156.f);
    EXPECT_EQ(pass[size_t(walk.images) * 6 + 0], 2 * 156.f);
    EXPECT_NEAR(pass[5 * 6 + 5], 100.f, 1e-3);
    // Image N + 1, the global image, holds each footprint's whole print, though the pass's last
    // image no longer has any foot on the track.
    EXPECT_EQ(karvel::walkList(r, walk.images, 0).values[0], 0.f);
    EXPECT_EQ(karvel::walkList(r, walk.images + 1, 0).values[0], 156.f);
    EXPECT_EQ(karvel::walkList(r, walk.images + 1, 1).values[0], 156.f);
    // left minus right over the first footprint's images; ratios 0 where the right is empty
    const auto diff = karvel::walkList(r, -2, 0).values;
    ASSERT_EQ(diff.size(), 20u * 6);
    EXPECT_EQ(diff[0], 156.f);
    EXPECT_EQ(diff[15 * 6], 0.f);
    const auto ratios = karvel::walkList(r, -5, 0).values;
    ASSERT_EQ(ratios.size(), 21u * 6);
    EXPECT_EQ(ratios[0], 0.f);
    EXPECT_EQ(ratios[15 * 6], 1.f);
    // The row after the 20 images summarises them: both feet are down in images 12 to 19, giving
    // eight ratios of 1, and the sum is divided by 19.
    EXPECT_EQ(ratios[20 * 6], 8.f / 19.f);
    // Index 2 is the last of three footprints, and the difference needs the one following it.
    EXPECT_EQ(karvel::walkList(r, -2, 2).result, -2) << "no footprint after the last";
    EXPECT_EQ(karvel::walkList(r, 0, 3).result, -2);
}

TEST(WalkwayAnalysis, FootWindowIsTurnedAndZeroFilledPastTheTrack)
{
    SyntheticWalkway walk;
    walk.columns = 100;
    walk.prints = {leftPrint(10, 0, 20), rightPrint(74, 12, 32)};
    // The input points into walk.stream, so walk must outlive it and input() must not be called
    // again while it is in use.
    karvel::WalkwayInput in = walk.input();
    const WalkResults r = karvel::analyseWalkway(in);
    ASSERT_EQ(r.count, 2);
    const karvel::Footprint &last = r.footprints[1];
    ASSERT_EQ(last.start, 73);
    ASSERT_EQ(last.end, 100);
    // The window is 64 columns wide and centred on the 27-column span, the half being cut to 18.
    // It covers track columns 55 to 118, and the track ends at 99.
    EXPECT_EQ(karvel::footWindowFirstColumn(last), 55); // 73 - (64 - 27) / 2
    const auto window = karvel::footWindow(in.image(20), last);
    ASSERT_EQ(window.size(), 64u * 64u);
    auto at = [&](int row, int column) { return window[size_t(row) * 64 + column]; };
    // track column 74 + j, row 12 + i lands at window row 63 - (19 + j), column 12 + i
    EXPECT_EQ(at(63 - 19, 12), 100);
    EXPECT_EQ(at(63 - 44, 17), 100); // track column 99
    // Column 99 is 44 past the window's first column and lands in row 19, so rows 0 to 18 lie
    // beyond the track and must not pick up cells of the next track row.
    for (int row = 0; row < 64 - 45; ++row) // track columns 100 and beyond
        for (int column = 0; column < 64; ++column)
            ASSERT_EQ(at(row, column), 0) << row << ", " << column;
}

TEST(WalkwayAnalysis, FootAnglesOfStraightFootprintsAreSmall)
{
    SyntheticWalkway walk;
    walk.prints = {leftPrint(10, 0, 20), rightPrint(50, 12, 32), leftPrint(90, 26, 46)};
    const WalkResults r = walk.analyse();
    for (int k = 0; k < 3; ++k) {
        // The slope is compared only once the axis is known to be valid. Solid rectangles lie
        // straight along the track, so it is exactly 0.
        ASSERT_TRUE(r.footprints[k].axis.valid) << k;
        EXPECT_EQ(r.footprints[k].axis.slope, 0.0);
    }
}

} // namespace
