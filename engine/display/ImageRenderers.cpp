/*
 * Paints a prepared pressure image into a buffer as coloured cells, iso-pressure zones,
 * percentages, time shades or lateral and medial sides. rendererForKind() picks a renderer that
 * holds no state; its render() spreads the grid's columns and rows over the buffer, skips the
 * sensors that fall under its limit and draws the others. Layers go from back to front: the
 * background, the foot's global image for the kinds that use it, then the cells. timeMap() belongs
 * to an earlier step, since its result is the image that the time shades are drawn from.
 */
#include "engine/display/ImageRenderer.h"

#include "engine/display/CellBatch.h"
#include "engine/display/Palette.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

// Both tables run from light to dark, index 0 standing for the smallest share of the maximum.
// TimeMapRenderer computes an index of 0 to 6, so each needs its seven entries.
const QColor kTimeShadesBlue[7] = {{160, 160, 255}, {120, 120, 255}, {80, 80, 255}, {40, 40, 255},
                                   {0, 0, 255},     {0, 0, 185},     {0, 0, 115}};
const QColor kTimeShadesRed[7] = {{255, 175, 175}, {255, 125, 125}, {255, 75, 75}, {255, 25, 25},
                                  {220, 25, 25},   {185, 25, 25},   {150, 25, 25}};

CellShape shapeOf(const RenderScene &scene)
{
    return scene.options.isOn(KV_OPT_SQUARES) ? CellShape::Square : CellShape::Circle;
}

// A box overlapping the buffer is drawn, the first row and column included.
bool overlaps(const QRect &box, const QSize &size)
{
    // QRect::right() is the last pixel inside the box: one at x = -5 with a width of 5 ends at -1
    // and is dropped, one with a width of 6 reaches column 0 and is kept.
    return box.right() >= 0 && box.bottom() >= 0 && box.left() < size.width() && box.top() < size.height();
}

// Zoom and scroll play no part here, so the buffer is covered even where the zoomed image leaves
// it bare.
void fillBackground(QPainter &painter, const RenderScene &scene, const Palette &palette)
{
    painter.fillRect(QRect(QPoint(0, 0), scene.size), palette.colour(kBackground));
}

// An empty grid gives 0 instead of dereferencing end(). The percentage and time renderers leave on
// 0, which also spares them a division by zero.
uint8_t largestValue(const ValueGrid &grid)
{
    return grid.values.empty() ? 0 : *std::max_element(grid.values.begin(), grid.values.end());
}

