#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>

#include <algorithm>
#include <array>

namespace shell {

// Force in newtons of a surface under a mean pressure, both in the units the engine shows them
// in (pressure unit 0 g/cm², 1 kPa, 2 psi; measurement system 0 cm², 1 in²).
double forceNewtons(double meanPressure, double surface, int pressureUnit, int measureSystem);

// A rectangle of sensor cells, 0-based, right and bottom included; empty when right < left or
// bottom < top.
struct CellRect
{
    int left = 0, top = 0, right = -1, bottom = -1;

    bool operator==(const CellRect &) const = default;
    // The engine's 1-based first row and column and its counts (KVResultZone).
    int firstRow() const { return top + 1; }
    int firstColumn() const { return left + 1; }
    int rowCount() const { return std::max(0, bottom - top + 1); }
    int columnCount() const { return std::max(0, right - left + 1); }
};

// The seven-zone template of one foot drawing, in its pixels: the outer rectangle, the fore and
// rear dividing rows and five handles h1..h5 (handles[0..4]).
struct ZoneTemplate
{
    int xL = 0, xR = 0, yT = 0, yB = 0;
    int y1 = 0, y2 = 0;
    std::array<QPoint, 5> handles{};
};

// The template at its start for foot 1 (left) or 2 (right) on a drawing of `size`.
ZoneTemplate zoneTemplate(int foot, QSize size);
// Handle h (0-based) dragged to `to`, the figure following (the fore and rear rows, the midfoot
// divider); nothing moves and false comes back when the handle would come within 5 pixels of
// its bounds.
bool moveHandle(ZoneTemplate &t, int handle, QPoint to);
// On release the handle lands on the nearest cell corner of a drawing of `size` over a grid of
// `grid` cells (columns x rows); where the corner lies out of bounds the handle stays.
void snapHandle(ZoneTemplate &t, int handle, QSize size, QSize grid);
// Rectangles A..G in cells of the acquisition's grid.
std::array<CellRect, 7> zoneRectangles(const ZoneTemplate &t, QSize size, QSize grid);
// The zone number shown for rectangle r (0 = A .. 6 = G): zones 1, 3 and 5 lie on the inner
// side of either foot.
int zoneNumber(int foot, int rectangle);
// Colour of zone 1..12 of the twelve-zone view.
QColor twelveZoneColour(int zone);

// A line through two points y = m x + b; a vertical one takes 0.001 as its run.
struct LineEquation
{
    double m = 0, b = 0;
};
LineEquation lineThrough(QPointF a, QPointF b);
// Where two lines cross, in whole cells: x = trunc((b1 - b2) / (m2 - m1)), 1 for parallel
// lines; y = trunc(x m2 + b2).
QPoint crossing(const LineEquation &l1, const LineEquation &l2);

// The nine lines of the twelve zones, in cells; index i holds line i + 1.
struct AxisLine
{
    QPoint a{10, 10}, b{20, 20};
};
using TwelveLines = std::array<AxisLine, 9>;

// The engine's axes of a foot: the two foot axes (kinds 2 and 6), the heel row (12), the toe
// gap (13) and the toe row (14).
struct FootAxes
{
    AxisLine kind2, kind6, kind12, kind13, kind14;
};
// Lines 1 and 2 from the foot axes (kind 2 then 6 for the left foot, 6 then 2 for the right),
// 3, 4 and 5 from the rows, then 6 to 9.
TwelveLines twelveLines(int foot, const FootAxes &axes);
// Lines 6 and 7: a third and two thirds of the way from line 4 to line 3, across line 3.
void placeMidfootLines(TwelveLines &lines);
// Lines 8 and 9: from line 1's first row, a third and two thirds of the way between lines 2
// and 1, to where lines 1 and 2 cross.
void placeForefootLines(TwelveLines &lines);

// The arguments of KVResultZoneExt after the four reserved ones.
struct TwelveZoneArgs
{
    float p1, o1, p2, o2;
    int r10, r7, r4, r1, rEnd;
};
TwelveZoneArgs twelveZoneArgs(const TwelveLines &lines);

// The whole degrees a foot turns to stand up: the angle to the vertical of line 8 from the
// column 0 to where lines 1 and 2 cross; 0 when that is flat, negative when line 8 falls to the
// right.
int straighteningAngle(const TwelveLines &lines);

// Zone 1..12 of the 4 x 3 zone map at a row (0 the toes) and column (0 on the left) for a foot:
// the heel row holds 1..3, left to right for the left foot and right to left for the right.
int zoneMapNumber(int foot, int row, int column);

} // namespace shell
