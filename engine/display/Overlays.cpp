/*
 * Draws what lies over a pressure image: axes, guide and heel lines, paths, caption, load shares,
 * measures, icons, morphology lines and gait phases. drawOverlays checks the context, builds one
 * Frame of geometry and lookups from it, then calls the drawing functions in stacking order. They
 * share one Canvas and one QPainter, so a pen, brush or font chosen in one step stays for the next
 * unless that step puts it back. Reordering the calls can therefore change colours and fonts as
 * well as what covers what.
 */
#include "engine/display/Overlays.h"

#include "engine/display/MeasureItems.h"
#include "engine/display/OverlayCanvas.h"

#include "engine/compute/LoadDistribution.h"
#include "engine/compute/Morphology.h"
#include "engine/display/ImageRenderer.h"
#include "engine/display/Palette.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace karvel {

namespace {

constexpr float kTan15 = 0.26794919f;
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kLightGrey(192, 192, 192);

enum class Icon { Centre, FootCentre, Maximum };

const QImage &iconImage(Icon icon, bool forPrint)
{
    // Loaded at the first call and kept afterwards. The order must follow the Icon enumerators,
    // screen images first and print images three places on: Maximum for print is 2 + 3 = 5.
    static const std::array<QImage, 6> images = {
        QImage(QStringLiteral(":/karvel/icons/ICO_CGC.png")),
        QImage(QStringLiteral(":/karvel/icons/ICO_CG.png")),
        QImage(QStringLiteral(":/karvel/icons/ICO_MAX.png")),
        QImage(QStringLiteral(":/karvel/icons/ICO_CGC_PRINT.png")),
        QImage(QStringLiteral(":/karvel/icons/ICO_CG_PRINT.png")),
        QImage(QStringLiteral(":/karvel/icons/ICO_MAX_PRINT.png")),
    };
    return images[size_t(int(icon) + (forPrint ? 3 : 0))];
}

// Everything recomputed from the context at every drawing.
struct Frame
{
    // Only references are held, so the context and its acquisition must outlive the Frame, and the
    // acquisition pointer must not be null.
    const OverlayContext &ctx;
    const Acquisition &acq;
    int kind = 0;
    int n = 0;        // recorded images
    int k = 0;        // the image drawn
    int w = 0;
    int h = 0;
    int columns = 0;
    int rows = 0;
    float cw = 0.f;
    float ch = 0.f;
    int ox = 0;
    int oy = 0;
    double dx = 0.0;
    double dy = 0.0;
    double s = 1.0;
    int left = 0;
    // One past the last pixel (left + width), where QRect::right() would give one less; bottom
    // follows the same rule.
    int right = 0;
    int bottom = 0;

    Frame(const OverlayContext &context)
        : ctx(context), acq(*context.acquisition), kind(acq.kind), n(acq.imageCount), k(context.imageIndex),
          w(context.size.width()), h(context.size.height()), columns(context.results.columns),
          rows(context.results.rows), ox(context.offsetX), oy(context.offsetY), dx(context.posturoDx),
          dy(context.posturoDy), s(context.posturoScale), left(context.targetRect.left()),
          right(context.targetRect.left() + context.targetRect.width()),
          bottom(context.targetRect.top() + context.targetRect.height())
    {
        // Size in pixels of one sensor cell, with zoom as a percentage: 480 pixels over 48 columns
        // at zoom 200 give 20. Columns and rows must not be zero, which drawOverlays checks before
        // building a Frame.
        cw = float(double(w) / columns * ctx.zoom * 0.01);
        ch = float(double(h) / rows * ctx.zoom * 0.01);
    }

    bool on(int code) const { return ctx.options.isOn(code); }
    bool dynamic() const { return kind == KV_KIND_DYNAMIC; }
    bool posturography() const { return kind == KV_KIND_POSTURO_PLATE || kind == KV_KIND_COUPLED; }
    // A dynamic recording keeps the first foot's images in 0..half() - 1 and the second foot's
    // from half() on.
    int half() const { return n / 2; }

    const TResults *record(int index) const
    {
        // The drawn image index can reach or pass n for a global image, so any index is accepted
        // here and one outside the records gives null.
        const auto &records = acq.results.records;
        return index >= 0 && index < int(records.size()) ? &records[size_t(index)] : nullptr;
    }
    const ResultPoint *centreOf(int index) const
    {
        const TResults *r = record(index);
        return r && r->centre.valid ? &r->centre : nullptr;
    }

