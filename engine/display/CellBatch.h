#pragma once

#include <QColor>
#include <QRect>

#include <map>
#include <vector>

class QPainter;

namespace karvel {

enum class CellShape { Square, Circle };

// Collects the cells of one drawing and paints them with one pen and brush per colour, not
// per cell. Boxes follow the rectangle rule of the screens these images were designed on: a
// box (left, top, right, bottom) covers the pixels from left to right - 1 and top to bottom - 1.
class CellBatch
{
public:
    void add(const QRect &box, const QColor &fill, const QColor &outline);
    void paint(QPainter &painter, CellShape shape) const;
    bool isEmpty() const { return m_groups.empty(); }

private:
    struct Key
    {
        QRgb fill;
        QRgb outline;
        bool operator<(const Key &o) const { return fill != o.fill ? fill < o.fill : outline < o.outline; }
    };
    std::map<Key, std::vector<QRect>> m_groups;
};

// A box given by its edges as the drawing rules compute them.
inline QRect boxFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace karvel
