#pragma once

#include "engine/compute/ResultsContext.h"

#include <utility>

namespace karvel {

// Split row of KVResultRepart: nearest(rows x ratio), halves to even, kept on the plate.
int splitRowForRatio(int rows, double ratio);
// The split row of the fore/rear shares drawn over an image: the ratio line's, or the middle
// when no line is set (0) or the ratio is off the plate.
int sharesSplitRow(int rows, double ratio);

// Front (rows above `splitRow`) and rear shares of the foot's columns (foot 0: the whole
// plate) in image `imageIndex`: surface in the surface unit, % of the whole plate's load and
// % of the foot's own load. KVResultDet splits at rows / 2.
std::pair<TLoadShare, TLoadShare> loadDistribution(const ResultsContext &context,
                                                   const uint8_t *images, int imageIndex,
                                                   int foot, int splitRow);

} // namespace karvel
