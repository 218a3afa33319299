/*
 * Checks the sway indices of single-trace and plate recordings against closed-form results or
 * against sums written out independently. Trace tests build a SwayTrace, pass it with an origin,
 * subject and length factor to platformIndices, and compare the record's fields; plate tests do
 * the same with lists of PlateCentre, an image duration in milliseconds and plateStabilometry.
 * Expected values come from the geometry of lines and circles, or from the local covariance and
 * path helpers when the trace is noise. The tests share no state, so their order does not matter.
 */
#include "tests/engine/compute/PosturoTraces.h"

#include "engine/compute/PosturoIndices.h"
#include "engine/compute/PosturoReferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace karvel;

constexpr double kPi = std::numbers::pi;
// Inches per millimetre, used as the length factor; areas and speed variances take its square.
constexpr double kInch = 0.03937;

// The 90 % prediction ellipse of a population covariance.
double predictionArea(double vx, double vy, double c) { return 4.605 * kPi * std::sqrt(vx * vy - c * c); }

// Variances of x and y and their covariance c, in mm². The zero defaults matter, because the sums
// are accumulated directly in these members.
struct Covariance
{
    double vx = 0.0;
    double vy = 0.0;
    double c = 0.0;
};

// Two passes are made, first for the means and then for the products about them. The divisor is n,
// not n - 1, which matches the deviations platformIndices reports. An empty trace would divide
// zero by zero, so callers pass at least one sample.
Covariance populationCovariance(const SwayTrace &t)
{
    double mx = 0.0, my = 0.0;
    for (size_t i = 0; i < t.size(); ++i) {
        mx += t.x[i];
        my += t.y[i];
    }
    mx /= double(t.size());
    my /= double(t.size());
    Covariance c;
    for (size_t i = 0; i < t.size(); ++i) {
        c.vx += (t.x[i] - mx) * (t.x[i] - mx);
        c.vy += (t.y[i] - my) * (t.y[i] - my);
        c.c += (t.x[i] - mx) * (t.y[i] - my);
    }
    c.vx /= double(t.size());
    c.vy /= double(t.size());
    c.c /= double(t.size());
    return c;
}

// Starting at the second sample pairs every point with its predecessor, so a trace of n samples
// has n - 1 steps and an empty or single-sample trace has length 0.
double pathOf(const SwayTrace &t)
{
    double path = 0.0;
    for (size_t i = 1; i < t.size(); ++i)
        path += std::hypot(t.x[i] - t.x[i - 1], t.y[i] - t.y[i - 1]);
    return path;
}

// Reads the record as consecutive floats, so it suits only records made up wholly of float
// members; a double or an integer member would be judged by bits that are not its value.
template <typename Record>
void expectAllFinite(const Record &record)
{
    const float *values = reinterpret_cast<const float *>(&record);
    for (size_t i = 0; i < sizeof(Record) / sizeof(float); ++i)
        EXPECT_TRUE(std::isfinite(values[i])) << "value " << i;
}

TEST(PosturoReferences, ShoeSizesAndOrigins)
{
    EXPECT_DOUBLE_EQ(footDimensions(20).a, 18.0) << "sizes below the table take size 27";
    EXPECT_DOUBLE_EQ(footDimensions(52).c, 156.0) << "and above it size 47";
    EXPECT_DOUBLE_EQ(footDimensions(42).b, 33.7);

    const PostureConstants constants;
    const PlateFrame plate{48, 8.47, 8.47, 2.0};
    EXPECT_DOUBLE_EQ(posturoOrigin(kTriangleCentre, 42, constants, plate)->y, 0.0);
    // cos 15° x 273 mm x 0.40 + 35 - 115.47
    EXPECT_NEAR(posturoOrigin(kCentreOfForces, 42, constants, plate)->y, 25.0085, 1e-3);
    // Worked through: 203.28 for half of 48 rows of 8.47 mm, plus 11, minus 115.47, plus two rows
    // of 8.47 mm gives about 115.75 mm.
    EXPECT_NEAR(posturoOrigin(kPlateCentre, 42, constants, plate)->y, 48 * 8.47 / 2 + 11 - 115.47005 + 2 * 8.47, 1e-4);
    // An unknown origin number yields an empty optional. The calls above dereference the result
    // unchecked because their numbers are known ones.
    EXPECT_FALSE(posturoOrigin(5, 42, constants, plate).has_value());
    // These are the sizes the table holds; sizes outside are clamped to its ends, so they would
    // only repeat the first or last row.
    for (int size = 27; size <= 47; ++size) {
        const auto origin = posturoOrigin(kMalleolarAxis, size, constants, plate);
        EXPECT_LT(origin->malleolarAxis, origin->centreOfForces) << "the ankles stand behind the centre of forces";
        EXPECT_DOUBLE_EQ(origin->y, origin->malleolarAxis);
    }
}