    QPoint cellCentre(const ResultPoint &p) const
    {
        // Half a cell further than cellCorner: column 4 at 10 pixels a cell gives 45 here and 40
        // there, before the offset.
        return {nearestInt(p.x * double(cw) + cw / 2.0) - ox, nearestInt(p.y * double(ch) + ch / 2.0) - oy};
    }
    QPoint cellCorner(const ResultPoint &p) const
    {
        return {nearestInt(p.x * double(cw)) - ox, nearestInt(p.y * double(ch)) - oy};
    }
    // Pixel position before offsets, mapped through the posturography display offset and scale.
    QPoint mapped(double x, double y) const
    {
        // The offsets come off before the scale is applied, so they count in unscaled pixels: x =
        // 120 with dx = 10, ox = 10 and s = 2 gives 200.
        return {nearestInt((x - dx - ox) * s), nearestInt((y - dy - oy) * s)};
    }

    // Images whose points make the paths, inclusive.
    std::pair<int, int> pathRange() const
    {
        // Standing kinds show the path from the first image up to the current one. For a dynamic
        // recording of 40 images, k = 40 gives 0..19, k = 41 gives 20..39, k = 10 gives 0..10 and
        // k = 25 gives 20..25, so a path never mixes the two feet.
        if (!dynamic())
            return {0, k};
        if (k == n)
            return {0, half() - 1};
        if (k > n)
            return {half(), n - 1};
        return {k + 1 > half() ? half() : 0, k};
    }
};

// Lowest loaded row of each foot in the image drawn, 1-based, 0 when the foot has none.
std::array<int, 2> heelRows(const Frame &f)
{
    std::array<int, 2> heels{0, 0};
    const auto image = f.acq.image(f.k);
    // An image shorter than the grid would be read past its end below, so it counts as having no
    // heels.
    if (image.size() < size_t(f.columns * f.rows))
        return heels;
    const int t = f.ctx.threshold;
    std::array<std::pair<int, int>, 2> feet{{{0, f.columns / 2}, {f.columns / 2, f.columns}}};
    int lowestRow = 0;
    // By default a cell must be strictly above the threshold to count as loaded; the walkway case
    // also accepts a value equal to it and leaves out row 0.
    int minimum = t + 1;
    const ResultPoint *centre = f.centreOf(0);
    if (f.acq.plate.capabilities().walkway && centre
        && (f.kind == KV_KIND_STATIC || f.kind == KV_KIND_POSTURO_PLATE || f.kind == KV_KIND_SINGLE_IMAGE)) {
        // On the walkway the feet are anywhere: they are split where the standing centre of
        // pressure lies.
        const int split = std::clamp(nearestInt(centre->x), 0, f.columns);
        feet = {{{0, split}, {centre->x <= 2.f ? f.columns : split, f.columns}}};
        lowestRow = 1;
        minimum = t;
    }
    for (int foot = 0; foot < 2; ++foot) {
        // Rows are scanned from the bottom up. The break only leaves the column loop; it is the
        // test on heels in this condition that stops the row loop once a heel is found.
        for (int row = f.rows - 1; row >= lowestRow && heels[size_t(foot)] == 0; --row)
            for (int column = feet[size_t(foot)].first; column < feet[size_t(foot)].second; ++column)
                if (image[size_t(row * f.columns + column)] >= minimum) {
                    // Stored 1-based so that 0 stays free to mean no heel.
                    heels[size_t(foot)] = row + 1;
                    break;
                }
    }
    return heels;
}

// Phase 1..4 of the display foot whose marker names the image drawn, 0 for none.
int phaseOfImage(const Frame &f)
{
    if (!f.dynamic())
        return 0;
    for (int j = 1; j <= 4; ++j) {
        const bool foot2 = f.ctx.displayFoot == 2;
        // Markers 0..3 belong to the first foot and 4..7 to the second, and each holds a 1-based
        // image number within its foot. With 40 images, k = 24 on foot 2 is compared as 24 - 20 +
        // 1 = 5. If two markers name the same image, the lower phase is returned.
        const int marker = f.acq.markers[size_t((foot2 ? 4 : 0) + j - 1)];
        if (marker == (foot2 ? f.k - f.half() + 1 : f.k + 1))
            return j;
    }
    return 0;
}

void drawAxes(Canvas &c, const Frame &f, const Palette &palette)
{
    const Pen solid{palette.colour(kAxes)};
    if (f.ctx.axesStyle == 3) {
        c.select({kLightGrey});
        c.frame(0, 0, f.w, f.h);
        // The grey was only for the frame; later steps that choose no pen expect the axes colour.
        c.select(solid);
        return;
    }
    if (f.ctx.axesStyle != 1)
        return;
    if (!f.posturography()) {
        c.select({palette.colour(kAxes), 1, true});
        c.line({f.w / 2, 0}, {f.w / 2, f.h});
        c.line({0, f.h / 2}, {f.w, f.h / 2});
    }
    c.select(solid);
    const double ratio = f.ctx.heightRatio;
    // Without posturography, a ratio of 0.5 would fall on the dotted middle line just drawn, and 0
    // on the top edge, so both are skipped. Posturography has no dotted lines and gets this line
    // at any ratio.
    if ((ratio != 0.0 && ratio != 0.5) || f.posturography()) {
        // Vertical offset and scale apply as in mapped(). With a height of 400, a ratio of 0.4, no
        // offset and scale 1, the line is at y = 160 and its label reads 40.
        const int y = nearestInt((f.h * ratio - f.dy) * f.s);
        c.line({0, y}, {f.w, y});
        c.text({5, y - 12}, QString::number(nearestInt(ratio * 100.0)));
    }
}

void drawGuideLines(Canvas &c, const Frame &f, const Palette &palette)
{
    c.select({palette.colour(kPositioner)});
    const int x0 = nearestInt((f.columns / 2) * double(f.cw));
    for (int j = 2; j <= 8; ++j) {
        const int y = nearestInt(10.0 * j * f.ch);
        // Moving sideways by y times the tangent of 15 degrees while climbing to the top edge
        // makes each line lean 15 degrees from the vertical. At 5 pixels a row, j = 2 starts at y
        // = 100 and ends 27 pixels to either side of the middle.
        const int d = nearestInt(y * double(kTan15));
        c.line({x0, y}, {x0 + d, 0});
        c.line({x0, y}, {x0 - d, 0});
    }
}

void drawHeelLinesAndRuler(Canvas &c, const Frame &f, const std::array<int, 2> &heels, const Palette &palette)
{
    // Saved and put back at the end because drawStandingImage may draw its first lines with
    // whatever pen is selected by then.
    const Pen savedPen = c.pen();
    const QColor savedBrush = c.brush();
    const Pen positioner{palette.colour(kPositioner)};
    const bool single = f.kind == KV_KIND_SINGLE_IMAGE;
    // On a single image the lines are 2 pixels thick and tell whether the heels are level: green
    // when both rows are equal, red otherwise.
    c.select(single ? Pen{heels[0] == heels[1] ? kGreen : kRed, 2} : positioner);
    c.selectBrush(palette.colour(kPositioner));
    if (heels[0] != 0) {
        // Since heel rows are 1-based, this is the middle of the row just below the heel: row 60
        // at 4 pixels a row gives 242, while the loaded cell spans 236 to 240.
        const int y = nearestInt(heels[0] * double(f.ch) + f.ch / 2.0);
        c.line({0, y}, {f.w / 2, y});
    }
    if (heels[1] != 0) {
        const int y = nearestInt(heels[1] * double(f.ch) + f.ch / 2.0);
        c.line({f.w / 2, y}, {f.w, y});
    }
    if (single)
        c.select(positioner);
    // The ruler is sized from the painter's current font, so the overlay font must already be set.
    // Digit 0 stands at the bottom edge and each next digit one text height higher.
    const QFontMetrics metrics = c.painter().fontMetrics();
    const int a = metrics.horizontalAdvance(QStringLiteral("9"));
    const int b = metrics.height();
    c.rectangle(f.w / 2 - a / 2 - 1, f.h - 10 * b - 2, f.w / 2 + a / 2 + 1, f.h);
    for (int digit = 0; digit <= 9; ++digit)
        c.text({f.w / 2 - a / 2, f.h - (digit + 1) * b - 1}, QString::number(digit));
    c.select(savedPen);
    c.selectBrush(savedBrush);
}

void drawPaths(Canvas &c, const Frame &f, const Palette &palette)
{
    const auto [first, last] = f.pathRange();
    const QColor gaitColour = palette.colour(kGaitLine);
    const bool joined = f.on(KV_OPT_JOINED_POINTS);
    // The posturography plate shows this line whatever the option says; static and coupled
    // recordings never show it.
    const bool gaitLine = f.kind == KV_KIND_POSTURO_PLATE
                          || (f.on(KV_OPT_GAIT_LINE) && f.kind != KV_KIND_STATIC && f.kind != KV_KIND_COUPLED);
    if (gaitLine) {
        c.select({gaitColour});
        std::vector<QPoint> points;
        // Images without a valid centre are skipped, so a joined path runs straight across the
        // gap.
        for (int i = first; i <= last; ++i)
            if (const ResultPoint *p = f.centreOf(i))
                points.push_back(f.mapped(p->x * double(f.cw), p->y * double(f.ch)));
        drawPath(c, points, gaitColour, joined, f.dynamic() && f.ctx.tickMarks);
    }
    if (f.kind == KV_KIND_POSTURO_PLATE) {
        for (int foot = 0; foot < 2; ++foot) {
            if (!f.on(foot == 0 ? KV_OPT_LEFT_PATH : KV_OPT_RIGHT_PATH))
                continue;
            std::vector<QPoint> points;
            for (int i = first; i <= last; ++i)
                if (const TResults *r = f.record(i); r && r->footCentre[foot].valid)
                    points.push_back(f.mapped(r->footCentre[foot].x * double(f.cw) + f.cw / 2.0,
                                              r->footCentre[foot].y * double(f.ch) + f.ch / 2.0));
            drawPath(c, points, gaitColour, joined, false);
        }
    }
    if (f.dynamic() && f.on(KV_OPT_MAXIMA_LINE)) {
        c.select({palette.colour(kMaxLine)});
        std::vector<QPoint> points;
        for (int i = first; i <= last; ++i)
            if (const TResults *r = f.record(i); r && r->maximum.valid)
                points.push_back(f.cellCentre(r->maximum));
        // Joined whatever the joined-points option says, and started with a pixel in the axes
        // colour to set the first maximum apart.
        drawPath(c, points, palette.colour(kAxes), true, f.ctx.tickMarks);
    }
}

void drawCaption(Canvas &c, const Frame &f, int phase)
{
    const bool global = f.k >= f.n;
    // Numbering restarts at 1 for the second foot: with 40 images, k = 24 is shown as 5. The time
    // uses the same number, so image 5 at 100 Hz reads 50 ms.
    const int number = f.dynamic() && f.k >= f.half() ? f.k + 1 - f.half() : f.k + 1;
    QString text = global ? kt("G", "global image") : QString::number(number);
    const double frequency = f.ctx.results.frequency;
    if (!global && frequency != 0.0) {
        const QString time = QString::asprintf("%.0f ms", number * 1000.0 / frequency);
        // Right-aligned by the font's own measure: a guessed width clips the unit at the edge.
        c.text({f.w - c.painter().fontMetrics().horizontalAdvance(time) - 2, 1}, time);
    }
    if (f.ctx.captionCount)
        text += QLatin1Char('/') + QString::number(f.dynamic() ? f.half() : f.n);
    if (phase > 0) {
        static const char *const names[] = {QT_TRANSLATE_NOOP("Karvel", "T1"), QT_TRANSLATE_NOOP("Karvel", "T2"),
                                            QT_TRANSLATE_NOOP("Karvel", "T3"), QT_TRANSLATE_NOOP("Karvel", "T4")};
        text += QStringLiteral(" - ") + kt(names[phase - 1]);
    }
    c.text({1, 1}, text);
}

void drawPercentages(Canvas &c, const Frame &f, const QFont &bold, const QFont &medium)
{
    // loadDistribution gets a raw pointer to all the images, so the drawn one is first checked to
    // be complete.
    if (f.acq.image(f.k).size() < size_t(f.columns * f.rows))
        return;
    c.painter().setFont(bold);
    const int split = sharesSplitRow(f.rows, f.ctx.heightRatio);
    const auto *images = reinterpret_cast<const uint8_t *>(f.acq.images.constData());
    const auto percent = [](double value) { return QString::number(nearestInt(value)) + QStringLiteral(" %"); };
    for (int foot = 1; foot <= 2; ++foot) {
        const auto [front, rear] = loadDistribution(f.ctx.results, images, f.k, foot, split);
        const int x = foot == 1 ? 3 : f.w - 30;
        c.text({x, 24}, percent(front.shareOfTotal));
        c.text({x, f.h - 40}, percent(rear.shareOfTotal));
        // The total is rounded from the unrounded shares and can differ from the sum of the two
        // figures shown: 20.4 and 30.4 print as 20 and 30, with 51 below.
        c.text({x, f.h - 16}, percent(double(front.shareOfTotal) + rear.shareOfTotal));
    }
    // Later texts use the painter's current font, so the medium one has to come back.
    c.painter().setFont(medium);
}

void drawIcon(QPainter &painter, const Frame &f, Icon icon, QPoint topLeft)
{
    painter.drawImage(topLeft, iconImage(icon, f.ctx.forFile));
}

void drawIconAt(QPainter &painter, const Frame &f, Icon icon, QPoint point)
{
    drawIcon(painter, f, icon, point - QPoint(5, 5));
}

// A morphology line drawn column by column, the row of each column rounded to a sensor row.
// `columnShift` moves the points right by whole cells; `atCellCentre` puts them mid-cell.
void drawMorphologyLine(Canvas &c, const Frame &f, const Line &line, int firstColumn, int lastColumn,
                        int columnShift, bool atCellCentre)
{
    const double hx = atCellCentre ? f.cw / 2.0 : 0.0;
    const double hy = atCellCentre ? f.ch / 2.0 : 0.0;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // The row is rounded to a whole sensor row before it is scaled, which gives the line its
        // steps. With slope 0.3 and offset 10, column 3 gives 10.9, hence row 11, or y = 110 at 10
        // pixels a row. The shift moves only the drawn x; the row still comes from the unshifted
        // column.
        const QPoint p(nearestInt((column + columnShift) * double(f.cw) + hx) - f.ox,
                       nearestInt(nearestInt(line.slope * column + line.offset) * double(f.ch) + hy) - f.oy);
        if (column == firstColumn)
            c.moveTo(p);
        else
            c.lineTo(p);
    }
}

