/*
 * Holds the arithmetic behind two ways of dividing a foot, with no drawing and no engine calls.
 * The seven-zone template lives in drawing pixels: its handles are moved and snapped there, and
 * zoneRectangles turns the result into sensor cells. The twelve-zone lines live in cells:
 * twelveLines builds them from the foot axes, and twelveZoneArgs and straighteningAngle read the
 * finished lines. Foot 2 is the right foot, and other values are treated as the left.
 */
#include "app/shell/analysis/ZoneGeometry.h"

#include <cmath>
#include <numbers>

namespace shell {

double forceNewtons(double meanPressure, double surface, int pressureUnit, int measureSystem)
{
    // The engine's factors from g/cm² and cm² to the units it shows.
    static constexpr double pressureFactors[] = {1.0, 0.09807, 0.01422};
    // Dividing by the factor undoes the unit: 98.07 kPa is 1000 g/cm², which over 10 cm² makes
    // 10000 g, or 98.07 N. An unknown pressure unit counts as g/cm².
    const double pressure = meanPressure / pressureFactors[pressureUnit >= 0 && pressureUnit <= 2 ? pressureUnit : 0];
    const double area = surface / (measureSystem == 1 ? 0.155 : 1.0);
    return pressure * area * 0.00980665;
}

ZoneTemplate zoneTemplate(int foot, QSize size)
{
    const int w = size.width(), h = size.height();
    ZoneTemplate t;
    // A 200 x 400 drawing gives columns 40 to 160 and rows 20 to 380, with the dividing rows at
    // 140 and 260.
    t.xL = 2 * w / 10;
    t.xR = 8 * w / 10;
    t.yT = int(std::nearbyint(h / 20.0));
    t.yB = int(std::nearbyint(19.0 * h / 20.0));
    const int c = t.xR - t.xL, d = t.yB - t.yT;
    t.y1 = t.yT + d / 3;
    t.y2 = t.yT + 2 * d / 3;
    if (foot == 2)
        t.handles = {QPoint(t.xL + c / 3, t.y1), QPoint(t.xL + 2 * c / 3, t.y1), QPoint(t.xL + 2 * c / 3, t.y2),
                     QPoint(t.xL + c / 2, t.y2), QPoint(t.xL + 3 * c / 4, t.y1)};
    else
        t.handles = {QPoint(t.xL + c / 4, t.y1), QPoint(t.xL + c / 2, t.y1), QPoint(t.xL + c / 2, t.y2),
                     QPoint(t.xL + c / 2, t.y2), QPoint(t.xL + 3 * c / 4, t.y1)};
    return t;
}

bool moveHandle(ZoneTemplate &t, int handle, QPoint to)
{
    constexpr int margin = 5;
    const auto inside = [](int v, int low, int high) { return v >= low + margin && v <= high - margin; };
    auto &h = t.handles;
    // Handles 0, 1 and 4 sit on the fore row and 2 and 3 on the rear row. Each row is bounded by
    // the other, so the two can't cross.
    const bool fore = handle == 0 || handle == 1 || handle == 4;
    const bool yInside = fore ? inside(to.y(), t.yT, t.y2) : inside(to.y(), t.y1, t.yB);
    // Handles 0 and 4 bound each other sideways, which keeps the three toe rectangles in order.
    const int xLow = handle == 4 ? h[0].x() : t.xL;
    const int xHigh = handle == 0 ? h[4].x() : t.xR;
    // Everything is tested before the first write, so a refused move leaves the template
    // untouched.
    if (handle < 0 || handle > 4 || !yInside || !inside(to.x(), xLow, xHigh))
        return false;
    h[size_t(handle)] = to;
    if (fore) {
        t.y1 = to.y();
        for (int k : {0, 1, 4})
            h[size_t(k)].setY(t.y1);
    } else {
        t.y2 = to.y();
        for (int k : {2, 3})
            h[size_t(k)].setY(t.y2);
    }
    // h2 and h3 are the two ends of the midfoot divider.
    if (handle == 1)
        h[2].setX(to.x());
    else if (handle == 2)
        h[1].setX(to.x());
    return true;
}

void snapHandle(ZoneTemplate &t, int handle, QSize size, QSize grid)
{
    if (handle < 0 || handle > 4 || grid.isEmpty())
        return;
    const double sx = double(size.width()) / grid.width(), sy = double(size.height()) / grid.height();
    const QPoint at = t.handles[size_t(handle)];
    // At 4 pixels per cell, x = 83 is 20.75 cells and snaps to 21, pixel 84. Going through
    // moveHandle applies the same bounds and carries the linked handles along.
    moveHandle(t, handle, QPoint(int(std::lround(std::nearbyint(at.x() / sx) * sx)), int(std::lround(std::nearbyint(at.y() / sy) * sy))));
}

std::array<CellRect, 7> zoneRectangles(const ZoneTemplate &t, QSize size, QSize grid)
{
    // Default rectangles have right and bottom at -1, so they count as empty.
    if (grid.isEmpty() || size.isEmpty())
        return {};
    const double sx = double(size.width()) / grid.width(), sy = double(size.height()) / grid.height();
    const auto cx = [&](int x) { return std::clamp(int(x / sx), 0, grid.width()); };
    const auto cy = [&](int y) { return std::clamp(int(y / sy), 0, grid.height()); };
    const auto &h = t.handles;
    // A rectangle ends one cell before its neighbour starts: a divider at cell 21 gives 20 as the
    // last column on its left and 21 as the first on its right, so no cell is counted twice.
    return {CellRect{cx(t.xL), cy(h[3].y()), cx(h[3].x()) - 1, cy(t.yB) - 1},
            CellRect{cx(h[3].x()), cy(h[3].y()), cx(t.xR) - 1, cy(t.yB) - 1},
            CellRect{cx(t.xL), cy(t.y1), cx(h[2].x()) - 1, cy(t.y2) - 1},
            CellRect{cx(h[1].x()), cy(h[1].y()), cx(t.xR) - 1, cy(t.y2) - 1},
            CellRect{cx(t.xL), cy(t.yT), cx(h[0].x()) - 1, cy(t.y1) - 1},
            CellRect{cx(h[0].x()), cy(t.yT), cx(h[4].x()) - 1, cy(h[4].y()) - 1},
            CellRect{cx(h[4].x()), cy(t.yT), cx(t.xR) - 1, cy(h[4].y()) - 1}};
}

int zoneNumber(int foot, int rectangle)
{
    static constexpr int right[] = {1, 2, 3, 4, 5, 6, 7};
    static constexpr int left[] = {2, 1, 4, 3, 7, 6, 5};
    if (rectangle < 0 || rectangle > 6)
        return 0;
    // The left foot swaps the numbers within each row, as its inner side is on the other side of
    // the drawing.
    return foot == 2 ? right[rectangle] : left[rectangle];
}

QColor twelveZoneColour(int zone)
{
    static constexpr int rgb[12][3] = {{255, 149, 2}, {255, 0, 0},     {0, 255, 0},     {128, 128, 0},
                                       {0, 128, 0},   {0, 255, 255},   {166, 202, 240}, {0, 0, 255},
                                       {255, 0, 255}, {128, 0, 128},   {128, 128, 128}, {0, 0, 0}};
    const int z = std::clamp(zone, 1, 12) - 1;
    return QColor(rgb[z][0], rgb[z][1], rgb[z][2]);
}

LineEquation lineThrough(QPointF a, QPointF b)
{
    const double run = a.x() == b.x() ? 0.001 : b.x() - a.x();
    const double m = (b.y() - a.y()) / run;
    return {m, a.y() - a.x() * m};
}

QPoint crossing(const LineEquation &l1, const LineEquation &l2)
{
    // For y = x and y = -x + 10 this gives x = -10 / -2 = 5 and y = 5. Equal slopes would divide
    // by zero, hence the fixed column.
    const int x = l1.m == l2.m ? 1 : int(std::trunc((l1.b - l2.b) / (l2.m - l1.m)));
    return {x, int(std::trunc(x * l2.m + l2.b))};
}

TwelveLines twelveLines(int foot, const FootAxes &axes)
{
    TwelveLines lines;
    lines[0] = foot == 2 ? axes.kind6 : axes.kind2;
    lines[1] = foot == 2 ? axes.kind2 : axes.kind6;
    lines[2] = axes.kind12;
    lines[3] = axes.kind13;
    lines[4] = axes.kind14;
    // The first five lines must be in place by now, since both helpers derive their lines from
    // them.
    placeMidfootLines(lines);
    placeForefootLines(lines);
    return lines;
}

void placeMidfootLines(TwelveLines &lines)
{
    const int y3 = lines[2].a.y(), y4 = lines[3].a.y();
    const int from = lines[2].a.x(), to = lines[2].b.x();
    const int y6 = int(std::trunc(y4 + (y3 - y4) / 3.0));
    const int y7 = int(std::trunc(y4 + 2.0 * (y3 - y4) / 3.0));
    lines[5] = {QPoint(from, y6), QPoint(to, y6)};
    lines[6] = {QPoint(from, y7), QPoint(to, y7)};
}

void placeForefootLines(TwelveLines &lines)
{
    const QPoint meet = crossing(lineThrough(lines[0].a, lines[0].b), lineThrough(lines[1].a, lines[1].b));
    const int x1 = lines[0].a.x(), x2 = lines[1].a.x(), y = lines[0].a.y();
    lines[7] = {QPoint(int(std::trunc(x2 + 2.0 * (x1 - x2) / 3.0)), y), meet};
    lines[8] = {QPoint(int(std::trunc(x2 + (x1 - x2) / 3.0)), y), meet};
}

TwelveZoneArgs twelveZoneArgs(const TwelveLines &lines)
{
    const LineEquation l8 = lineThrough(lines[7].a, lines[7].b);
    const LineEquation l9 = lineThrough(lines[8].a, lines[8].b);
    return {float(l8.m), float(l8.b), float(l9.m), float(l9.b), lines[4].a.y(), lines[3].a.y(),
            lines[5].a.y(), lines[6].a.y(), lines[2].a.y()};
}

int straighteningAngle(const TwelveLines &lines)
{
    const LineEquation l8 = lineThrough(lines[7].a, lines[7].b);
    const QPoint meet = lines[7].b;
    const double rise = std::abs(meet.y() - std::nearbyint(l8.b));
    if (rise == 0)
        return 0;
    const double degrees = std::atan(std::abs(meet.x()) / rise) * 180.0 / std::numbers::pi;
    return int(std::nearbyint(l8.m < 0 ? -degrees : degrees));
}

int zoneMapNumber(int foot, int row, int column)
{
    // Row 3, column 0 is zone 1 on the left foot and zone 3 on the right; row 0 holds 10 to 12.
    const int across = foot == 2 ? 2 - column : column;
    return (3 - row) * 3 + across + 1;
}

} // namespace shell
