#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace karvel {

class Palette;
struct Acquisition;
struct UnitLabels;

enum class MeasureKind : uint8_t { Length = 0, Angle = 1, Area = 2, Comment = 3, Pressure = 4, Mark = 5, Zone = 6 };

// Clicks each kind needs.
int pointsFor(MeasureKind kind);

// A finished measure. Points are in sensor units from the drawing rectangle's top-left corner,
// so a measure stays on the same place of the plate whatever image is drawn next. Point 1 is
// the last click, point 2 the one before; only angles have a point 3.
struct TMesureItem
{
    MeasureKind kind = MeasureKind::Length;
    std::array<double, 3> x{};
    std::array<double, 3> y{};
    QString text;
    int side = 0;  // 0: text to the right of its point, 2: to the left
    QImage icon;   // the picture of a mark
};

// The drawing rectangle and the plate grid that window pixels are measured on.
struct MeasureGrid
{
    QRect rect;
    int columns = 0;
    int rows = 0;

    double sensorX(int windowX) const;
    double sensorY(int windowY) const;
    double cellWidth() const { return columns > 0 ? float(rect.width()) / float(columns) : 0.0; }
    double cellHeight() const { return rows > 0 ? float(rect.height()) / float(rows) : 0.0; }
    // Zones snap to the sensor grid.
    QPoint snapped(QPoint p) const;
};

// Result texts. Points in sensor units (length, area) or window pixels (angle).
QString lengthText(double x1, double y1, double x2, double y2, double pitchX, const UnitLabels &units);
QString angleText(QPointF p1, QPointF vertex, QPointF p3);
QString areaText(double x1, double y1, double x2, double y2, double pitchX, double pitchY, const UnitLabels &units);

// Statistics of the zone between two clicks (window pixels) on the acquisition's current image.
QString zoneText(const Acquisition &acq, const MeasureGrid &grid, QPoint a, QPoint b, uint8_t threshold,
                 const UnitLabels &units);

// The finished measures over a drawn image: cells of cw x ch pixels, shifted by the display offsets.
void drawMeasureItems(QPainter &painter, const std::vector<TMesureItem> &items, double cw, double ch, int ox, int oy,
                      const Palette &palette);

} // namespace karvel
