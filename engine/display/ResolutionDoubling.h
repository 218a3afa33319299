#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace karvel {

// A grid of sensor values, row after row.
struct ValueGrid
{
    std::vector<uint8_t> values;
    int columns = 0;
    int rows = 0;

    uint8_t at(int column, int row) const { return values[size_t(row * columns + column)]; }
};

// One doubling pass: n x m values into 2n x 2m, the new cells interpolated from their
// neighbours with integer divisions; the last row and column fade towards the edge.
ValueGrid doubleResolution(const ValueGrid &source);

// Applies the doubling `factor` (0 or 1: none, 2, 4 or 8) and clears the values below the
// display threshold.
ValueGrid atResolution(ValueGrid grid, int factor, uint8_t threshold);

} // namespace karvel