TEST(PlatformIndices, AStillCentreOfPressureHasNoSway)
{
    // 200 equal samples at (3, 25). The origin's y of 5 is subtracted from y but not from x, hence
    // the expected means of 3 and 20.
    const SwayTrace still = traceOf(200, 10.0, [](double) { return std::pair{3.0, 25.0}; });
    const PosturoOrigin origin{5.0, 20.0, -30.0};
    // With no movement the speed part of vfy vanishes and the negated polynomial is left: -6.477
    // for situation 0 and -4.985 for situation 3. This isolates the choice of coefficients by
    // situation.
    struct Case { int situation; double polynomialAtMeanY; };
    // my = 20: c0 + 20 c1 + 400 c2 + 8000 c3 of each coefficient set.
    for (const Case c : {Case{0, 5.597 - 0.88 + 1.6 + 0.16}, Case{3, 6.777 - 2.48 + 0.64 + 0.048}}) {
        const TPostIndices r = platformIndices(still, origin, {c.situation, 1, 42, 170}, {}, 1.0);
        EXPECT_EQ(r.pathLength, 0.f);
        EXPECT_EQ(r.ellipseArea, 0.f);
        EXPECT_EQ(r.correlationXY, 0.f);
        EXPECT_EQ(r.speedDeviation, 0.f);
        EXPECT_EQ(r.lfs, 0.f);
        EXPECT_FLOAT_EQ(r.meanX, 3.f);
        EXPECT_FLOAT_EQ(r.meanY, 20.f) << "y from the origin";
        EXPECT_FLOAT_EQ(r.vfy, float(-c.polynomialAtMeanY));
    }
}

TEST(PlatformIndices, AStraightLineAtConstantSpeed)
{
    // 20 mm/s forwards for 5 s, 20 samples per second.
    const SwayTrace line = traceOf(101, 20.0, [](double t) { return std::pair{0.0, 20.0 * t}; });
    const TPostIndices r = platformIndices(line, {}, {}, {}, 1.0);
    EXPECT_NEAR(r.pathLength, 100.0, 1e-4);
    EXPECT_NEAR(r.pathLengthY, 100.0, 1e-4);
    EXPECT_EQ(r.pathLengthX, 0.f);
    // 101 samples last 101 / 20 = 5.05 s although they are joined by 100 steps, so the mean is
    // 19.80 mm/s while each step runs at 20 mm/s. Dividing by the 5 s between the first and last
    // sample would fail here.
    EXPECT_NEAR(r.meanVelocity, 100.0 / (101 / 20.0), 1e-4) << "over the window's duration";
    EXPECT_NEAR(r.speedDeviation, 0.0, 1e-4) << "every step is as fast";
    EXPECT_EQ(r.ellipseArea, 0.f) << "a line has no area";
    EXPECT_EQ(r.ellipseAxis2, 0.f);
    EXPECT_NEAR(r.ellipseOrientation, kPi / 2, 1e-6) << "along y";
    // Samples 1 mm apart have a variance of (101² - 1) / 12 = 850 mm², so the axis is the square
    // root of 4.6 x 850, about 62.5 mm.
    EXPECT_NEAR(r.ellipseAxis1, std::sqrt(4.6 * populationCovariance(line).vy), 1e-3);
}

