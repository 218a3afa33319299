/*
 * Checks the filters that clean a plate image in place before it is used. The images are flat byte
 * vectors in row order, so cell (r, c) of a 48-column plate is r * 48 + c. The tests load a few
 * cells on either side of a filter's limit, run it, and check both what is cleared and what must
 * survive. Ghost cells take two steps: a text list is first turned into cells with their
 * neighbours, and the filter then works from that list.
 */
#include "engine/data/PlateCleaning.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Image = std::vector<uint8_t>;

Image image48(uint8_t fill = 0) { return Image(48 * 48, fill); }

TEST(PlateCleaning, NoiseFloorClearsAnImageWhoseLargestCellIsBelowTen)
{
    Image faint = image48(3);
    faint[500] = 9;
    karvel::clearWhenBelow(faint, 10);
    // The bytes are unsigned, so a sum of 0 proves that every cell is 0.
    EXPECT_EQ(std::accumulate(faint.begin(), faint.end(), 0), 0);
    Image real = image48(3);
    real[500] = 10;
    karvel::clearWhenBelow(real, 10);
    // A largest cell of exactly 10 keeps the whole image, including its cells of 3.
    EXPECT_EQ(real[500], 10);
    EXPECT_EQ(real[0], 3);
}

TEST(PlateCleaning, PositionerCellsAreClearedOnTheZgt48Plate)
{
    const karvel::PlatformCapabilities &zgt48 = karvel::capabilitiesOf(KV_PLATFORM_ZGT48LXM);
    karvel::UsbFrameCleaning cleaning;
    cleaning.seams = zgt48.seams;
    cleaning.positionerMask = zgt48.positionerMask;
    cleaning.positionerKind = 2;
    Image frame = image48(50);
    karvel::cleanUsbFrame(frame, cleaning);
    // These are columns 15, 16, 31 and 32 of rows 12 and 13. Cell 593, the next one in row 12,
    // must keep its 50.
    for (int cell : {591, 592, 607, 608, 639, 640, 655, 656})
        EXPECT_EQ(frame[size_t(cell)], 0) << cell;
    EXPECT_EQ(frame[0], 0) << "status bytes";
    EXPECT_EQ(frame[2], 0);
    EXPECT_EQ(frame[3], 50);
    EXPECT_EQ(frame[593], 50);
}

TEST(PlateCleaning, GhostListNeighboursSkipEdgesAndOtherGhosts)
{
    const auto ghosts = karvel::buildGhostList(QStringLiteral("100,101, 47,abc,9999,100"), 48, 48);
    // The blank is tolerated, while "abc", 9999 (past the 2304 cells) and the second 100 are
    // dropped.
    ASSERT_EQ(ghosts.size(), 3u);
    // The order is cell, right, left, up, down, with -1 for a neighbour that cannot be used. Cell
    // 100 loses its right one because 101 is a ghost too.
    EXPECT_EQ(ghosts[0], (karvel::GhostCell{100, -1, 99, 52, 148}));
    EXPECT_EQ(ghosts[1], (karvel::GhostCell{101, 102, -1, 53, 149}));
    EXPECT_EQ(ghosts[2], (karvel::GhostCell{47, -1, 46, -1, 95})) << "last column, first row";
}

TEST(PlateCleaning, GhostCellIsClearedWhenItsNeighboursCarryLessThan15)
{
    const auto ghosts = karvel::buildGhostList(QStringLiteral("100"), 48, 48);
    struct Case { uint8_t right, left, up, down; bool kept; };
    // The neighbours add up to 14 in the first case and 15 in the second, either side of the
    // limit.
    for (const Case c : {Case{3, 4, 4, 3, false}, Case{4, 4, 4, 3, true}}) {
        Image frame = image48();
        frame[100] = 80;
        frame[101] = c.right;
        frame[99] = c.left;
        frame[52] = c.up;
        frame[148] = c.down;
        karvel::ghostFilter(frame, ghosts);
        EXPECT_EQ(frame[100] != 0, c.kept);
    }
}

TEST(PlateCleaning, ColumnFiltersRemoveStrayCurrents)
{
    // A column loaded at both ends is crossed by a current: its cells up to first + 1 go.
    Image frame = image48();
    for (int r = 0; r < 48; ++r)
        frame[size_t(r * 48 + 5)] = 20;
    // The column's first cell is 20, so 21 is still within first + 1 and is cleared, while 22
    // stays.
    frame[size_t(10 * 48 + 5)] = 21;
    frame[size_t(11 * 48 + 5)] = 22;
    karvel::columnFilter(frame, 48, 48);
    EXPECT_EQ(frame[size_t(10 * 48 + 5)], 0);
    EXPECT_EQ(frame[size_t(11 * 48 + 5)], 22);

    // Column 0 only reads where column 2 does.
    Image first = image48();
    first[0] = 30;
    first[48] = 30;
    // Cell 50 is row 1, column 2, so row 1 keeps its first cell and row 0, with nothing in column
    // 2, loses it.
    first[50] = 12;
    karvel::firstColumnFilter(first, 48, 48);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[48], 30);
}

TEST(PlateCleaning, Zgt64SeamCellWithoutNeighboursIsCleared)
{
    Image frame(64 * 64, 0);
    const size_t row = 20 * 64;
    frame[row + 63] = 40; // the row carries load at its end
    frame[row + 32] = 60; // an isolated middle cell
    frame[row + 2] = 15;
    frame[row + 0] = 15;
    karvel::zgt64SeamRule(frame, 64, 64, 2);
    EXPECT_EQ(frame[row + 32], 0);
    EXPECT_EQ(frame[row + 0], 15) << "column 2 is loaded";
}

} // namespace
