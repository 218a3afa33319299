/*
 * Paints posturography traces from a TraceScene: each layer in turn gets a LayerPainter, which
 * draws its feet, grid, paths, limits, texts, axes and ellipse in a fixed order, later parts
 * covering earlier ones. Positions go through platformPoint for mm or platePoint for sensor cells,
 * and both end with the same view shift and zoom. They divide by the platform width and the cell
 * counts, so placePlatform must have set the scene's width and zero line, and drawTraces checks
 * drawable before it paints a layer. Wide lines share one WidePen, whose pixel map is allocated
 * once per drawing.
 */
#include "engine/display/TraceRenderer.h"

#include "engine/compute/PosturoReferences.h"
#include "engine/display/Palette.h"
#include "engine/display/SegmentPixels.h"
#include "engine/frame/Translation.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace karvel {

namespace {

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// The platform's extent below its y = 0 (the triangle's centre) on each drawing.
constexpr double kPlatformBelowOrigin = 135.47005383792515;
constexpr double kPlateBelowOrigin = 104.47005383792515;

void textAt(QPainter &painter, QPoint topLeft, const QString &text, const QColor &colour)
{
    painter.setPen(colour);
    // drawText expects the baseline; adding the ascent makes the given point the top of the text.
    painter.drawText(topLeft + QPoint(0, painter.fontMetrics().ascent()), text);
}

// Polylines of a square pen some pixels wide: every pixel a line covers on the drawing once, in
// one call; stroking a wide pen through thousands of joins costs a hundred times more.
class WidePen
{
public:
    // One byte per pixel of the drawing. A negative size counts as 0, as it would otherwise turn
    // into a huge unsigned number.
    explicit WidePen(QSize size)
        : m_size(size), m_covered(size_t(std::max(size.width(), 0)) * size_t(std::max(size.height(), 0)), 0)
    {
    }

    // Collects the centre pixels of the whole line, widens each to the right and downwards, and
    // paints the result at once. A width of 2 covers the centre and its right, lower and diagonal
    // neighbours. The map is all zero before and after each call, which is what lets lines cross
    // earlier ones of another colour.
    void draw(QPainter &painter, const QPolygon &line, const QColor &colour, int width)
    {
        if (line.isEmpty() || m_size.isEmpty())
            return;
        std::vector<QPoint> centre;
        for (qsizetype i = 1; i < line.size(); ++i)
            appendSegmentPixels(line[i - 1], line[i], m_size, false, centre);
        centre.push_back(line.constLast()); // the segments leave their ends to the next one
        std::vector<QPoint> pixels;
        for (const QPoint &c : centre)
            for (int dx = 0; dx < width; ++dx)
                for (int dy = 0; dy < width; ++dy)
                    cover(c + QPoint(dx, dy), pixels);
        painter.setPen(QPen(colour, 0));
        painter.drawPoints(pixels.data(), int(pixels.size()));
        for (const QPoint &q : pixels)
            m_covered[index(q)] = 0; // ready for the next line without clearing the whole drawing
    }

private:
    size_t index(QPoint q) const { return size_t(q.y()) * size_t(m_size.width()) + size_t(q.x()); }

    void cover(QPoint q, std::vector<QPoint> &pixels)
    {
        // The bounds are tested before the map is read, because index is valid only for pixels
        // inside the drawing.
        if (q.x() < 0 || q.y() < 0 || q.x() >= m_size.width() || q.y() >= m_size.height() || m_covered[index(q)])
            return;
        m_covered[index(q)] = 1;
        pixels.push_back(q);
    }

