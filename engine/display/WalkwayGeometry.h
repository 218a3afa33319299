#pragma once

#include "engine/compute/WalkwayAnalysis.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace karvel {

// Where the cells of a walkway drawing fall: cw x ch pixels a sensor, shifted by the display
// offsets. A point in sensor units goes to (nearest(x cw) - ox, nearest(y ch) - oy).
struct WalkCells
{
    double cw = 0.0;
    double ch = 0.0;
    int ox = 0;
    int oy = 0;

    QPoint at(double x, double y) const;
    int column(double x) const { return at(x, 0).x(); }
};
WalkCells walkCells(QSize size, int columns, int rows, double zoom, int ox, int oy);

// The images whose zone centres make footprint k's gait line while image `shown` is drawn:
// its whole contact once the image lies past it, up to the image inside it. Before the contact
// the span is 0..1 and `beforeContact` is set.
struct ImageSpan
{
    int first = 0;
    int last = 0;
};
ImageSpan footprintGaitSpan(const Footprint &footprint, int shown, bool &beforeContact);

// The whole-image centres of the recorded images 0..last, valid ones only.
std::vector<QPoint> walkGaitLine(const WalkResults &walk, const WalkCells &cells, int last);
// Footprint k's zone centres over the recorded images of the span, valid ones only.
std::vector<QPoint> footprintGaitLine(const WalkResults &walk, const WalkCells &cells, int k, ImageSpan span);
// The maxima (mid-cell) of the recorded images 0..last that have one.
std::vector<QPoint> walkMaximaLine(const WalkResults &walk, const WalkCells &cells, int last);

// A dimension line between two footprint starts, at height y, and the length it stands for.
struct Dimension
{
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    double millimetres = 0.0;
    bool stride = false; // footprints 1 and 3, else 1 and 2
};
// The step line (2 footprints or more) and the stride line (3 or more), under the foot that
// did not land first.
std::vector<Dimension> stepDimensions(const WalkResults &walk, const WalkCells &cells, int height, double pitchX);

// The axis of a footprint as drawn: a segment from column b - 3 to column t + 3 (a row above
// the middle one moved 2 rows down), the horizontal reference through the middle row over the
// same columns and where its angle is written.
struct AxisMark
{
    QPoint from;
    QPoint to;
    int referenceLeft = 0;
    int referenceRight = 0;
    int referenceY = 0;
    QPoint textAt;
    double angle = 0.0;
};
std::optional<AxisMark> footAxisMark(const Footprint &footprint, const WalkCells &cells, int rows);

// The view of one footprint, turned so that the walk goes up (window of footWindow()).
// Image `number` counts from the footprint's first contact image (1 is s_k); N + 1 is the
// global image. Nothing for a number outside the pass.
std::optional<int> footViewImage(const Footprint &footprint, int number, int recordedImages);
// The footprint's gait line in a foot view of `size`: zone k's centres from image s_k (image 0
// left out) to the smaller of `shown` and e_k, at (nearest((y + 1) u), H - nearest((x - w) u))
// with u = H / rows and w the window's first column.
std::vector<QPoint> footViewGaitLine(const WalkResults &walk, int k, int shown, QSize size, int rows);
// Per cell of the 64 x 64 footprint window, 1 lateral or 2 medial of the footprint's gait line
// (one row of the track per window column, joined linearly between the zone centres); nothing
// when the centres do not give a line.
std::optional<std::vector<uint8_t>> footViewSides(const WalkResults &walk, int k);

// One bar of the phase chart: a row (y), from x left to x right, its colour, and its text.
struct PhaseBar
{
    int y = 0;
    int left = 0;
    int right = 0;
    QColor colour;
    QString text;
    QPoint textAt;
};
constexpr int kPhaseRowHeight = 18;
constexpr int kPhaseRows[4] = {25, 49, 73, 97};
// The footprint contacts, double supports and single supports of a walk across `width`
// pixels: image t at nearest(t W / N); durations "%d ms" (".. ms" without a frequency).
std::vector<PhaseBar> phaseBars(const WalkResults &walk, int recordedImages, double frequency, int width);

} // namespace karvel
