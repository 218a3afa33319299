/*
 * Keeps a draggable line over a drawing as a fraction of its height from the top, so the position
 * survives a resize. setFraction() only stores the value and place() moves the widgets, so the
 * owner must call place() after a resize or after setting the fraction itself.
 */
#include "app/shell/analysis/SplitLine.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace shell {

SplitLine::SplitLine(QWidget *area, QWidget *drawing)
    : QObject(area)
    , m_area(area)
    , m_drawing(drawing)
{
    line = new QWidget(area);
    line->setObjectName(QStringLiteral("pLigne"));
    line->setStyleSheet(QStringLiteral("background: #ffd400;"));
    line->setCursor(Qt::SizeVerCursor);
    line->setFixedHeight(3);
    line->installEventFilter(this);
    label = new QLabel(area);
    label->setObjectName(QStringLiteral("pHauteur"));
    label->setStyleSheet(QStringLiteral("background: #ffd400; padding: 0 3px;"));
    label->setToolTip(QStringLiteral("Double-clic : ligne au milieu"));
    label->installEventFilter(this);
}

void SplitLine::setFraction(double fraction) { m_fraction = std::clamp(fraction, 0.0, 1.0); }

void SplitLine::place(bool visible)
{
    line->setVisible(visible);
    label->setVisible(visible);
    if (!visible)
        return;
    const QRect r = m_drawing->geometry();
    // For a drawing at top 10, 400 high, a fraction of 0.25 gives y = 110; the line covers 109 to
    // 111 and the label reads 25.
    const int y = r.top() + int(std::lround(m_fraction * r.height()));
    line->setGeometry(r.left(), y - 1, r.width(), 3);
    label->setText(QString::number(std::lround(m_fraction * 100)));
    label->adjustSize();
    label->move(r.right() - label->width(), y - label->height() - 1);
    // Raised so that the drawing, which lies in the same area, does not cover them.
    line->raise();
    label->raise();
}

bool SplitLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == line) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragging = true;
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            const QRect r = m_drawing->geometry();
            // Taken from the global position because the line moves under the mouse, so positions
            // relative to it would shift during the drag.
            const int y = int(m_area->mapFromGlobal(mouse->globalPosition()).y());
            // The max avoids dividing by zero for a flat drawing; setFraction() holds a mouse
            // outside the drawing at its edge.
            setFraction(double(y - r.top()) / std::max(1, r.height()));
            // Placed before the signal, so receivers find line, label and fraction in agreement.
            place(true);
            emit moved();
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            emit settled();
        }
    } else if (watched == label && event->type() == QEvent::MouseButtonDblClick) {
        setFraction(0.5);
        place(true);
        emit settled();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
