/*
 * Turns a pressure image into landmark points for each foot, and those points into lines, angles
 * and axis points. addMorphology writes the points into a record. morphologyPair then picks two of
 * them by number and lineThrough joins them, and angleBetweenFeet and axisPoints build on those
 * lines, so the record must be filled first. Rows run from toes to heel, columns are x, and a cell
 * counts as contact from the threshold upwards. A point that was not found stays unset, and a line
 * that needs it comes back empty.
 */
#include "engine/compute/Morphology.h"

#include "engine/compute/RegionStatistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace karvel {

namespace {

constexpr int toeSearchRows = 18;

// Per row from the top, the cells of `columns` at or above the threshold.
std::vector<int> contactCounts(const ImageGrid &image, const CellRange &columns, int threshold)
{
    std::vector<int> counts(std::size_t(image.rows), 0);
    for (int row = 0; row < image.rows; ++row)
        for (int column = columns.firstColumn; column < columns.endColumn; ++column)
            counts[row] += image.at(row, column) >= threshold;
    return counts;
}

// First and last rows with contact, if any.
std::optional<std::pair<int, int>> contactRows(const std::vector<int> &counts)
{
    const auto loaded = [](int n) { return n > 0; };
    const auto first = std::find_if(counts.begin(), counts.end(), loaded);
    if (first == counts.end())
        return std::nullopt;
    // The backward search cannot fail once the forward one has succeeded. With counts {0, 3, 1,
    // 0}, `last` stands on index 2 and rend - last is 3, hence the - 1.
    const auto last = std::find_if(counts.rbegin(), counts.rend(), loaded);
    return std::pair{int(first - counts.begin()), int(counts.rend() - last) - 1};
}

// Walks the columns from `start` by `step` and stops at the first one with a value at or above
// the threshold in the band; the point is that column at its lowest such row.
ResultPoint borderPoint(const ImageGrid &image, int firstRow, int endRow, int start, int step,
                        int columnCount, int threshold)
{
    // A fixed band may reach past a small image, so its rows are clamped here. Columns are not
    // clamped: start and columnCount must stay inside the image. A band left empty gives an unset
    // point.
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, image.rows);
    // Columns are the outer loop and rows run from the bottom up, so the first hit is already the
    // nearest column at its lowest row, and no comparison of candidates is needed.
    for (int k = 0, column = start; k < columnCount; ++k, column += step)
        for (int row = endRow - 1; row >= firstRow; --row)
            if (image.at(row, column) >= threshold)
                return {true, float(column), float(row)};
    return {};
}

// Medial points are searched from the foot's inner edge outwards, lateral points from its
// outer edge inwards. Each band gives the border column nearest the scanned side, and among
// the rows reaching it the lowest (on a global image, where any outline row may hold it, the
// lowest keeps it the same as on a static image).
void addBorderPoints(TResults &record, const ImageGrid &image, const CellRange &columns,
                     int foot, int foreFirst, int foreEnd, int rearFirst, int rearEnd,
                     int threshold)
{
    const int count = columns.endColumn - columns.firstColumn;
    const int left = columns.firstColumn;
    const int right = columns.endColumn - 1;
    // Foot 1 has its inner edge at its highest column, foot 2 at its lowest. For foot 1 on columns
    // 0 to 23, the medial scan starts at 23 and steps by -1, while the lateral scan starts at 0
    // and steps by +1.
    const bool leftFoot = foot == 1;
    const int medialStart = leftFoot ? right : left;
    const int lateralStart = leftFoot ? left : right;
    const int medialStep = leftFoot ? -1 : 1;
    const int f = foot - 1;
    record.medialForefoot[f] = borderPoint(image, foreFirst, foreEnd, medialStart, medialStep, count, threshold);
    record.medialRearfoot[f] = borderPoint(image, rearFirst, rearEnd, medialStart, medialStep, count, threshold);
    record.lateralForefoot[f] = borderPoint(image, foreFirst, foreEnd, lateralStart, -medialStep, count, threshold);
    record.lateralRearfoot[f] = borderPoint(image, rearFirst, rearEnd, lateralStart, -medialStep, count, threshold);
}