    QSize m_size;
    std::vector<uint8_t> m_covered;
};

// Successive points on the same pixel are one.
void append(QPolygon &line, QPoint point)
{
    if (line.isEmpty() || line.constLast() != point)
        line << point;
}

// Grid steps in mm: finer as the drawing is zoomed.
int gridStep(double scale)
{
    // The rounded scale decides: 2.4 counts as 2 and gives 25 mm, while anything that rounds to
    // less than 2 gives 50.
    switch (nearestInt(scale)) {
    case 2: return 25;
    case 3: return 15;
    default: return nearestInt(scale) > 3 ? 10 : 50;
    }
}

// The grid lines of one direction: index i (multiple of the step) and its pixel.
struct GridLine
{
    int index = 0;
    int pixel = 0;
};

// Every line the drawing shows, whatever its offset: pixel = (i step + extent / 2 - offset) scale.
std::vector<GridLine> gridLines(double extent, double offset, double step, double scale)
{
    std::vector<GridLine> lines;
    if (step <= 0.0 || scale <= 0.0)
        return lines;
    // The bounds solve the pixel formula for i at pixel 0 and at the far edge. With extent 400,
    // offset 100, step 50 and scale 2, i runs from -2 to 2 and the pixels from 0 to 400 in steps
    // of 100. Rounding outwards can add a line too many at either end, which the test in the loop
    // drops.
    const int first = int(std::floor((offset - extent / 2) / step));
    const int last = int(std::ceil((extent / scale + offset - extent / 2) / step));
    for (int i = first; i <= last; ++i) {
        const int pixel = nearestInt((i * step + extent / 2 - offset) * scale);
        if (pixel >= 0 && pixel <= extent)
            lines.push_back({i, pixel});
    }
    return lines;
}

// Draws one layer of a scene. It holds references to the painter, pen, scene, layer and palette,
// so it may live only as long as they do, and it expects a drawable scene because its sizes are
// divided by the platform width.
class LayerPainter
{
public:
    LayerPainter(QPainter &painter, WidePen &pen, const TraceScene &scene, const TraceLayer &layer,
                 const Palette &palette)
        : p(painter), wide(pen), s(scene), l(layer), pal(palette), w(scene.size.width()), h(scene.size.height()),
          step(gridStep(scene.view.scale))
    {
    }

    // The order is the stacking order: feet and grid lie under the paths, while texts, axes, load
    // cells and the ellipse go over them.
    void draw()
    {
        if (l.feet)
            feet();
        if (l.grid)
            grid();
        paths();
        if (l.norm)
            norm();
        if (l.caption)
            caption();
        if (s.view.scale != 1.0)
            textAt(p, {2, h - 30}, QString::asprintf("Zoom x %3.2f", s.view.scale), pal.colour(kTexts));
        if (l.axes)
            axes();
        if (s.switches & KV_TRACE_LOAD_CELLS)
            loadCells();
        if (l.ellipse && l.sampleCount > 0)
            ellipse();
    }

private:
    // For points already in pixels of the unzoomed drawing; applies the same shift and zoom as
    // platformPoint.
    QPoint transformed(double x, double y) const
    {
        return {nearestInt((x - s.view.dx) * s.view.scale), nearestInt((y - s.view.dy) * s.view.scale)};
    }

    // Places the two foot pictures on either side of the middle, in platform mode and up to a zoom
    // of 3. For a length of 270 mm the width is 150, so the left picture spans -160 to -10 mm and
    // the right one 10 to 160.
    void feet()
    {
        const double scale = s.view.scale;
        if (!s.platformMode || s.leftFoot.isNull() || s.rightFoot.isNull() || scale > 3.0)
            return;
        const double length = footDimensions(l.shoeSize).a * 10.0;
        const double width = length * 5.0 / 9.0;
        const double kx = w / s.platformWidth;
        const double ky = h / s.platformWidth;
        const QSize size(nearestInt(width * kx * scale), nearestInt(length * ky * scale));
        if (size.isEmpty())
            return;
        const int y = nearestInt(scale * (s.originLine - h * (length - 115.5 + 45.0) / s.platformWidth - s.view.dy));
        const int left = nearestInt(scale * ((-width - 10.0) * kx + w / 2.0 - s.view.dx));
        const int right = nearestInt(scale * (10.0 * kx + w / 2.0 - s.view.dx));
        p.drawImage(QPoint(left, y), silhouette(s.leftFoot, size));
        p.drawImage(QPoint(right, y), silhouette(s.rightFoot, size));
    }