// Colours each sensor by its pressure level, over a one-colour print of the global image when the
// scene has one. Resolution factor, zoom and scroll all apply.
class SensorCellRenderer final : public ImageRenderer
{
public:
    void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const override
    {
        const int factor = scene.options.resolutionFactor();
        // Everything below counts in cells of this converted grid, so the cell size follows the
        // resolution factor and the threshold is tested on the converted values.
        const ValueGrid grid = atResolution(scene.image, factor, scene.threshold);
        if (grid.columns == 0 || grid.rows == 0)
            return;
        // A 480-pixel buffer with 48 columns gives cells 10 pixels wide, or 20 at a zoom of 200
        // percent; the scroll offset then decides which of them fall inside the buffer.
        const double cw = double(scene.size.width()) / grid.columns * scene.zoom / 100.0;
        const double ch = double(scene.size.height()) / grid.rows * scene.zoom / 100.0;
        const int margin = factor < 5 ? 1 : 2;
        // The right edge of a cell and the left edge of the next round the same product, so no gap
        // opens between them, and the margin makes them overlap. With cw = 10, a margin of 1 and
        // no scroll, cell 2 has the edges 19 and 31, cell 3 has 29 and 41.
        auto box = [&](int i, int j) {
            return boxFromEdges(nearestInt(i * cw) - scene.offsetX - margin, nearestInt(j * ch) - scene.offsetY - margin,
                                nearestInt((i + 1) * cw) + margin - scene.offsetX,
                                nearestInt((j + 1) * ch) + margin - scene.offsetY);
        };
        fillBackground(painter, scene, palette);
        const bool outlines = scene.options.isOn(KV_OPT_CELL_OUTLINES);
        if (scene.global) {
            const ValueGrid global = atResolution(*scene.global, factor, scene.threshold);
            CellBatch under(painter, shapeOf(scene));
            const QRgb fill = palette.colour(kGlobalImageFill).rgb();
            const QRgb pen = outlines ? palette.colour(kSensorOutline).rgb() : fill;
            // box() takes its cell size from the image, so the global grid needs the same columns
            // and rows for its cells to lie under the matching sensors.
            for (int j = 0; j < global.rows; ++j)
                for (int i = 0; i < global.columns; ++i)
                    if (global.at(i, j) >= scene.threshold && overlaps(box(i, j), scene.size))
                        under.add(box(i, j), fill, pen);
        }
        // The colour of every raw value, once per drawing rather than once per cell.
        std::array<QRgb, 256> levelColour{};
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not
        // end. With 256 entries, a uint8_t value indexes the table without a range check.
        for (int v = 0; v < 256; ++v)
            levelColour[size_t(v)] = palette.colour(pressureLevel(scene.levels, uint8_t(v))).rgb();
        const QRgb outline = palette.colour(kSensorOutline).rgb();
        CellBatch cells(painter, shapeOf(scene));
        for (int j = 0; j < grid.rows; ++j) {
            for (int i = 0; i < grid.columns; ++i) {
                const uint8_t v = grid.at(i, j);
                if (v < scene.threshold || !overlaps(box(i, j), scene.size))
                    continue;
                cells.add(box(i, j), levelColour[v], outlines ? outline : levelColour[v]);
            }
        }
    }
};

