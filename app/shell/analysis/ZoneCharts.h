#pragma once

#include "app/shell/analysis/SideSeries.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <array>

class QGridLayout;
class QWidget;

namespace views {
class ChartPanel;
}

namespace shell {

struct MeasureSlot;
struct Units;

// The units the engine shows its values in now.
ShownUnits engineUnits();

// The largest per-image force (N) of either foot of a measure, the 100 % of the zone forces.
double largestImageForce(const MeasureSlot &slot, const ShownUnits &units);

// One zone over the images of a foot: force (% of the largest image force), surface, mean and
// maximum pressure, one point per image; and its global image's values (force in newtons).
struct ZoneCurves
{
    std::array<QList<QPointF>, 4> series;
    std::array<double, 4> global{};
};
enum ZoneQuantity { ZoneForce, ZoneSurface, ZoneMean, ZoneMax };

// Adds a record (surface, mean pressure, maximum pressure) of image `image` to the curves; the
// last record of a list is the global image.
void addZoneRecord(ZoneCurves &curves, int image, bool global, double surface, double mean, double max,
                   double largestForce, const ShownUnits &units);

// Milliseconds a zone carried load: its images with a surface, each lasting the measure's
// duration over its image count (16 ms without images).
int contactTimeMs(const ZoneCurves &curves, int durationMs, int imageCount);

// The four charts of a foot's zones: force (%), surface, mean and maximum pressure, their
// titles carrying the units; `names` are the object names in that order.
struct ZoneChartSet
{
    std::array<views::ChartPanel *, 4> charts{};

    void build(QWidget *parent, const std::array<const char *, 4> &names, const Units &units);
    // Titles with the units, known once the engine has started.
    void setUnits(const Units &units);
    void addTo(QGridLayout *grid, int row, int column);
    void clear();
    void addZone(const QString &name, const QColor &colour, const ZoneCurves &curves, bool shown = true);
    // A grey line at the image shown.
    void markImage(int image);
};

} // namespace shell
