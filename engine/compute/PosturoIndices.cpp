/*
 * Computes stability figures from the path of a centre of pressure, for two sources.
 * plateStabilometry and instabilityList take plate images, some of which may have no valid centre,
 * while platformIndices takes an evenly sampled trace and also needs the subject and the reference
 * positions. Both first gather extents and means, then deviations, then steps between neighbours.
 * All of this is done in mm, and the length factor is applied when results are stored: once for
 * lengths and speeds, squared for areas and variances.
 */
#include "engine/compute/PosturoIndices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace karvel {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180.0 / kPi;

// The norms were made with 4.6 for the 90 % quantile of a chi-square of two degrees (4.605).
constexpr double kEllipseScale = 4.6;
// An ellipse larger than this (mm²) is reported as kCappedArea: the norms stop there.
constexpr double kAreaCap = 100000.0;
constexpr double kCappedArea = 1000.0;

struct Extent
{
    double min = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

// Needs a count of at least 1: value(0) seeds both limits, and the mean divides by the count.
template <typename Get>
Extent extentOf(size_t count, Get value)
{
    Extent e{value(0), value(0), 0.0};
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double v = value(i);
        e.min = std::min(e.min, v);
        e.max = std::max(e.max, v);
        sum += v;
    }
    e.mean = sum / double(count);
    return e;
}

// Polar angle of a deviation in degrees, 0..360, the axes counted as the quadrant they open.
double polarDegrees(double dx, double dy)
{
    if (dx == 0.0)
        return dy >= 0.0 ? 90.0 : 270.0;
    if (dy == 0.0)
        return dx < 0.0 ? 180.0 : 0.0;
    const double angle = std::atan2(dy, dx) * kDegrees;
    // atan2 gives -180 to 180, so (1, -1) comes out as -45 and is returned as 315.
    return angle < 0.0 ? angle + 360.0 : angle;
}

// The polygon through the farthest point from the mean of each 3-degree sector (sectors
// without a point hold the mean point itself), as a fan of triangles around the mean.
double envelopeArea(const std::vector<PlateCentre> &points, double meanX, double meanY)
{
    constexpr int kSectors = 120;
    std::array<double, kSectors> farthest{};
    std::array<double, kSectors> sx{};
    std::array<double, kSectors> sy{};
    for (const PlateCentre &p : points) {
        const double dx = p.x - meanX;
        const double dy = p.y - meanY;
        // A tiny negative angle plus 360 can round to exactly 360, which would be sector 120; the
        // limit puts it in the last one.
        const int sector = std::min(int(polarDegrees(dx, dy) / 3.0), kSectors - 1);
        const double d = dx * dx + dy * dy;
        // The strict comparison means a point at the mean, with d = 0, is never stored and its
        // sector keeps (0, 0).
        if (d > farthest[size_t(sector)]) {
            farthest[size_t(sector)] = d;
            sx[size_t(sector)] = dx;
            sy[size_t(sector)] = dy;
        }
    }
    double twice = 0.0;
    for (int k = 0; k < kSectors; ++k) {
        const size_t a = size_t(k);
        const size_t b = size_t((k + kSectors - 1) % kSectors);
        // Each sector is paired with the one before it, and sector 0 with the last, which closes
        // the polygon. The cross product is twice a triangle's area. An empty sector makes both of
        // its triangles 0, so points in sectors 0 and 2 enclose nothing between them if sector 1
        // is empty.
        twice += std::fabs(sx[a] * sy[b] - sx[b] * sy[a]);
    }
    return twice / 2.0;
}

// Sample variance of speeds (u1..uM), 0 below two steps.
double speedVariance(const std::vector<double> &speeds)
{
    const double m = double(speeds.size());
    if (speeds.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (double u : speeds)
        sum += u;
    const double mean = sum / m;
    double squares = 0.0;
    for (double u : speeds)
        squares += (u - mean) * (u - mean);
    return squares / (m - 1.0);
}

} // namespace

