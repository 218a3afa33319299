/*
 * Turns the results of a walkway pass into pixel positions, lines, bars and labels, without
 * drawing anything. walkCells sets the scale from track cells to pixels, and the line, dimension
 * and axis functions place their points through it. The foot view functions use a turned frame
 * instead, in which track columns run upwards and track rows run across. Results flagged as not
 * valid are skipped, so a line can hold fewer points than there are images, or none.
 */
#include "engine/display/WalkwayGeometry.h"

#include "engine/display/ImageRenderer.h"

#include <algorithm>

namespace karvel {

namespace {

// The last entry of walk.images is not counted as a recorded image; an empty list gives 0, not -1.
int recordedCount(const WalkResults &walk) { return std::max(int(walk.images.size()) - 1, 0); }

// Example: 25 images at 100 Hz give "250 ms". Without a frequency the text is a placeholder, which
// also avoids a division by zero.
QString duration(int images, double frequency)
{
    if (frequency == 0.0)
        return QStringLiteral(".. ms");
    return QStringLiteral("%1 ms").arg(nearestInt(images * 1000.0 / frequency));
}

} // namespace

// The position is rounded before the offset is taken off, so scrolling shifts every point by the
// same whole pixels. With cw 4 and ox 10, x = 10.5 gives 42 - 10 = 32.
QPoint WalkCells::at(double x, double y) const { return {nearestInt(x * cw) - ox, nearestInt(y * ch) - oy}; }

WalkCells walkCells(QSize size, int columns, int rows, double zoom, int ox, int oy)
{
    WalkCells c;
    if (columns > 0 && rows > 0) {
        // Zoom is a percentage: 800 pixels over 200 columns at 150 give 6 pixels a column. Without
        // columns or rows the cell sizes keep their defaults.
        c.cw = double(size.width()) / columns * zoom / 100.0;
        c.ch = double(size.height()) / rows * zoom / 100.0;
    }
    c.ox = ox;
    c.oy = oy;
    return c;
}

// Both ends of the span are included when footprintGaitLine reads it. For a contact from 10 to 40,
// shown 5 gives 0 to 1 with the flag set, 25 gives 10 to 25, and 60 gives 10 to 40.
ImageSpan footprintGaitSpan(const Footprint &footprint, int shown, bool &beforeContact)
{
    beforeContact = shown < footprint.firstImage;
    if (beforeContact)
        return {0, 1};
    return {footprint.firstImage, std::min(shown, footprint.endImage)};
}

std::vector<QPoint> walkGaitLine(const WalkResults &walk, const WalkCells &cells, int last)
{
    std::vector<QPoint> points;
    for (int i = 0; i <= std::min(last, recordedCount(walk) - 1); ++i)
        if (const WalkImage &image = walk.images[size_t(i)]; image.valid && image.centre.valid)
            points.push_back(cells.at(image.centre.x, image.centre.y));
    return points;
}

std::vector<QPoint> footprintGaitLine(const WalkResults &walk, const WalkCells &cells, int k, ImageSpan span)
{
    std::vector<QPoint> points;
    // A footprint without a first image has a negative start, raised to 0 here. `k` selects the
    // footprint's zone in each image and must be valid.
    for (int i = std::max(span.first, 0); i <= std::min(span.last, recordedCount(walk) - 1); ++i)
        if (const ResultPoint &c = walk.images[size_t(i)].zones[size_t(k)].centre; c.valid)
            points.push_back(cells.at(c.x, c.y));
    return points;
}

std::vector<QPoint> walkMaximaLine(const WalkResults &walk, const WalkCells &cells, int last)
{
    std::vector<QPoint> points;
    for (int i = 0; i <= std::min(last, recordedCount(walk) - 1); ++i)
        if (const ResultPoint &m = walk.images[size_t(i)].maximum; m.valid)
            points.push_back(cells.at(m.x + 0.5, m.y + 0.5));
    return points;
}

std::vector<Dimension> stepDimensions(const WalkResults &walk, const WalkCells &cells, int height, double pitchX)
{
    std::vector<Dimension> lines;
    if (walk.count < 2)
        return lines;
    // The lines' height depends on which foot came first, near the top for the right foot and
    // below the middle otherwise.
    const int y = walk.firstFoot == WalkFootRight ? 30 : height / 2 + 20;
    const int b1 = walk.footprints[0].start;
    // Measures from the first footprint to the second and, if there is one, the third, 25 pixels
    // lower. Starts at columns 20 and 80 with a pitch of 10 give a length of 600.
    for (int other = 1; other < std::min(walk.count, 3); ++other) {
        const int b = walk.footprints[size_t(other)].start;
        lines.push_back({cells.column(b1), cells.column(b), y + 25 * (other - 1), (b - b1) * pitchX, other == 2});
    }
    return lines;
}

std::optional<AxisMark> footAxisMark(const Footprint &footprint, const WalkCells &cells, int rows)
{
    const FootAxis &axis = footprint.axis;
    if (!axis.valid)
        return std::nullopt;
    // Ends in the upper half are moved down two rows: with 48 rows, row 10 becomes 12 while row 30
    // stays.
    const auto rowAt = [&](int column) {
        const int row = nearestInt(axis.slope * column + axis.offset);
        return row < rows / 2.0 ? row + 2 : row;
    };
    // The axis reaches three columns past the footprint on both sides, and the reference line
    // spans the same columns.
    const int first = footprint.start - 3;
    const int last = footprint.end + 3;
    AxisMark mark;
    mark.from = cells.at(first, rowAt(first));
    mark.to = cells.at(last, rowAt(last));
    mark.referenceLeft = cells.column(first);
    mark.referenceRight = cells.column(last);
    // The reference follows the zoom as the axes line does.
    mark.referenceY = cells.at(0, rows / 2.0).y();
    mark.textAt = {cells.column(footprint.start + 1), mark.referenceY - 18};
    mark.angle = axis.angle;
    return mark;
}

std::optional<int> footViewImage(const Footprint &footprint, int number, int recordedImages)
{
    // The number after the last recorded image selects the global image, tested first so that it
    // works for a footprint without timing. With 100 images and a first image of 20, number 1
    // gives 20, 101 gives 100, and 81 gives nothing because 20 + 80 is past the recording.
    if (number == recordedImages + 1)
        return recordedImages;
    const int index = footprint.firstImage + number - 1;
    if (number < 1 || footprint.firstImage < 0 || index >= recordedImages)
        return std::nullopt;
    return index;
}

std::vector<QPoint> footViewGaitLine(const WalkResults &walk, int k, int shown, QSize size, int rows)
{
    std::vector<QPoint> points;
    if (k < 0 || k >= walk.count || rows <= 0)
        return points;
    const Footprint &f = walk.footprints[size_t(k)];
    const int window = footWindowFirstColumn(f);
    const double u = double(size.height()) / rows;
    const int last = std::min({shown, f.endImage, recordedCount(walk) - 1});
    for (int i = std::max(f.firstImage, 1); i <= last; ++i)
        if (const ResultPoint &c = walk.images[size_t(i)].zones[size_t(k)].centre; c.valid)
            points.emplace_back(nearestInt((c.y + 1) * u), size.height() - nearestInt((c.x - window) * u));
    return points;
}

// Splits the foot window along the gait line: the contact's centres are sorted by column, the
// line's row is interpolated for each column, and each cell is classed by the side it lies on.
std::optional<std::vector<uint8_t>> footViewSides(const WalkResults &walk, int k)
{
    if (k < 0 || k >= walk.count)
        return std::nullopt;
    const Footprint &f = walk.footprints[size_t(k)];
    std::vector<QPointF> centres;
    for (int i = std::max(f.firstImage, 0); i < std::min(f.endImage, recordedCount(walk)); ++i)
        if (const ResultPoint &c = walk.images[size_t(i)].zones[size_t(k)].centre; c.valid)
            centres.emplace_back(c.x, c.y);
    std::sort(centres.begin(), centres.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    // At least two different columns are needed, otherwise there is no line along the foot to
    // split with.
    if (centres.size() < 2 || centres.front().x() == centres.back().x())
        return std::nullopt;
    // The row of the line under the middle of each track column, flat past its ends.
    const auto rowAt = [&](double x) {
        if (x <= centres.front().x())
            return centres.front().y();
        if (x >= centres.back().x())
            return centres.back().y();
        // `x` lies strictly between the first and last centre here, so `next` is neither the
        // beginning nor the end, and the element before it exists.
        const auto next = std::upper_bound(centres.begin(), centres.end(), x,
                                           [](double v, QPointF p) { return v < p.x(); });
        const QPointF b = *next;
        const QPointF a = *(next - 1);
        return b.x() == a.x() ? a.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    };
    const int first = footWindowFirstColumn(f);
    // The left foot's outer side is towards row 0, the right foot's towards the last row.
    const bool left = f.foot != WalkFootRight;
    std::vector<uint8_t> sides(size_t(kFootWindow * kFootWindow), 0);
    for (int wr = 0; wr < kFootWindow; ++wr) {
        // The window is upside down against the track: its row 0 is the highest column and its
        // last row the window's first column. The half is the middle of that column.
        const double line = rowAt(first + (kFootWindow - 1 - wr) + 0.5);
        for (int wc = 0; wc < kFootWindow; ++wc) {
            // `wc` counts across the foot, so it compares with the line's row. Every cell gets 1
            // (outer) or 2 (inner), and a cell exactly on the line counts as inner for both feet.
            const bool outer = left ? wc + 0.5 < line : wc + 0.5 > line;
            sides[size_t(wr * kFootWindow + wc)] = outer ? 1 : 2;
        }
    }
    return sides;
}

std::vector<PhaseBar> phaseBars(const WalkResults &walk, int recordedImages, double frequency, int width)
{
    std::vector<PhaseBar> bars;
    if (recordedImages <= 0)
        return bars;
    // Image numbers are spread over the full width: at 600 pixels for 200 images, image 50 falls
    // at 150. The conversion to double prevents an integer division.
    const auto x = [&](int t) { return nearestInt(double(t) * width / recordedImages); };
    const auto &fp = walk.footprints;
    // A negative first or end image marks a footprint without timing, which takes no part in the
    // bars.
    const auto timed = [&](int k) { return fp[size_t(k)].firstImage >= 0 && fp[size_t(k)].endImage >= 0; };
    for (int k = 0; k < walk.count; ++k) {
        if (!timed(k))
            continue;
        const Footprint &f = fp[size_t(k)];
        const bool right = f.foot == WalkFootRight;
        const int y = right ? kPhaseRows[1] : kPhaseRows[0];
        const int l = x(f.firstImage);
        const int r = x(f.endImage);
        bars.push_back({y, l, r, right ? QColor(0, 128, 0) : QColor(255, 0, 0),
                        duration(f.endImage - f.firstImage, frequency), {l + (r - l) / 2 - 10, y + 2}});
    }
    const QColor purple(128, 0, 128);
    // The bar runs from a footprint's first image to the end of the previous one, the time both
    // are down. A contact starting at 70 while the previous ends at 80 gives 10 images, 100 ms at
    // 100 Hz.
    for (int k = 1; k < walk.count; ++k) {
        if (!timed(k) || !timed(k - 1))
            continue;
        const int l = x(fp[size_t(k)].firstImage);
        const int r = x(fp[size_t(k - 1)].endImage);
        bars.push_back({kPhaseRows[2], l, r, purple,
                        duration(fp[size_t(k - 1)].endImage - fp[size_t(k)].firstImage, frequency),
                        {l + (r - l) / 2 - 12, kPhaseRows[2] + 2}});
    }
    // Spans the gap between a footprint's end and the start of the one two places later. Four
    // footprints give two bars, and there are never more than three.
    for (int k = 0; k + 2 < walk.count && k < 3; ++k) {
        if (!timed(k) || !timed(k + 2))
            continue;
        const int l = x(fp[size_t(k)].endImage);
        const int r = x(fp[size_t(k + 2)].firstImage);
        bars.push_back({kPhaseRows[3], l, r, purple,
                        duration(fp[size_t(k + 2)].firstImage - fp[size_t(k)].endImage, frequency),
                        {l + (r - l) / 2 - 10, kPhaseRows[3] + 2}});
    }
    return bars;
}

} // namespace karvel