    // The picture's dark pixels in the silhouette colour, the light ones transparent.
    QImage silhouette(const QImage &picture, QSize size) const
    {
        // The format gives 32-bit pixels with alpha, which both the QRgb cast and the transparent
        // pixels below rely on.
        QImage out = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
        const QRgb colour = pal.colour(kGlobalImageFill).rgb();
        for (int y = 0; y < out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                line[x] = qGray(line[x]) < 128 ? colour : qRgba(0, 0, 0, 0);
        }
        return out;
    }

    void grid()
    {
        const double ux = step * w / s.platformWidth;
        // Rows a step of mm apart on the drawing's own vertical scale.
        const double uy = step * h / s.platformWidth;
        for (const GridLine &line : gridLines(w, s.view.dx, ux, s.view.scale)) {
            p.setPen(QPen(kGrey, 0, Qt::DotLine));
            p.drawLine(line.pixel, 0, line.pixel, h);
            textAt(p, {line.pixel, h - 15}, QString::number(nearestInt(line.index * s.lengthFactor * step)), kGrey);
        }
        for (const GridLine &line : gridLines(h, s.view.dy, uy, s.view.scale)) {
            p.setPen(QPen(kGrey, 0, Qt::DotLine));
            p.drawLine(0, line.pixel, w, line.pixel);
            // Negated because pixels count downwards while the mm values grow upwards: with a step
            // of 50 and a length factor of 1, line index -2 above the middle reads 100.
            textAt(p, {1, line.pixel}, QString::number(-nearestInt(line.index * s.lengthFactor * step)), kGrey);
        }
    }

    template <typename Map>
    void path(const std::vector<QPointF> &points, const QColor &colour, int width, Map map)
    {
        // Joined points give one line with a small square at its start; otherwise each point gets
        // its own square. Points at exactly (0, 0) are passed over, so a joined line runs straight
        // from the point before to the one after. If all points fall on one pixel, the starting
        // square is all that shows.
        const bool joined = s.options.isOn(KV_OPT_JOINED_POINTS);
        QPolygon line;
        for (const QPointF &point : points) {
            if (point.isNull())
                continue;
            const QPoint at = map(point);
            if (line.isEmpty() || !joined)
                p.fillRect(QRect(at, QSize(2, 2)), colour);
            append(line, at);
        }
        if (joined && line.size() > 1)
            wide.draw(p, line, colour, width);
    }

    void paths()
    {
        // Platform mode has no sensor cells to map to, so the three plate paths are left out there
        // and only the platform series can appear.
        const auto plate = [this](QPointF c) { return s.platePoint(c); };
        const auto platform = [this](QPointF mm) { return s.platformPoint(mm); };
        if (!s.platformMode && s.options.isOn(KV_OPT_GAIT_LINE))
            path(l.plate[0], kGrey, 1, plate);
        if (s.options.isOn(KV_OPT_POSTURO_SERIES))
            path(l.platform, l.colour, 2, platform);
        if (!s.platformMode && s.options.isOn(KV_OPT_LEFT_PATH))
            path(l.plate[1], l.colour, 2, plate);
        if (!s.platformMode && s.options.isOn(KV_OPT_RIGHT_PATH))
            path(l.plate[2], l.colour, 2, plate);
    }

    void norm()
    {
        const QRectF &limits = *l.norm;
        const QPoint a = s.platformPoint({limits.left(), limits.top() + s.view.originY});
        const QPoint b = s.platformPoint({limits.right(), limits.bottom() + s.view.originY});
        // The first corner is repeated at the end to close the rectangle.
        wide.draw(p, QPolygon({a, {b.x(), a.y()}, b, {a.x(), b.y()}, a}), l.colour, 2);
    }

    void caption()
    {
        const int n = l.sampleCount;
        // l.last counts from 0, and a value of n or more stands for the whole recording. With 200
        // samples at 100 per second, a last of 49 reads 50/200 and 500 ms; a frequency of 0 leaves
        // the time out and so avoids the division.
        const bool global = l.last >= n;
        QString text = global ? kt("G", "global image") : QString::number(l.last + 1);
        if (s.captionCount)
            text += QStringLiteral("/%1").arg(n);
        textAt(p, {2, 1}, text, pal.colour(kTexts));
        if (l.frequency != 0.0) {
            const QString time = QString::asprintf("%.0f ms", (global ? n : l.last + 1) * 1000.0 / l.frequency);
            textAt(p, {w - p.fontMetrics().horizontalAdvance(time) - 2, 1}, time, pal.colour(kTexts));
        }
    }

