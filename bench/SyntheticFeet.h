#pragma once

// Synthetic footprints for the benchmarks: 64 x 64 images of a foot rolling heel to toes.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench {

constexpr int side = 64;

// A foot-shaped ellipse whose loaded part rolls from the heel to the toes as `phase` goes
// from 0 to 1; the centre column sets which side of the plate it stands on.
inline void drawStep(uint8_t *cells, double phase, double centreColumn)
{
    const double rollRow = 58.0 - 52.0 * phase;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const double dx = (column - centreColumn) / 7.0;
            const double dy = (row - 32.0) / 27.0;
            const double inside = 1.0 - dx * dx - dy * dy;
            const double rolling = 1.0 - std::abs(row - rollRow) / 20.0;
            const double value = inside > 0.0 && rolling > 0.0 ? 255.0 * std::sqrt(inside) * rolling : 0.0;
            cells[row * side + column] = uint8_t(std::clamp(value, 0.0, 255.0));
        }
    }
}

} // namespace bench
