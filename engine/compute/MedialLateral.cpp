/*
 * Divides a foot's load into its lateral and medial sides. The sensors are first classified
 * against the path of the foot's centres of pressure; the values of an image are then summed
 * through that table. The table must come from a context with the same columns and rows, because
 * both steps index it row after row.
 */
#include "engine/compute/MedialLateral.h"

#include <algorithm>
#include <cmath>

namespace karvel {

std::vector<uint8_t> medialLateralSides(const ResultsContext &context,
                                        const AcquisitionResults &results, int foot)
{
    std::vector<ResultPoint> centres;
    for (int index : context.footImages(foot)) {
        // Keeps global images and indexes without a record out of the path. A centre with x = 0 is
        // left out too, so it cannot attract sensors.
        if (index < context.recordedImages && index < int(results.records.size())
            && results.records[index].centre.x != 0.f)
            centres.push_back(results.records[index].centre);
    }
    const uint8_t atOrRight = foot == 2 ? LateralSide : MedialSide;
    const uint8_t leftOf = foot == 2 ? MedialSide : LateralSide;
    std::vector<uint8_t> sides(std::size_t(context.cells()), UnclassifiedSide);
    // The search starts at the plate width in mm, although distances are in sensor units.
    const double start = context.columns * context.pitchX;
    for (int row = 0; row < context.rows; ++row) {
        for (int column = 0; column < context.columns; ++column) {
            double nearest = start * start;
            const ResultPoint *found = nullptr;
            for (const ResultPoint &c : centres) {
                const double d = (row - c.y) * (row - c.y) + (column - c.x) * (column - c.x);
                // The strict comparison keeps the earliest recorded centre when two are equally
                // near.
                if (d < nearest) {
                    nearest = d;
                    found = &c;
                }
            }
            // Without any centre the whole table stays unclassified.
            if (found)
                sides[row * context.columns + column] = column >= found->x ? atOrRight : leftOf;
        }
    }
    return sides;
}

std::pair<TSideValues, TSideValues> medialLateral(const ResultsContext &context,
                                                  const AcquisitionResults &results,
                                                  const uint8_t *images, int imageIndex,
                                                  int firstRow, int rowCount,
                                                  const std::vector<uint8_t> &sides)
{
    struct Side { int count = 0; int64_t load = 0; int max = 0; };
    Side side[3];
    const ImageGrid image = context.image(images, imageIndex);
    // Turns the 1-based rows into a half-open range from 0: firstRow 1 with rowCount 64 gives rows
    // 0 to 63. Clamping keeps a range that runs off the plate from reading outside the image.
    const CellRange rows = CellRange{firstRow - 1, firstRow - 1 + rowCount, 0, 0}.clampedTo(context.columns, context.rows);
    for (int row = rows.firstRow; row < rows.endRow; ++row) {
        for (int column = 0; column < context.columns; ++column) {
            const int v = image.at(row, column);
            if (v <= context.threshold)
                continue;
            // The side's number is the index, so slot 0 collects loaded sensors that are
            // unclassified; they appear in neither result.
            Side &s = side[sides[row * context.columns + column]];
            ++s.count;
            s.load += v;
            s.max = std::max(s.max, v);
        }
    }
    const auto values = [&](const Side &s) {
        // The factor 0.01 turns square millimetres into square centimetres: 10 sensors of 6.5 x
        // 6.5 mm give 4.225. Only the reported surface is rounded, here to 4; the mean is computed
        // from the exact figure.
        const double surface = s.count * context.pitchX * context.pitchY * 0.01;
        const double rounded = std::nearbyint(surface);
        const double mean = surface != 0.0 ? context.weight * double(s.load) * 1000.0 / surface : 0.0;
        // Scales the mean by the peak over the average sensor value: with 3 sensors, a load of 300
        // and a peak of 150, the maximum is 1.5 times the mean. An empty side gives zero instead
        // of dividing by its load.
        const double max = s.load != 0 ? mean * s.max * s.count / double(s.load) : 0.0;
        return TSideValues{
            float(rounded * context.surfaceFactor), float(results.calibrated(max, context)),
            float(results.calibrated(mean, context)),
            float(results.calibrated(double(s.load) * context.unitPressure(), context))};
    };
    return {values(side[LateralSide]), values(side[MedialSide])};
}

} // namespace karvel
