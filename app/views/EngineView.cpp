/*
 * Ties a black widget to the engine's drawing. A redraw runs the drawer callback, which aims the
 * engine at a rectangle through target(), then asks for a repaint. A cached frame, while set, is
 * painted over that picture, and a resize drops it before drawing again.
 */
#include "app/views/EngineView.h"

#include "engine/include/karvel.h"

#include <QPainter>
#include <QTimer>

namespace views {

EngineView::EngineView(QWidget *parent)
    : QWidget(parent)
{
    // The background is filled before the engine paints its picture in the same paint event.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setMinimumSize(120, 120);
}

void EngineView::redraw()
{
    if (drawer && isVisible() && width() > 0 && height() > 0)
        drawer(this);
    update();
}

void EngineView::target(const QRect &r)
{
    // The engine takes top, left, bottom, right. QRect::bottom() and right() name the last pixel
    // inside, hence the + 1: a 120 x 120 widget gives 0, 0, 120, 120.
    KVInitDraw(this, uint16_t(r.top()), uint16_t(r.left()), uint16_t(r.bottom() + 1), uint16_t(r.right() + 1));
}

void EngineView::showCached(const QPixmap &frame)
{
    m_cached = frame;
    update();
}

void EngineView::clearCached() { m_cached = QPixmap(); }

void EngineView::paintEvent(QPaintEvent *)
{
    if (m_cached.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cached);
}

void EngineView::resizeEvent(QResizeEvent *)
{
    // Several resizes in a row make one drawing.
    QTimer::singleShot(0, this, [this] {
        clearCached();
        redraw();
    });
}

Overlay::Overlay(QWidget *parent, std::function<void(QWidget *)> paint)
    : QWidget(parent)
    , m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace views
