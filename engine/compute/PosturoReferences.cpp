/*
 * Turns a shoe size and a reference code into the y that a platform trace is measured from. The
 * clamped size selects a row of foot dimensions, and the formulas tilt that foot by 15 degrees and
 * shift the result so that y = 0 falls on the triangle's centre. The centre of forces and the
 * malleolar axis are filled in for each accepted code, because the sway angles need both.
 */
#include "engine/compute/PosturoReferences.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace karvel {

namespace {

constexpr int kSmallestSize = 27;
constexpr int kLargestSize = 47;

constexpr std::array<FootDimensions, kLargestSize - kSmallestSize + 1> kFeet = {{
    {18.0, 22.2, 81.8},  {18.5, 22.9, 85.6},  {19.0, 23.5, 89.4},  {19.6, 24.2, 93.2},  {20.1, 24.8, 96.3},
    {20.7, 25.5, 100.5}, {21.3, 26.3, 104.2}, {21.9, 27.0, 108.0}, {22.5, 27.8, 111.6}, {23.1, 28.5, 115.4},
    {23.7, 29.3, 119.0}, {24.4, 30.2, 122.9}, {25.1, 31.0, 126.6}, {25.8, 31.9, 130.3}, {26.5, 32.8, 134.0},
    {27.3, 33.7, 137.8}, {28.0, 34.6, 141.3}, {28.8, 35.6, 145.0}, {29.6, 36.6, 148.7}, {30.5, 37.7, 152.4},
    {31.3, 38.7, 156.0},
}};

// A third of the height of the platform's triangle of 400 mm sides: its centre above the rear
// side, where the platform's y = 0 lies.
constexpr double kTriangleCentreHeight = 115.47005383792515;

} // namespace

int clampedShoeSize(int shoeSize) { return std::clamp(shoeSize, kSmallestSize, kLargestSize); }

// The clamp keeps the index inside the table: size 42 reads entry 15, whose A is 27.3, and size 60
// reads the last entry.
FootDimensions footDimensions(int shoeSize) { return kFeet[size_t(clampedShoeSize(shoeSize) - kSmallestSize)]; }

std::optional<PosturoOrigin> posturoOrigin(int reference, int shoeSize, const PostureConstants &constants,
                                           const PlateFrame &plate)
{
    const FootDimensions foot = footDimensions(shoeSize);
    const double c = std::cos(15.0 * std::numbers::pi / 180.0);
    const double s = std::sin(15.0 * std::numbers::pi / 180.0);
    const double footLength = foot.a * 10.0;
    PosturoOrigin origin;
    // Size 42 with a fraction of 0.40 gives 0.966 * 273 * 0.40 + 35 - 115.47, about 25 mm.
    origin.centreOfForces = c * footLength * constants.centreOfForces + 35.0 - kTriangleCentreHeight;
    origin.malleolarAxis = c * footLength * constants.malleolarAxis + 35.0 - kTriangleCentreHeight - s * foot.b;
    switch (reference) {
    case kTriangleCentre: origin.y = 0.0; break;
    case kCentreOfForces: origin.y = origin.centreOfForces; break;
    case kMalleolarAxis: origin.y = origin.malleolarAxis; break;
    case kPolygonCentre: origin.y = 35.0 - s * foot.b + foot.c - kTriangleCentreHeight; break;
    case kPlateCentre:
        origin.y = plate.columns * plate.pitchX * 0.5 + 11.0 - kTriangleCentreHeight + plate.centringRows * plate.pitchY;
        break;
    // Returning nothing keeps an unknown code apart from the triangle centre, whose y is also 0.
    default: return std::nullopt;
    }
    return origin;
}

} // namespace karvel