// A global image's bands are the upper and lower halves of the rows the foot covers.
void addOutlinePoints(TResults &record, const ImageGrid &image, const CellRange &columns,
                      int foot, int threshold)
{
    // A foot without contact leaves the border points already in the record as they were.
    const auto rows = contactRows(contactCounts(image, columns, threshold));
    if (!rows)
        return;
    // Contact on rows 10 to 31 gives middle 20, so the fore band is 10 to 20 and the rear band 21
    // to 31. A single contact row goes to the fore band, which leaves the rear band empty and its
    // points unset.
    const int middle = (rows->first + rows->second) / 2;
    addBorderPoints(record, image, columns, foot, rows->first, middle + 1, middle + 1,
                    rows->second + 1, threshold);
}

// The row under the lowest contact, kept on the plate.
int heelLineRow(const ImageGrid &image, int threshold)
{
    // The whole plate is counted, so with two feet the lower heel decides.
    const auto rows = contactRows(contactCounts(image, {0, image.rows, 0, image.columns}, threshold));
    // On 48 rows, contact down to row 40 gives 41. Contact in row 47, or no contact at all, gives
    // 47.
    return rows ? std::min(rows->second + 1, image.rows - 1) : image.rows - 1;
}

// From the row above the 18th upwards, the row with the fewest contacts: past row 14 the scan
// goes on only while the count stays below the fewest so far plus 2.
int toeGapRow(const ImageGrid &image, int threshold)
{
    std::vector<int> counts = contactCounts(image, {0, image.rows, 0, image.columns}, threshold);
    // An image shorter than the search range keeps its own rows. It needs at least one, because
    // the last count is read as the starting value.
    counts.resize(std::min<std::size_t>(counts.size(), toeSearchRows));
    int gap = int(counts.size()) - 1;
    int fewest = counts[gap];
    // Equal counts do not move the gap, so the lowest of several equal rows wins. With 5, 4, 2, 2,
    // 3, 4 on rows 17 down to 12, the gap is row 15: row 13 still passes (3 < 4), and row 12 ends
    // the scan.
    for (int row = gap - 1; row >= 0 && (row > 13 || counts[row] < fewest + 2); --row) {
        if (counts[row] < fewest) {
            fewest = counts[row];
            gap = row;
        }
    }
    return gap;
}

AxisPoint rounded(const ResultPoint &point)
{
    // Under the default rounding mode halves go to the even neighbour, so 12.5 becomes 12.
    return {int32_t(std::nearbyint(point.x)), int32_t(std::nearbyint(point.y))};
}

} // namespace