// Where the perpendicular to `axis` through (x, y) meets `side`.
QPointF acrossAxis(const Line &axis, double x, double y, const Line &side)
{
    // The perpendicular to a level axis is vertical and has no slope to compute, so the side is
    // simply read at x.
    if (axis.slope == 0.0)
        return {x, side.slope * x + side.offset};
    // Perpendicular slopes multiply to -1. For an axis of slope 0.5 and the point (4, 10), the
    // slope is -2 and the offset 18, which gives 10 again at column 4.
    const Line across{-1.0 / axis.slope, y + x / axis.slope};
    const double column = crossingColumn(across, side);
    return {column, side.slope * column + side.offset};
}

// The widths of a foot at its forefoot and rearfoot points, across its axis.
void drawWidths(Canvas &c, const Frame &f, const TResults &record, int foot, const Line &axis,
                const ResultPoint &forePoint, const ResultPoint &rearPoint, bool fromMaxima)
{
    const auto medial = morphologyLine(record, foot == 1 ? 2 : 3);
    const auto lateral = morphologyLine(record, foot == 1 ? 6 : 7);
    if (!medial || !lateral)
        return;
    const double px = f.ctx.results.pitchX;
    const QString side = f.ctx.dictionaryLanguage == 3 ? (foot == 1 ? QStringLiteral("g") : QStringLiteral("d"))
                                                       : (foot == 1 ? QStringLiteral("l") : QStringLiteral("r"));
    const int x = foot == 1 ? f.left + 10 : f.right - 90;
    const ResultPoint points[2] = {forePoint, rearPoint};
    for (int i = 0; i < 2; ++i) {
        const ResultPoint &p = points[i];
        if (!p.valid)
            continue;
        const QPointF m = acrossAxis(axis, p.x, p.y, *medial);
        const QPointF l = acrossAxis(axis, p.x, p.y, *lateral);
        const int lShift = foot == 1 ? 0 : 1;
        const int mShift = foot == 1 ? 1 : 0;
        c.line({nearestInt((l.x() + lShift) * f.cw) - f.ox, nearestInt(l.y() * f.ch) - f.oy},
               {nearestInt((m.x() + mShift) * f.cw) - f.ox, nearestInt(m.y() * f.ch) - f.oy});
        double toMedial = std::hypot(p.x - m.x(), p.y - m.y()) * px;
        double toLateral = std::hypot(p.x - l.x(), p.y - l.y()) * px;
        // The side shifted by a cell is farther than the raw columns say, so its distance grows by
        // one pitch, or by half when the point is a maximum, drawn mid-cell. Four cells at a pitch
        // of 8 mm give 32 + 8 = 40 mm, shown as 4.0 cm, or 3.6 cm from a maximum.
        const double added = fromMaxima ? px / 2.0 : px;
        (foot == 1 ? toMedial : toLateral) += added;
        const QByteArray letter = side.toUtf8();
        // The forefoot point always takes numbers 1 and 2 and the rearfoot point 3 and 4, even
        // when the other is not valid.
        const int line = 2 * i;
        c.text({x, f.bottom - 91 + 13 * line},
               QString::asprintf("%s%d=%2.1f cm", letter.constData(), line + 1, toMedial * 0.1));
        c.text({x, f.bottom - 91 + 13 * (line + 1)},
               QString::asprintf("%s%d=%2.1f cm", letter.constData(), line + 2, toLateral * 0.1));
    }
}