TEST(PlatformIndices, ACircleAndSeededNoiseAgainstThePredictionEllipse)
{
    // 5 turns of 10 mm radius, 80 samples each.
    const SwayTrace circle = traceOf(400, 20.0, [](double t) {
        return std::pair{10.0 * std::cos(2 * kPi * 0.25 * t), 10.0 * std::sin(2 * kPi * 0.25 * t)};
    });
    const TPostIndices c = platformIndices(circle, {}, {}, {}, 1.0);
    // Straight steps cut the arc: each is 0.785 mm long, and 400 samples give 399 of them, about
    // 313.3 mm in all.
    const double chord = 2 * 10.0 * std::sin(kPi * 0.25 / 20.0);
    EXPECT_NEAR(c.pathLength, 399 * chord, 1e-3);
    EXPECT_NEAR(c.meanVelocity, 399 * chord / 20.0, 1e-4);
    EXPECT_NEAR(c.speedDeviation, 0.0, 1e-3);
    // A full circle has a variance of r² / 2 = 50 mm² along both axes. Its ellipse of about 723
    // mm² stays below the 1000 mm² cap, which would otherwise hide an error.
    EXPECT_NEAR(c.sdX, std::sqrt(50.0), 1e-5) << "RMS distance from the mean";
    EXPECT_NEAR(c.sdY, std::sqrt(50.0), 1e-5);
    EXPECT_NEAR(c.correlationXY, 0.0, 1e-6);
    EXPECT_NEAR(c.ellipseArea, predictionArea(50, 50, 0), 2e-3 * predictionArea(50, 50, 0));

    const SwayTrace noise = seededNoise(5120, 100.0);
    const Covariance cov = populationCovariance(noise);
    const TPostIndices n = platformIndices(noise, {}, {}, {}, 1.0);
    const double area = predictionArea(cov.vx, cov.vy, cov.c);
    EXPECT_NEAR(n.ellipseArea, area, 2e-3 * area) << "4.6 against 4.605: within 0.11 %";
    EXPECT_NEAR(n.correlationXY, cov.c / std::sqrt(cov.vx * cov.vy), 1e-5);
    EXPECT_NEAR(n.sdX, std::sqrt(cov.vx), 1e-4);
    EXPECT_NEAR(n.pathLength, pathOf(noise), 1e-3 * pathOf(noise));
}

TEST(PlatformIndices, EllipseAxesFollowTheCovariance)
{
    struct Case { double vx, vy, c; };
    // The cases cover both axis orders, a degenerate line, both signs of the covariance, and a
    // round distribution in which every direction is equally long.
    for (const Case k : {Case{4, 1, 0}, Case{1, 4, 0}, Case{0, 9, 0}, Case{2, 2, 1}, Case{2, 2, -1}, Case{3, 1, 0.5},
                         Case{1, 3, -0.8}, Case{5, 5, 0}}) {
        const PredictionEllipse e = predictionEllipse(k.vx, k.vy, k.c);
        const double det = k.vx * k.vy - k.c * k.c;
        const double trace = k.vx + k.vy;
        // The larger eigenvalue of the covariance matrix. For (2, 2, 1) the trace is 4 and the
        // determinant 3, giving 3, so the major axis is the square root of 13.8, about 3.71.
        const double largest = (trace + std::sqrt(trace * trace - 4 * det)) / 2;
        // The absolute term lets the line case (0, 9, 0) pass, where both areas are zero and a
        // relative tolerance would be zero too.
        EXPECT_NEAR(e.area, predictionArea(k.vx, k.vy, k.c), 2e-3 * e.area + 1e-12) << k.vx << " " << k.vy << " " << k.c;
        EXPECT_NEAR(e.majorAxis * e.majorAxis / 4.6, largest, 1e-9);
        EXPECT_GE(e.majorAxis, e.minorAxis);
        // An axis has no sense of direction, so half a turn covers all orientations: (2, 2, 1)
        // lies at 45° and (2, 2, -1) at 135°.
        EXPECT_GE(e.orientation, 0.0);
        EXPECT_LT(e.orientation, kPi);
        const double co = std::cos(e.orientation), si = std::sin(e.orientation);
        // Projects the covariance onto the reported direction. The result equals the larger
        // eigenvalue just when that direction is the major axis, so no angle formula has to be
        // repeated here.
        EXPECT_NEAR(k.vx * co * co + 2 * k.c * co * si + k.vy * si * si, largest, 1e-9) << "the major axis's direction";
    }
}

