/*
 * Cleans pressure images in place by zeroing or correcting cells, and builds the neighbour list
 * that the ghost filter needs. cleanUsbFrame and cleanMultiplexerFrame run the steps in a fixed
 * order; each step reads what the one before left in the same buffer, so changing the order can
 * change the result. Filters that work on a whole grid return without touching an image smaller
 * than that grid.
 */
#include "engine/data/PlateCleaning.h"

#include <algorithm>
#include <set>

#include <QStringList>

namespace karvel {

namespace {

// Indexes are row * 48 + column: kind 1 covers columns 10 to 12 and 34 to 36 of rows 0 to 2, kind
// 2 columns 15, 16, 31 and 32 of rows 12 and 13.
constexpr int kMask1[] = {10, 11, 12, 34, 35, 36, 58, 59, 60, 82, 83, 84, 106, 107, 108, 130, 131, 132};
constexpr int kMask2[] = {591, 592, 607, 608, 639, 640, 655, 656};

bool fits(ImageBytes image, int columns, int rows)
{
    return columns > 0 && rows > 0 && image.size() >= size_t(columns) * size_t(rows);
}

uint8_t largest(ImageBytes image)
{
    // For an empty image max_element returns end(), which must not be dereferenced.
    return image.empty() ? 0 : *std::max_element(image.begin(), image.end());
}

} // namespace

std::span<const int> positionerMask(int positionerKind)
{
    if (positionerKind == 1)
        return kMask1;
    if (positionerKind == 2)
        return kMask2;
    return {};
}

void clearPositionerCells(ImageBytes image, int positionerKind)
{
    for (int cell : positionerMask(positionerKind)) {
        if (size_t(cell) < image.size())
            image[size_t(cell)] = 0;
    }
}

void clearWhenBelow(ImageBytes image, uint8_t limit)
{
    // The peak decides for the whole image: with limit 10 a peak of 9 clears everything, while a
    // peak of 10 keeps even the cells of 1.
    if (largest(image) < limit)
        std::fill(image.begin(), image.end(), uint8_t(0));
}

void columnFilter(ImageBytes image, int columns, int rows)
{
    if (!fits(image, columns, rows))
        return;
    const size_t last = size_t(rows - 1) * size_t(columns);
    for (int c = 0; c < columns; ++c) {
        const uint8_t first = image[size_t(c)];
        if (first == 0 || image[last + size_t(c)] == 0)
            continue;
        // A first cell of 5 gives limit 6, so cells up to 6 are cleared and 7 stays. A first cell
        // of 255 wraps to limit 0, which leaves the column as it is.
        const uint8_t limit = uint8_t(first + 1); // 8-bit arithmetic, as the plate firmware does
        for (int r = 0; r < rows; ++r) {
            uint8_t &cell = image[size_t(r) * size_t(columns) + size_t(c)];
            if (cell <= limit)
                cell = 0;
        }
    }
}

void firstColumnFilter(ImageBytes image, int columns, int rows)
{
    if (!fits(image, columns, rows) || columns < 3)
        return;
    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * size_t(columns);
        if (image[row + 2] == 0)
            image[row] = 0;
    }
}

void diagonalFilter(ImageBytes image)
{
    constexpr int n = 48;
    if (!fits(image, n, n))
        return;
    for (int k = 0; k < n; ++k) {
        // From k = 1 on, 47 cells further is one row down and one column left: 95 is row 1, column
        // 47, and 142 is row 2, column 46. Cells of this walk lie multiples of 47 apart and
        // neighbours 1 or 48, so no mean feeds into another.
        const int cell = n + (n - 1) * k;
        int sum = 0;
        int count = 0;
        if (k != 0) { // upper and right neighbours
            sum += image[size_t(cell - n)] + image[size_t(cell + 1)];
            count += 2;
        }
        if (k != n - 1) { // left and lower neighbours
            sum += image[size_t(cell - 1)];
            count += 1;
            if (cell + n < n * n) {
                sum += image[size_t(cell + n)];
                count += 1;
            }
        }
        // The division drops the fraction, so a sum of 47 over four neighbours gives 11. Four
        // cells of 255 still average 255, which fits the byte.
        if (count > 0)
            image[size_t(cell)] = uint8_t(sum / count);
    }
}

void ghostFilter(ImageBytes image, const std::vector<GhostCell> &ghosts)
{
    for (const GhostCell &ghost : ghosts) {
        if (ghost.cell < 0 || size_t(ghost.cell) >= image.size())
            continue;
        int sum = 0;
        for (int neighbour : {ghost.right, ghost.left, ghost.up, ghost.down}) {
            // An absent neighbour is -1 and adds nothing, so a ghost without a present neighbour
            // sums to 0 and is cleared.
            if (neighbour >= 0 && size_t(neighbour) < image.size())
                sum += image[size_t(neighbour)];
        }
        if (sum < 15)
            image[size_t(ghost.cell)] = 0;
    }
}

