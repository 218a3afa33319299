/*
 * Splits a foot's columns at a row and compares the load in front of it with the load behind it.
 * Both parts are measured against the whole plate first, and their shares of the foot are then
 * derived from those two figures.
 */
#include "engine/compute/LoadDistribution.h"

#include "engine/compute/RegionStatistics.h"

#include <cmath>

namespace karvel {

int splitRowForRatio(int rows, double ratio)
{
    return int(std::clamp(std::nearbyint(rows * ratio), 0.0, double(rows)));
}

int sharesSplitRow(int rows, double ratio)
{
    // Ratios of exactly 0 or 1 also fall back to the middle, so one part is not left without rows.
    return splitRowForRatio(rows, ratio > 0.0 && ratio < 1.0 ? ratio : 0.5);
}

std::pair<TLoadShare, TLoadShare> loadDistribution(const ResultsContext &context,
                                                   const uint8_t *images, int imageIndex,
                                                   int foot, int splitRow)
{
    const ImageGrid image = context.image(images, imageIndex);
    const CellRange columns = context.footColumns(foot);
    const int64_t total = scanRegion(image, context.footColumns(0), context.threshold).load;
    const auto part = [&](int firstRow, int endRow) {
        const TResults r = regionResults(
            context, scanRegion(image, {firstRow, endRow, columns.firstColumn, columns.endColumn},
                                context.threshold));
        // An unloaded plate gives 0 instead of a division by zero.
        const double share = total < 1 ? 0.0 : r.loadA * 100.0 / double(total);
        return TLoadShare{float(r.surfaceA * context.surfaceFactor), float(share), 0.f};
    };
    TLoadShare front = part(0, splitRow);
    TLoadShare rear = part(splitRow, context.rows);
    if (front.shareOfTotal > 0.f) {
        // Plate shares of 30 and 20 become 60 and 40; taking the rear as the remainder keeps the
        // sum at 100.
        front.shareOfFoot = front.shareOfTotal / (front.shareOfTotal + rear.shareOfTotal) * 100.f;
        rear.shareOfFoot = 100.f - front.shareOfFoot;
    } else {
        rear.shareOfFoot = rear.shareOfTotal > 0.f ? 100.f : 0.f;
    }
    return {front, rear};
}

} // namespace karvel