// The loop fills centres and maxima for both feet, the switch adds the border points and may
// replace centres, and the toe row comes last. The order matters for DynamicGlobal, which
// overwrites what the loop has just stored.
void addMorphology(TResults &record, const ResultsContext &context, const ImageGrid &image,
                   MorphologyImage kind)
{
    const int t = context.threshold;
    // Rows before `half` belong to the forefoot and rows from it onwards to the rearfoot, so no
    // row is counted twice.
    const int half = context.squareHalfRows();
    for (int f = 0; f < 2; ++f) {
        const CellRange foot = context.footColumns(f + 1);
        const CellRange upper{0, half, foot.firstColumn, foot.endColumn};
        const CellRange lower{half, context.rows, foot.firstColumn, foot.endColumn};
        record.forefootCentre[f] = centreOfPressure(scanRegion(image, upper, t), 1);
        record.rearfootCentre[f] = centreOfPressure(scanRegion(image, lower, t), 1);
        const RegionMaximum fore = regionMaximum(image, upper, t);
        const RegionMaximum rear = regionMaximum(image, lower, t);
        record.forefootMaximum[f] = fore.position;
        record.rearfootMaximum[f] = rear.position;
        // The order is forefoot 1, forefoot 2, rearfoot 1, rearfoot 2.
        record.quadrantMaxima[f] = fore.value;
        record.quadrantMaxima[2 + f] = rear.value;
    }

    switch (kind) {
    case MorphologyImage::Static: {
        // The bands are rows, yet they are placed from half the column count. With 48 columns, c2
        // is 24, the fore band covers rows 16 to 22 and the rear band rows 33 to 45.
        const int c2 = context.columns / 2;
        for (int foot = 1; foot <= 2; ++foot)
            addBorderPoints(record, image, context.footColumns(foot), foot, c2 - 8, c2 - 1,
                            c2 + 9, c2 + 22, t);
        break;
    }
    case MorphologyImage::Global:
        for (int foot = 1; foot <= 2; ++foot)
            addOutlinePoints(record, image, context.footColumns(foot), foot, t);
        // Foot 2's medial columns are stored one higher than the cell found, so 27 becomes 28. The
        // test keeps an unset point's x unchanged.
        record.medialForefoot[1].x += record.medialForefoot[1].valid ? 1.f : 0.f;
        record.medialRearfoot[1].x += record.medialRearfoot[1].valid ? 1.f : 0.f;
        break;
    case MorphologyImage::DynamicGlobal: {
        // One foot anywhere on the plate: its points and centres go to foot 1 only.
        const CellRange plate{0, context.rows, 0, context.columns & ~1};
        // These replace the centres taken from foot 1's columns alone. An odd last column is left
        // out (47 columns give 46). The maxima from the loop stay split by foot columns.
        record.forefootCentre[0] = centreOfPressure(scanRegion(image, {0, half, 0, plate.endColumn}, t), 1);
        record.rearfootCentre[0] = centreOfPressure(scanRegion(image, {half, context.rows, 0, plate.endColumn}, t), 1);
        // Without this reset the loop's centres for foot 2 would remain, and morphologyLine would
        // build a line for pair 1 from them.
        record.forefootCentre[1] = {};
        record.rearfootCentre[1] = {};
        // Passing foot 1 fixes the side: medial points are searched from the right end of the
        // plate, whichever foot made the steps.
        addOutlinePoints(record, image, plate, 1, t);
        break;
    }
    }

    const auto rows = contactRows(contactCounts(image, {0, context.rows, 0, context.columns}, t));
    // First contact at row 20 is beyond the search range and gives -1, the same as an empty image.
    record.toeRow = rows && rows->first < toeSearchRows ? rows->first : -1;
}

std::optional<Line> lineThrough(const ResultPoint &first, const ResultPoint &second)
{
    if (!first.valid || !second.valid)
        return std::nullopt;
    const double dx = double(second.x) - first.x;
    // For (10, 5) and (10, 35) the slope is 30 / 0.3 = 100 and the offset 5 - 1000 = -995: a steep
    // line through the first point that only passes near the second.
    const double slope = (double(second.y) - first.y) / (dx == 0.0 ? 0.3 : dx);
    return Line{slope, first.y - slope * first.x};
}

std::pair<ResultPoint, ResultPoint> morphologyPair(const TResults &record, int pair)
{
    // The low bit is the foot and the remaining bits choose the kind of point: pair 6 gives f = 0
    // and case 3. An unknown number yields two unset points, which lineThrough turns into no line.
    const int f = pair & 1;
    switch (pair >> 1) {
    case 0: return {record.forefootCentre[f], record.rearfootCentre[f]};
    case 1: return {record.medialForefoot[f], record.medialRearfoot[f]};
    case 2: return {record.forefootMaximum[f], record.rearfootMaximum[f]};
    case 3: return {record.lateralForefoot[f], record.lateralRearfoot[f]};
    default: return {};
    }
}

std::optional<Line> morphologyLine(const TResults &record, int pair)
{
    const auto [first, second] = morphologyPair(record, pair);
    return lineThrough(first, second);
}

double crossingColumn(const Line &first, const Line &second)
{
    // Equal slopes would divide by zero. Otherwise, slopes 2 and 4 with offsets 10 and -30 meet at
    // (-30 - 10) / (2 - 4) = 20, where both lines give row 50.
    if (first.slope == second.slope)
        return 1.0;
    return (second.offset - first.offset) / (first.slope - second.slope);
}