TPostResults plateStabilometry(const std::vector<PlateCentre> &centres, double periodMs, double lengthFactor)
{
    TPostResults r{};
    std::vector<PlateCentre> points;
    // Position figures use this compacted list. The steps below go back to `centres`, because
    // compacting would make images on either side of a gap look like neighbours.
    std::copy_if(centres.begin(), centres.end(), std::back_inserter(points), [](const PlateCentre &c) { return c.valid; });
    const size_t count = points.size();
    if (count == 0)
        return r;
    const Extent ex = extentOf(count, [&](size_t i) { return points[i].x; });
    const Extent ey = extentOf(count, [&](size_t i) { return points[i].y; });
    double squaresX = 0.0;
    double squaresY = 0.0;
    for (const PlateCentre &p : points) {
        squaresX += (p.x - ex.mean) * (p.x - ex.mean);
        squaresY += (p.y - ey.mean) * (p.y - ey.mean);
    }
    // The standard deviations divide by count - 1 and are 0 for a single point, whereas the mean
    // square radius below divides by the full count.
    const double sdX = count > 1 ? std::sqrt(squaresX / double(count - 1)) : 0.0;
    const double sdY = count > 1 ? std::sqrt(squaresY / double(count - 1)) : 0.0;
    const double rmsRadius2 = (squaresX + squaresY) / double(count);
    const double rangeX = ex.max - ex.min;
    const double rangeY = ey.max - ey.min;

    double path = 0.0;
    double sumDx = 0.0;
    double sumDy = 0.0;
    std::vector<double> speedsX;
    std::vector<double> speedsY;
    if (periodMs > 0.0) {
        for (size_t i = 1; i < centres.size(); ++i) {
            // A step needs two valid images in a row. With valid, invalid, valid, no step is
            // added, so the jump across the gap does not lengthen the path.
            if (!centres[i].valid || !centres[i - 1].valid)
                continue;
            const double dx = std::fabs(centres[i].x - centres[i - 1].x);
            const double dy = std::fabs(centres[i].y - centres[i - 1].y);
            path += std::hypot(dx, dy);
            sumDx += dx;
            sumDy += dy;
            // mm per ms times 1000 is mm per second: 2 mm in a 20 ms period gives 100.
            speedsX.push_back(dx / periodMs * 1000.0);
            speedsY.push_back(dy / periodMs * 1000.0);
        }
    }
    // Velocities over the recording's duration: N images of one period each.
    const double duration = double(centres.size()) * periodMs;
    // The duration includes images without a valid centre. Five images of 20 ms with a total of 6
    // mm along x give 60 mm per second.
    const double velocityX = duration > 0.0 ? sumDx / duration * 1000.0 : 0.0;
    const double velocityY = duration > 0.0 ? sumDy / duration * 1000.0 : 0.0;

    const double k = lengthFactor;
    const double k2 = lengthFactor * lengthFactor;
    r.pathLength = float(path * k);
    // The ranges serve as full axes, hence both halves: 10 by 6 mm gives about 47.1 mm².
    r.ellipseArea = float(kPi * rangeX / 2.0 * rangeY / 2.0 * k2);
    // This combines the two axis means, so it can be lower than the path length divided by the
    // duration.
    r.velocityNorm = float(std::hypot(velocityX, velocityY) * k);
    r.meanVelocityX = float(velocityX * k);
    r.speedVarianceX = float(speedVariance(speedsX) * k2);
    r.sdX = float(sdX * k);
    r.rangeX = float(rangeX * k);
    r.meanVelocityY = float(velocityY * k);
    r.speedVarianceY = float(speedVariance(speedsY) * k2);
    r.sdY = float(sdY * k);
    r.rangeY = float(rangeY * k);
    r.meanX = float(ex.mean * k);
    r.meanY = float(ey.mean * k);
    r.firstX = float(points.front().x * k);
    r.firstY = float(points.front().y * k);
    r.rectangleArea = float(std::fabs(rangeX * rangeY) * k2);
    r.rmsCircleArea = float(kPi * rmsRadius2 * k2);
    r.envelopeArea = float(envelopeArea(points, ex.mean, ey.mean) * k2);
    r.maxX = float(ex.max * k);
    r.maxY = float(ey.max * k);
    r.minX = float(ex.min * k);
    r.minY = float(ey.min * k);
    r.sdX2 = r.sdX;
    r.sdY2 = r.sdY;
    return r;
}

