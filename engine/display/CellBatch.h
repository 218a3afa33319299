#pragma once

#include <QColor>
#include <QRect>

#include <vector>

class QImage;
class QPainter;

namespace karvel {

enum class CellShape { Square, Circle };

// Collects the cells of one drawing and paints them in the order they were added (a later
// cell covers the margin of an earlier one, as on the screens these images were designed on).
// A box (left, top, right, bottom) covers the pixels from left to right - 1 and from top to
// bottom - 1. On a plain image the cells are written straight into its scan lines: a plate at
// resolution factor 8 has a quarter of a million of them per frame.
class CellBatch
{
public:
    void add(const QRect &box, const QColor &fill, const QColor &outline);
    void paint(QPainter &painter, CellShape shape) const;
    bool isEmpty() const { return m_cells.empty(); }

private:
    struct Cell
    {
        QRect box;
        QRgb fill;
        QRgb outline;
    };
    void paintOnImage(QImage &image, CellShape shape) const;
    void paintWithPainter(QPainter &painter, CellShape shape) const;

    std::vector<Cell> m_cells;
};

// A box given by its edges as the drawing rules compute them.
inline QRect boxFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace karvel
