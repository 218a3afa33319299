/*
 * Works out which images fill a square grid; each move ends in fit, which brings the range back
 * within 1..count.
 */
#include "app/shell/analysis/MosaicPaging.h"

#include <algorithm>
#include <cmath>

namespace shell {

MosaicPaging MosaicPaging::open(int count)
{
    MosaicPaging m;
    m.count = std::max(1, count);
    m.first = 1;
    m.last = std::min(m.count, 100);
    // 9 images give 2 + 1 = 3, 10 images give 3 + 1 = 4 and 100 give 9 + 1 = 10.
    m.grid = int(std::sqrt(double(m.last - m.first))) + 1;
    return m;
}

void MosaicPaging::fit()
{
    first = std::clamp(first, 1, count);
    last = std::min(count, first + page() - 1);
}

void MosaicPaging::zoomIn()
{
    if (!canZoomIn())
        return;
    --grid;
    fit();
}

void MosaicPaging::zoomOut()
{
    if (!canZoomOut())
        return;
    ++grid;
    // With 50 images, first 40 and the grid grown to 4, 55 exceeds 50 and first becomes 35.
    if (first + page() - 1 > count)
        first = count - page() + 1;
    fit();
}

void MosaicPaging::previous()
{
    first -= page() - 1;
    fit();
}

void MosaicPaging::next()
{
    // From 1..9 of 50 in a grid of 3, last becomes 17 and first 9.
    last = std::min(count, last + page() - 1);
    first = last - page() + 1;
    fit();
}

int MosaicPaging::imageAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= grid || column >= grid)
        return 0;
    const int image = column + first + row * grid;
    return image <= last ? image : 0;
}

} // namespace shell
