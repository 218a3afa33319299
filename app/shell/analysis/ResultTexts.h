#pragma once

#include <QString>

#include <array>

namespace shell {

struct MeasureSlot;
struct Units;

// "Surface", "P.Max." and "P.Moy." of a slot's current image and foot, in the engine's formats;
// empty texts when the engine has no result for it.
std::array<QString, 3> resultTexts(const MeasureSlot &slot, int foot);
// Their captions with their units.
std::array<QString, 3> resultCaptions(const Units &units);
// "Surface : 277 cm²   P.Max. : 436 g/cm²   P.Moy. : 220 g/cm²" of the slot's current image and
// foot; empty when the engine has no result or the image bears no load.
QString resultLine(const MeasureSlot &slot, int foot, const Units &units);

} // namespace shell