std::vector<float> instabilityList(const std::vector<PlateCentre> &centres, double periodMs, double lengthFactor)
{
    // Entry i describes the step from image i - 1 to i. The first entry, and those next to an
    // invalid image, stay 0, so indices match the images.
    std::vector<float> list(centres.size(), 0.f);
    const double duration = double(centres.size()) * periodMs;
    if (duration <= 0.0)
        return list;
    for (size_t i = 1; i < centres.size(); ++i) {
        // Each step is divided by the whole duration and not by one period, so the entries add up
        // to the path length per second.
        if (centres[i].valid && centres[i - 1].valid)
            list[i] = float(std::hypot(centres[i].x - centres[i - 1].x, centres[i].y - centres[i - 1].y) / duration
                            * 1000.0 * lengthFactor);
    }
    return list;
}

PredictionEllipse predictionEllipse(double varianceX, double varianceY, double covariance)
{
    // The eigenvalues of the covariance matrix and the direction of the larger: the slope form
    // (J = (vx - vy) / cxy) without dividing by the covariance, so that a covariance of 0 gives
    // the two variances themselves.
    const double half = (varianceX + varianceY) / 2.0;
    const double spread = std::hypot((varianceX - varianceY) / 2.0, covariance);
    PredictionEllipse e;
    // For variances 4 and 1 without covariance, half is 2.5 and spread 1.5, giving eigenvalues 4
    // and 1 and semi-axes of about 4.29 and 2.14. When the points lie on a line, rounding can push
    // half - spread just below 0, and fabs keeps the root real.
    e.majorAxis = std::sqrt(kEllipseScale * std::fabs(half + spread));
    e.minorAxis = std::sqrt(kEllipseScale * std::fabs(half - spread));
    // Half of atan2 lies between -π/2 and π/2 and is moved to 0 up to π, in radians. Variances 1
    // and 4 without covariance give π/2, an ellipse long in y.
    e.orientation = 0.5 * std::atan2(2.0 * covariance, varianceX - varianceY);
    if (e.orientation < 0.0)
        e.orientation += kPi;
    e.area = kPi * e.majorAxis * e.minorAxis;
    return e;
}

