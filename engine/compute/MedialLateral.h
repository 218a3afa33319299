#pragma once

#include "engine/compute/PressureResults.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace karvel {

enum SensorSide : uint8_t { UnclassifiedSide = 0, LateralSide = 1, MedialSide = 2 };

// The side of every sensor of the plate for a foot (row after row): a sensor at or right of
// the column of the nearest centre of pressure among the foot's recorded images is medial
// for foot 1 and lateral for foot 2. It depends on the acquisition and the foot only: keep it
// while they stay. Sensors with no centre near enough stay unclassified.
std::vector<uint8_t> medialLateralSides(const ResultsContext &context,
                                        const AcquisitionResults &results, int foot);

// KVResultMedial: lateral then medial values over rows firstRow .. firstRow + rowCount - 1
// (1-based) of image `imageIndex`, all columns, with the sides of medialLateralSides.
std::pair<TSideValues, TSideValues> medialLateral(const ResultsContext &context,
                                                  const AcquisitionResults &results,
                                                  const uint8_t *images, int imageIndex,
                                                  int firstRow, int rowCount,
                                                  const std::vector<uint8_t> &sides);

} // namespace karvel
