#pragma once

#include "engine/compute/PressureResults.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace karvel {

enum class MorphologyImage {
    Static,        // both feet standing, one on each half of the plate
    Global,        // maximum image of a recording with both feet on their halves
    DynamicGlobal, // maximum image of one foot's steps, anywhere on the plate
};

// Fore/rearfoot centres, quadrant maxima, medial and lateral border points and the toe row.
void addMorphology(TResults &record, const ResultsContext &context, const ImageGrid &image,
                   MorphologyImage kind);

// A line row = slope x column + offset.
struct Line
{
    double slope = 0.0;
    double offset = 0.0;
};

// Line through two set points; a vertical pair gets the slope (y2 - y1) / 0.3.
std::optional<Line> lineThrough(const ResultPoint &first, const ResultPoint &second);

// The point pairs of the morphology, forefoot point first: 0/1 fore and rearfoot centres of
// foot 1/2, 2/3 medial points, 4/5 fore and rearfoot maxima, 6/7 lateral points.
std::pair<ResultPoint, ResultPoint> morphologyPair(const TResults &record, int pair);
std::optional<Line> morphologyLine(const TResults &record, int pair);

// Column where `second` meets `first`: (o2 - o1) / (p1 - p2), 1 for parallel lines.
double crossingColumn(const Line &first, const Line &second);

// Angle in degrees (-90 .. 90) between the line of a foot-1 pair and the line of a foot-2
// pair, seen from their crossing: static images use pairs 0 and 1, dynamic 4 and 5,
// posturography 2 and 3. None when a line is missing or a vector has no length.
std::optional<double> angleBetweenFeet(const TResults &record, int foot1Pair, int foot2Pair);

// Where the perpendicular from (x, y) meets the line, and the distance in mm along it.
struct Perpendicular
{
    double x = 0.0;
    double y = 0.0;
    double distance = 0.0;
};
Perpendicular perpendicularTo(const Line &line, double x, double y, double pitchX);

struct AxisPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// KVGetAxisPoints on the foot's reference image: 2 the medial points of foot 1, 6 its lateral
// points, 8 their lines' crossing (first point only), 12 a line under the heel, 13 at the toe
// gap, 14 at the toes (rows 0-based). None when the record has no centre or a line is missing.
std::optional<std::pair<AxisPoint, AxisPoint>>
axisPoints(const ResultsContext &context, const AcquisitionResults &results,
           const uint8_t *images, int displayFoot, int kind);

} // namespace karvel