    void axes()
    {
        const QColor colour = pal.colour(kTexts);
        const int x0 = nearestInt((w / 2.0 - s.view.dx) * s.view.scale);
        // originY is in mm and has to be turned into pixels before it is taken from the zero line.
        const int y0 = nearestInt((s.originLine - s.view.originY * h / s.platformWidth - s.view.dy) * s.view.scale);
        p.setPen(QPen(colour, 0));
        p.drawLine(x0, 0, x0, h);
        p.drawLine(0, y0, w, y0);
        for (const GridLine &line : gridLines(w, s.view.dx, step * w / s.platformWidth, s.view.scale)) {
            // Ticks within 20 pixels of the edges are left out, as their labels are placed up to
            // 25 pixels away from the tick.
            if (line.pixel <= 20 || line.pixel >= w - 20)
                continue;
            p.setPen(QPen(colour, 0));
            p.drawLine(line.pixel, y0, line.pixel, y0 + 5);
            textAt(p, {line.pixel - 10, y0 + 10}, QString::number(nearestInt(line.index * s.lengthFactor * step)), colour);
        }
        for (const GridLine &line : gridLines(h, s.view.dy, step * h / s.platformWidth, s.view.scale)) {
            // Index 0 is skipped here because the horizontal axis already carries the label 0.
            if (line.pixel <= 20 || line.pixel >= h - 20 || line.index == 0)
                continue;
            p.setPen(QPen(colour, 0));
            p.drawLine(x0 - 5, line.pixel, x0, line.pixel);
            textAt(p, {x0 - 25, line.pixel - 5}, QString::number(-nearestInt(line.index * s.lengthFactor * step)), colour);
        }
    }

    void loadCells()
    {
        std::vector<QPoint> marks;
        const double sx = s.platformWidth;
        if (!s.platformMode) {
            if (s.view.scale == 1.0)
                marks.push_back(transformed(w / 2.0, h * 49.0 / sx));
        } else {
            // The front cell and the two rear ones of the platform's triangle.
            marks.push_back(transformed(w / 2.0, h - h * 366.4101615137754587 / sx));
            // The rear cells lie 200 mm either side of the middle and 20 mm above the lower edge.
            // The front one is 366.41 mm up, 346.41 above them, which is the height of an
            // equilateral triangle with sides of 400 mm.
            marks.push_back(transformed(w / 2.0 - 200.0 * w / sx, h - 20.0 * h / sx));
            marks.push_back(transformed(w / 2.0 + 200.0 * w / sx, h - 20.0 * h / sx));
        }
        p.setPen(QPen(kRed, 0));
        p.setBrush(kRed);
        for (const QPoint &m : marks)
            p.drawEllipse(QRect(m.x() - 3, m.y() - 3, 9, 9));
        p.setBrush(Qt::NoBrush);
    }

    void ellipse()
    {
        const PredictionEllipse &e = *l.ellipse;
        const double c = std::cos(e.orientation);
        const double si = std::sin(e.orientation);
        if (s.switches & KV_TRACE_ELLIPSE) {
            // As many points round the ellipse as the trace has samples, each turned from the
            // last by the same small angle.
            const int m = l.sampleCount;
            // The sine and cosine of the step are computed once, and the loop turns the point with
            // them. draw has made sure that m is above 0. With 4 samples the outline is a diamond
            // through the ends of both axes; k runs to m inclusive so that the last point closes
            // it.
            const double turnCos = std::cos(2.0 * std::numbers::pi / m);
            const double turnSin = std::sin(2.0 * std::numbers::pi / m);
            double cosT = 1.0;
            double sinT = 0.0;
            QPolygon outline;
            for (int k = 0; k <= m; ++k) {
                const double a = e.majorAxis * cosT;
                const double b = e.minorAxis * sinT;
                append(outline, s.platformPoint({a * c - b * si + l.mean.x(), a * si + b * c + l.mean.y()}));
                // Kept apart until sinT is updated, since both formulas need the old cosine.
                const double next = cosT * turnCos - sinT * turnSin;
                sinT = sinT * turnCos + cosT * turnSin;
                cosT = next;
            }
            wide.draw(p, outline, l.toolColour, 2);
        }
        if (s.switches & KV_TRACE_MAIN_AXIS) {
            // Reaches 15 major axes to each side of the mean; the pen clips the part outside the
            // drawing.
            const QPointF reach(15.0 * e.majorAxis * c, 15.0 * e.majorAxis * si);
            wide.draw(p, QPolygon({s.platformPoint(l.mean + reach), s.platformPoint(l.mean - reach)}), l.toolColour, 2);
        }
    }

