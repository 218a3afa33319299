#include "engine/display/TraceRenderer.h"

#include "engine/compute/PosturoReferences.h"
#include "engine/display/Palette.h"

#include <QPainter>
#include <QPolygon>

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
    painter.drawText(topLeft + QPoint(0, painter.fontMetrics().ascent()), text);
}

// Grid steps in mm: finer as the drawing is zoomed.
int gridStep(double scale)
{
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

std::vector<GridLine> gridLines(double extent, double offset, double step, double scale)
{
    std::vector<GridLine> lines;
    if (step <= 0.0)
        return lines;
    for (int i = nearestInt((-extent / 2 - offset) / step); i <= nearestInt((extent / 2 + offset) / step); ++i) {
        const int pixel = nearestInt((i * step + extent / 2 - offset) * scale);
        if (pixel >= 0 && pixel <= extent)
            lines.push_back({i, pixel});
    }
    return lines;
}

class LayerPainter
{
public:
    LayerPainter(QPainter &painter, const TraceScene &scene, const TraceLayer &layer, const Palette &palette)
        : p(painter), s(scene), l(layer), pal(palette), w(scene.size.width()), h(scene.size.height()),
          step(gridStep(scene.view.scale))
    {
    }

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
        if (s.switches & kTraceLoadCells)
            loadCells();
        if (l.ellipse && l.sampleCount > 0)
            ellipse();
    }

private:
    QPoint transformed(double x, double y) const
    {
        return {nearestInt((x - s.view.dx) * s.view.scale), nearestInt((y - s.view.dy) * s.view.scale)};
    }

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
            textAt(p, {1, line.pixel}, QString::number(-nearestInt(line.index * s.lengthFactor * step)), kGrey);
        }
    }

    template <typename Map>
    void path(const std::vector<QPointF> &points, const QPen &pen, Map map)
    {
        const bool joined = s.options.isOn(KV_OPT_JOINED_POINTS);
        QPolygon line;
        for (const QPointF &point : points) {
            if (point.isNull())
                continue;
            const QPoint at = map(point);
            if (line.isEmpty() || !joined)
                p.fillRect(QRect(at, QSize(2, 2)), pen.color());
            line << at;
        }
        if (joined && line.size() > 1) {
            p.setPen(pen);
            p.drawPolyline(line);
        }
    }

    void paths()
    {
        const auto plate = [this](QPointF c) { return s.platePoint(c); };
        const auto platform = [this](QPointF mm) { return s.platformPoint(mm); };
        const QPen traced(l.colour, 2);
        if (!s.platformMode && s.options.isOn(KV_OPT_GAIT_LINE))
            path(l.plate[0], QPen(kGrey, 0), plate);
        if (s.options.isOn(KV_OPT_POSTURO_SERIES))
            path(l.platform, traced, platform);
        if (!s.platformMode && s.options.isOn(KV_OPT_LEFT_PATH))
            path(l.plate[1], traced, plate);
        if (!s.platformMode && s.options.isOn(KV_OPT_RIGHT_PATH))
            path(l.plate[2], traced, plate);
    }

    void norm()
    {
        const QRectF &limits = *l.norm;
        const QPoint a = s.platformPoint({limits.left(), limits.top() + s.view.originY});
        const QPoint b = s.platformPoint({limits.right(), limits.bottom() + s.view.originY});
        p.setPen(QPen(l.colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(a, b).normalized());
    }

    void caption()
    {
        const int n = l.sampleCount;
        const bool global = l.last >= n;
        QString text = global ? QStringLiteral("G") : QString::number(l.last + 1);
        if (s.captionCount)
            text += QStringLiteral("/%1").arg(n);
        textAt(p, {2, 1}, text, pal.colour(kTexts));
        if (l.frequency != 0.0) {
            const QString time = QString::asprintf("%.0f ms", (global ? n : l.last + 1) * 1000.0 / l.frequency);
            textAt(p, {w - 6 * int(time.size()), 1}, time, pal.colour(kTexts));
        }
    }

    void axes()
    {
        const QColor colour = pal.colour(kTexts);
        const int x0 = nearestInt((w / 2.0 - s.view.dx) * s.view.scale);
        const int y0 = nearestInt((s.originLine - s.view.originY * h / s.platformWidth - s.view.dy) * s.view.scale);
        p.setPen(QPen(colour, 0));
        p.drawLine(x0, 0, x0, h);
        p.drawLine(0, y0, w, y0);
        for (const GridLine &line : gridLines(w, s.view.dx, step * w / s.platformWidth, s.view.scale)) {
            if (line.pixel <= 20 || line.pixel >= w - 20)
                continue;
            p.setPen(QPen(colour, 0));
            p.drawLine(line.pixel, y0, line.pixel, y0 + 5);
            textAt(p, {line.pixel - 10, y0 + 10}, QString::number(nearestInt(line.index * s.lengthFactor * step)), colour);
        }
        for (const GridLine &line : gridLines(h, s.view.dy, step * h / s.platformWidth, s.view.scale)) {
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
        const QPen pen(l.toolColour, 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (s.switches & kTraceEllipse) {
            const int m = l.sampleCount;
            QPolygon outline;
            outline.reserve(m + 1);
            for (int k = 0; k <= m; ++k) {
                const double t = 2.0 * std::numbers::pi * k / m;
                const double a = e.majorAxis * std::cos(t);
                const double b = e.minorAxis * std::sin(t);
                outline << s.platformPoint({a * c - b * si + l.mean.x(), a * si + b * c + l.mean.y()});
            }
            p.drawPolyline(outline);
        }
        if (s.switches & kTraceMainAxis) {
            const QPointF reach(15.0 * e.majorAxis * c, 15.0 * e.majorAxis * si);
            p.drawLine(s.platformPoint(l.mean + reach), s.platformPoint(l.mean - reach));
        }
    }

    QPainter &p;
    const TraceScene &s;
    const TraceLayer &l;
    const Palette &pal;
    int w;
    int h;
    int step;
};

} // namespace

bool TraceScene::drawable() const
{
    return !size.isEmpty() && platformWidth > 0.0 && (platformMode || (columns > 0 && rows > 0));
}

QPoint TraceScene::platformPoint(QPointF mm) const
{
    const double cw = platformMode ? 0.0 : double(size.width()) / columns;
    const double ch = platformMode ? 0.0 : double(size.height()) / rows;
    const double x = mm.x() * size.width() / platformWidth + size.width() / 2.0 + view.centring.x() * cw;
    const double y = originLine - mm.y() * size.height() / platformWidth + view.centring.y() * ch;
    return {nearestInt((x - view.dx) * view.scale), nearestInt((y - view.dy) * view.scale)};
}

QPoint TraceScene::platePoint(QPointF cells) const
{
    const double cw = double(size.width()) / columns;
    const double ch = double(size.height()) / rows;
    const double x = (cells.x() + view.centring.x()) * cw + cw / 2.0;
    const double y = (cells.y() + view.centring.y()) * ch + ch / 2.0;
    return {nearestInt((x - view.dx) * view.scale), nearestInt((y - view.dy) * view.scale)};
}

void placePlatform(TraceScene &scene, double plateWidthMm)
{
    scene.platformWidth = scene.platformMode ? 440.0 : plateWidthMm;
    const double below = scene.platformMode ? kPlatformBelowOrigin : kPlateBelowOrigin;
    const double h = scene.size.height();
    scene.originLine = scene.platformWidth > 0.0 ? h - h * below / scene.platformWidth : 0.0;
}

void drawTraces(QPainter &painter, const TraceScene &scene, const Palette &palette)
{
    if (scene.fillBackground)
        painter.fillRect(QRect(QPoint(0, 0), scene.size), palette.colour(kBackground));
    if (!scene.drawable())
        return;
    painter.save();
    painter.setFont(QFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const TraceLayer &layer : scene.layers)
        LayerPainter(painter, scene, layer, palette).draw();
    painter.restore();
}

void TraceRenderer::render(QPainter &painter, const RenderScene &scene, const Palette &palette) const
{
    if (scene.trace)
        drawTraces(painter, *scene.trace, palette);
}

} // namespace karvel
