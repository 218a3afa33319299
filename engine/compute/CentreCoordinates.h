#pragma once

#include "engine/compute/PressureResults.h"

namespace karvel {

// Millimetres (times the length factor) from the plate centre of a point in sensor units;
// y grows towards the toes.
void plateCoordinates(const ResultsContext &context, const ResultPoint &point, float &x, float &y);

// KVGetCgCoord for pressure images: the centre of pressure of image `imageIndex` (foot 0 and
// every foot of a dynamic recording: the image's record; feet 1 and 2: that half now).
// 1, -2 when there is no centre, -1 for a walkway; x and y are zeroed first.
int32_t cgCoordinates(const ResultsContext &context, const AcquisitionResults &results,
                      const uint8_t *images, int imageIndex, int foot, float &x, float &y);

} // namespace karvel