void zgt40SeamRule(ImageBytes image, int columns, int rows, uint8_t noiseByte)
{
    if (!fits(image, columns, rows) || columns < 2)
        return;
    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * size_t(columns);
        if (image[row + 1] < noiseByte)
            image[row] = 0;
    }
}

void zgt64SeamRule(ImageBytes image, int columns, int rows, uint8_t noiseByte)
{
    if (!fits(image, columns, rows) || columns < 3)
        return;
    firstColumnFilter(image, columns, rows);
    // At least 3 columns guarantee a neighbour on both sides of the middle. For 64 columns the
    // middle is 32, compared with 31 and 33.
    const size_t middle = size_t(columns / 2);
    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r) * size_t(columns);
        if (image[row + size_t(columns - 1)] <= noiseByte)
            continue;
        uint8_t &cell = image[row + middle];
        if (cell != 0 && uint8_t(image[row + middle - 1] + image[row + middle + 1]) == 0)
            cell = 0;
    }
}

void zgt48SeamRule(ImageBytes image, const std::array<uint8_t, 5> &diagonalCorrections)
{
    if (!fits(image, 48, 48))
        return;
    // These run up a diagonal from the lower left corner: 2256 is row 47, column 0, and 2209 is
    // row 46, column 1.
    constexpr int corrected[] = {2256, 2209, 2162, 2115, 2068};
    for (size_t i = 0; i < 5; ++i) {
        uint8_t &cell = image[size_t(corrected[i])];
        // The subtraction stops at 0 instead of wrapping: with a correction of 5, a cell of 12
        // becomes 7 and a cell of 3 becomes 0.
        cell = cell > diagonalCorrections[i] ? uint8_t(cell - diagonalCorrections[i]) : uint8_t(0);
    }
    for (int cell : {2258, 2211, 2164, 2117}) {
        if (uint8_t(image[size_t(cell - 1)] + image[size_t(cell + 1)]) == 0)
            image[size_t(cell)] = 0;
    }
}

void cleanUsbFrame(ImageBytes image, const UsbFrameCleaning &c)
{
    if (!fits(image, c.columns, c.rows))
        return;
    // The device puts its status bytes in the first three cells.
    std::fill_n(image.begin(), std::min<size_t>(3, image.size()), uint8_t(0));
    switch (c.seams) {
    case SeamRule::Zgt40:
        zgt40SeamRule(image, c.columns, c.rows, c.noiseByte);
        break;
    case SeamRule::Zgt64:
        zgt64SeamRule(image, c.columns, c.rows, c.noiseByte);
        break;
    case SeamRule::Zgt48:
        zgt48SeamRule(image, c.diagonalCorrections);
        break;
    case SeamRule::None:
        break;
    }
    if (c.filters.useFirstColumn())
        firstColumnFilter(image, c.columns, c.rows);
    if (c.filters.useGhost())
        ghostFilter(image, c.ghosts);
    // Tested after the seam and ghost steps, so a peak they removed no longer keeps the frame. The
    // positioner mask follows, so cells it hides still count towards the peak here.
    clearWhenBelow(image, 10);
    if (c.positionerMask)
        clearPositionerCells(image, c.positionerKind);
}

void cleanMultiplexerFrame(ImageBytes image, const SensorFilterOptions &filters,
                           const std::vector<GhostCell> &ghosts)
{
    clearWhenBelow(image, 10);
    if (filters.useColumn())
        columnFilter(image, 48, 48);
    if (filters.useDiagonal())
        diagonalFilter(image);
    if (filters.useGhost())
        ghostFilter(image, ghosts);
    // A filter may have cleared or lowered the cells that carried the frame over the first test;
    // such a frame is emptied here.
    clearWhenBelow(image, 10);
}

std::vector<GhostCell> buildGhostList(const QString &ghostTable, int columns, int rows)
{
    // All indexes are gathered before any neighbour is looked up, because a ghost must also
    // recognise neighbours listed after it. With 0 columns the total is 0, no index is accepted,
    // and the division further down never runs.
    std::vector<int> cells;
    std::set<int> listed;
    const int total = columns * rows;
    for (const QString &part : ghostTable.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int cell = part.trimmed().toInt(&ok);
        if (ok && cell >= 0 && cell < total && listed.insert(cell).second)
            cells.push_back(cell);
    }
    auto neighbour = [&](int candidate, bool present) {
        return present && !listed.count(candidate) ? candidate : -1;
    };
    std::vector<GhostCell> ghosts;
    ghosts.reserve(cells.size());
    for (int cell : cells) {
        const int column = cell % columns;
        const int row = cell / columns;
        // The column and row tests stop a neighbour from crossing the grid's edge: on 48 columns,
        // cell 47 has no right neighbour, although 48 is a valid index in the next row.
        ghosts.push_back({cell, neighbour(cell + 1, column < columns - 1), neighbour(cell - 1, column > 0),
                          neighbour(cell - columns, row > 0), neighbour(cell + columns, row < rows - 1)});
    }
    return ghosts;
}

} // namespace karvel
