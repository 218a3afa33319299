#include "ComputeFixture.h"

#include "engine/compute/Morphology.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace karvel;

namespace {

void expectPoint(const ResultPoint &p, float x, float y, const char *what)
{
    EXPECT_TRUE(p.valid) << what;
    EXPECT_FLOAT_EQ(p.x, x) << what;
    EXPECT_FLOAT_EQ(p.y, y) << what;
}

// Medial forefoot, medial rearfoot, lateral forefoot, lateral rearfoot; {} for none.
void expectBorders(const TResults &r, int foot, const std::vector<ResultPoint> &expected)
{
    const int f = foot - 1;
    const ResultPoint found[] = {r.medialForefoot[f], r.medialRearfoot[f], r.lateralForefoot[f], r.lateralRearfoot[f]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i].valid, expected[i].valid) << "foot " << foot << " point " << i;
        EXPECT_FLOAT_EQ(found[i].x, expected[i].x) << "foot " << foot << " point " << i;
        EXPECT_FLOAT_EQ(found[i].y, expected[i].y) << "foot " << foot << " point " << i;
    }
}

// Foot 1: forefoot 40 at (15, 18), 5 (the threshold) at (15, 21), 60 at (10, 20); rearfoot 30
// at (12, 36), 50 at (14, 40). Foot 2: 40 at (30, 18) and toes 20 at (35, 6).
TestAcquisition standingFeet()
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 48, 48);
    acq.set(0, 18, 15, 40);
    acq.set(0, 21, 15, 5);
    acq.set(0, 20, 10, 60);
    acq.set(0, 36, 12, 30);
    acq.set(0, 40, 14, 50);
    acq.set(0, 18, 30, 40);
    acq.set(0, 6, 35, 20);
    return acq;
}

TEST(Morphology, StandingImageCentresMaximaAndBorders)
{
    const TestAcquisition acq = standingFeet();
    const TResults r = acq.results().records[0];
    expectPoint(r.forefootCentre[0], 12.f, 19.2f, "forefoot centre 1");
    expectPoint(r.rearfootCentre[0], 13.25f, 38.5f, "rearfoot centre 1");
    expectPoint(r.forefootCentre[1], 1900.f / 60, 14.f, "forefoot centre 2");
    EXPECT_FALSE(r.rearfootCentre[1].valid);
    expectPoint(r.forefootMaximum[0], 10, 20, "forefoot maximum 1");
    expectPoint(r.rearfootMaximum[0], 14, 40, "rearfoot maximum 1");
    expectPoint(r.forefootMaximum[1], 30, 18, "forefoot maximum 2");
    EXPECT_FALSE(r.rearfootMaximum[1].valid);
    EXPECT_EQ(std::vector<int>(r.quadrantMaxima, r.quadrantMaxima + 4), (std::vector<int>{60, 40, 50, 0}));
    // Border scans accept the threshold and keep the lowest row of the column found.
    expectBorders(r, 1, {{true, 15, 21}, {true, 14, 40}, {true, 10, 20}, {true, 12, 36}});
    expectBorders(r, 2, {{true, 30, 18}, {}, {true, 30, 18}, {}});
    EXPECT_EQ(r.toeRow, 6);
}

// 64 columns by 40 rows: the square halves end at row 32 and the rearfoot band (rows 41..)
// lies below the plate.
TEST(Morphology, NonSquarePlateStaysOnItsRows)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 64, 40);
    acq.set(0, 35, 10, 50);
    acq.set(0, 28, 5, 50);
    const TResults r = acq.results().records[0];
    expectPoint(r.rearfootCentre[0], 10, 35, "rearfoot centre");
    expectPoint(r.forefootCentre[0], 5, 28, "forefoot centre");
    expectBorders(r, 1, {{true, 5, 28}, {}, {true, 5, 28}, {}});
    EXPECT_EQ(r.toeRow, -1);
}

// Foot 1 outline rows 5..25 (upper half 5..15, lower 16..25) on the global image of a
// posturography acquisition; foot 2 is a single cell.
TEST(Morphology, GlobalImageOutlinePoints)
{
    TestAcquisition acq(KV_KIND_POSTURO_PLATE, 1, 40, 40);
    for (int image : {0, 1}) {
        acq.fill(image, 5, 6, 8, 11, 20);
        acq.fill(image, 10, 11, 6, 13, 20);
        acq.fill(image, 15, 16, 7, 12, 20);
        acq.fill(image, 20, 21, 8, 14, 20);
        acq.fill(image, 25, 26, 9, 11, 20);
        acq.set(image, 12, 25, 20);
    }
    const AcquisitionResults results = acq.results();
    EXPECT_FALSE(results.records[0].medialForefoot[0].valid); // recorded images have none
    const TResults &r = results.records[1];
    expectBorders(r, 1, {{true, 12, 10}, {true, 13, 20}, {true, 6, 10}, {true, 8, 20}});
    // Foot 2's medial points sit one column out.
    expectBorders(r, 2, {{true, 26, 12}, {}, {true, 25, 12}, {}});
}

