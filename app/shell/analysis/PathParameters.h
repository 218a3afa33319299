#pragma once

#include <QList>
#include <QString>

#include <optional>

struct TPostResults;

namespace shell {

class TNormes;
struct MeasureSlot;
struct Units;

// A path parameter of a coupled measure as the analysis view shows it and its printout prints
// it: the caption, the value with its unit, the norm's text and whether the value lies outside.
struct PathParameter
{
    QString caption, value, hint;
    bool outside = false;
    // The value as a number, its unit and the decimals shown; no number without results.
    std::optional<double> number;
    QString unit;
    int decimals = 1;
};

// The ten path parameters of a slot (surface, length, mean positions, spreads, LFS, VFY, speeds)
// against the slot's norm, the positions taken from the reference centre; the values empty when
// the slot has no path results.
QList<PathParameter> pathParameters(const MeasureSlot &slot, int reference, const TNormes &normes, const Units &units);

// The path values of a posturography on the pressure plate as the graph page shows them, each
// with its axis ("Latéro-latéral", "Antéro-postérieur" or none): the ratio of length to surface
// has no value when the surface is 0.
struct PlatePathValue
{
    QString axis, caption, unit;
    std::optional<double> value;
};
QList<PlatePathValue> platePathValues(const TPostResults &results, const Units &units);

} // namespace shell
