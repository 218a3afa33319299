/*
 * Paints the marks that lie over a walkway image or over the upright view of one footprint. The
 * WalkwayGeometry functions supply positions already in pixels; the code here checks the option
 * switches, picks the pens and draws through a Canvas wrapped around the caller's painter. Both
 * entry points return before touching the painter when there is no walk or the size is empty, and
 * otherwise keep their changes between save and restore. Marks are painted in code order, so a
 * later one covers an earlier one.
 */
#include "engine/display/WalkwayOverlays.h"

#include "engine/display/MeasureItems.h"
#include "engine/display/OverlayCanvas.h"
#include "engine/display/Palette.h"
#include "engine/display/WalkwayGeometry.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>
#include <QPainter>

namespace karvel {

namespace {

const QColor kOrange(255, 128, 64);

// The caption of an image: its number ("G" for the global image), "/N" when asked, and its
// time right-aligned.
void drawCaption(Canvas &c, int number, bool global, int count, bool withCount, double frequency, int width)
{
    QString text = global ? kt("G", "global image") : QString::number(number);
    if (withCount)
        text += QLatin1Char('/') + QString::number(count);
    c.text({1, 1}, text);
    // The global image stands for no single moment, and a zero frequency would divide by zero
    // below.
    if (global || frequency == 0.0)
        return;
    // Image 26 at 50 Hz reads 26 * 1000 / 50 = "520 ms".
    const QString time = QString::asprintf("%.0f ms", number * 1000.0 / frequency);
    // Right alignment reserves 8 pixels a character: the 6 characters of "520 ms" start 48 pixels
    // before the right edge.
    c.text({width - 8 * int(time.size()), 1}, time);
}

// A dimension line with its arrowheads and its text above, 15 pixels in.
void drawDimension(Canvas &c, const Dimension &d, const QString &text)
{
    c.line({d.x1, d.y}, {d.x2, d.y});
    // Each head is a stroke of its own, opening towards the other end, so the arrows point
    // outwards when x1 is the left end.
    c.moveTo({d.x1 + 8, d.y - 5});
    c.lineTo({d.x1, d.y});
    c.lineTo({d.x1 + 8, d.y + 5});
    c.moveTo({d.x2 - 8, d.y - 5});
    c.lineTo({d.x2, d.y});
    c.lineTo({d.x2 - 8, d.y + 5});
    c.text({d.x1 + 15, d.y - 18}, text);
}

// The last point of the walk's gait line: a cross of 10 pixels each side and a circle of 5.
void drawMarker(Canvas &c, QPoint p)
{
    c.line(p - QPoint(0, 10), p + QPoint(0, 10));
    c.line(p - QPoint(10, 0), p + QPoint(10, 0));
    // The circle goes straight to the painter, so the Canvas pen's colour is carried over by hand.
    // Width 0 is Qt's one-pixel cosmetic pen, and without a brush the line stays visible inside
    // the circle.
    c.painter().setPen(QPen(c.pen().colour, 0));
    c.painter().setBrush(Qt::NoBrush);
    c.painter().drawEllipse(p, 5, 5);
}

void drawPhaseMarks(Canvas &c, const WalkOverlayContext &x, const WalkCells &cells)
{
    const WalkResults &walk = *x.walk;
    c.select({kOrange, 2});
    for (int k = 0; k < walk.count; ++k) {
        const Footprint &f = walk.footprints[size_t(k)];
        for (int column : {f.start, f.end}) {
            const int px = cells.column(column);
            c.line({px, 0}, {px, x.size.height()});
        }
    }
    for (const Dimension &d : stepDimensions(walk, cells, x.size.height(), x.pitchX)) {
        // Kept in a named byte array because constData() must stay valid until asprintf has run,
        // and asprintf reads %s as UTF-8.
        const QByteArray name =
            (d.stride ? kt("Lg de l'enjambé") : kt("Lg du pas")).toUtf8();
        drawDimension(c, d, QString::asprintf("%s (%3.1f mm)", name.constData(), d.millimetres));
    }
    const QByteArray angle = kt("Angle").toUtf8();
    for (int k = 0; k < walk.count; ++k) {
        const auto mark = footAxisMark(walk.footprints[size_t(k)], cells, x.rows);
        if (!mark)
            continue;
        c.line(mark->from, mark->to);
        c.line({mark->referenceLeft, mark->referenceY}, {mark->referenceRight, mark->referenceY});
        c.text(mark->textAt, QString::asprintf("%s : %3.1f°", angle.constData(), mark->angle));
    }
}

} // namespace

void drawWalkwayOverlays(QPainter &painter, const WalkOverlayContext &x, const Palette &palette)
{
    const int n = x.recordedImages;
    const int k = x.imageIndex;
    if (!x.walk || x.size.isEmpty())
        return;
    // k equal to n is accepted, being the global image: with 40 recorded images, 0 to 39 are
    // recorded and 40 is global.
    if (k > n) {
        engineLog(QStringLiteral("numImg > nbImages"));
        return;
    }
    const WalkResults &walk = *x.walk;
    // images[k] is read further down for the maximum, so k + 1 results must exist.
    if (int(walk.images.size()) < k + 1) {
        engineLog(QString::asprintf("draw detail nbRes < nbImg #%d (%d/%d)", x.key, int(walk.images.size()), k));
        return;
    }
    const WalkCells cells = walkCells(x.size, x.columns, x.rows, x.zoom, x.offsetX, x.offsetY);
    const auto on = [&](int code) { return x.options.isOn(code); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(palette.colour(kBackground));
    painter.setFont(overlayFont(x.dictionaryLanguage));
    Canvas c(painter, x.size, palette.colour(kTexts));

    if (on(KV_OPT_AXES)) {
        c.select({palette.colour(kAxes), 1, true});
        const int y = cells.at(0, x.rows / 2.0).y();
        c.line({0, y}, {x.size.width(), y});
    }
    const bool joined = on(KV_OPT_JOINED_POINTS);
    const QColor gaitColour = palette.colour(kGaitLine);
    if (on(KV_OPT_GAIT_LINE)) {
        c.select({gaitColour});
        const std::vector<QPoint> points = walkGaitLine(walk, cells, k);
        drawPath(c, points, gaitColour, joined, x.tickMarks, Qt::Vertical);
        // back() needs at least one point, and the line is empty when no image up to k has a valid
        // centre.
        if (!points.empty()) {
            c.select({palette.colour(kAxes)});
            drawMarker(c, points.back());
        }
        c.select({QColor(Qt::red), 2});
        for (int j = 0; j < walk.count; ++j) {
            const Footprint &f = walk.footprints[size_t(j)];
            if (f.firstImage < 0 || f.endImage < 0)
                continue;
            bool beforeContact = false;
            const ImageSpan span = footprintGaitSpan(f, k, beforeContact);
            if (beforeContact)
                engineLog(QStringLiteral("draw gait set start/end err"));
            // A span needs three images: 4..6 is drawn, 4..5 is not. The 0..1 span given before
            // the contact differs by 1, so such a footprint always stops here after its own log
            // line.
            if (span.last - span.first < 2) {
                engineLog(QStringLiteral("draw gait delta < 1"));
                continue;
            }
            drawPath(c, footprintGaitLine(walk, cells, j, span), gaitColour, joined, x.tickMarks, Qt::Vertical);
        }
    }
    if (on(KV_OPT_MAXIMA_LINE)) {
        c.select({palette.colour(kMaxLine)});
        // The maxima are joined whatever KV_OPT_JOINED_POINTS says.
        drawPath(c, walkMaximaLine(walk, cells, k), palette.colour(kAxes), true, x.tickMarks, Qt::Vertical);
    }
    if (on(KV_OPT_CAPTION))
        drawCaption(c, k + 1, k == n, n, x.captionCount, x.frequency, x.size.width());
    // The reference is taken before the option is tested, so this line depends on the size check
    // at the top even with the icon off.
    if (const ResultPoint &m = walk.images[size_t(k)].maximum; on(KV_OPT_MAXIMUM_ICON) && m.valid) {
        static const QImage icon(QStringLiteral(":/karvel/icons/ICO_MAX.png"));
        static const QImage printIcon(QStringLiteral(":/karvel/icons/ICO_MAX_PRINT.png"));
        painter.drawImage(cells.at(m.x + 0.5, m.y + 0.5) - QPoint(5, 5), x.forFile ? printIcon : icon);
    }
    // Opaque mode fills behind text with the background colour set above. It is not switched back
    // before the phase marks, which are drawn after the measures.
    painter.setBackgroundMode(Qt::OpaqueMode);
    if (on(KV_OPT_MEASURES) && x.measures)
        drawMeasureItems(painter, *x.measures, cells.cw, cells.ch, 0, 0, palette);
    if (on(KV_OPT_GAIT_PHASES))
        drawPhaseMarks(c, x, cells);
    painter.restore();
}

void drawFootViewOverlays(QPainter &painter, const FootOverlayContext &x, const Palette &palette)
{
    if (!x.walk || x.size.isEmpty())
        return;
    const auto on = [&](int code) { return x.options.isOn(code); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(overlayFont(x.dictionaryLanguage));
    Canvas c(painter, x.size, palette.colour(kTexts));
    if (on(KV_OPT_AXES)) {
        c.select({palette.colour(kAxes), 1, true});
        // The walk goes up in this view, so the middle axis is vertical here and horizontal on the
        // walkway image.
        c.line({x.size.width() / 2, 0}, {x.size.width() / 2, x.size.height()});
    }
    if (on(KV_OPT_CAPTION))
        drawCaption(c, x.number, x.imageIndex == x.recordedImages, x.recordedImages, x.captionCount, x.frequency,
                    x.size.width());
    if (on(KV_OPT_GAIT_LINE)) {
        const QColor gaitColour = palette.colour(kGaitLine);
        c.select({gaitColour});
        // The line stops at the footprint's end image, so passing the global image's index gives
        // the whole of it. The orientation is the opposite of the walkway's because the view is
        // turned.
        drawPath(c, footViewGaitLine(*x.walk, x.footprint, x.imageIndex, x.size, x.rows), gaitColour,
                 on(KV_OPT_JOINED_POINTS), x.tickMarks, Qt::Horizontal);
    }
    painter.restore();
}

} // namespace karvel
