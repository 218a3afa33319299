/*
 * Turns measuring points into result texts and draws finished measures over a picture. MeasureGrid
 * converts window pixels to sensor units and snaps points to cells, and the text functions work
 * out a length, an angle, an ellipse's area or a zone's statistics. drawMeasureItems() goes the
 * other way, scaling stored sensor units by the cell size it is given and subtracting the display
 * offsets. Measures therefore keep their place when the picture changes size.
 */
#include "engine/display/MeasureItems.h"

#include "engine/compute/RegionStatistics.h"
#include "engine/data/Acquisition.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/display/Palette.h"
#include "engine/frame/Units.h"
#include "engine/include/karvel.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace karvel {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(double x) { return int(std::nearbyint(x)); }

// `format` must hold a single conversion for a double, because it is used directly as a printf
// format.
QString formatted(const QString &format, double value) { return QString::asprintf(format.toUtf8().constData(), value); }

QFont overlayFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

// Text standing with its top at y, starting at x (side 0) or ending at it (side 2).
void drawSidedText(QPainter &painter, int x, int y, const QString &text, int side)
{
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    const int left = side == 2 ? x - width : x;
    painter.drawText(QPoint(left, y + metrics.ascent()), text);
}

} // namespace

int pointsFor(MeasureKind kind)
{
    switch (kind) {
    case MeasureKind::Angle: return 3;
    case MeasureKind::Mark: return 1;
    default: return 2;
    }
}

// With a rectangle 640 pixels wide over 64 columns, a point 320 pixels from its left edge gives
// 32.0. Points outside are not clamped, so those to the left come out negative; an empty rectangle
// gives 0.
double MeasureGrid::sensorX(int windowX) const
{
    return rect.width() > 0 ? double(windowX - rect.left()) * columns / int16_t(rect.width()) : 0.0;
}

double MeasureGrid::sensorY(int windowY) const
{
    return rect.height() > 0 ? double(windowY - rect.top()) * rows / int16_t(rect.height()) : 0.0;
}

QPoint MeasureGrid::snapped(QPoint p) const
{
    const double cw = cellWidth();
    const double ch = cellHeight();
    if (cw <= 0.0 || ch <= 0.0)
        return p;
    // With cells 10 pixels wide, x = 37 is 3.7 cells, rounds to 4 and becomes 40.
    return {nearest(cw * nearest(p.x() / cw)), nearest(ch * nearest(p.y() / ch))};
}

QString lengthText(double x1, double y1, double x2, double y2, double pitchX, const UnitLabels &units)
{
    // Points 3 sensors apart in x and 4 in y are 5 apart; with a pitch of 10 and a length factor
    // of 1 the text shows 5.0.
    const double d = std::hypot(x1 - x2, y1 - y2) * units.lengthFactor * pitchX * 0.1;
    return QString::asprintf("%6.1f ", d) + units.scaleLabel;
}

QString angleText(QPointF p1, QPointF vertex, QPointF p3)
{
    const QPointF u = p1 - vertex;
    const QPointF v = p3 - vertex;
    const double lengths = std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y());
    // A side of no length has no direction, so the text is empty instead of the result of a
    // division by zero.
    if (lengths == 0.0)
        return {};
    // Rounding can push the cosine just past 1 or -1, and the square root below would then be
    // taken of a negative number.
    const double c = std::clamp((u.x() * v.x() + u.y() * v.y()) / lengths, -1.0, 1.0);
    double angle = 90.0;
    if (std::fabs(c) > 0.00001) {
        // The arc tangent of sine over cosine is negative for obtuse angles, hence the 180 added.
        // A cosine of -0.5 gives -60, then 120 degrees. Cosines near zero keep the preset 90 and
        // avoid the division.
        angle = std::atan(std::sqrt(1.0 - c * c) / c) * 180.0 / M_PI;
        if (c < 0.0)
            angle += 180.0;
    }
    return QString::asprintf("%2.1f", angle) + QStringLiteral("°");
}

QString areaText(double x1, double y1, double x2, double y2, double pitchX, double pitchY, const UnitLabels &units)
{
    // The two points are opposite corners of the box around an ellipse. A box of 4 by 2 sensors
    // with both pitches 10 and a surface factor of 1 gives 6.28.
    const double area = M_PI * std::fabs(x1 - x2) / 2.0 * std::fabs(y1 - y2) / 2.0 * units.surfaceFactor * pitchX * pitchY * 0.01;
    return QString::asprintf("%6.2f ", area) + units.surfaceLabel;
}

