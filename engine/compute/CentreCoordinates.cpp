/*
 * Finds an image's centre of pressure, from its stored record or by scanning one foot's columns,
 * and converts it from sensor units to plate coordinates.
 */
#include "engine/compute/CentreCoordinates.h"

#include "engine/compute/RegionStatistics.h"

namespace karvel {

void plateCoordinates(const ResultsContext &context, const ResultPoint &point, float &x, float &y)
{
    // Half a pitch moves the point to the middle of its sensor: x = 40 on 64 columns of 7.5 mm
    // gives 8 * 7.5 + 3.75 = 63.75 at factor 1.
    x = float(((point.x - context.columns / 2) * context.pitchX + context.pitchX / 2) * context.lengthFactor);
    y = float(-((point.y - context.rows / 2) * context.pitchY + context.pitchY / 2) * context.lengthFactor);
}

int32_t cgCoordinates(const ResultsContext &context, const AcquisitionResults &results,
                      const uint8_t *images, int imageIndex, int foot, float &x, float &y)
{
    x = y = 0.f;
    if (context.kind == KV_KIND_WALKWAY)
        return KV_RESULT_NOT_LOADED;
    // Must precede the record access below.
    if (imageIndex < 0 || imageIndex >= int(results.records.size()))
        return KV_RESULT_NONE;
    const ResultPoint centre = foot == 0 || context.dynamic()
        ? results.records[imageIndex].centre
        : centreOfPressure(scanRegion(context.image(images, imageIndex),
                                      context.footColumns(foot), context.threshold), 2);
    if (!centre.valid)
        return KV_RESULT_NONE;
    plateCoordinates(context, centre, x, y);
    return KV_RESULT_OK;
}

} // namespace karvel
