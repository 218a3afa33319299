#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace shell {

// The lateral or medial half of a foot in one image, in the units the engine shows.
struct SideValues
{
    double surface = 0, maxPressure = 0, meanPressure = 0;
};

// The lateral and medial halves of one foot over a measure's images.
struct FootSides
{
    QList<SideValues> lateral, medial;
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

// One foot of a measure in the medio-lateral view, per quantity (SideQuantity order): the
// difference over the images (image i + 1 at x = i + 1), the index of each image, and the two
// sides behind them when the measure has them (not a walkway pass).
struct SideCurves
{
    std::array<QList<QPointF>, 4> difference;
    std::array<QList<double>, 4> index, lateral, medial;
};

// A dynamic foot: lateral minus medial, lateral over medial.
SideCurves sideCurves(const FootSides &sides, const ShownUnits &units);
// A walkway footprint: the engine's records of each image of its contact, left minus right
// (KV_WALK_DIFFERENCES) and left over right (KV_WALK_RATIOS, with a last record of their means).
SideCurves walkwayCurves(const std::vector<float> &differences, const std::vector<float> &ratios);

// A foot's values at an image; past its last image, its last (the global image, or the walkway
// ratios' means).
struct SideReading
{
    std::optional<double> lateral, medial;
    double difference = 0, index = 0;
};
std::optional<SideReading> readingAt(const SideCurves &curves, SideQuantity quantity, int image);

// The footprints (0-based, among the first three of a pass of `count`) of a foot (KV_FOOT_LEFT or
// KV_FOOT_RIGHT) that the engine compares with the next one, the first foot of the pass being
// `firstFoot`.
QList<int> comparableFootprints(int foot, uint8_t firstFoot, int count);

// The walkway's step and cycle values (KV_WALK_GAIT_VALUES: nine left/right pairs, the angles x
// 100) as the cells of the spatio-temporal table, left then right for each quantity; a value at
// or below 0 leaves its cell empty; nothing for fewer than 18 values.
QList<QStringList> gaitValueCells(const QList<float> &values);

} // namespace shell
