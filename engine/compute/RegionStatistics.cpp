/*
 * Sums the loaded cells of an image region and derives centres, maxima, surfaces and pressures
 * from those sums. One scan gathers counts, loads and moments; these can be merged across regions
 * before regionResults turns them into a record. Pressures leave here uncalibrated, except in
 * zoneResults, which applies the acquisition's scale itself.
 */
#include "engine/compute/RegionStatistics.h"

#include <cmath>

namespace karvel {

RegionStatistics scanRegion(const ImageGrid &image, const CellRange &range, int threshold)
{
    const CellRange r = range.clampedTo(image.columns, image.rows);
    RegionStatistics s;
    s.maxValue = -1;
    for (int row = r.firstRow; row < r.endRow; ++row) {
        const uint8_t *line = image.cells + row * image.columns;
        int64_t rowLoad = 0;
        for (int column = r.firstColumn; column < r.endColumn; ++column) {
            const int v = line[column];
            if (v <= threshold)
                continue;
            ++s.count;
            rowLoad += v;
            s.columnMoment += double(column) * v;
            // The maximum starts at -1 so that the first counted cell is taken, even a zero one.
            // Later equal values do not replace it, so ties go to the first cell in row order.
            if (v > s.maxValue) {
                s.maxValue = v;
                s.maxRow = row;
                s.maxColumn = column;
            }
        }
        s.load += rowLoad;
        // The row is constant along a line, so its moment is added once from the line's load.
        s.rowMoment += double(row) * double(rowLoad);
    }
    if (s.count == 0)
        s.maxValue = 0;
    return s;
}

RegionStatistics combined(const RegionStatistics &a, const RegionStatistics &b)
{
    RegionStatistics s = a;
    s.count += b.count;
    s.load += b.load;
    s.columnMoment += b.columnMoment;
    s.rowMoment += b.rowMoment;
    // Ties are settled in row order, as one scan over both regions would: 80 at row 5 on the left
    // loses to 80 at row 2 on the right.
    const bool bFirst = b.maxRow < a.maxRow || (b.maxRow == a.maxRow && b.maxColumn < a.maxColumn);
    if (b.count > 0 && (a.count == 0 || b.maxValue > a.maxValue || (b.maxValue == a.maxValue && bFirst))) {
        s.maxValue = b.maxValue;
        s.maxRow = b.maxRow;
        s.maxColumn = b.maxColumn;
    }
    return s;
}

ResultPoint centreOfPressure(const RegionStatistics &statistics, int64_t minimumLoad)
{
    // The second test protects the division even when the caller's minimum is 0. As an example of
    // the result, 10 in column 2 and 30 in column 6 give (20 + 180) / 40 = 5.
    if (statistics.load < minimumLoad || statistics.load <= 0)
        return {};
    const double load = double(statistics.load);
    return {true, float(statistics.columnMoment / load), float(statistics.rowMoment / load)};
}

RegionMaximum regionMaximum(const ImageGrid &image, const CellRange &range, int threshold)
{
    // scanRegion counts cells strictly above its threshold; passing one less lets a cell equal to
    // the threshold count here.
    const RegionStatistics s = scanRegion(image, range, threshold - 1);
    if (s.count == 0)
        return {};
    return {{true, float(s.maxColumn), float(s.maxRow)}, uint8_t(s.maxValue)};
}

TResults regionResults(const ResultsContext &context, const RegionStatistics &statistics)
{
    TResults r;
    r.centre = centreOfPressure(statistics, 2);
    r.valid = r.centre.valid;
    if (statistics.count > 0) {
        r.maximum = {true, float(statistics.maxColumn), float(statistics.maxRow)};
        r.maxValue = uint8_t(statistics.maxValue);
    }
    r.loadA = int32_t(statistics.load);
    // Fewer than four loaded sensors carry no surface or pressure worth showing.
    if (statistics.count < 4)
        return r;
    // The factor turns mm² into cm²: four sensors of 10 by 10 mm make 4 cm². Only the stored
    // surface is rounded; the pressures use the exact one.
    const double surface = statistics.count * context.pitchX * context.pitchY * 0.01;
    r.unitPressure = float(context.unitPressure());
    r.surfaceA = int32_t(std::nearbyint(surface));
    r.meanPressureA = context.weight * (double(statistics.load) * 1000.0) / surface;
    // Scales the mean by the peak's ratio to the average cell: a load of 400 over 10 cells
    // averages 40, so a peak of 80 gives twice the mean.
    r.maxPressureA = r.meanPressureA * statistics.maxValue * statistics.count / double(statistics.load);
    return r;
}

std::vector<TResultValues> zoneResults(const ResultsContext &context,
                                       const AcquisitionResults &results, const uint8_t *images,
                                       int foot, int firstRow, int firstColumn, int rowCount,
                                       int columnCount)
{
    // Converts a 1-based start and a count to a 0-based range with an exclusive end: row 3 with 4
    // rows becomes 2 up to, but not including, 6.
    const CellRange range{firstRow - 1, firstRow - 1 + rowCount, firstColumn - 1,
                          firstColumn - 1 + columnCount};
    std::vector<TResultValues> values;
    // An image with nothing loaded in the zone still adds an entry, so the output stays in step
    // with the foot's image list.
    for (int index : context.footImages(foot)) {
        const TResults r = regionResults(
            context, scanRegion(context.image(images, index), range, context.threshold));
        const double mean = r.loadA == 0
            ? 0.0
            : results.calibrated(r.meanPressureA, context);
        values.push_back({float(r.surfaceA * context.surfaceFactor),
                          float(results.calibrated(r.maxPressureA, context)), float(mean)});
    }
    return values;
}

} // namespace karvel
