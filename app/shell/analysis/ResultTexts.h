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

} // namespace shell
