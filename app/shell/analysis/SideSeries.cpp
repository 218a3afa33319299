#include "app/shell/analysis/SideSeries.h"

#include "app/shell/analysis/ZoneGeometry.h"

#include <algorithm>

namespace shell {

double sideValue(SideQuantity quantity, const SideValues &side, const ShownUnits &units)
{
    switch (quantity) {
    case SideQuantity::Force:
        return forceNewtons(side.meanPressure, side.surface, units.pressure, units.system);
    case SideQuantity::Surface:
        return side.surface;
    case SideQuantity::MeanPressure:
        return side.meanPressure;
    case SideQuantity::MaxPressure:
        return side.maxPressure;
    }
    return 0;
}

QList<QPointF> lateralMinusMedial(SideQuantity quantity, const QList<SideValues> &lateral, const QList<SideValues> &medial,
                                  const ShownUnits &units)
{
    QList<QPointF> points;
    const qsizetype n = std::min(lateral.size(), medial.size());
    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        points << QPointF(double(i + 1), sideValue(quantity, lateral[i], units) - sideValue(quantity, medial[i], units));
    return points;
}

double lateralMedialIndex(SideQuantity quantity, const SideValues &lateral, const SideValues &medial, const ShownUnits &units)
{
    const double below = sideValue(quantity, medial, units);
    return below == 0 ? 0.0 : sideValue(quantity, lateral, units) / below;
}

QList<QStringList> gaitValueCells(const QList<float> &values)
{
    if (values.size() < 18)
        return {};
    QList<QStringList> rows;
    for (int q = 0; q < 9; ++q) {
        QStringList row;
        for (int side = 0; side < 2; ++side) {
            const float v = values[2 * q + side];
            row << (v <= 0 ? QString() : q == 8 ? QString::asprintf("%3.2f", v / 100.0) : QString::number(qint64(v)));
        }
        rows << row;
    }
    return rows;
}

} // namespace shell
