// The computations behind the analysis windows: mosaic paging, iso ordering, phase clicks, the
// doubled 3D grid and its painting order, and the engine's number formats.

#include "app/shell/analysis/ComparisonPage.h"
#include "app/shell/analysis/IsoOrder.h"
#include "app/shell/analysis/MosaicPaging.h"
#include "app/shell/analysis/PhaseTimes.h"
#include "app/shell/analysis/Surface3D.h"
#include "app/shell/analysis/ValueFormat.h"

#include <gtest/gtest.h>

#include <vector>

using namespace shell;

namespace {

// The expected window of images: first and last are 1-based and inclusive, grid is the number of
// cells along one side.
struct Page
{
    int first, last, grid;
};

void expectPage(const MosaicPaging &m, Page p, const char *step)
{
    EXPECT_EQ(m.first, p.first) << step;
    EXPECT_EQ(m.last, p.last) << step;
    EXPECT_EQ(m.grid, p.grid) << step;
}

} // namespace

TEST(MosaicPagingTest, OpensPagesAndZoomsWithinTheMeasure)
{
    struct Step
    {
        // A pointer to member lets the table list the paging actions in the order they are
        // applied.
        void (MosaicPaging::*action)();
        const char *name;
        Page after;
    };
    struct Case
    {
        int count;
        Page opened;
        std::vector<Step> steps;
    };
    // A page that would pass the last image is pulled back to end on it: from 100 to 199 a step of
    // 99 would reach 298, so the window becomes 250 - 100 + 1 = 151 to 250. Zooming out there does
    // the same with 121 cells, giving 130 to 250.
    const Case cases[] = {
        // 100 images open in a 10 x 10 grid (the "11 x 11 ... by 120" of a larger grid follows
        // the same rule: a page moves by grid² - 1 images).
        {250,
         {1, 100, 10},
         {{&MosaicPaging::next, "next", {100, 199, 10}},
          {&MosaicPaging::next, "next to the end", {151, 250, 10}},
          {&MosaicPaging::next, "next at the end", {151, 250, 10}},
          {&MosaicPaging::zoomOut, "zoom out near the end", {130, 250, 11}},
          {&MosaicPaging::previous, "previous", {10, 130, 11}},
          {&MosaicPaging::previous, "previous below 1", {1, 121, 11}},
          {&MosaicPaging::zoomIn, "zoom in", {1, 100, 10}}}},
        {20,
         {1, 20, 5},
         {{&MosaicPaging::zoomOut, "zoom out past the images", {1, 20, 5}},
          {&MosaicPaging::zoomIn, "zoom in", {1, 16, 4}},
          {&MosaicPaging::next, "next", {5, 20, 4}},
          {&MosaicPaging::zoomOut, "zoom out never starts below 1", {1, 20, 5}}}},
        {5, {1, 5, 3}, {{&MosaicPaging::zoomIn, "zoom in", {1, 4, 2}}, {&MosaicPaging::zoomIn, "no grid below 2", {1, 4, 2}}}},
    };
    for (const Case &c : cases) {
        MosaicPaging m = MosaicPaging::open(c.count);
        expectPage(m, c.opened, "opened");
        // The steps share one object, so each expected page starts from what the step before left.
        for (const Step &s : c.steps) {
            (m.*s.action)();
            expectPage(m, s.after, s.name);
        }
    }
}

TEST(MosaicPagingTest, CellsNameImagesOfTheWindow)
{
    MosaicPaging m = MosaicPaging::open(250);
    m.next();
    EXPECT_EQ(m.imageAt(0, 0), 100);
    // Images run along the rows: row 2, column 3 lies 2 * 10 + 3 = 23 cells after image 100, which
    // makes 123.
    EXPECT_EQ(m.imageAt(2, 3), 100 + 3 + 2 * 10);
    EXPECT_EQ(m.imageAt(10, 0), 0) << "below the grid";
    // Seven images open in a 3 x 3 grid, so the last row holds image 7 and two empty cells.
    m = MosaicPaging::open(7);
    EXPECT_EQ(m.imageAt(2, 0), 7);
    EXPECT_EQ(m.imageAt(2, 1), 0) << "an empty cell past the last image";
}

// The three values never increase from left to right. The typed one is kept and the others give
// way: 40 in the first box pulls 50 down to 40, 70 in the last lifts both others, and 55 between
// 60 and 10 moves nothing.
TEST(IsoOrderTest, ATypedValueMovesItsNeighbours)
{
    struct Case
    {
        std::array<int, 3> before;
        int box, value;
        std::array<int, 3> after;
    };
    // Typed one after the other from the defaults: 40, 60, 10 end as 60, 60, 10.
    const Case cases[] = {{{75, 50, 0}, 0, 40, {40, 40, 0}},
                          {{40, 40, 0}, 1, 60, {60, 60, 0}},
                          {{60, 60, 0}, 2, 10, {60, 60, 10}},
                          {{60, 50, 10}, 2, 70, {70, 70, 70}},
                          {{60, 50, 10}, 1, 55, {60, 55, 10}}};
    for (const Case &c : cases) {
        std::array<int, 3> v = c.before;
        // The value goes in before the call, so the function receives a list that may be out of
        // order and the index of the box that wins.
        v[size_t(c.box)] = c.value;
        EXPECT_EQ(orderIsoValues(v, c.box), c.after) << "box " << c.box << " = " << c.value;
    }
}

