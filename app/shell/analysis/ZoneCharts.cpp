/*
 * Turns per-image zone results into four curves per zone and plots them in a two-by-two block of
 * charts. The largest image force is worked out first, because addZoneRecord divides by it to make
 * percentages; the filled curves then go to addZone for drawing and to contactTimeMs for the
 * loaded time. A ZoneChartSet holds no charts until build has run, and its other methods use those
 * pointers unchecked.
 */
#include "app/shell/analysis/ZoneCharts.h"

#include "app/shell/analysis/ZoneGeometry.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"

#include <QGridLayout>
#include <QLineSeries>

#include <algorithm>
#include <cmath>

namespace shell {

ShownUnits engineUnits() { return {KVGetUnitPressure(), KVGetMesureSystem()}; }

double largestImageForce(const MeasureSlot &s, const ShownUnits &units)
{
    if (!s.occupied())
        return 0;
    // Type D is read as feet 1 and 2, other types as the single foot 0; the largest force is taken
    // over both feet together, so left and right share one 100 % reference.
    const bool dynamic = s.type == QLatin1String("D");
    double largest = 0;
    for (int foot : dynamic ? QList<int>{1, 2} : QList<int>{0}) {
        for (int image = 1; image <= s.count; ++image) {
            TResultValues v{};
            // An image without a result is skipped, so a measure with none gives 0.
            if (KVResult(s.key, int16_t(image), uint8_t(foot), &v) == KV_RESULT_OK)
                largest = std::max(largest, forceNewtons(v.meanPressure, v.surface, units.pressure, units.system));
        }
    }
    return largest;
}

void addZoneRecord(ZoneCurves &curves, int image, bool global, double surface, double mean, double max,
                   double largestForce, const ShownUnits &units)
{
    const double force = forceNewtons(mean, surface, units.pressure, units.system);
    // The global record keeps its force in newtons and adds no point, so contactTimeMs doesn't
    // count it as an image.
    if (global) {
        curves.global = {force, surface, mean, max};
        return;
    }
    // With 600 N as the largest force, 300 N plots as 50; a reference of 0 plots 0 instead of
    // dividing by it.
    const double values[] = {largestForce > 0 ? 100.0 * force / largestForce : 0.0, surface, mean, max};
    for (size_t q = 0; q < 4; ++q)
        curves.series[q] << QPointF(image, values[q]);
}

int contactTimeMs(const ZoneCurves &curves, int durationMs, int imageCount)
{
    // 800 ms over 40 images is 20 ms each, so 12 images with a surface give 240 ms.
    const double perImage = imageCount > 0 ? double(durationMs) / imageCount : 16.0;
    const auto loaded = std::count_if(curves.series[ZoneSurface].begin(), curves.series[ZoneSurface].end(),
                                      [](const QPointF &p) { return p.y() > 0; });
    return int(std::lround(double(loaded) * perImage));
}

void ZoneChartSet::build(QWidget *parent, const std::array<const char *, 4> &names, const Units &units)
{
    for (size_t q = 0; q < 4; ++q) {
        charts[q] = new views::ChartPanel(parent);
        charts[q]->setObjectName(QLatin1String(names[q]));
        charts[q]->chart()->legend()->hide();
        charts[q]->setMinimumSize(180, 150);
    }
    setUnits(units);
}

void ZoneChartSet::setUnits(const Units &units)
{
    const QString titles[] = {InterfaceLanguage::text(QStringLiteral("Force (%)")),
                              Units::captioned(InterfaceLanguage::text(QStringLiteral("Surface")), units.area),
                              Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Moy.")), units.pressure),
                              Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Max.")), units.pressure)};
    for (size_t q = 0; q < 4; ++q) {
        charts[q]->setTitle(titles[q]);
        // The title names the quantity and its unit: a narrow chart keeps its height for the values.
        charts[q]->setAxes({InterfaceLanguage::text(QStringLiteral("Image")), {}, false}, {QString(), {}, false});
    }
}

void ZoneChartSet::addTo(QGridLayout *grid, int row, int column)
{
    // Chart 2, the mean pressure, lands at row + 1 in the first column.
    for (int q = 0; q < 4; ++q)
        grid->addWidget(charts[size_t(q)], row + q / 2, column + q % 2);
}

void ZoneChartSet::clear()
{
    for (views::ChartPanel *c : charts)
        c->clear();
}

void ZoneChartSet::addZone(const QString &name, const QColor &colour, const ZoneCurves &curves, bool shown)
{
    for (size_t q = 0; q < 4; ++q)
        charts[q]->addLine(name, curves.series[q], colour, 2)->setVisible(shown);
}

void ZoneChartSet::markImage(int image)
{
    for (views::ChartPanel *c : charts) {
        // The old line has to go first, or one would pile up for each image shown.
        c->clearMarks();
        c->addMark({views::ChartPanel::Mark::Vertical, double(image), 0, QString(), Qt::gray, Qt::SolidLine});
    }
}

} // namespace shell
