#pragma once

#include <QPolygonF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <vector>

namespace shell {

// Heights of a pressure image, row by row.
struct HeightGrid
{
    int rows = 0;
    int columns = 0;
    std::vector<int> values;

    int at(int row, int column) const { return values[size_t(row * columns + column)]; }
    bool isEmpty() const { return rows <= 0 || columns <= 0; }
};

// The image at twice the resolution in both directions: sensors on even positions, a point
// between two sensors their mean, between four the mean of four, a missing neighbour counting 0
// (so the last column and row take half of their only neighbour). Points not above the threshold
// are 0.
HeightGrid doubleGrid(const uint8_t *cells, int rows, int columns, int threshold);

// The grid turned by quarter turns, counter-clockwise.
HeightGrid turnGrid(const HeightGrid &grid, int quarterTurns);

// Index 0..9 of the colour level of a height; the levels take palette colours 1, 3, .. 19.
int colourLevel(int height);
constexpr std::array<int, 10> kColourLevels{45, 73, 93, 112, 131, 151, 171, 191, 213, 240};

struct SurfaceQuad
{
    QPolygonF corners;
    int level = -1; // -1: flat on the floor
};

struct ObliqueView
{
    QSizeF area;
    int depthPercent = 20; // share of the width the receding rows take
    int heightMax = 910;   // height at the top of the area
};

// The floor of the view, as drawn under the surface.
QPolygonF floorOf(const HeightGrid &grid, const ObliqueView &view);
// Quads of the surface in painting order: the back row first, and along a row from right to
// left, so that nearer quads cover farther ones.
std::vector<SurfaceQuad> projectSurface(const HeightGrid &grid, const ObliqueView &view);

} // namespace shell