TEST(PlatformIndices, UnitsAreConvertedOnceAtTheEnd)
{
    const SwayTrace noise = seededNoise(1000, 50.0);
    const PosturoOrigin origin{-20.0, 25.0, -28.0};
    const PosturoSubject subject{1, 1, 40, 172};
    const TPostIndices mm = platformIndices(noise, origin, subject, {}, 1.0);
    const TPostIndices in = platformIndices(noise, origin, subject, {}, kInch);
    // Lengths and speeds scale by the factor itself. vfy belongs here although it holds a cubic in
    // the mean y: the cubic must be evaluated in millimetres and its result converted, since
    // scaling y first would give another number.
    for (auto field : {&TPostIndices::pathLength, &TPostIndices::meanVelocity, &TPostIndices::meanY, &TPostIndices::maxX,
                       &TPostIndices::sdY, &TPostIndices::vfy, &TPostIndices::speedDeviation, &TPostIndices::ellipseAxis1,
                       &TPostIndices::pathLengthX})
        EXPECT_NEAR(in.*field, mm.*field * kInch, 1e-5 * std::fabs(mm.*field) + 1e-6);
    EXPECT_NEAR(in.ellipseArea, mm.ellipseArea * kInch * kInch, 1e-5 * mm.ellipseArea);
    // Angles and the correlation have no length unit. lfs contains an exponential of the area, so
    // it stays the same only if it is computed before the conversion.
    for (auto field : {&TPostIndices::lfs, &TPostIndices::correlationXY, &TPostIndices::ellipseOrientation,
                       &TPostIndices::meanApAngle, &TPostIndices::referenceAngle, &TPostIndices::meanLateralAngle})
        EXPECT_FLOAT_EQ(in.*field, mm.*field);
}

TEST(PlatformIndices, LargeEllipsesAreCappedAndTheLfsReadsTheCap)
{
    // 200 mm radius: 4.6 x pi x 20000 mm², far past the cap.
    const SwayTrace wide = traceOf(400, 20.0, [](double t) {
        return std::pair{200.0 * std::cos(2 * kPi * 0.25 * t), 200.0 * std::sin(2 * kPi * 0.25 * t)};
    });
    const TPostIndices r = platformIndices(wide, {}, {0, 0, 42, 170}, {}, 1.0);
    EXPECT_FLOAT_EQ(r.ellipseArea, 1000.f);
    // With the capped area the divisor is 831 x e^0.6, about 1514, and the path of some 6266 mm
    // gives an lfs near 4.14. The uncapped 289,000 mm² would drive it to zero.
    EXPECT_NEAR(r.lfs, r.pathLength / (831.0 * std::exp(0.0006 * 1000.0)), 1e-4);
}

TEST(PlatformIndices, SwayAnglesSeenFromTheCentreOfGravity)
{
    const PostureConstants constants; // centre of gravity at 55 % of the height: 935 mm for 170 cm
    const PosturoOrigin origin{10.0, 25.0, -30.0};
    // The point lies 935 mm to the side and 935 mm in front of the ankle axis at -30, as far as
    // the centre of gravity is high, so both tangents are 1 and both angles 45°.
    const SwayTrace leaning = traceOf(50, 10.0, [](double) { return std::pair{935.0, -30.0 + 935.0}; });
    const TPostIndices r = platformIndices(leaning, origin, {0, 0, 42, 170}, constants, 1.0);
    EXPECT_NEAR(r.meanApAngle, 45.0, 1e-4);
    EXPECT_NEAR(r.meanLateralAngle, 45.0, 1e-4);
    // The reference is the angle to the centre of forces: 25 - (-30) = 55 mm in front of the
    // ankles, about 3.37°.
    EXPECT_NEAR(r.referenceAngle, std::atan(55.0 / 935.0) * 180 / kPi, 1e-4);

    const TPostIndices noHeight = platformIndices(leaning, origin, {0, 0, 42, 0}, constants, 1.0);
    EXPECT_EQ(noHeight.meanApAngle, 0.f) << "no height, no angle";
    EXPECT_EQ(noHeight.referenceAngle, 0.f);
}