void drawAngle(Canvas &c, const Frame &f, const TResults &record)
{
    if (const auto angle = angleBetweenFeet(record, 2, 3))
        c.text({f.right - 90, f.bottom - 156}, QString::asprintf("Angle=%2.1f °", *angle));
}

void drawStandingImage(Canvas &c, const Frame &f, const std::array<int, 2> &heels, const Palette &palette)
{
    const TResults *record = f.record(f.k);
    if (!record)
        return;
    const TResults &r = *record;
    QPainter &painter = c.painter();
    const bool gait = f.on(KV_OPT_GAIT_LINE);
    const bool maxima = f.on(KV_OPT_MAXIMA_LINE);
    if (f.on(KV_OPT_MAXIMUM_ICON) && r.maximum.valid && !gait && !maxima)
        drawIconAt(painter, f, Icon::Maximum, f.cellCentre(r.maximum));
    if (f.on(KV_OPT_LEFT_CENTRE_ICON) && r.footCentre[0].valid)
        drawIconAt(painter, f, Icon::FootCentre, f.cellCentre(r.footCentre[0]));
    if (f.on(KV_OPT_RIGHT_CENTRE_ICON) && r.footCentre[1].valid)
        drawIconAt(painter, f, Icon::FootCentre, f.cellCentre(r.footCentre[1]));
    if (f.on(KV_OPT_CENTRE_ICON) && r.centre.valid)
        drawIconAt(painter, f, Icon::Centre, f.cellCentre(r.centre));
    // With neither line option on, the icons are all there is. Either option adds the side lines
    // and distances below.
    if (!gait && !maxima)
        return;

    // No pen is chosen here: these lines take the one left by earlier steps, which is the axes
    // colour at first, the positioner colour once guide lines were drawn, or the gait colour after
    // a single image's gait line.
    for (const int pair : {2, 3, 6, 7})
        if (const auto line = morphologyLine(r, pair))
            drawMorphologyLine(c, f, *line, 0, f.rows - 3, pair == 2 || pair == 7 ? 1 : 0, false);
    const double px = f.ctx.results.pitchX;
    for (int foot = 0; foot < 2; ++foot) {
        const auto medial = morphologyLine(r, foot == 0 ? 2 : 3);
        const ResultPoint &centre = r.footCentre[foot];
        if (!medial || !centre.valid)
            continue;
        const Perpendicular perpendicular = perpendicularTo(*medial, centre.x, centre.y, px);
        // The first foot's medial line is drawn one cell to the right, so the foot of its
        // perpendicular moves with it.
        const int footX = foot == 0 ? nearestInt((perpendicular.x + 1.0) * f.cw - f.ox)
                                    : nearestInt(perpendicular.x * f.cw - f.ox);
        c.line(f.cellCentre(centre), {footX, nearestInt(perpendicular.y * f.ch - f.oy)});
        const QByteArray name = (foot == 0 ? kt("G", "left foot") : kt("D", "right foot")).toUtf8();
        c.text({foot == 0 ? f.left + 10 : f.right - 90, f.bottom - 104},
               QString::asprintf("d%s=%2.1f cm", name.constData(), (perpendicular.distance + px / 2.0) * 0.1));
    }
    if (std::abs(heels[0] - heels[1]) < 2 && r.centre.valid) {
        const QPoint from = f.cellCentre(r.centre);
        c.line(from, {from.x(), nearestInt(heels[0] * double(f.ch) + f.ch / 2.0) - f.oy});
        // Rows from the centre of pressure to the heel, turned into centimetres: heel row 60 and
        // centre 45 at a pitch of 8 mm give 12.0 cm.
        c.text({f.right - 90, f.bottom - 143},
               QString::asprintf("d=%2.1f cm", (heels[0] - r.centre.y) * f.ctx.results.pitchY * 0.1));
    }

    // Exactly one option must be on for the detailed part. Both branches write their angle and
    // widths at the same places, so together they would overprint each other.
    if (gait && !maxima) {
        for (const ResultPoint &p : {r.forefootCentre[0], r.forefootCentre[1], r.rearfootCentre[0], r.rearfootCentre[1]})
            if (p.valid)
                drawIconAt(painter, f, Icon::FootCentre, f.cellCorner(p));
        c.select({palette.colour(kAxes)});
        for (int foot = 0; foot < 2; ++foot)
            if (const auto axis = morphologyLine(r, foot))
                drawMorphologyLine(c, f, *axis, 3, f.rows - 3, 0, false);
        drawAngle(c, f, r);
        for (int foot = 0; foot < 2; ++foot)
            if (const auto axis = morphologyLine(r, foot))
                drawWidths(c, f, r, foot + 1, *axis, r.forefootCentre[foot], r.rearfootCentre[foot], false);
    } else if (maxima && !gait) {
        for (const ResultPoint &p :
             {r.forefootMaximum[0], r.forefootMaximum[1], r.rearfootMaximum[0], r.rearfootMaximum[1]})
            if (p.valid)
                drawIconAt(painter, f, Icon::Maximum, f.cellCentre(p));
        for (int foot = 0; foot < 2; ++foot)
            if (const auto axis = morphologyLine(r, 4 + foot))
                drawMorphologyLine(c, f, *axis, 0, f.rows - 3, 0, true);
        drawAngle(c, f, r);
        for (int foot = 0; foot < 2; ++foot)
            if (const auto axis = morphologyLine(r, 4 + foot))
                drawWidths(c, f, r, foot + 1, *axis, r.forefootMaximum[foot], r.rearfootMaximum[foot], true);
    }
}

