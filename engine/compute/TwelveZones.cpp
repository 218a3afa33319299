/*
 * Cuts one foot of a reference image into twelve zones with two oblique lines and four row limits,
 * then follows a single zone through the foot's images. The sensor lists are built once from the
 * reference image, so each image is summed over the same cells and the records can be compared.
 * Both steps ignore cells at or below the context's threshold.
 */
#include "engine/compute/TwelveZones.h"

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

// Zone number of a sensor, 0 when it lies outside the bands.
int zoneOf(int row, int column, int foot, const TwelveZoneGeometry &g, float p1, float p2)
{
    // The bands run down the image while the zone numbers fall: the top band starts at 10 and the
    // bottom one at 1. Only the bottom band includes its last row.
    int first = 0;
    if (row >= g.r10 && row < g.r7)
        first = 10;
    else if (row >= g.r7 && row < g.r4)
        first = 7;
    else if (row >= g.r4 && row < g.r1)
        first = 4;
    else if (row >= g.r1 && row <= g.rEnd)
        first = 1;
    if (first == 0)
        return 0;
    // The column where each line crosses this row: with a slope of 2 and an offset of -10, row 30
    // gives column 20.
    const double c1 = std::nearbyint((row - g.o1) / p1);
    const double c2 = std::nearbyint((row - g.o2) / p2);
    // The feet mirror each other, so the lowest number of a band lies on the right for foot 2 and
    // on the left for foot 1.
    if (foot == 2)
        return column <= c1 ? first + 2 : column > c2 ? first : first + 1;
    return column <= c2 ? first : column > c1 ? first + 2 : first + 1;
}

} // namespace

std::array<std::vector<int32_t>, 12> twelveZoneLists(const ResultsContext &context,
                                                     const ImageGrid &image, int foot,
                                                     const TwelveZoneGeometry &geometry)
{
    // A zero slope would divide by zero in zoneOf.
    const float p1 = geometry.p1 == 0.f ? 0.01f : geometry.p1;
    const float p2 = geometry.p2 == 0.f ? 0.01f : geometry.p2;
    // A dynamic global image holds one foot anywhere; the other images hold both feet.
    const CellRange columns = context.footColumns(context.dynamic() ? 0 : foot);
    std::array<std::vector<int32_t>, 12> lists;
    for (int row = 0; row < image.rows; ++row) {
        for (int column = columns.firstColumn; column < columns.endColumn; ++column) {
            if (image.at(row, column) <= context.threshold)
                continue;
            const int zone = zoneOf(row, column, foot, geometry, p1, p2);
            // A full zone keeps its first 200 sensors in reading order and drops those further
            // down.
            if (zone > 0 && lists[zone - 1].size() < maxZoneSensors)
                lists[zone - 1].push_back(row * image.columns + column);
        }
    }
    return lists;
}

TwelveZoneResult twelveZoneResults(const ResultsContext &context,
                                   const AcquisitionResults &results, const uint8_t *images,
                                   int displayFoot, const TwelveZoneGeometry &geometry, int zone)
{
    if (context.kind != KV_KIND_STATIC && context.kind != KV_KIND_DYNAMIC
        && context.kind != KV_KIND_POSTURO_PLATE && context.kind != KV_KIND_COUPLED)
        return {KV_RESULT_NO_ZONES, {}};
    if (zone < 1 || zone > 12)
        return {KV_RESULT_NO_SUCH_ZONE, {}};
    const int foot = displayFoot == 2 ? 2 : 1;
    const std::vector<int32_t> sensors = twelveZoneLists(
        context, context.image(images, context.referenceImage(foot)), foot, geometry)[zone - 1];

    TwelveZoneResult result;
    int loadedImages = 0;
    for (int index : context.footImages(foot)) {
        const ImageGrid image = context.image(images, index);
        int count = 0;
        int64_t load = 0;
        int max = 0;
        for (int32_t cell : sensors) {
            const int v = image.cells[cell];
            if (v <= context.threshold)
                continue;
            ++count;
            load += v;
            max = std::max(max, v);
        }
        TZoneValues values{};
        // A lightly loaded image still gets a record, with zero surface and pressures, so that
        // records stay aligned with footImages.
        if (load >= 5) {
            ++loadedImages;
            // The mean over the exact surface: a surface rounded down would lift it above the maximum.
            const double surface = count * context.pitchX * context.pitchY * 0.01;
            const double mean = surface > 0.0 ? context.weight * double(load) * 1000.0 / surface : 0.0;
            values.surface = float(std::nearbyint(surface) * context.surfaceFactor);
            values.meanPressure = float(results.calibrated(mean, context));
            values.maxPressure = float(results.calibrated(max * context.unitPressure(), context));
        }
        // The time counts loaded images so far: at 100 images per second the third one gives 30
        // ms.
        values.contactMs = context.frequency == 0.0 ? 0.f : float(loadedImages * 1000.0 / context.frequency);
        result.records.push_back(values);
    }
    return result;
}

} // namespace karvel