TEST(PhaseTimesTest, ClicksSetTheStepPhasesOnce)
{
    PhaseTimes t = kNoPhases;
    t = addPhaseClick(t, 1, 60);
    EXPECT_EQ(t, kNoPhases) << "image 1 is ignored";
    // The first valid click also sets T1 to 1; -1 marks a phase not yet set.
    t = addPhaseClick(t, 30, 60);
    EXPECT_EQ(t, (PhaseTimes{1, 30, -1, -1}));
    t = addPhaseClick(t, 12, 60);
    EXPECT_EQ(t, (PhaseTimes{1, 12, 30, 60})) << "sorted, T4 the image count";
    EXPECT_EQ(addPhaseClick(t, 40, 60), t) << "nothing once T4 is set";
}

TEST(Surface3DTest, DoublingAveragesNeighboursAndDropsTheThreshold)
{
    // Cells of the source land on even rows and columns, with averages between them: (100 + 50) /
    // 2 = 75. Past the last column or row the neighbour counts as 0, so 50 gives 25. The threshold
    // applies after averaging: 10 is dropped itself, yet (20 + 10) / 2 = 15 still uses it.
    const uint8_t cells[] = {100, 50, //
                             20, 10};
    const HeightGrid g = doubleGrid(cells, 2, 2, 10);
    ASSERT_EQ(g.rows, 4);
    ASSERT_EQ(g.columns, 4);
    const std::vector<int> expected{100, 75, 50, 25, //
                                    60, 45, 30, 15,  //
                                    20, 15, 0, 0,    // 10 equals the threshold: 0; 10 / 2 too
                                    0, 0, 0, 0};     // half of 20 and of 10, not above 10
    EXPECT_EQ(g.values, expected);
    EXPECT_EQ(doubleGrid(cells, 2, 2, 9).at(2, 2), 10) << "above the threshold it stays";
}

TEST(Surface3DTest, QuarterTurnsAndPaintingOrder)
{
    // One turn makes the last column, 3 and 6, the first row; four turns give the grid back.
    HeightGrid g{2, 3, {1, 2, 3, 4, 5, 6}};
    const HeightGrid turned = turnGrid(g, 1);
    EXPECT_EQ(turned.rows, 3);
    EXPECT_EQ(turned.values, (std::vector<int>{3, 6, 2, 5, 1, 4}));
    EXPECT_EQ(turnGrid(g, 4).values, g.values);

    HeightGrid flat{3, 3, std::vector<int>(9, 0)};
    // Index 4 is the centre of the 3 x 3 grid, a corner shared by the four quads, so each has the
    // mean 200 / 4 = 50.
    flat.values[4] = 200;
    const auto quads = projectSurface(flat, {QSizeF(400, 300), 20, 255});
    ASSERT_EQ(quads.size(), 4u);
    // Back row first: its quads sit higher on the screen than the front row's.
    EXPECT_LT(quads.front().corners.boundingRect().bottom(), quads.back().corners.boundingRect().bottom());
    for (const SurfaceQuad &q : quads)
        EXPECT_EQ(q.level, colourLevel(50)) << "each quad touches the peak once: mean 50";
    EXPECT_EQ(colourLevel(0), 0);
    EXPECT_EQ(colourLevel(45), 0);
    EXPECT_EQ(colourLevel(46), 1);
    EXPECT_EQ(colourLevel(255), 9);
}

TEST(ValueFormatTest, OnlyOneRealConversionIsTaken)
{
    EXPECT_EQ(formatValue(QStringLiteral("%5.1f"), 12.345), QStringLiteral(" 12.3"));
    // Handing a double to %s or %n is undefined in printf, so such formats fall back to one
    // decimal.
    EXPECT_EQ(formatValue(QStringLiteral("%s%s"), 2), QStringLiteral("2.0"));
    EXPECT_EQ(formatValue(QStringLiteral("%5.0f %n"), 2), QStringLiteral("2.0"));
    // A ratio with a zero divisor shows "#" instead of a number.
    EXPECT_EQ(formatRatio(QStringLiteral("%.2f"), 1, 0), QStringLiteral("#"));
}

TEST(ComparisonGridTest, WindowsTileInColumnsAndRows)
{
    // Three windows need the 2 x 2 grid too, with one cell left empty.
    const struct { int count, columns, rows; } cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(shell::comparisonGrid(c.count), qMakePair(c.columns, c.rows)) << c.count;
}
