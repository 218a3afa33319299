/*
 * Turns mouse drags into a zoom and an offset of the drawing. Two functions without state do the
 * arithmetic, and the gesture class keeps the press point, the button and the view at the press
 * between events. A press must come first; moves and the release are then worked out from that
 * saved view, and the caller applies the view returned.
 */
#include "app/shell/analysis/PathZoom.h"

#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shell::pathzoom {

View afterDrag(const View &saved, QPoint press, QPoint release, int boxWidth)
{
    // This test comes before the size test, so even a drag of one pixel to the left resets the
    // view.
    if (release.x() < press.x())
        return {};
    // The longer side sets the zoom. With a box 400 wide at zoom 1, a drag from (100, 50) to (200,
    // 90) has side 100 and gives zoom 4 with offsets 100 and 50.
    const int side = std::max(std::abs(release.x() - press.x()), std::abs(release.y() - press.y()));
    if (side < 21 || saved.zoom >= 100 || boxWidth <= 0)
        return saved;
    // The band's corner becomes the drawing's corner, in pixels of the whole plate.
    // The engine draws at most a hundred times the whole plate.
    return {std::min(100.0, saved.zoom * boxWidth / side), saved.dx + int(std::lround(press.x() / saved.zoom)),
            saved.dy + int(std::lround(press.y() / saved.zoom))};
}

View panned(const View &view, QPoint delta)
{
    // Dividing by the zoom turns screen pixels into whole-plate pixels: at zoom 2, a drag of 10 to
    // the right lowers dx by 5.
    return {view.zoom, view.dx - int(std::lround(delta.x() / view.zoom)), view.dy - int(std::lround(delta.y() / view.zoom))};
}

Gesture::Gesture(QWidget *drawing)
    : m_drawing(drawing)
    , m_band(new QRubberBand(QRubberBand::Rectangle, drawing))
{
}

void Gesture::press(const QMouseEvent &mouse, const View &shown)
{
    m_press = mouse.position().toPoint();
    // Each move is measured from this view and not from the last one, so rounding does not add up
    // during a pan.
    m_saved = shown;
    m_drag = mouse.button();
    if (m_drag == Qt::LeftButton) {
        m_band->setGeometry(QRect(m_press, QSize()));
        m_band->show();
    }
}

std::optional<View> Gesture::moved(const QMouseEvent &mouse)
{
    if (m_drag == Qt::LeftButton)
        m_band->setGeometry(QRect(m_press, mouse.position().toPoint()).normalized());
    if (m_drag != Qt::RightButton)
        return std::nullopt;
    return panned(m_saved, mouse.position().toPoint() - m_press);
}

std::optional<View> Gesture::released(const QMouseEvent &mouse)
{
    const Qt::MouseButton drag = m_drag;
    // Cleared before any return, so that dragging() is false once the button is up, whichever view
    // results.
    m_drag = Qt::NoButton;
    if (drag == Qt::NoButton)
        return std::nullopt;
    if (drag != Qt::LeftButton)
        return panned(m_saved, mouse.position().toPoint() - m_press);
    m_band->hide();
    return afterDrag(m_saved, m_press, mouse.position().toPoint(), m_drawing->width());
}

} // namespace shell::pathzoom
