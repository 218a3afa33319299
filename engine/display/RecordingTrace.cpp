/*
 * Shows a running recording as a path that grows with each refresh. The path is kept in m_image,
 * to which refresh adds the new samples through drawFrom, while paintEvent only copies from it.
 * m_drawn counts the samples already in the image; redraw sets it to 0 and calls refresh, so one
 * routine serves both growth and full repainting.
 */
#include "engine/display/RecordingTrace.h"

#include "engine/display/Palette.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace karvel {

RecordingTrace::RecordingTrace(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("traceRecording"));
    setMinimumSize(200, 200);
}

void RecordingTrace::follow(const PublishedSamples<PlateSample> *samples)
{
    // The samples are borrowed: they must stay alive until follow is called with another pointer
    // or nullptr.
    m_samples = samples;
    m_halfSpan = 20;
    redraw();
}

QPointF RecordingTrace::map(const PlateSample &sample) const
{
    // The shorter side sets one scale for both axes: 320 pixels over a half span of 20 mm give 8
    // pixels per mm, so a sample 5 mm right of the centre lands at 200.
    const double side = std::min(m_image.width(), m_image.height());
    const double scale = side / (2 * m_halfSpan);
    return {m_image.width() / 2.0 + (sample.x - m_centre.x()) * scale,
            m_image.height() / 2.0 - (sample.y - m_centre.y()) * scale};
}

void RecordingTrace::redraw()
{
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(karvel::palette().colour(kBackground));
    QPainter painter(&m_image);
    painter.setPen(QPen(karvel::palette().colour(kAxes), 1, Qt::DotLine));
    painter.drawLine(0, m_image.height() / 2, m_image.width(), m_image.height() / 2);
    painter.drawLine(m_image.width() / 2, 0, m_image.width() / 2, m_image.height());
    // Ended here because refresh opens its own painter on the same image.
    painter.end();
    m_drawn = 0;
    if (m_samples && m_samples->count() > 0)
        m_centre = {(*m_samples)[0].x, (*m_samples)[0].y};
    refresh();
    update();
}

void RecordingTrace::drawFrom(int first, int end)
{
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(karvel::palette().colour(kGaitLine), 1.5));
    QRectF dirty;
    // Starts at the last drawn sample, so the new piece joins the old path.
    QPointF previous = map((*m_samples)[std::max(0, first - 1)]);
    for (int i = first; i < end; ++i) {
        const QPointF point = map((*m_samples)[i]);
        painter.drawLine(previous, point);
        dirty |= QRectF(previous, point).normalized().adjusted(-2, -2, 2, 2);
        previous = point;
    }
    update(dirty.toAlignedRect());
}

void RecordingTrace::refresh()
{
    if (!m_samples)
        return;
    const int end = m_samples->count();
    if (end <= m_drawn)
        return;
    if (m_drawn == 0)
        m_centre = {(*m_samples)[0].x, (*m_samples)[0].y};
    // A sway wider than the view widens it: the path is drawn again once at the new scale.
    double needed = m_halfSpan;
    for (int i = m_drawn; i < end; ++i)
        needed = std::max({needed, std::abs((*m_samples)[i].x - m_centre.x()), std::abs((*m_samples)[i].y - m_centre.y())});
    if (needed > m_halfSpan) {
        // A sample 33 mm away takes the span from 20 to 40. redraw then calls refresh again, which
        // finds the span wide enough for these samples and draws them.
        while (m_halfSpan < needed)
            m_halfSpan *= 2;
        redraw();
        return;
    }
    drawFrom(m_drawn, end);
    m_drawn = end;
}

void RecordingTrace::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void RecordingTrace::resizeEvent(QResizeEvent *)
{
    redraw();
}

} // namespace karvel