// Sorts the loaded sensors into three zones by their share of the image's maximum, and can add
// zone numbers and a dotted contour. Scenes with the ellipses off get the contour alone, as the
// numbers are drawn with the ellipses.
class IsoPressureRenderer final : public ImageRenderer
{
public:
    void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const override
    {
        const ValueGrid &grid = scene.image;
        fillBackground(painter, scene, palette);
        if (grid.columns == 0 || grid.rows == 0)
            return;
        const int maximum = largestValue(grid);
        std::array<int, 3> t{};
        // The zone limits never fall under the threshold. A maximum of 200 with 75, 50 and 30
        // percent gives 150, 100 and 60; a maximum of 10 with a threshold of 6 gives 8, 6 and 6,
        // which leaves zone 3 empty.
        for (size_t k = 0; k < 3; ++k)
            t[k] = std::max<int>(nearestInt(maximum * scene.isoPercent[k] / 100.0), scene.threshold);
        // The limits are tried from the first on, so isoPercent has to be in descending order.
        // With limits of 150, 100 and 60, a value of 120 is in zone 2, 60 in zone 3 and 59 in
        // none.
        auto zoneOf = [&](uint8_t v) { return v >= t[0] ? 1 : v >= t[1] ? 2 : v < t[2] ? 0 : 3; };

        const double cw = double(scene.size.width()) / grid.columns * scene.zoom / 100.0;
        const double ch = double(scene.size.height()) / grid.rows * scene.zoom / 100.0;
        auto centre = [&](int i, int j) {
            if (scene.walkway)
                return QPoint(nearestInt(i * cw + (cw + 1) / 2 - scene.offsetX),
                              nearestInt(j * ch + (ch + 1) / 2 - scene.offsetY));
            // The posturography shift is taken off before scaling, so it counts in unscaled
            // pixels. Only the centres are scaled: the ellipses keep the size set by hw and hh.
            return QPoint(nearestInt((i * cw + (cw + 1) / 2 - scene.posturoDx - scene.offsetX) * scene.posturoScale),
                          nearestInt((j * ch + (ch + 1) / 2 - scene.posturoDy - scene.offsetY) * scene.posturoScale));
        };
        const int hw = int(cw / 2);
        const int hh = int(ch / 2);

        painter.save();
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setFont(QFont());
        const QColor text = scene.forFile ? QColor(Qt::white) : palette.colour(kTexts);
        if (scene.isoZoneEllipses) {
            for (int zone = 1; zone <= 3; ++zone) {
                // The three zone colours must stay consecutive in the palette, since zones 2 and 3
                // are reached by adding to kIsoZone1.
                const QColor colour = palette.colour(kIsoZone1 + zone - 1);
                painter.setPen(QPen(colour, 0));
                painter.setBrush(colour);
                for (int j = 0; j < grid.rows; ++j) {
                    for (int i = 0; i < grid.columns; ++i) {
                        if (zoneOf(grid.at(i, j)) != zone)
                            continue;
                        const QPoint c = centre(i, j);
                        const QRect cell(c.x() - hw, c.y() - hh, 2 * hw, 2 * hh);
                        painter.drawEllipse(cell.adjusted(0, 0, -1, -1));
                        if (scene.options.isOn(KV_OPT_ISO_NUMBERS)) {
                            painter.setPen(text);
                            painter.drawText(cell, Qt::AlignCenter, QString::number(zone));
                            // The number changed the pen, so the zone's colour is put back for the
                            // next ellipse's outline; the brush was not touched.
                            painter.setPen(QPen(colour, 0));
                        }
                    }
                }
            }
        }
        if (scene.options.isOn(KV_OPT_ISO_CONTOUR)) {
            const QColor contour = palette.colour(kIsoContour);
            painter.setPen(QPen(contour, 0));
            painter.setBrush(contour);
            for (const QPoint &sensor : contourSensors(grid, scene.threshold)) {
                const QPoint c = centre(sensor.x(), sensor.y());
                painter.drawEllipse(QRect(c.x() - 1, c.y() - 1, 2, 2));
            }
        }
        painter.restore();
    }

private:
    // The outermost loaded sensor of every row and column, seen from both ends, in each half.
    static std::vector<QPoint> contourSensors(const ValueGrid &grid, uint8_t threshold)
    {
        // A sensor can be found by several scans, for instance as the first of its row and of its
        // column, and is then listed more than once. The caller just draws the same dot again.
        std::vector<QPoint> out;
        const int half = grid.columns / 2;
        // With 8 columns the halves are 0 to 3 and 3 to 7. With a single column the first range is
        // 0 to -1, which its loops skip, and the second is 0 to 0.
        const std::pair<int, int> halves[] = {{0, half - 1}, {std::max(half - 1, 0), grid.columns - 1}};
        // Strictly above the threshold, whereas the cell renderers also accept a value equal to
        // it.
        auto loaded = [&](int i, int j) { return grid.at(i, j) > threshold; };
        for (const auto &[from, to] : halves) {
            for (int j = 0; j < grid.rows; ++j) {
                for (int i = from; i <= to; ++i)
                    if (loaded(i, j)) { out.emplace_back(i, j); break; }
                for (int i = to; i >= from; --i)
                    if (loaded(i, j)) { out.emplace_back(i, j); break; }
            }
            for (int i = from; i <= to; ++i) {
                for (int j = 0; j < grid.rows; ++j)
                    if (loaded(i, j)) { out.emplace_back(i, j); break; }
                for (int j = grid.rows - 1; j >= 0; --j)
                    if (loaded(i, j)) { out.emplace_back(i, j); break; }
            }
        }
        return out;
    }
};

