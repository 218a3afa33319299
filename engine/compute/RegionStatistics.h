#pragma once

#include "engine/compute/PressureResults.h"

#include <cstdint>
#include <vector>

namespace karvel {

// Sums over the cells of a region whose value is above a threshold.
struct RegionStatistics
{
    int32_t count = 0;
    int64_t load = 0;
    int maxValue = 0;
    int maxRow = 0;    // the first largest value met, rows outer, columns inner
    int maxColumn = 0;
    double columnMoment = 0.0; // sum of column x value, 0-based columns
    double rowMoment = 0.0;
};

// Cells with a value strictly above `threshold`; pass threshold - 1 to accept the threshold.
RegionStatistics scanRegion(const ImageGrid &image, const CellRange &range, int threshold);

// The statistics of two disjoint regions together; the maximum stays the first met in the
// whole image's reading order.
RegionStatistics combined(const RegionStatistics &a, const RegionStatistics &b);

// Weighted centroid, set only when the load reaches `minimumLoad`.
ResultPoint centreOfPressure(const RegionStatistics &statistics, int64_t minimumLoad);

// The largest value at or above the threshold and its position; none (0, 0, value 0) otherwise.
struct RegionMaximum
{
    ResultPoint position;
    uint8_t value = 0;
};
RegionMaximum regionMaximum(const ImageGrid &image, const CellRange &range, int threshold);

// The statistics record of a region, before calibration: centre (from a load of 2), maximum,
// load, surface and pressures (from 4 sensors).
TResults regionResults(const ResultsContext &context, const RegionStatistics &statistics);

// KVResultZone: the statistics of one rectangle (1-based first row and column, counts) over
// each recorded image of the foot and then its global image, in the units of the program.
std::vector<TResultValues> zoneResults(const ResultsContext &context,
                                       const AcquisitionResults &results, const uint8_t *images,
                                       int foot, int firstRow, int firstColumn, int rowCount,
                                       int columnCount);

} // namespace karvel
