#include "engine/display/ResolutionDoubling.h"

namespace karvel {

ValueGrid doubleResolution(const ValueGrid &s)
{
    const int n = s.columns;
    const int m = s.rows;
    ValueGrid d{std::vector<uint8_t>(size_t(4 * n * m), 0), 2 * n, 2 * m};
    if (n == 0 || m == 0)
        return d;
    auto put = [&](int column, int row, int value) { d.values[size_t(row * d.columns + column)] = uint8_t(value); };
    auto get = [&](int column, int row) -> int { return d.values[size_t(row * d.columns + column)]; };

    // Even rows: source values in even columns, the mean of both neighbours in odd ones.
    for (int r = 0; r < m; ++r) {
        for (int c = 0; c < n; ++c) {
            put(2 * c, 2 * r, s.at(c, r));
            put(2 * c + 1, 2 * r, c + 1 < n ? (s.at(c, r) + s.at(c + 1, r)) / 2 : s.at(c, r) / 2);
        }
    }
    // Odd rows between two source rows.
    for (int r = 0; r + 1 < m; ++r) {
        const int above = 2 * r;
        const int below = 2 * r + 2;
        for (int c = 0; c < n; ++c) {
            put(2 * c, above + 1, (get(2 * c, above) + get(2 * c, below)) / 2);
            if (c + 1 < n) {
                put(2 * c + 1, above + 1,
                    (get(2 * c, above) + get(2 * c + 2, above) + get(2 * c, below) + get(2 * c + 2, below)) / 4);
            } else {
                put(2 * c + 1, above + 1, (get(2 * c + 1, above) + get(2 * c + 1, below)) / 2);
            }
        }
    }
    // The last row fades towards the edge; past the last column the right neighbour reads 0.
    const int last = 2 * m - 1;
    for (int c = 0; c < n; ++c) {
        put(2 * c, last, get(2 * c, last - 1) / 2);
        const int right = c + 1 < n ? get(2 * c + 2, last - 1) : 0;
        put(2 * c + 1, last, (get(2 * c, last - 1) + right) / 4);
    }
    return d;
}

ValueGrid atResolution(ValueGrid grid, int factor, uint8_t threshold)
{
    for (int f = factor; f >= 2; f /= 2)
        grid = doubleResolution(grid);
    if (factor >= 2) {
        for (uint8_t &v : grid.values) {
            if (v < threshold)
                v = 0;
        }
    }
    return grid;
}

} // namespace karvel