void drawCentreAndMaximumIcons(QPainter &painter, const Frame &f)
{
    const TResults *r = f.record(f.k);
    if (!r)
        return;
    if (f.dynamic() && r->centre.valid && f.on(KV_OPT_CENTRE_ICON) && !f.on(KV_OPT_GAIT_LINE))
        drawIconAt(painter, f, Icon::Centre, f.cellCentre(r->centre));
    // Static and single images are absent here because drawStandingImage has already placed their
    // icons. In a dynamic recording, the path of the maxima replaces the icon.
    const bool maximumShown = f.posturography() || (f.dynamic() && !f.on(KV_OPT_MAXIMA_LINE));
    // Calls drawIcon and not drawIconAt because the 5 pixels to the icon's corner are already
    // taken off before mapping.
    if (maximumShown && r->maximum.valid && f.on(KV_OPT_MAXIMUM_ICON))
        drawIcon(painter, f, Icon::Maximum,
                 f.mapped(r->maximum.x * double(f.cw) + f.cw / 2.0 - 5.0, r->maximum.y * double(f.ch) + f.ch / 2.0 - 5.0));
}

void drawGaitPhases(Canvas &c, const Frame &f, const Palette &palette)
{
    const bool foot2 = f.ctx.displayFoot == 2;
    const ResultPoint *start = f.centreOf(foot2 ? f.half() : f.pathRange().first);
    if (!start)
        return;
    int end = foot2 ? f.n - 1 : f.half() - 1;
    // The last images of a foot may have no valid centre, so the end moves back to the latest one
    // that has.
    while (end >= 0 && !f.centreOf(end))
        --end;
    if (end < 0)
        return;
    const QPoint s = f.cellCentre(*start);
    const QPoint e = f.cellCentre(*f.centreOf(end));
    if (std::abs(s.x() - e.x()) >= 250)
        return;
    const QColor colour = palette.colour(kGaitLine);
    c.select({colour});
    c.selectBrush(colour);
    // This font is not put back here: the function runs last and painter.restore() in drawOverlays
    // undoes it.
    c.painter().setFont(QFont());
    const double period = f.acq.msPerImage;
    const int xr = nearestInt(9.0 * f.cw);
    c.moveTo(s);
    c.lineTo({xr, s.y()});
    c.lineTo({xr, e.y()});
    c.lineTo(e);
    c.triangleAt({xr, s.y()});
    c.triangleAt({xr, e.y()});
    const int endInFoot = foot2 ? end - f.half() : end;
    // The end is a 0-based index, so one is added to count images: index 19 at 10 ms an image
    // gives 200 ms.
    c.text({1, e.y() + 2}, QString::asprintf("%4.0f ms", (endInFoot + 1) * period));

    const int d = s.y() - e.y();
    const QColor phaseColours[3] = {kBlue, kRed, kGreen};
    const int barLeft = xr - nearestInt(2.0 * f.cw);
    int before = 0;
    for (int i = 0; i < 3; ++i) {
        // Each bar starts at the running sum of the percentages before it. With the start at y =
        // 300, the end at y = 100 and phases of 20, 50 and 30, the boundaries fall at 260, 160 and
        // 100. The min and max below keep the bar upright when the end lies lower than the start.
        const int y1 = s.y() - nearestInt(d * before * 0.01) + 1;
        before += f.ctx.gaitPhases[size_t(i)];
        const int y2 = s.y() - nearestInt(d * before * 0.01);
        const QRect bar(QPoint(barLeft, std::min(y1, y2)), QPoint(xr - 1, std::max(y1, y2) - 1));
        c.painter().fillRect(bar, phaseColours[i]);
    }

    for (int j = 2; j <= 3; ++j) {
        const int marker = f.acq.markers[size_t((foot2 ? 4 : 0) + j - 1)];
        // Unset markers and those at or past the end of the path get no line of their own.
        if (marker <= 0 || marker >= endInFoot)
            continue;
        const ResultPoint *centre = f.centreOf(marker + (foot2 ? f.half() : 0));
        if (!centre)
            continue;
        const QPoint p = f.cellCentre(*centre);
        c.line(p, {xr, p.y()});
        c.triangleAt({xr, p.y()});
        c.text({1, p.y() + 2}, QString::asprintf("%4.0f ms", marker * period));
    }
}

} // namespace