    QPainter &p;
    WidePen &wide;
    const TraceScene &s;
    const TraceLayer &l;
    const Palette &pal;
    int w;
    int h;
    int step;
};

} // namespace

// Cell counts matter only outside platform mode, since platformPoint leaves the cell sizes at 0 in
// that mode.
bool TraceScene::drawable() const
{
    return !size.isEmpty() && platformWidth > 0.0 && (platformMode || (columns > 0 && rows > 0));
}

// Maps mm to a pixel, x from the middle of the drawing and y upwards from originLine. The centring
// is given in cells and therefore scaled by the cell size. With a drawing and platform both 440
// wide and no centring, x = 10 mm lies at 230; a view shifted by 100 and zoomed by 2 moves it to
// 260.
QPoint TraceScene::platformPoint(QPointF mm) const
{
    const double cw = platformMode ? 0.0 : double(size.width()) / columns;
    const double ch = platformMode ? 0.0 : double(size.height()) / rows;
    const double x = mm.x() * size.width() / platformWidth + size.width() / 2.0 + view.centring.x() * cw;
    const double y = originLine - mm.y() * size.height() / platformWidth + view.centring.y() * ch;
    return {nearestInt((x - view.dx) * view.scale), nearestInt((y - view.dy) * view.scale)};
}

// Half a cell is added so that whole numbers mean cell centres: with cells 10 pixels wide, 3 lands
// at 35. Needs columns and rows above 0.
QPoint TraceScene::platePoint(QPointF cells) const
{
    const double cw = double(size.width()) / columns;
    const double ch = double(size.height()) / rows;
    const double x = (cells.x() + view.centring.x()) * cw + cw / 2.0;
    const double y = (cells.y() + view.centring.y()) * ch + ch / 2.0;
    return {nearestInt((x - view.dx) * view.scale), nearestInt((y - view.dy) * view.scale)};
}

// Must run after size and platformMode are set, as both results derive from them. On a platform
// drawing 440 pixels high, the zero line is at 440 - 135.47 = 304.53. The 135.47 mm are the 20 mm
// below the rear cells plus 115.47, a third of the triangle's height.
void placePlatform(TraceScene &scene, double plateWidthMm)
{
    scene.platformWidth = scene.platformMode ? 440.0 : plateWidthMm;
    const double below = scene.platformMode ? kPlatformBelowOrigin : kPlateBelowOrigin;
    const double h = scene.size.height();
    scene.originLine = scene.platformWidth > 0.0 ? h - h * below / scene.platformWidth : 0.0;
}

void drawTraces(QPainter &painter, const TraceScene &scene, const Palette &palette)
{
    // Comes before the drawable test, so a scene that cannot be drawn still gets its background.
    if (scene.fillBackground)
        painter.fillRect(QRect(QPoint(0, 0), scene.size), palette.colour(kBackground));
    if (!scene.drawable())
        return;
    painter.save();
    // Text positions are computed from font metrics, so the font is set here instead of being
    // inherited from the caller.
    painter.setFont(QFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    WidePen pen(scene.size);
    for (const TraceLayer &layer : scene.layers)
        LayerPainter(painter, pen, scene, layer, palette).draw();
    painter.restore();
}

void TraceRenderer::render(QPainter &painter, const RenderScene &scene, const Palette &palette) const
{
    // Without a trace nothing is painted, not even the background.
    if (scene.trace)
        drawTraces(painter, *scene.trace, palette);
}

} // namespace karvel
