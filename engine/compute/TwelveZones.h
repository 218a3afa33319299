#pragma once

#include "engine/compute/PressureResults.h"

#include <array>
#include <cstdint>
#include <vector>

namespace karvel {

// Two oblique lines row = slope x column + offset and four row limits (0-based rows, as the
// axis points give them) cutting a foot into 12 zones: rows r10 .. r7 - 1 hold zones 10-12,
// r7 .. r4 - 1 zones 7-9, r4 .. r1 - 1 zones 4-6, r1 .. rEnd zones 1-3.
struct TwelveZoneGeometry
{
    float p1 = 0.f;
    float o1 = 0.f;
    float p2 = 0.f;
    float o2 = 0.f;
    int r10 = 0;
    int r7 = 0;
    int r4 = 0;
    int r1 = 0;
    int rEnd = 0;
};

constexpr std::size_t maxZoneSensors = 200;

// Sensor indexes of zones 1..12 (at index zone - 1) loaded in the foot's reference image,
// at most 200 per zone.
std::array<std::vector<int32_t>, 12> twelveZoneLists(const ResultsContext &context,
                                                     const ImageGrid &image, int foot,
                                                     const TwelveZoneGeometry &geometry);

struct TwelveZoneResult
{
    int32_t code = KV_RESULT_OK; // or KV_RESULT_NO_ZONES, KV_RESULT_NO_SUCH_ZONE
    std::vector<TZoneValues> records;
};

// KVResultZoneExt: zone `zone` (1..12) of the display foot over each of its images and last
// its global image; surfaces in the surface unit like every other result.
TwelveZoneResult twelveZoneResults(const ResultsContext &context,
                                   const AcquisitionResults &results, const uint8_t *images,
                                   int displayFoot, const TwelveZoneGeometry &geometry, int zone);

} // namespace karvel
