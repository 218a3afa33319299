/*
 * Lists the pixels of a straight segment, for callers that paint them themselves. The segment is
 * first cut to a box around the drawing, so the number of steps depends on the drawing's size and
 * not on how far away the ends lie, and an integer error term then walks from pixel to pixel.
 */
#include "engine/display/SegmentPixels.h"

#include "engine/display/ImageRenderer.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

// Liang-Barsky: the part of the segment inside the box; false when none is.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &box)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    // b has to be set first, since both results are measured from the old a.
    b = a + QPointF(dx, dy) * t1;
    a = a + QPointF(dx, dy) * t0;
    return true;
}

} // namespace

void appendSegmentPixels(QPoint from, QPoint to, QSize size, bool dotted, std::vector<QPoint> &pixels)
{
    const QRectF box(-4.0, -4.0, size.width() + 8.0, size.height() + 8.0);
    QPointF a(from), b(to);
    if (!clipSegment(a, b, box))
        return;
    QPoint at(nearestInt(a.x()), nearestInt(a.y()));
    const QPoint end(nearestInt(b.x()), nearestInt(b.y()));
    // False when clipping moved the end; the loop then keeps the last pixel, because no following
    // segment starts there.
    const bool endInside = end == to;
    const int dx = std::abs(end.x() - at.x());
    const int dy = -std::abs(end.y() - at.y());
    const int sx = at.x() < end.x() ? 1 : -1;
    const int sy = at.y() < end.y() ? 1 : -1;
    int err = dx + dy;
    for (int step = 0;; ++step) {
        if (at == end && endInside)
            break;
        // Steps 0 to 2 are painted, 3 to 5 skipped, counted from the clipped start.
        if (!dotted || (step / 3) % 2 == 0)
            pixels.push_back(at);
        if (at == end)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            at.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            at.ry() += sy;
        }
    }
}

} // namespace karvel