// A dynamic global image whose foot (rows 10..20, columns 25..30) stands on the right half:
// its points and centres still go to foot 1.
TEST(Morphology, DynamicGlobalImageDescribesOneFootAnywhere)
{
    TestAcquisition acq(KV_KIND_DYNAMIC, 2, 40, 40);
    acq.fill(1, 10, 21, 25, 31, 20);
    acq.fill(3, 10, 21, 25, 31, 20);
    const TResults r = acq.results().records[3];
    expectPoint(r.forefootCentre[0], 27.5f, 14.5f, "forefoot centre");
    expectPoint(r.rearfootCentre[0], 27.5f, 20.f, "rearfoot centre");
    EXPECT_FALSE(r.forefootCentre[1].valid);
    expectBorders(r, 1, {{true, 30, 15}, {true, 30, 20}, {true, 25, 15}, {true, 25, 20}});
    expectBorders(r, 2, {{}, {}, {}, {}});
}

TEST(Morphology, LinesAndTheAngleBetweenTheFeet)
{
    const auto line = lineThrough({true, 10, 10}, {true, 12, 40});
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->slope, 15);
    EXPECT_DOUBLE_EQ(line->offset, -140);
    const auto vertical = lineThrough({true, 10, 10}, {true, 10, 40});
    EXPECT_DOUBLE_EQ(vertical->slope, 100);
    EXPECT_DOUBLE_EQ(vertical->offset, -990);
    EXPECT_FALSE(lineThrough({true, 10, 10}, {false, 12, 40}));
    EXPECT_DOUBLE_EQ(crossingColumn(*line, Line{15, 3}), 1.0);

    const Perpendicular foot = perpendicularTo(Line{1, 0}, 0, 2, 10);
    EXPECT_DOUBLE_EQ(foot.x, 1);
    EXPECT_DOUBLE_EQ(foot.y, 1);
    EXPECT_DOUBLE_EQ(foot.distance, 10 * std::sqrt(2.0));

    // Axes splayed by 2 x atan(4 / 20) crossing above the plate (row -10): the angle is negated.
    TResults r;
    r.forefootCentre[0] = {true, 20, 10};
    r.rearfootCentre[0] = {true, 14, 40};
    r.forefootCentre[1] = {true, 28, 10};
    r.rearfootCentre[1] = {true, 34, 40};
    const auto angle = angleBetweenFeet(r, 0, 1);
    ASSERT_TRUE(angle);
    EXPECT_NEAR(*angle, -std::atan(5.0 / 12) * 180 / M_PI, 1e-9);
    EXPECT_FALSE(angleBetweenFeet(r, 2, 3));
}

TEST(AxisPoints, MedialLateralAndCrossingOfAStandingFoot)
{
    const TestAcquisition acq = standingFeet();
    const AcquisitionResults results = acq.results();
    struct Case { int kind; AxisPoint first; AxisPoint second; };
    // Line 2 through (15, 21) and (14, 40), line 6 through (10, 20) and (12, 36) cross at
    // column 366 / 27 = 13.6, row 13 x 8 - 60.
    for (const Case &c : {Case{2, {15, 21}, {14, 40}}, Case{6, {10, 20}, {12, 36}}, Case{8, {13, 44}, {0, 0}},
                          Case{12, {5, 41}, {43, 41}}, Case{14, {5, 6}, {43, 6}}}) {
        const auto points = axisPoints(acq.context, results, acq.stream.data(), 0, c.kind);
        ASSERT_TRUE(points) << c.kind;
        EXPECT_EQ(points->first.x, c.first.x) << c.kind;
        EXPECT_EQ(points->first.y, c.first.y) << c.kind;
        EXPECT_EQ(points->second.x, c.second.x) << c.kind;
        EXPECT_EQ(points->second.y, c.second.y) << c.kind;
    }
    EXPECT_FALSE(axisPoints(acq.context, results, acq.stream.data(), 0, 3));

    TestAcquisition empty(KV_KIND_STATIC, 1, 48, 48);
    EXPECT_FALSE(axisPoints(empty.context, empty.results(), empty.stream.data(), 0, 12));
}

// Toes on rows 2..4 (3 sensors a row), nothing on rows 5 and 6, the foot from row 7 to row 17
// (5 sensors a row).
TEST(AxisPoints, ToeGapToeAndHeelRows)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 40, 40);
    acq.fill(0, 2, 5, 5, 8, 20);
    acq.fill(0, 7, 18, 5, 10, 20);
    const AcquisitionResults results = acq.results();
    struct Case { int kind; int row; };
    for (const Case c : {Case{13, 6}, Case{14, 2}, Case{12, 18}}) {
        const auto points = axisPoints(acq.context, results, acq.stream.data(), 0, c.kind);
        ASSERT_TRUE(points) << c.kind;
        EXPECT_EQ(points->first.y, c.row) << c.kind;
        EXPECT_EQ(points->second.x, 35) << c.kind;
    }
}

} // namespace