void drawOverlays(QPainter &painter, const OverlayContext &context, const Palette &palette)
{
    // A Frame dereferences the acquisition and divides by columns and rows, so these checks must
    // come before it is built.
    if (!context.acquisition || context.results.columns <= 0 || context.results.rows <= 0
        || context.size.isEmpty())
        return;
    const Frame f(context);
    painter.save();
    // Canvas places lines pixel by pixel, and smoothing would blur them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(palette.colour(kBackground));

    Canvas c(painter, context.size, palette.colour(kTexts));
    c.select({palette.colour(kAxes)});
    const QFont medium = overlayFont(context.dictionaryLanguage);
    QFont bold = medium;
    // Language 7 has a single normal-weight font for both.
    if (context.dictionaryLanguage != 7)
        bold.setWeight(QFont::Bold);
    painter.setFont(medium);

    const std::array<int, 2> heels = heelRows(f);
    const bool standing = !f.dynamic();

    drawAxes(c, f, palette);
    if (standing && f.on(KV_OPT_GUIDE_LINES))
        drawGuideLines(c, f, palette);
    if (standing && f.on(KV_OPT_HEEL_LINES))
        drawHeelLinesAndRuler(c, f, heels, palette);
    const int phase = phaseOfImage(f);
    drawPaths(c, f, palette);
    if (f.on(KV_OPT_CAPTION) && f.kind != KV_KIND_STATIC && f.kind != KV_KIND_COUPLED)
        drawCaption(c, f, phase);
    if (standing && f.on(KV_OPT_FORE_REAR_SHARES))
        drawPercentages(c, f, bold, medium);

    // From here on, texts are painted over a filled background in the colour set above, which
    // keeps them readable on the image; the earlier texts stay transparent.
    painter.setBackgroundMode(Qt::OpaqueMode);
    if (f.on(KV_OPT_MEASURES) && f.ctx.measures)
        drawMeasureItems(painter, *f.ctx.measures, f.cw, f.ch, f.ox, f.oy, palette);
    if (f.kind == KV_KIND_STATIC || f.kind == KV_KIND_SINGLE_IMAGE)
        drawStandingImage(c, f, heels, palette);
    drawCentreAndMaximumIcons(painter, f);
    if (f.dynamic() && f.on(KV_OPT_GAIT_PHASES) && f.on(KV_OPT_GAIT_LINE))
        drawGaitPhases(c, f, palette);
    painter.restore();
}

} // namespace karvel
