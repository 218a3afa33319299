#pragma once

#include <QList>
#include <QString>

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
};

// The ten path parameters of a slot (surface, length, mean positions, spreads, LFS, VFY, speeds)
// against the slot's norm, the positions taken from the reference centre; the values empty when
// the slot has no path results.
QList<PathParameter> pathParameters(const MeasureSlot &slot, int reference, const TNormes &normes, const Units &units);

} // namespace shell