TEST(PlatformIndices, ShortAndEmptyWindowsAnswerCleanly)
{
    // No sample leaves no mean, one leaves no step, and two leave a single step whose speed has
    // nothing to deviate from.
    for (int samples : {0, 1, 2}) {
        const SwayTrace t = traceOf(samples, 10.0, [](double s) { return std::pair{s, -s}; });
        const TPostIndices r = platformIndices(t, {}, {1, 1, 42, 170}, {}, 1.0);
        expectAllFinite(r);
        if (samples < 2) {
            EXPECT_EQ(r.pathLength, 0.f);
        }
        // The lambda ignores its time argument because i / 0 is not a usable time. A frequency of
        // zero also leaves the window without a duration to divide by.
        const TPostIndices noFrequency = platformIndices(traceOf(samples, 0.0, [](double) { return std::pair{1.0, 1.0}; }),
                                                         {}, {}, {}, 1.0);
        expectAllFinite(noFrequency);
    }
}

// Marks every point as an image with a centre; the test of missing centres builds its list by
// hand.
std::vector<PlateCentre> centresOf(const std::vector<std::pair<double, double>> &points)
{
    std::vector<PlateCentre> out;
    for (const auto &[x, y] : points)
        out.push_back({true, x, y});
    return out;
}

TEST(PlateStabilometry, AStraightWalkAcrossThePlate)
{
    // 10 images 100 ms apart, 2 mm to the right each.
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i)
        points.emplace_back(2.0 * i, 5.0);
    const auto centres = centresOf(points);
    const TPostResults r = plateStabilometry(centres, 100.0, 1.0);
    EXPECT_FLOAT_EQ(r.pathLength, 18.f) << "steps in mm as they are";
    EXPECT_FLOAT_EQ(r.meanVelocityX, 18.f) << "18 mm over the second of 10 images";
    EXPECT_FLOAT_EQ(r.velocityNorm, 18.f);
    EXPECT_EQ(r.meanVelocityY, 0.f);
    EXPECT_EQ(r.speedVarianceX, 0.f);
    EXPECT_FLOAT_EQ(r.rangeX, 18.f);
    EXPECT_EQ(r.rectangleArea, 0.f);
    EXPECT_EQ(r.ellipseArea, 0.f);
    // The squared distances from the mean of 9 add up to 330, and the divisor is 9 for 10 images.
    // Plate deviations thus use n - 1, where platformIndices uses n.
    EXPECT_FLOAT_EQ(r.sdX, float(std::sqrt(330.0 / 9.0))) << "sample deviation";
    EXPECT_FLOAT_EQ(r.sdX2, r.sdX);
    EXPECT_FLOAT_EQ(r.firstY, 5.f);

    // Entry i belongs to the step that ends at image i, so the first is 0 and the other nine are 2
    // mm / 1 s = 2.
    const std::vector<float> instability = instabilityList(centres, 100.0, 1.0);
    ASSERT_EQ(instability.size(), 10u);
    EXPECT_EQ(instability[0], 0.f);
    float sum = 0.f;
    for (float v : instability)
        sum += v;
    EXPECT_FLOAT_EQ(sum, r.meanVelocityX) << "each step's share of the mean velocity";

    // Steps of 1 and 3 mm in turn: speeds of 10 and 30 mm/s.
    std::vector<std::pair<double, double>> uneven{{0, 0}};
    for (int i = 1; i < 10; ++i)
        uneven.emplace_back(uneven.back().first + (i % 2 ? 1.0 : 3.0), 0.0);
    // Five steps at 10 and four at 30 mm/s have a mean of 18.89, and their squares add up to
    // 888.9. Divided by 8, one less than the nine speeds, the variance is 111.1.
    double mean = 0.0, squares = 0.0;
    for (int i = 1; i < 10; ++i)
        mean += (i % 2 ? 10.0 : 30.0) / 9.0;
    for (int i = 1; i < 10; ++i)
        squares += std::pow((i % 2 ? 10.0 : 30.0) - mean, 2);
    EXPECT_FLOAT_EQ(plateStabilometry(centresOf(uneven), 100.0, 1.0).speedVarianceX, float(squares / 8.0));
}