// Writes each sensor's value as a percentage of the image's maximum. Cells fill the buffer
// exactly, as zoom and scroll are not applied.
class NumbersRenderer final : public ImageRenderer
{
public:
    void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const override
    {
        const ValueGrid &grid = scene.image;
        fillBackground(painter, scene, palette);
        const int maximum = largestValue(grid);
        if (grid.columns == 0 || grid.rows == 0 || maximum == 0)
            return;
        const double cw = double(scene.size.width()) / grid.columns;
        const double ch = double(scene.size.height()) / grid.rows;
        painter.save();
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(8);
        font.setWeight(QFont::ExtraLight);
        painter.setFont(font);
        painter.setPen(palette.colour(kTexts));
        painter.setBackground(palette.colour(kBackground));
        painter.setBackgroundMode(Qt::OpaqueMode);
        for (int j = 0; j < grid.rows; ++j) {
            for (int i = 0; i < grid.columns; ++i) {
                const uint8_t v = grid.at(i, j);
                if (v < scene.threshold)
                    continue;
                // With a maximum of 200, a value of 50 is written as 25. The maximum shows a
                // percent sign instead of 100, and so does a value that rounds up to it, such as
                // 254 out of 255.
                const int percent = nearestInt(v * 100.0 / maximum);
                const QPoint c(nearestInt(i * cw + (cw + 1) / 2), nearestInt(j * ch + (ch + 1) / 2));
                const QRect cell(c.x() - int(cw / 2), c.y() - int(ch / 2), 2 * int(cw / 2), 2 * int(ch / 2));
                painter.drawText(cell, Qt::AlignCenter, percent >= 100 ? QStringLiteral("%") : QString::number(percent));
            }
        }
        painter.restore();
    }
};

// Shades a map made by timeMap() in seven steps of its maximum, blue for contact time and red
// otherwise.
class TimeMapRenderer final : public ImageRenderer
{
public:
    void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const override
    {
        fillBackground(painter, scene, palette);
        const int maximum = largestValue(scene.image);
        const ValueGrid grid = atResolution(scene.image, scene.options.resolutionFactor(), 0);
        if (grid.columns == 0 || grid.rows == 0 || maximum == 0)
            return;
        const QColor *shades = scene.kind == KV_DRAW_CONTACT_TIME ? kTimeShadesBlue : kTimeShadesRed;
        const double cw = double(scene.size.width()) / grid.columns * scene.zoom / 100.0;
        const double ch = double(scene.size.height()) / grid.rows * scene.zoom / 100.0;
        CellBatch cells(painter, shapeOf(scene));
        for (int j = 0; j < grid.rows; ++j) {
            for (int i = 0; i < grid.columns; ++i) {
                const int p = nearestInt(grid.at(i, j) * 100.0 / maximum);
                if (p <= 3)
                    continue;
                // Shares of 3 percent or less are not drawn. 4 to 14 take shade 0, then each 16
                // points move one shade on: 15 to 30 take 1, 31 to 46 take 2, and 95 to 100 take
                // 6. std::min() keeps the index inside the table.
                const int shade = p <= 14 ? 0 : std::min(6, (p - 15) / 16 + 1);
                const QRect box = boxFromEdges(nearestInt(i * cw - cw / 2) - scene.offsetX,
                                               nearestInt(j * ch - ch / 2) - scene.offsetY,
                                               nearestInt((i + 1) * cw - cw / 2 - scene.offsetX + 1),
                                               nearestInt((j + 1) * ch - ch / 2 - scene.offsetY + 1));
                if (overlaps(box, scene.size))
                    cells.add(box, shades[shade].rgb(), shades[shade].rgb());
            }
        }
    }
};