// The trace has no validity flags, so every sample counts. An empty trace returns all zeros.
TPostIndices platformIndices(const SwayTrace &trace, const PosturoOrigin &origin, const PosturoSubject &subject,
                             const PostureConstants &constants, double lengthFactor)
{
    TPostIndices r{};
    const size_t n = trace.size();
    if (n == 0)
        return r;
    // y is measured from the origin for extents, variances and the norm polynomial. Steps and
    // angles below read the raw trace: differences do not depend on the origin, and the malleolar
    // axis is subtracted there instead.
    auto y = [&](size_t i) { return trace.y[i] - origin.y; };
    const Extent ex = extentOf(n, [&](size_t i) { return trace.x[i]; });
    const Extent ey = extentOf(n, y);
    double vx = 0.0;
    double vy = 0.0;
    double cxy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = trace.x[i] - ex.mean;
        const double dy = y(i) - ey.mean;
        vx += dx * dx;
        vy += dy * dy;
        cxy += dx * dy;
    }
    // Here the variances divide by n, unlike the n - 1 in plateStabilometry, so the two sets of
    // deviations are not interchangeable.
    vx /= double(n);
    vy /= double(n);
    cxy /= double(n);
    const double sdX = std::sqrt(vx);
    const double sdY = std::sqrt(vy);
    const PredictionEllipse ellipse = predictionEllipse(vx, vy, cxy);
    // An area of 120000 mm² becomes 1000, and this capped value also enters lfs below. The ellipse
    // axes are stored uncapped.
    const double area = ellipse.area > kAreaCap ? kCappedArea : ellipse.area;

    double path = 0.0;
    double pathX = 0.0;
    double pathY = 0.0;
    std::vector<double> steps;
    steps.reserve(n > 0 ? n - 1 : 0);
    for (size_t k = 1; k < n; ++k) {
        const double dx = trace.x[k] - trace.x[k - 1];
        const double dy = trace.y[k] - trace.y[k - 1];
        const double d = std::hypot(dx, dy);
        path += d;
        pathX += std::fabs(dx);
        pathY += std::fabs(dy);
        steps.push_back(d);
    }
    const double frequency = trace.frequency;
    // n samples last n / frequency seconds: 500 at 40 per second are 12.5 s.
    const double meanVelocity = frequency > 0.0 ? path / (double(n) / frequency) : 0.0;
    // The deviation of the speeds over the n - 1 steps between samples.
    double speedDeviation = 0.0;
    if (frequency > 0.0 && !steps.empty()) {
        // The mean here is over the n - 1 steps, so it is slightly higher than meanVelocity. The
        // deviation must be taken about this one.
        const double meanSpeed = path * frequency / double(steps.size());
        double squares = 0.0;
        for (double d : steps)
            squares += (d * frequency - meanSpeed) * (d * frequency - meanSpeed);
        speedDeviation = std::sqrt(squares / double(steps.size()));
    }

    const bool eyesClosed = subject.situationDigit != 0;
    const std::array<double, 4> c = eyesClosed ? std::array<double, 4>{6.777, -0.124, 0.0016, 0.000006}
                                               : std::array<double, 4>{5.597, -0.044, 0.004, 0.00002};
    const double my = ey.mean;
    // Subtracts the speed deviation expected at this mean y from the measured one. With eyes open
    // and a mean y of -30, the cubic gives 5.597 + 1.32 + 3.6 - 0.54 = 9.977.
    const double vfy = speedDeviation - (c[0] + c[1] * my + c[2] * my * my + c[3] * my * my * my);
    const bool patient = subject.patientKind != 0;
    const double lfsK = eyesClosed ? (patient ? 485.0 : 973.0) : (patient ? 396.0 : 831.0);
    const double lfsC = eyesClosed ? (patient ? 0.0008 : 0.0005) : (patient ? 0.0008 : 0.0006);
    // The path is divided by the length expected for this area, which grows exponentially with it.
    // Both are in mm units, so lfs is a ratio and is stored without the length factor.
    const double lfs = path / (lfsK * std::exp(lfsC * area));

    // Sway angles seen from the centre of gravity, above the malleolar axis.
    const double gravity = subject.heightCm * 10.0 * constants.centreOfGravity;
    double apAngle = 0.0;
    double lateralAngle = 0.0;
    double referenceAngle = 0.0;
    // The height is converted from cm to mm first, to match the trace. Without a positive height
    // all three angles stay 0.
    if (gravity > 0.0) {
        for (size_t i = 0; i < n; ++i) {
            // Each sample's angle is taken before averaging; since the arctangent is not linear,
            // the angle of the mean position would differ.
            apAngle += std::atan((trace.y[i] - origin.malleolarAxis) / gravity);
            lateralAngle += std::atan(trace.x[i] / gravity);
        }
        apAngle = apAngle / double(n) * kDegrees;
        lateralAngle = lateralAngle / double(n) * kDegrees;
        referenceAngle = std::atan((origin.centreOfForces - origin.malleolarAxis) / gravity) * kDegrees;
    }

    const double k = lengthFactor;
    r.pathLength = float(path * k);
    r.ellipseArea = float(area * k * k);
    r.meanVelocity = float(meanVelocity * k);
    r.meanX = float(ex.mean * k);
    r.meanY = float(ey.mean * k);
    r.maxX = float(ex.max * k);
    r.maxY = float(ey.max * k);
    r.minX = float(ex.min * k);
    r.minY = float(ey.min * k);
    r.sdX = float(sdX * k);
    r.sdY = float(sdY * k);
    r.vfy = float(vfy * k);
    r.lfs = float(lfs);
    r.speedDeviation = float(speedDeviation * k);
    r.ellipseAxis1 = float(ellipse.majorAxis * k);
    r.ellipseAxis2 = float(ellipse.minorAxis * k);
    // Stored in radians, whereas the sway angles below are in degrees.
    r.ellipseOrientation = float(ellipse.orientation);
    // A trace that does not move along one axis has no correlation to divide out, and 0 is
    // reported.
    r.correlationXY = float(sdX > 0.0 && sdY > 0.0 ? cxy / (sdX * sdY) : 0.0);
    r.pathLengthX = float(pathX * k);
    r.pathLengthY = float(pathY * k);
    r.meanApAngle = float(apAngle);
    r.referenceAngle = float(referenceAngle);
    r.meanLateralAngle = float(lateralAngle);
    return r;
}

} // namespace karvel