TEST(PlateStabilometry, AreasOfACircleInBothUnitSystems)
{
    std::vector<std::pair<double, double>> points;
    // The circle is centred on (4, -7) rather than on zero, so an area taken about the plate's
    // origin instead of the mean would not come out as 314.16 mm².
    for (int degree = 0; degree < 360; ++degree)
        points.emplace_back(4.0 + 10.0 * std::cos(degree * kPi / 180), -7.0 + 10.0 * std::sin(degree * kPi / 180));
    const auto centres = centresOf(points);
    const TPostResults mm = plateStabilometry(centres, 10.0, 1.0);
    EXPECT_NEAR(mm.rmsCircleArea, kPi * 100.0, 1e-3);
    EXPECT_NEAR(mm.envelopeArea, kPi * 100.0, 1e-3 * kPi * 100.0) << "the farthest points lie on the circle";
    // This ellipse equals the circle itself, 314.16 mm², whereas the 4.6 factor of platformIndices
    // would make it about 723 mm². The two ellipse areas are not interchangeable.
    EXPECT_NEAR(mm.ellipseArea, kPi * 100.0, 1e-3);
    EXPECT_NEAR(mm.rectangleArea, 400.0, 1e-3);
    EXPECT_NEAR(mm.meanX, 4.0, 1e-5);
    EXPECT_LE(mm.envelopeArea, mm.rectangleArea) << "the envelope lies inside the range rectangle";

    const TPostResults in = plateStabilometry(centres, 10.0, kInch);
    EXPECT_NEAR(in.rectangleArea, 400.0 * kInch * kInch, 1e-6) << "mm² to in² once";
    EXPECT_NEAR(in.envelopeArea, mm.envelopeArea * kInch * kInch, 1e-6);
    EXPECT_NEAR(in.pathLength, mm.pathLength * kInch, 1e-5);
    EXPECT_NEAR(in.speedVarianceY, mm.speedVarianceY * kInch * kInch, 1e-3);
}

TEST(PlateStabilometry, ImagesWithoutACentreAreLeftOut)
{
    std::vector<PlateCentre> centres{{true, 0, 0}, {false, 0, 0}, {true, 0, 5}, {true, 0, 8}};
    // Only the step from y = 5 to y = 8 joins two neighbouring images that both have a centre. The
    // position 0 held by the empty image counts neither in the path nor in the mean of 13 / 3.
    const TPostResults r = plateStabilometry(centres, 100.0, 1.0);
    EXPECT_FLOAT_EQ(r.pathLength, 3.f) << "no step to or from the empty image";
    EXPECT_FLOAT_EQ(r.meanY, 13.f / 3.f);
    EXPECT_FLOAT_EQ(r.minY, 0.f);
    EXPECT_EQ(instabilityList(centres, 100.0, 1.0)[2], 0.f);

    // One centre leaves n - 1 = 0 as the divisor of the deviations, and the next call gives images
    // no duration; both must still yield finite numbers.
    expectAllFinite(plateStabilometry({{true, 3, 4}}, 100.0, 1.0));
    expectAllFinite(plateStabilometry({{true, 3, 4}, {true, 5, 4}}, 0.0, 1.0));
    const TPostResults none = plateStabilometry({}, 100.0, 1.0);
    EXPECT_EQ(none.pathLength, 0.f);
    EXPECT_TRUE(instabilityList({}, 100.0, 1.0).empty());
}

} // namespace
