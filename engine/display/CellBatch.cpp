/*
 * Draws cells by one of two routes, chosen once when the batch is built. On a 32-bit image without
 * transform or clipping, add writes the pixels at once through write, using a cached mask for
 * circles. On another painter, add only stores the cell and the destructor draws the whole list,
 * so the painter must still be active when the batch goes out of scope.
 */
#include "engine/display/CellBatch.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace karvel {

namespace {

// Which pixels of a w x h box an ellipse covers, and which of them are its outline.
struct EllipseMask
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cover; // 0 outside, 1 inside, 2 outline

    EllipseMask(int w, int h)
        : width(w), height(h), cover(size_t(w * h), 0)
    {
        // Pixels are tested at their centres, hence the (w - 1) / 2. In a 4 x 4 box the centre is
        // 1.5 and the radius 2: pixel (0, 0) gives 0.5625 + 0.5625 = 1.125 and is outside, pixel
        // (1, 0) gives 0.625 and is inside.
        const double cx = (w - 1) / 2.0;
        const double cy = (h - 1) / 2.0;
        const double rx = w / 2.0;
        const double ry = h / 2.0;
        auto inside = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return false;
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!inside(x, y))
                    continue;
                // Neighbours beyond the box count as outside, so the outline also closes where the
                // ellipse touches the box. A 1 x 1 circle is a single outline pixel.
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                cover[size_t(y * w + x)] = edge ? 2 : 1;
            }
        }
    }
};

// One mask is built per size and kept for the life of the process. Map nodes do not move, so a
// returned reference stays valid while other sizes are added.
const EllipseMask &ellipseMask(int w, int h)
{
    static std::map<std::pair<int, int>, EllipseMask> cache;
    auto it = cache.find({w, h});
    if (it == cache.end())
        it = cache.emplace(std::pair{w, h}, EllipseMask(w, h)).first;
    return it->second;
}

// Writing to the scan lines bypasses the painter's transform and clip, so either one rules the
// direct route out; the two formats accepted hold one QRgb per pixel.
bool isPlainImage(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.transform().isIdentity() || painter.hasClipping())
        return false;
    const auto *image = static_cast<const QImage *>(device);
    return image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32;
}

} // namespace

CellBatch::CellBatch(QPainter &painter, CellShape shape)
    : m_painter(painter), m_shape(shape)
{
    if (isPlainImage(painter)) {
        auto *image = static_cast<QImage *>(painter.device());
        m_bits = image->bits();
        m_bytesPerLine = image->bytesPerLine();
        m_bounds = image->rect();
    }
}

CellBatch::~CellBatch()
{
    if (m_kept.empty())
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    QRgb fill = 0;
    QRgb outline = 0;
    bool first = true;
    for (const Cell &cell : m_kept) {
        // Pen and brush change only with the colours; `first` forces them for the first cell, even
        // if its colours equal the starting zeros.
        if (first || cell.fill != fill || cell.outline != outline) {
            fill = cell.fill;
            outline = cell.outline;
            first = false;
            m_painter.setPen(QPen(QColor::fromRgb(outline), 0));
            m_painter.setBrush(QColor::fromRgb(fill));
        }
        // Qt strokes one pixel past a rectangle's width; the box excludes its far edges.
        const QRect stroked(cell.box.left(), cell.box.top(), std::max(cell.box.width() - 1, 1),
                            std::max(cell.box.height() - 1, 1));
        if (m_shape == CellShape::Square)
            m_painter.drawRect(stroked);
        else
            m_painter.drawEllipse(stroked);
    }
    m_painter.restore();
}

void CellBatch::add(const QRect &box, QRgb fill, QRgb outline)
{
    if (box.width() < 1 || box.height() < 1)
        return;
    if (m_bits)
        write({box, fill, outline});
    else
        m_kept.push_back({box, fill, outline});
}

void CellBatch::write(const Cell &cell)
{
    const QRect visible = cell.box.intersected(m_bounds);
    if (visible.isEmpty())
        return;
    const int w = cell.box.width();
    const int h = cell.box.height();
    const EllipseMask *mask = m_shape == CellShape::Circle ? &ellipseMask(w, h) : nullptr;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine);
        // Offsets count from the whole box, not from its visible part, so a cell cut by the image
        // edge keeps its shape: with left at -2, drawing starts at column 2 of the box.
        const int by = y - cell.box.top();
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const int bx = x - cell.box.left();
            uint8_t cover = 1;
            if (mask)
                cover = mask->cover[size_t(by * w + bx)];
            else if (bx == 0 || by == 0 || bx == w - 1 || by == h - 1)
                cover = 2;
            if (cover)
                line[x] = cover == 2 ? cell.outline : cell.fill;
        }
    }
}

} // namespace karvel
