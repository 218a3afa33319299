/*
 * Builds a relief picture from a small pressure image. doubleGrid fills in points between the
 * sensors, turnGrid rotates the result, and projectSurface turns the meshes between neighbouring
 * points into coloured screen quads. floorOf and projectSurface share the Oblique projection, so
 * floor and surface line up as long as both get the same grid and view. Nothing is kept between
 * calls.
 */
#include "app/shell/analysis/Surface3D.h"

#include <algorithm>

namespace shell {

HeightGrid doubleGrid(const uint8_t *cells, int rows, int columns, int threshold)
{
    HeightGrid out;
    if (!cells || rows <= 0 || columns <= 0)
        return out;
    out.rows = rows * 2;
    out.columns = columns * 2;
    out.values.assign(size_t(out.rows * out.columns), 0);
    // Reads 0 past the last row or column. There is no lower bound check, because the loops only
    // step forward by one.
    const auto cell = [&](int r, int c) { return r < rows && c < columns ? int(cells[r * columns + c]) : 0; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int here = cell(r, c), right = cell(r, c + 1), below = cell(r + 1, c), diagonal = cell(r + 1, c + 1);
            // In the order used by the index below: k / 2 is the row offset and k % 2 the column
            // offset. Integer means, so here 100, right 50, below 20 and diagonal 10 give 100, 75,
            // 60 and 45.
            const int points[4] = {here, (here + right) / 2, (here + below) / 2, (here + right + below + diagonal) / 4};
            for (int k = 0; k < 4; ++k) {
                // The threshold comes after the averaging: at 40, a sensor of 20 is dropped while
                // its midpoint with a neighbour of 100 stays as 60.
                const int value = points[k] > threshold ? points[k] : 0;
                out.values[size_t((2 * r + k / 2) * out.columns + 2 * c + k % 2)] = value;
            }
        }
    }
    return out;
}

HeightGrid turnGrid(const HeightGrid &grid, int quarterTurns)
{
    HeightGrid out = grid;
    // The double remainder brings negative turns into 0..3, so -1 is done as three turns.
    for (int turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn) {
        HeightGrid next;
        next.rows = out.columns;
        next.columns = out.rows;
        next.values.resize(out.values.size());
        // The last column becomes the first row: in a grid of 2 rows and 3 columns, (0, 2) moves
        // to (0, 0) and (1, 0) to (2, 1).
        for (int r = 0; r < out.rows; ++r)
            for (int c = 0; c < out.columns; ++c)
                next.values[size_t((out.columns - 1 - c) * next.columns + r)] = out.at(r, c);
        out = std::move(next);
    }
    return out;
}

int colourLevel(int height)
{
    // The levels are inclusive upper bounds: 45 gives 0, 46 gives 1, and heights above 240 stay in
    // the last level.
    const auto it = std::lower_bound(kColourLevels.begin(), kColourLevels.end(), height);
    return it == kColourLevels.end() ? int(kColourLevels.size()) - 1 : int(it - kColourLevels.begin());
}

namespace {

// Screen position of grid point (row, column) at a height; row 0 is the front row.
struct Oblique
{
    double left, bottom, cellWidth, rowStep, heightScale;

    Oblique(const HeightGrid &grid, const ObliqueView &view)
    {
        // The same depth shifts the back row right and up, so rows recede at 45 degrees. A 400 by
        // 300 area at 20 % has depth 80, leaving 300 for the columns and 200 for the heights.
        const double depth = view.area.width() * std::clamp(view.depthPercent, 1, 100) / 100.0;
        const double margin = 10;
        left = margin;
        bottom = view.area.height() - margin;
        cellWidth = (view.area.width() - depth - 2 * margin) / std::max(1, grid.columns - 1);
        rowStep = depth / std::max(1, grid.rows - 1);
        // In an area too low for the depth the scale stops at 0, which flattens the surface
        // instead of turning it upside down.
        heightScale = std::max(0.0, view.area.height() - depth - 2 * margin) / std::max(1, view.heightMax);
    }

    QPointF at(int row, int column, int height) const
    {
        return {left + column * cellWidth + row * rowStep, bottom - row * rowStep - height * heightScale};
    }
};

} // namespace

QPolygonF floorOf(const HeightGrid &grid, const ObliqueView &view)
{
    if (grid.isEmpty())
        return {};
    const Oblique o(grid, view);
    const int r = grid.rows - 1, c = grid.columns - 1;
    return QPolygonF({o.at(0, 0, 0), o.at(0, c, 0), o.at(r, c, 0), o.at(r, 0, 0)});
}

std::vector<SurfaceQuad> projectSurface(const HeightGrid &grid, const ObliqueView &view)
{
    std::vector<SurfaceQuad> quads;
    if (grid.rows < 2 || grid.columns < 2)
        return quads;
    const Oblique o(grid, view);
    quads.reserve(size_t((grid.rows - 1) * (grid.columns - 1)));
    for (int r = grid.rows - 2; r >= 0; --r) {
        for (int c = grid.columns - 2; c >= 0; --c) {
            // The corners go round the mesh, not row by row; otherwise the polygon would cross
            // itself.
            const int h[4] = {grid.at(r, c), grid.at(r, c + 1), grid.at(r + 1, c + 1), grid.at(r + 1, c)};
            SurfaceQuad q;
            q.corners = QPolygonF({o.at(r, c, h[0]), o.at(r, c + 1, h[1]), o.at(r + 1, c + 1, h[2]), o.at(r + 1, c, h[3])});
            const int highest = *std::max_element(std::begin(h), std::end(h));
            // One raised corner is enough for a colour: heights 0, 0, 0 and 40 have the mean 10
            // and get level 0, not -1.
            q.level = highest > 0 ? colourLevel((h[0] + h[1] + h[2] + h[3]) / 4) : -1;
            quads.push_back(std::move(q));
        }
    }
    return quads;
}

} // namespace shell
