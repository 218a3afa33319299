/*
 * Checks the arithmetic behind the foot analysis views on plain values, with no window and no
 * recording. The seven-zone tests build a template, move and snap its handles, then turn it into
 * cell rectangles. The twelve-zone tests go from the foot axes to lines and from these to zone
 * arguments and an angle. The others cover force units, the table of picked images, the comparison
 * of two sides and the gait cells. The tests share only two small builders of input, so they can
 * run in any order.
 */
#include "app/shell/analysis/SideSeries.h"
#include "app/shell/analysis/TraceTable.h"
#include "app/shell/analysis/ZoneCharts.h"
#include "app/shell/analysis/ZoneGeometry.h"
#include "engine/include/karvel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace shell;

namespace {

// 1000 g/cm² over 10 cm² weigh 10 kg: 98.0665 N, whatever the units they are shown in.
TEST(ZoneForce, NewtonsInEveryUnit)
{
    // 98.07 and 14.22 are rounded equivalents of 1000 g/cm², so the conversion has to use the same
    // rounded factors. With 14.2233 instead, 14.22 would come to about 98.04 N, outside the
    // tolerance of 1e-3.
    struct Case { int pressureUnit, system; double pressure, surface; };
    for (const Case c : {Case{0, 0, 1000, 10}, {1, 0, 98.07, 10}, {2, 0, 14.22, 10}, {0, 1, 1000, 1.55}, {1, 1, 98.07, 1.55},
                         {2, 1, 14.22, 1.55}})
        EXPECT_NEAR(forceNewtons(c.pressure, c.surface, c.pressureUnit, c.system), 98.0665, 1e-3) << c.pressureUnit << " " << c.system;
    EXPECT_EQ(forceNewtons(0, 10, 1, 0), 0.0);
}

// The left-foot template on a 480-pixel drawing: x from 96 to 384, rows 24, 168, 312, 456.
TEST(SevenZones, RectanglesFollowTheAcquisitionsGrid)
{
    const QSize drawing(480, 480);
    const ZoneTemplate left = zoneTemplate(1, drawing);
    ASSERT_EQ(left.handles[0], QPoint(168, 168));
    ASSERT_EQ(left.handles[3], QPoint(240, 312));
    struct Case { int cells; std::array<CellRect, 7> zones; };
    // A rectangle is first column, first row, last column, last row, with both ends included.
    // Edges are cut down to whole cells and a zone ends one cell before the next begins. At 48
    // cells a cell is 10 pixels: the divider at x 240 is cell 24, so zone A ends at column 23 and
    // zone B starts at 24, while row 312 falls in cell 31.
    const Case cases[] = {
        {40, {{{8, 26, 19, 37}, {20, 26, 31, 37}, {8, 14, 19, 25}, {20, 14, 31, 25}, {8, 2, 13, 13}, {14, 2, 25, 13}, {26, 2, 31, 13}}}},
        {48, {{{9, 31, 23, 44}, {24, 31, 37, 44}, {9, 16, 23, 30}, {24, 16, 37, 30}, {9, 2, 15, 15}, {16, 2, 30, 15}, {31, 2, 37, 15}}}},
        {64, {{{12, 41, 31, 59}, {32, 41, 50, 59}, {12, 22, 31, 40}, {32, 22, 50, 40}, {12, 3, 21, 21}, {22, 3, 40, 21}, {41, 3, 50, 21}}}},
    };
    for (const Case &c : cases) {
        const auto zones = zoneRectangles(left, drawing, QSize(c.cells, c.cells));
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(zones[k], c.zones[k]) << c.cells << " cells, zone " << char('A' + k);
    }
    // Zone 1 lies on the inner side: lower right on the left foot, lower left on the right.
    EXPECT_EQ(zoneNumber(1, 1), 1);
    EXPECT_EQ(zoneNumber(1, 0), 2);
    EXPECT_EQ(zoneNumber(2, 0), 1);
    // A rectangle squeezed to nothing reaches the engine as no rows and no columns.
    ZoneTemplate squeezed = left;
    // The divider now lies on the left edge, so the last column falls just before the first and
    // the width is 0.
    squeezed.handles[3].setX(left.xL);
    const CellRect a = zoneRectangles(squeezed, drawing, QSize(48, 48))[0];
    EXPECT_EQ(a.columnCount(), 0);
}

TEST(SevenZones, HandlesMoveWithinTheirBoundsAndSnapToCells)
{
    const QSize drawing(480, 480);
    struct Case { int handle; QPoint to; bool moved; std::array<QPoint, 5> handles; };
    // Handles start at (168, 168), (240, 168), (240, 312), (240, 312), (312, 168). The refused
    // moves show that a gap is kept and not only an order: x 310 is still 2 pixels short of h5,
    // and y 308 is 4 pixels above the rear row.
    const Case cases[] = {
        // h1 takes the fore row along.
        {0, {150, 150}, true, {{{150, 150}, {240, 150}, {240, 312}, {240, 312}, {312, 150}}}},
        {0, {310, 150}, false, {}},  // past h5
        {0, {150, 308}, false, {}},  // into the rear row
        // h2 drags the midfoot divider, h3 follows in x.
        {1, {200, 100}, true, {{{168, 100}, {200, 100}, {200, 312}, {240, 312}, {312, 100}}}},
        {2, {260, 350}, true, {{{168, 168}, {260, 168}, {260, 350}, {240, 350}, {312, 168}}}},
        {3, {100, 452}, false, {}},  // within 5 pixels of the bottom
        {4, {170, 160}, false, {}},  // onto h1
        {4, {380, 160}, false, {}},  // onto the right edge
    };
    for (const Case &c : cases) {
        ZoneTemplate t = zoneTemplate(1, drawing);
        // A refused move must leave all five handles as they were. The empty handles of those
        // cases are never compared.
        const auto before = t.handles;
        EXPECT_EQ(moveHandle(t, c.handle, c.to), c.moved) << c.handle;
        EXPECT_EQ(t.handles, c.moved ? c.handles : before) << c.handle;
    }
    struct Snap { int cells; QPoint at; };
    // Snapping goes to the nearest cell border, unlike the rectangles, which cut down. From (163,
    // 153) with 12-pixel cells, 13.58 becomes 14 and 12.75 becomes 13, giving (168, 156). With
    // 7.5-pixel cells 21.73 and 20.4 give (165, 150).
    for (const Snap s : {Snap{48, {160, 150}}, {40, {168, 156}}, {64, {165, 150}}}) {
        ZoneTemplate t = zoneTemplate(1, drawing);
        ASSERT_TRUE(moveHandle(t, 0, {163, 153}));
        snapHandle(t, 0, drawing, QSize(s.cells, s.cells));
        EXPECT_EQ(t.handles[0], s.at) << s.cells;
        // The row position stored beside the handles has to follow the snap, or the two would
        // disagree.
        EXPECT_EQ(t.y1, s.at.y());
    }
}

// Two long axes that close in on each other, 18 columns apart at row 5 and 8 at row 40, then three
// level lines at rows 44, 12 and 3.
FootAxes convergingAxes()
{
    return {{{30, 5}, {26, 40}}, {{12, 5}, {18, 40}}, {{5, 44}, {43, 44}}, {{5, 12}, {43, 12}}, {{5, 3}, {43, 3}}};
}

TEST(TwelveZoneLines, LinesFromTheFootAxes)
{
    const TwelveLines left = twelveLines(1, convergingAxes());
    EXPECT_EQ(left[0].a, QPoint(30, 5));
    // Rows 12 to 44 are cut in three: 12 + 32 / 3 gives 22 and 12 + 64 / 3 gives 33, fractions
    // dropped. In the same way columns 30 to 12 give the starts 24 and 18.
    EXPECT_EQ(left[5].a, QPoint(5, 22));
    EXPECT_EQ(left[6].b, QPoint(43, 33));
    EXPECT_EQ(left[7].a, QPoint(24, 5));
    EXPECT_EQ(left[8].a, QPoint(18, 5));
    // The axes meet at column 22.8, cut to 22. The row is then taken on the second axis at that
    // whole column: 35 / 6 * 22 - 65 = 63.3, hence 63.
    EXPECT_EQ(left[7].b, QPoint(22, 63));
    EXPECT_EQ(left[8].b, QPoint(22, 63));
    const TwelveZoneArgs args = twelveZoneArgs(left);
    EXPECT_EQ((std::array{args.r10, args.r7, args.r4, args.r1, args.rEnd}), (std::array{3, 12, 22, 33, 44}));
    // The slope of line eight from (24, 5) to (22, 63): 58 rows for -2 columns.
    EXPECT_FLOAT_EQ(args.p1, 58.f / -2.f);

    // The right foot takes the axes the other way round.
    const TwelveLines right = twelveLines(2, convergingAxes());
    EXPECT_EQ(right[0].a, QPoint(12, 5));
    EXPECT_EQ(right[7].a, QPoint(18, 5));

    // Parallel axes cross at column 1; an upright one has a run of 0.001.
    EXPECT_EQ(crossing(lineThrough({30, 5}, {26, 40}), lineThrough({20, 5}, {16, 40})).x(), 1);
    // The row is again read on the second line, at column 1: slope -8.75 and offset 180 give
    // 171.25, cut to 171.
    EXPECT_EQ(crossing(lineThrough({30, 5}, {26, 40}), lineThrough({20, 5}, {16, 40})).y(), int(std::trunc(-8.75 + 180)));
    const LineEquation upright = lineThrough({5, 0}, {5, 10});
    // 10 rows over a run of 0.001 make the slope 10000, and passing through (5, 0) makes the
    // offset -5 * 10000.
    EXPECT_DOUBLE_EQ(upright.m, 10000.0);
    EXPECT_DOUBLE_EQ(upright.b, -50000.0);
}

TEST(TwelveZoneLines, StraighteningAngleIsLineEightsTiltFromUpright)
{
    struct Case { QPoint start, meet; };
    // The sign tells the side of the lean: from (10, 2) to (30, 42) is atan(20 / 40), rounded to
    // 27, and its mirror image is -27. A level line gives 0, not 90.
    for (const Case c : {Case{{24, 5}, {22, 63}}, {{10, 2}, {30, 42}}, {{30, 2}, {10, 42}}, {{20, 2}, {20, 42}}, {{0, 7}, {40, 7}}}) {
        TwelveLines lines;
        // Only line eight is filled in, so the angle must not depend on the others.
        lines[7] = {c.start, c.meet};
        const QPoint d = c.meet - c.start;
        const double tilt = d.y() == 0 ? 0 : std::atan2(std::abs(d.x()), std::abs(d.y())) * 180 / std::numbers::pi;
        const int expected = int(std::nearbyint(d.x() * d.y() < 0 ? -tilt : tilt));
        EXPECT_EQ(straighteningAngle(lines), expected) << c.start.x() << "," << c.start.y() << " " << c.meet.x() << "," << c.meet.y();
    }
}

TEST(TwelveZoneLines, ZoneMapRunsFromTheHeel)
{
    // Rows count from the toes and numbers from the heel: row 3 holds 1 to 3 and row 0 holds 10 to
    // 12. The left foot counts up from column 0, the right one from column 2.
    EXPECT_EQ(zoneMapNumber(1, 3, 0), 1);
    EXPECT_EQ(zoneMapNumber(2, 3, 0), 3);
    EXPECT_EQ(zoneMapNumber(1, 0, 2), 12);
    EXPECT_EQ(zoneMapNumber(2, 0, 2), 10);
}

// Centres of pressure of images 1..40 at (i, 2i) mm, 100 images per second.
QList<QPointF> diagonalCentres()
{
    QList<QPointF> centres;
    for (int i = 1; i <= 40; ++i)
        centres << QPointF(i, 2 * i);
    return centres;
}

TEST(TraceTable, PointsPickedOutOfOrderAreListedInImageOrder)
{
    QList<int> picked;
    ASSERT_TRUE(pickImage(picked, 30));
    ASSERT_TRUE(pickImage(picked, 10));
    EXPECT_FALSE(pickImage(picked, 10)) << "an image once";
    const QList<QStringList> rows = traceRows(picked, diagonalCentres(), 100, 40);
    ASSERT_EQ(rows.size(), 2);
    // Image 10 of 40 at 100 per second is 100 ms and 25 %. The first row has nothing before it to
    // compare with, hence the dashes. The last two cells are the offset from image 1 at (1, 2).
    EXPECT_EQ(rows[0], (QStringList{"100", "25", "10", "-", "-", "-", "-", "10.00", "20.00", "9.00", "18.00"}));
    // The middle cells are the steps from the row above: 200 ms, 50 %, 20 images and a distance of
    // sqrt(20² + 40²) = 44.72 mm.
    EXPECT_EQ(rows[1], (QStringList{"300", "75", "30", "200", "50", "20", "44.72", "30.00", "60.00", "29.00", "58.00"}));
    // No frequency or no last image: those cells stay empty rather than dividing by zero.
    const QStringList unknown = traceRows(picked, diagonalCentres(), 0, 0)[1];
    EXPECT_EQ(unknown.mid(0, 6), (QStringList{"", "", "30", "", "", "20"}));

    // Images 1 to 8 join 10 and 30 to fill the table. Image 40 is not among them, so its refusal
    // below is due to the full table and not to a repeat.
    for (int image = 1; picked.size() < kTracePoints; ++image)
        pickImage(picked, image);
    EXPECT_FALSE(pickImage(picked, 40)) << "an eleventh point";
    EXPECT_EQ(picked.size(), 10);
}

TEST(TraceTable, OnlyShownImagesWithinTenMillimetresArePicked)
{
    const QList<QPointF> centres = diagonalCentres();
    // Images 30 and 31 are both 1.12 mm away, and the earlier one wins the tie.
    EXPECT_EQ(nearestImage(centres, {30.5, 61}, 40), 30);
    EXPECT_EQ(nearestImage(centres, {30.5, 61}, 20), std::nullopt) << "image 20 is 23 mm away";
    // The path passes no closer than about 54 mm to this point, well over the limit.
    EXPECT_EQ(nearestImage(centres, {60, 0}, 40), std::nullopt);
}

TEST(SideSeries, LateralMinusMedialAndIndex)
{
    const ShownUnits grams{0, 0};
    const QList<SideValues> lateral{{10, 800, 500}, {12, 900, 600}};
    const QList<SideValues> medial{{5, 700, 400}, {0, 0, 0}};
    const QList<QPointF> surfaces = lateralMinusMedial(SideQuantity::Surface, lateral, medial, grams);
    EXPECT_EQ(surfaces, (QList<QPointF>{{1, 5}, {2, 12}}));
    // Force is surface times mean pressure: 10 * 500 against 5 * 400 grams, a difference of 3000 g
    // or about 29.4 N.
    EXPECT_NEAR(lateralMinusMedial(SideQuantity::Force, lateral, medial, grams)[0].y(), (5000 - 2000) * 0.00980665, 1e-9);

    struct Case { SideQuantity quantity; double index; };
    for (const Case c : {Case{SideQuantity::Force, 2.5}, {SideQuantity::Surface, 2}, {SideQuantity::MeanPressure, 1.25},
                         {SideQuantity::MaxPressure, 800.0 / 700}}) {
        EXPECT_DOUBLE_EQ(lateralMedialIndex(c.quantity, lateral[0], medial[0], grams), c.index) << int(c.quantity);
        // The medial side of the second image is all zeros, and the index must read 0 there
        // instead of dividing by it.
        EXPECT_EQ(QString::asprintf("%.03f", lateralMedialIndex(c.quantity, lateral[1], medial[1], grams)), QStringLiteral("0.000"));
    }
}

// A walkway footprint: the engine's records (surface, maximum, mean, total, reserved, force),
// read past the contact at the ratios' means.
TEST(SideSeries, WalkwayFootprintAgainstTheOtherFoot)
{
    const std::vector<float> differences{4, 30, 20, 0, 0, 12, /**/ -2, 10, 5, 0, 0, -3};
    // One record more than the differences: the third holds the means of the two before it, such
    // as (2 + 0.5) / 2 = 1.25 for the surface.
    const std::vector<float> ratios{2, 1.5, 1.2, 1, 0, 1.8, /**/ 0.5, 1.1, 1.05, 1, 0, 0.7, /**/ 1.25, 1.3, 1.125, 1, 0, 1.25};
    const SideCurves c = walkwayCurves(differences, ratios);
    EXPECT_EQ(c.difference[size_t(SideQuantity::Force)], (QList<QPointF>{{1, 12}, {2, -3}}));
    EXPECT_EQ(c.difference[size_t(SideQuantity::MaxPressure)], (QList<QPointF>{{1, 30}, {2, 10}}));
    const auto second = readingAt(c, SideQuantity::Surface, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->difference, -2);
    EXPECT_FLOAT_EQ(second->index, 0.5f);
    EXPECT_FALSE(second->lateral) << "a walkway has no sides to show";
    // Image 40 lies beyond a contact of two images: the difference stays on the last image while
    // the index changes to the record of means.
    const auto past = readingAt(c, SideQuantity::MeanPressure, 40);
    EXPECT_EQ(past->difference, 5) << "the last image of the contact";
    EXPECT_FLOAT_EQ(past->index, 1.125f) << "the means of the ratios";
    EXPECT_FALSE(readingAt(walkwayCurves({}, {}), SideQuantity::Force, 1)) << "a comparison refused";

    struct Case { int foot; uint8_t first; int count; QList<int> found; };
    // Footprints alternate from the first foot, and one can be compared only if another follows
    // it. With a left start and 3 footprints, 0 and 2 are left, but 2 has no successor, so only 0
    // is found.
    for (const Case &k : {Case{KV_FOOT_LEFT, KV_FOOT_LEFT, 3, {0}}, Case{KV_FOOT_RIGHT, KV_FOOT_LEFT, 3, {1}},
                          Case{KV_FOOT_LEFT, KV_FOOT_LEFT, 4, {0, 2}}, Case{KV_FOOT_LEFT, KV_FOOT_RIGHT, 2, {}},
                          Case{KV_FOOT_RIGHT, KV_FOOT_RIGHT, 2, {0}}, Case{KV_FOOT_LEFT, KV_FOOT_LEFT, 1, {}}})
        EXPECT_EQ(comparableFootprints(k.foot, k.first, k.count), k.found) << k.foot << " " << int(k.first) << " " << k.count;
}

} // namespace