QString zoneText(const Acquisition &acq, const MeasureGrid &grid, QPoint a, QPoint b, uint8_t threshold,
                 const UnitLabels &units)
{
    const QString invalid = kt("Surf.") + QStringLiteral("  ") + units.surfaceLabel + QStringLiteral("\r")
                            + kt("P.Max.") + QStringLiteral("  ") + units.pressureLabel + QStringLiteral("\r")
                            + kt("Temps") + QStringLiteral("  ms\r  ");
    const double cw = grid.cellWidth();
    const double ch = grid.cellHeight();
    // Zones of walkway images come with the walking-track analysis.
    if (cw <= 0.0 || ch <= 0.0 || !acq.hasData || acq.kind == KV_KIND_WALKWAY)
        return invalid;
    auto column = [&](int x) { return nearest(x / cw) + 1; };
    auto row = [&](int y) { return nearest(y / ch) + 1; };
    const int firstColumn = column(std::min(a.x(), b.x()));
    const int firstRow = row(std::min(a.y(), b.y()));
    // Taking the smaller coordinate first makes the direction of the drag irrelevant. The range is
    // zero-based, rows before columns: with cells 10 pixels wide, x = 20 and x = 50 are columns 3
    // and 6, which become 2 to 5 before clamping.
    const CellRange range = CellRange{firstRow - 1, firstRow - 1 + std::abs(row(a.y()) - row(b.y())), firstColumn - 1,
                                      firstColumn - 1 + std::abs(column(a.x()) - column(b.x()))}
                                .clampedTo(grid.columns, grid.rows);
    const ResultsContext context = resultsContext(acq);
    const auto statisticsOf = [&](int index) {
        const auto cells = acq.image(index);
        return cells.empty() ? RegionStatistics{} : scanRegion({cells.data(), context.columns, context.rows}, range, threshold);
    };
    const int current = acq.currentImage;
    const RegionStatistics zone = statisticsOf(current);
    if (zone.load < 2)
        return invalid;
    const TResults record = regionResults(context, zone);
    const double surface = record.surfaceA * units.surfaceFactor;
    const auto &records = acq.results.records;
    // An image without a record gets a pressure of 0; a negative index turns into a huge size_t
    // and fails the same test.
    const double unitPressure = size_t(current) < records.size() ? records[size_t(current)].unitPressure : 0.0;
    const double pressure = zone.maxValue * unitPressure / std::max(acq.results.maxLoad, 1) * units.pressureFactor;
    double contactMs = 0.0;
    if (acq.kind != KV_KIND_STATIC && acq.frequency > 0.f) {
        const int half = acq.imageCount / 2;
        const bool dynamic = acq.kind == KV_KIND_DYNAMIC;
        // A dynamic acquisition keeps one foot in each half of its images: of 100 images, foot 2
        // takes 50 to 99 and otherwise 0 to 49 are used.
        const int first = dynamic && acq.currentFoot == 2 ? half : 0;
        const int end = dynamic ? (acq.currentFoot == 2 ? acq.imageCount : half) : acq.imageCount;
        int touching = 0;
        for (int i = first; i < end; ++i)
            touching += statisticsOf(i).count > 0 ? 1 : 0;
        // Images in contact are counted even when they do not follow each other: 30 of them at a
        // frequency of 100 give 300 ms.
        contactMs = touching * 1000.0 / acq.frequency;
    }
    return kt("Surf.") + QStringLiteral(" ") + formatted(units.surfaceFormat, surface) + u' ' + units.surfaceLabel
           + QStringLiteral("\r\n") + kt("P.Max.") + u' ' + formatted(units.pressureFormat, pressure) + u' '
           + units.pressureLabel + QStringLiteral("\r\n") + kt("Temps") + QString::asprintf(" %5.0f ms\r ", contactMs);
}

void drawMeasureItems(QPainter &painter, const std::vector<TMesureItem> &items, double cw, double ch, int ox, int oy,
                      const Palette &palette)
{
    if (items.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(overlayFont());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette.colour(kBackground));
    const QPen axes(palette.colour(kAxes), 0);
    // The offset is subtracted after rounding: x = 12.5 with cells of 8 pixels and an offset of 30
    // lands on 70.
    auto at = [&](const TMesureItem &item, int point) {
        return QPoint(nearest(item.x[size_t(point)] * cw) - ox, nearest(item.y[size_t(point)] * ch) - oy);
    };
    for (const TMesureItem &item : items) {
        const QPoint p1 = at(item, 0);
        const QPoint p2 = at(item, 1);
        painter.setPen(axes);
        painter.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case MeasureKind::Area:
            painter.drawEllipse(QRect(p1, p2).normalized());
            break;
        case MeasureKind::Mark:
            painter.drawImage(p1, item.icon);
            break;
        case MeasureKind::Zone:
            painter.drawRect(QRect(p1, p2).normalized());
            break;
        case MeasureKind::Angle:
            painter.drawLine(p1, p2);
            painter.drawLine(p2, at(item, 2));
            break;
        default:
            painter.drawLine(p1, p2);
            break;
        }
        painter.setPen(palette.colour(kTexts));
        if (item.kind == MeasureKind::Zone) {
            // "\r\n" comes first in the pattern so that it counts as one break; zoneText() uses
            // both "\r\n" and a lone "\r".
            const QStringList lines = item.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            const int x = item.side == 2 ? p2.x() : p1.x();
            for (int i = 0; i < std::min<int>(4, int(lines.size())); ++i)
                drawSidedText(painter, x, p2.y() + 13 * i, lines[i], item.side);
        } else if (item.kind != MeasureKind::Mark) {
            // An angle carries its text at the vertex, which is the middle click; the others carry
            // it at the last click.
            const QPoint anchor = item.kind == MeasureKind::Angle ? p2 : p1;
            drawSidedText(painter, anchor.x(), anchor.y(), item.text.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0), item.side);
        }
    }
    painter.restore();
}

} // namespace karvel
