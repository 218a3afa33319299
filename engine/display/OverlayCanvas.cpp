/*
 * Breaks segments into single pixels and paints those with QPainter, so that overlay lines follow
 * the canvas pen's width and dotting instead of Qt's own stroking. Outlines and joined paths all
 * pass through lineTo, which starts where the last moveTo or lineTo ended.
 */
#include "engine/display/OverlayCanvas.h"

#include "engine/display/SegmentPixels.h"

#include <QPolygon>

namespace karvel {

void Canvas::lineTo(QPoint to)
{
    const QPoint from = m_at;
    m_at = to;
    std::vector<QPoint> points;
    appendSegmentPixels(from, to, m_size, m_pen.dotted, points);
    plot(points);
}

void Canvas::plot(const std::vector<QPoint> &points)
{
    if (m_pen.width <= 1) {
        m_painter.setPen(QPen(m_pen.colour, 0));
        m_painter.drawPoints(points.data(), int(points.size()));
        return;
    }
    // The square stamped on each pixel leans up and left for even widths: width 2 gives back = 1
    // and covers p - 1 and p.
    const int back = m_pen.width / 2;
    for (const QPoint &p : points)
        m_painter.fillRect(QRect(p - QPoint(back, back), QSize(m_pen.width, m_pen.width)), m_pen.colour);
}

void Canvas::rectangle(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), m_brush);
    frame(left, top, right, bottom);
}

void Canvas::frame(int left, int top, int right, int bottom)
{
    // Each side omits its end pixel and the next side paints it as its start, so the outline
    // closes on the corner already painted first.
    moveTo({left, top});
    lineTo({right - 1, top});
    lineTo({right - 1, bottom - 1});
    lineTo({left, bottom - 1});
    lineTo({left, top});
}

void Canvas::triangleAt(QPoint p)
{
    m_painter.setPen(QPen(m_pen.colour, 0));
    m_painter.setBrush(m_brush);
    m_painter.drawPolygon(QPolygon({p, p + QPoint(8, -4), p + QPoint(8, 4)}));
    m_painter.setBrush(Qt::NoBrush);
}

void drawPath(Canvas &c, const std::vector<QPoint> &points, const QColor &firstColour, bool joined, bool ticks,
              Qt::Orientation tickOrientation)
{
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            c.moveTo(points[i]);
            c.pixel(points[i], firstColour);
        } else if (joined) {
            c.lineTo(points[i]);
            if (ticks)
                c.tick(points[i], tickOrientation);
        } else {
            // Unjoined points leave the canvas position at the first point.
            c.pixel(points[i], c.pen().colour);
        }
    }
}

QFont overlayFont(int dictionaryLanguage)
{
    QFont medium(QStringLiteral("Arial"));
    medium.setPixelSize(13);
    if (dictionaryLanguage != 7)
        medium.setWeight(QFont::Medium);
    return medium;
}

} // namespace karvel