std::optional<double> angleBetweenFeet(const TResults &record, int foot1Pair, int foot2Pair)
{
    const auto line1 = morphologyLine(record, foot1Pair);
    const auto line2 = morphologyLine(record, foot2Pair);
    if (!line1 || !line2)
        return std::nullopt;
    const double x = crossingColumn(*line1, *line2);
    const double y = line2->offset + line2->slope * x;
    // The two vectors run from the crossing to each foot's forefoot point, so the order within a
    // pair matters here.
    const ResultPoint to2 = morphologyPair(record, foot2Pair).first;
    const ResultPoint to1 = morphologyPair(record, foot1Pair).first;
    const double ux = to2.x - x, uy = to2.y - y;
    const double wx = to1.x - x, wy = to1.y - y;
    const double lengths = std::hypot(ux, uy) * std::hypot(wx, wy);
    // A forefoot point lying exactly on the crossing has no direction, and dividing by its length
    // would fail.
    if (lengths == 0.0)
        return std::nullopt;
    const double c = (ux * wx + uy * wy) / lengths;
    double angle = 90.0;
    // The arctangent keeps the sign of c: 0.5 gives 60 degrees, and -0.5 gives -60, not 120. A
    // cosine near 0 keeps the preset 90, and max() absorbs a c * c that rounding has pushed above
    // 1.
    if (std::abs(c) > 0.00001)
        angle = std::atan(std::sqrt(std::max(0.0, 1.0 - c * c)) / c) * 180.0 / std::numbers::pi;
    // A crossing above row 0 flips the sign, so 25.8 degrees at row -200 is returned as -25.8.
    return y < 0.0 ? -angle : angle;
}

Perpendicular perpendicularTo(const Line &line, double x, double y, double pitchX)
{
    const double p = line.slope;
    // For slope 1, offset 0 and the point (4, 0), this gives footX = 2 and footY = 2, a distance
    // of 2.83 cells before the pitch is applied.
    const double footX = (x + p * (y - line.offset)) / (1.0 + p * p);
    const double footY = p * footX + line.offset;
    return {footX, footY, std::hypot(x - footX, y - footY) * pitchX};
}

std::optional<std::pair<AxisPoint, AxisPoint>>
axisPoints(const ResultsContext &context, const AcquisitionResults &results,
           const uint8_t *images, int displayFoot, int kind)
{
    const int index = context.referenceImage(displayFoot);
    if (index >= int(results.records.size()))
        return std::nullopt;
    const ImageGrid image = context.image(images, index);
    // This is a copy, so the morphology added below for a static recording does not reach the
    // stored results. Other recordings use the points their record already holds.
    TResults record = results.records[index];
    if (context.kind == KV_KIND_STATIC)
        addMorphology(record, context, image, MorphologyImage::Static);
    if (!record.valid)
        return std::nullopt;

    // A horizontal line that stops short of both plate edges: with 48 columns it runs from 5 to
    // 43.
    const auto across = [&](int row) {
        return std::pair{AxisPoint{5, row}, AxisPoint{context.columns - 5, row}};
    };
    switch (kind) {
    case 2:
    case 6: {
        // Kinds 2 and 6 double as pair numbers. The line is built just to test that both points
        // are set; the points themselves are returned.
        const auto [fore, rear] = morphologyPair(record, kind);
        if (!lineThrough(fore, rear))
            return std::nullopt;
        return std::pair{rounded(fore), rounded(rear)};
    }
    case 8: {
        const auto medial = morphologyLine(record, 2);
        const auto lateral = morphologyLine(record, 6);
        if (!medial || !lateral)
            return std::nullopt;
        // The row is computed from the truncated column, so the result stays near the lateral
        // line. A crossing at 20.7 with lateral slope 2 and offset 3 gives column 20 and row 43.
        const double x = std::trunc(crossingColumn(*lateral, *medial));
        return std::pair{AxisPoint{int32_t(x), int32_t(std::trunc(x * lateral->slope + lateral->offset))},
                         AxisPoint{}};
    }
    case 12:
        return across(heelLineRow(image, context.threshold));
    case 13:
        return across(toeGapRow(image, context.threshold));
    case 14:
        // Row 2 stands in when no toe contact was found.
        return across(record.toeRow < 0 ? 2 : record.toeRow);
    default:
        return std::nullopt;
    }
}

} // namespace karvel
