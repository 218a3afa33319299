#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

namespace shell {

// The lateral or medial half of a foot in one image, in the units the engine shows.
struct SideValues
{
    double surface = 0, maxPressure = 0, meanPressure = 0;
};

// The quantities of the medio-lateral view, in the order of its choice ("Forces", "Surfaces",
// "P. moyennes", "P. maximales").
enum class SideQuantity { Force, Surface, MeanPressure, MaxPressure };

// The pressure unit and measurement system the engine shows values in.
struct ShownUnits
{
    int pressure = 0, system = 0;
};

// One value of a side: a force in newtons, the others as given.
double sideValue(SideQuantity quantity, const SideValues &side, const ShownUnits &units);

// Lateral minus medial over the images, image i + 1 at x = i + 1.
QList<QPointF> lateralMinusMedial(SideQuantity quantity, const QList<SideValues> &lateral, const QList<SideValues> &medial,
                                  const ShownUnits &units);

// "Indice L/M": lateral over medial of the quantity; 0 when the medial side has none.
double lateralMedialIndex(SideQuantity quantity, const SideValues &lateral, const SideValues &medial, const ShownUnits &units);

// The walkway's step and cycle values (KV_WALK_GAIT_VALUES: nine left/right pairs, the angles x
// 100) as the cells of the spatio-temporal table, left then right for each quantity; a value at
// or below 0 leaves its cell empty; nothing for fewer than 18 values.
QList<QStringList> gaitValueCells(const QList<float> &values);

} // namespace shell