namespace {

TEST(SpatioTemporal, GaitValuesFillLeftAndRightCells)
{
    // Eighteen values make nine rows of left and right, so an even index is a left cell.
    QList<float> values;
    for (int i = 1; i <= 18; ++i)
        values << float(i * 10);
    // A 0 stands for no value and must leave its cell empty.
    values[3] = 0;      // no right cycle
    values[17] = 1234;  // right angle 12.34°
    const QList<QStringList> cells = gaitValueCells(values);
    ASSERT_EQ(cells.size(), 9);
    EXPECT_EQ(cells[0], (QStringList{"10", "20"}));
    EXPECT_EQ(cells[1], (QStringList{"30", ""}));
    // The last pair comes in hundredths: 170 reads 1.70.
    EXPECT_EQ(cells[8], (QStringList{"1.70", "12.34"}));
    EXPECT_TRUE(gaitValueCells(values.mid(0, 17)).isEmpty()) << "a short answer fills nothing";
}

TEST(SevenZones, ContactTimeCountsTheImagesWithASurface)
{
    ZoneCurves c;
    c.series[ZoneSurface] = {{1, 0}, {2, 3}, {3, 5}, {4, 0}};
    // Images 2 and 3 have a surface, and 400 ms over 4 images is 100 ms each, hence 200.
    EXPECT_EQ(contactTimeMs(c, 400, 4), 200);
    EXPECT_EQ(contactTimeMs(c, 0, 0), 32) << "16 ms an image without a count";
    EXPECT_EQ(contactTimeMs(ZoneCurves{}, 400, 4), 0) << "a zone never loaded";
}

} // namespace
