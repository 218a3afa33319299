#include "engine/display/CellBatch.h"

#include <QPainter>

namespace karvel {

void CellBatch::add(const QRect &box, const QColor &fill, const QColor &outline)
{
    if (box.width() < 1 || box.height() < 1)
        return;
    m_groups[{fill.rgb(), outline.rgb()}].push_back(box);
}

void CellBatch::paint(QPainter &painter, CellShape shape) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &[key, boxes] : m_groups) {
        const QColor fill = QColor::fromRgb(key.fill);
        const QColor outline = QColor::fromRgb(key.outline);
        if (shape == CellShape::Square) {
            for (const QRect &box : boxes)
                painter.fillRect(box, fill);
            if (key.outline == key.fill)
                continue;
            painter.setPen(QPen(outline, 0));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(QPen(outline, 0));
            painter.setBrush(fill);
        }
        for (const QRect &box : boxes) {
            // Qt strokes one pixel past a rectangle's width; the box excludes its far edges.
            const QRect stroked(box.left(), box.top(), std::max(box.width() - 1, 1), std::max(box.height() - 1, 1));
            if (shape == CellShape::Square)
                painter.drawRect(stroked);
            else
                painter.drawEllipse(stroked);
        }
    }
    painter.restore();
}

} // namespace karvel
