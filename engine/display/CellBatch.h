#pragma once

#include <QColor>
#include <QRect>

#include <vector>

class QImage;
class QPainter;

namespace karvel {

enum class CellShape { Square, Circle };

// Paints the cells of one drawing in the order they come (a later cell covers the margin of an
// earlier one, as on the screens these images were designed on). A box (left, top, right,
// bottom) covers the pixels from left to right - 1 and from top to bottom - 1. On a plain image
// each cell is written straight into the scan lines as it is added: a plate at resolution
// factor 8 has a quarter of a million cells per frame. Other painters (printers, PDF writers)
// get them as shapes when the batch ends.
class CellBatch
{
public:
    CellBatch(QPainter &painter, CellShape shape);
    ~CellBatch();
    CellBatch(const CellBatch &) = delete;
    CellBatch &operator=(const CellBatch &) = delete;

    void add(const QRect &box, QRgb fill, QRgb outline);

private:
    struct Cell
    {
        QRect box;
        QRgb fill;
        QRgb outline;
    };
    void write(const Cell &cell);

    QPainter &m_painter;
    CellShape m_shape;
    uchar *m_bits = nullptr; // the image's pixels when painting on a plain image
    qsizetype m_bytesPerLine = 0;
    QRect m_bounds;
    std::vector<Cell> m_kept; // for the other painters
};

// A box given by its edges as the drawing rules compute them.
inline QRect boxFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace karvel