// Paints each classified sensor in one of two fixed colours over the global image, without zoom or
// scroll.
class MedialLateralRenderer final : public ImageRenderer
{
public:
    void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const override
    {
        fillBackground(painter, scene, palette);
        const ValueGrid &grid = scene.image;
        if (grid.columns == 0 || grid.rows == 0)
            return;
        // Classes belong to sensors, so this map is drawn at sensor resolution whatever the factor.
        const double cw = double(scene.size.width()) / grid.columns;
        const double ch = double(scene.size.height()) / grid.rows;
        auto box = [&](int i, int j) {
            return boxFromEdges(nearestInt(i * cw), nearestInt(j * ch), nearestInt((i + 1) * cw), nearestInt((j + 1) * ch));
        };
        if (scene.global) {
            CellBatch under(painter, shapeOf(scene));
            const QRgb fill = palette.colour(kGlobalImageFill).rgb();
            for (int j = 0; j < scene.global->rows; ++j)
                for (int i = 0; i < scene.global->columns; ++i)
                    if (scene.global->at(i, j) >= scene.threshold)
                        under.add(box(i, j), fill, fill);
        }
        const QRgb lateral = qRgb(192, 192, 192);
        const QRgb medial = qRgb(255, 149, 2);
        CellBatch cells(painter, shapeOf(scene));
        for (int j = 0; j < grid.rows; ++j) {
            for (int i = 0; i < grid.columns; ++i) {
                // Classes are stored row by row with the image's own column count. A sensor past
                // the end of a shorter class list is skipped, so an empty list leaves only the
                // layers underneath.
                const size_t index = size_t(j * grid.columns + i);
                if (grid.at(i, j) < scene.threshold || index >= scene.sideClasses.size())
                    continue;
                const uint8_t side = scene.sideClasses[index];
                if (side == 1 || side == 2)
                    cells.add(box(i, j), side == 1 ? lateral : medial, side == 1 ? lateral : medial);
            }
        }
    }
};

} // namespace

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearestInt(double x) { return int(std::nearbyint(x)); }

// An unlisted kind gives a null pointer, which the caller has to test. TimeMapRenderer reads
// scene.kind again to choose its colours, so the scene must carry the kind passed here.
std::unique_ptr<ImageRenderer> rendererForKind(int kind)
{
    switch (kind) {
    case KV_DRAW_SENSORS:
    case KV_DRAW_NORMAL: return std::make_unique<SensorCellRenderer>();
    case KV_DRAW_ISOPRESSURE:
    case KV_DRAW_PRESSURE_CENTRES: return std::make_unique<IsoPressureRenderer>();
    case KV_DRAW_PERCENT: return std::make_unique<NumbersRenderer>();
    case KV_DRAW_PRESSURE_TIME:
    case KV_DRAW_CONTACT_TIME: return std::make_unique<TimeMapRenderer>();
    case KV_DRAW_LATERAL_MEDIAL: return std::make_unique<MedialLateralRenderer>();
    default: return nullptr;
    }
}

// Each image, and the global grid when it is used, must hold at least columns * rows values.
// Weighting without a global image falls back to plain counts.
ValueGrid timeMap(const std::vector<const uint8_t *> &images, const ValueGrid *global, int columns, int rows,
                  uint8_t threshold, bool weightedByPressure)
{
    const size_t cells = size_t(columns) * size_t(rows);
    std::vector<int> counts(cells, 0);
    for (const uint8_t *image : images)
        for (size_t c = 0; c < cells; ++c)
            counts[c] += image[c] >= threshold ? 1 : 0;
    if (weightedByPressure && global) {
        for (size_t c = 0; c < cells; ++c)
            counts[c] = global->values[c] >= threshold ? counts[c] * global->values[c] : 0;
    }
    const int largest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    ValueGrid map{std::vector<uint8_t>(cells, 0), columns, rows};
    // Up to 255 the counts are stored as they are. With a largest of 20000, a count of 5000
    // becomes 5000 * 255 / 20000 = 63, the fraction dropped. The 64-bit product cannot overflow as
    // an int could.
    for (size_t c = 0; c < cells; ++c)
        map.values[c] = uint8_t(largest >= 256 ? int64_t(counts[c]) * 255 / largest : counts[c]);
    return map;
}

} // namespace karvel
