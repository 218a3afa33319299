/*
 * Draws sector outlines on labelled rings, leaving the scale and geometry to graphs::sectorPlot().
 * The setters store their values and schedule a repaint. The screen and picture() both go through
 * draw(), so an exported image has the widget's layout, fitted to its own size.
 */
#include "app/shell/analysis/SectorHistogram.h"

#include "app/shell/analysis/PosturoGraphs.h"

#include <QPainter>

namespace shell {

SectorHistogram::SectorHistogram(QWidget *parent)
    : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void SectorHistogram::setOutlines(const QList<Outline> &outlines, const QString &title)
{
    m_outlines = outlines;
    m_title = title;
    update();
}

void SectorHistogram::setPenWidth(int width)
{
    m_penWidth = width;
    update();
}

QImage SectorHistogram::picture(const QSize &size) const
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the widget's own background does not reach it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}

void SectorHistogram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, rect());
}

void SectorHistogram::draw(QPainter &painter, const QRectF &area) const
{
    // Measured before the smaller font is set below, since the title is written in the painter's
    // original font.
    const QFontMetrics title(painter.font());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() + 4, area.width(), title.height()), Qt::AlignHCenter, m_title);
    // With a title 15 pixels high the plot starts 23 below the top: the title and 4 pixels on
    // either side.
    const QRectF plotArea = area.adjusted(0, title.height() + 8, 0, 0);

    QList<std::vector<float>> x, y;
    for (const Outline &o : m_outlines) {
        x << o.x;
        y << o.y;
    }
    // The outlines are passed in the order of m_outlines, which lets the last loop match colours
    // by index.
    const graphs::SectorPlot plot = graphs::sectorPlot(plotArea, x, y);
    const QPointF c = plot.centre;
    const double r = plot.radius;
    QFont small = painter.font();
    small.setPointSize(8);
    painter.setFont(small);
    painter.setPen(Qt::gray);
    painter.drawEllipse(c, r, r);
    painter.drawLine(QPointF(c.x() - r - 2, c.y()), QPointF(c.x() + r + 2, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - r - 2), QPointF(c.x(), c.y() + r + 2));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(c.x() + r + 5, c.y() + 4), QStringLiteral("0"));
    painter.drawText(QRectF(c.x() - 20, c.y() - r - 18, 40, 14), Qt::AlignCenter, QStringLiteral("90"));
    painter.drawText(QRectF(c.x() - r - 30, c.y() - 7, 24, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("180"));
    painter.drawText(QRectF(c.x() - 20, c.y() + r + 4, 40, 14), Qt::AlignCenter, QStringLiteral("270"));
    for (int k = 0; k < plot.ringX.size(); ++k) {
        const double tick = plot.ringX[k];
        painter.setPen(Qt::lightGray);
        // ringX holds positions on the horizontal axis, not radii: a tick at 250 with the centre
        // at 200 makes a circle of radius 50.
        painter.drawEllipse(c, tick - c.x(), tick - c.x());
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(tick, c.y()), QPointF(tick, c.y() + 5));
        // Rings are labelled from the first step, not from 0: with a step of 10 the third ring
        // reads 30.
        painter.drawText(QRectF(tick - 20, c.y() + 6, 40, 14), Qt::AlignHCenter | Qt::AlignTop,
                         QString::asprintf("%3.0f", (k + 1) * plot.ringStep).trimmed());
    }
    // Bounded by both lists, so an outline without a counterpart is left out.
    for (qsizetype i = 0; i < plot.outlines.size() && i < m_outlines.size(); ++i) {
        QPen pen(m_outlines[i].colour);
        pen.setWidth(m_penWidth);
        painter.setPen(pen);
        painter.drawPolyline(plot.outlines[i]);
    }
}

} // namespace shell
