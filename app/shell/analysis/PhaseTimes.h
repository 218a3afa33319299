#pragma once

#include <array>

namespace shell {

// The four phase times of a foot's step (image numbers; below 1 is unset), T1 <= T2 <= T3 <= T4.
using PhaseTimes = std::array<int, 4>;

// A click on an image: T1 becomes 1 and the image T2, then T3 with T4 the last image; once T4 is
// set nothing changes. Images below 2 are ignored.
PhaseTimes addPhaseClick(PhaseTimes times, int image, int imageCount);

constexpr PhaseTimes kNoPhases{-1, -1, -1, -1};

} // namespace shell
