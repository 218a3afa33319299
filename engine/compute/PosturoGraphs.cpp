/*
 * Builds the series behind each posturography graph from a sway trace. posturoGraph shifts y to
 * the given origin and hands both axes to the helper for the requested graph, which returns floats
 * ready to plot. The correlation graphs share slidingCorrelation, which computes all lags through
 * one pair of forward transforms and normalises each with running sums. An empty trace or an
 * unknown graph number gives two empty series.
 */
#include "engine/compute/PosturoGraphs.h"

#include "engine/compute/RealTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace karvel {

namespace {

double meanOf(std::span<const double> values)
{
    // The empty case would otherwise be 0 / 0.
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

std::vector<double> centred(std::span<const double> values)
{
    const double mean = meanOf(values);
    std::vector<double> out(values.size());
    std::transform(values.begin(), values.end(), out.begin(), [mean](double v) { return v - mean; });
    return out;
}

std::vector<float> histogram(std::span<const double> values, double shift)
{
    std::vector<float> counts(size_t(2 * kHistogramReach + 1), 0.f);
    for (double v : values) {
        // Values beyond the reach are counted in the end bins, so the counts still add up to the
        // number of samples. A deviation of 3.6 goes to bin 484, and -612.3 to bin 0.
        const int mm = std::clamp(int(std::nearbyint(v - shift)), -kHistogramReach, kHistogramReach);
        counts[size_t(mm + kHistogramReach)] += 1.f;
    }
    return counts;
}

GraphSeries polarDistribution(std::span<const double> x, std::span<const double> y)
{
    constexpr int kSectors = 37; // every 10 degrees from -180 to 180, both ends included
    std::vector<int> counts(kSectors, 0);
    const double mx = meanOf(x);
    const double my = meanOf(y);
    for (size_t i = 0; i < x.size(); ++i) {
        const double dx = x[i] - mx;
        const double dy = y[i] - my;
        if (dx == 0.0 && dy == 0.0)
            continue; // the mean point itself has no direction
        const double degrees = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        // The angle maps to 0 to 36: 94 degrees gives 27.4 and so sector 27. Directions around the
        // negative x axis are shared by both end sectors, with 178 going to 36 and -178 to 0.
        counts[size_t(std::nearbyint(degrees / 10.0 + 18.0))] += 1;
    }
    GraphSeries g;
    for (int i = 0; i < kSectors; ++i) {
        // Sector i stands for i * 10 - 180 degrees. Adding 180 instead is a full turn more and
        // gives the same vector: sector 27 is drawn at 450, which is 90.
        const double angle = (i * 10.0 + 180.0) * std::numbers::pi / 180.0;
        g.first.push_back(float(counts[size_t(i)] * std::cos(angle)));
        g.second.push_back(float(counts[size_t(i)] * std::sin(angle)));
    }
    return g;
}

std::vector<float> spectrumSeries(std::span<const double> values, const SpectrumSettings &settings, double lengthFactor)
{
    std::vector<double> bins = spectrum(values, settings);
    // Fixes the length at n / 2, whatever the transform returned: extra bins are dropped and
    // missing ones become 0.
    bins.resize(values.size() / 2);
    std::vector<float> out;
    out.reserve(bins.size());
    for (double b : bins)
        out.push_back(float(spectrumInLengthUnit(b, settings.mode, lengthFactor)));
    return out;
}

std::vector<float> toFloats(const std::vector<double> &values)
{
    return std::vector<float>(values.begin(), values.end());
}

std::vector<float> autocorrelation(std::span<const double> values)
{
    // Rounding gives 4 for 7 values and 2 for 5. In both cases 2h - 1 values are enough for all h
    // lags, which slidingCorrelation requires.
    const size_t h = size_t(std::nearbyint(values.size() / 2.0));
    return toFloats(slidingCorrelation(values.first(h), values, h));
}

std::vector<float> crossCorrelation(std::span<const double> x, std::span<const double> y)
{
    // Both series must have the same length, since h from x also cuts y.
    const size_t h = x.size() / 2;
    std::vector<double> xAgainstY = slidingCorrelation(y.first(h), x, h);
    const std::vector<double> yAgainstX = slidingCorrelation(x.first(h), y, h);
    // Reversing the first half puts its largest lag at the front. Lag 0 ends both halves' meeting
    // point twice: for h = 3 the lags read -2, -1, 0, 0, 1, 2.
    std::reverse(xAgainstY.begin(), xAgainstY.end());
    xAgainstY.insert(xAgainstY.end(), yAgainstX.begin(), yAgainstX.end());
    return toFloats(xAgainstY);
}

} // namespace

std::vector<double> slidingCorrelation(std::span<const double> reference, std::span<const double> series, size_t lags)
{
    const size_t h = reference.size();
    // A series too short for the last window gives zeros, which keeps the prefix sums below from
    // being read past their end.
    if (h == 0 || lags == 0 || series.size() < lags - 1 + h)
        return std::vector<double>(lags, 0.0);
    // Both centred first, so that the sums of squares below keep their precision.
    const std::vector<double> a = centred(reference);
    const std::vector<double> b = centred(series);
    // sum_i a[i] b[i + L] for every lag at once: a correlation through one transform long
    // enough that nothing wraps round.
    const int size = int(h + b.size());
    std::vector<double> padded(size_t(size), 0.0);
    std::copy(a.begin(), a.end(), padded.begin());
    const auto fa = realTransform(padded);
    std::fill(padded.begin(), padded.end(), 0.0);
    std::copy(b.begin(), b.end(), padded.begin());
    auto fb = realTransform(padded);
    // Multiplying by the conjugate makes the product a correlation; without it the inverse would
    // be a convolution.
    for (size_t k = 0; k < fb.size(); ++k)
        fb[k] *= std::conj(fa[k]);
    const std::vector<double> products = inverseRealTransform(fb, size);

    // sum[j] holds the total of the first j values, so any window's sum is one subtraction and
    // does not need another pass for each lag.
    std::vector<double> sum(b.size() + 1, 0.0);
    std::vector<double> squares(b.size() + 1, 0.0);
    for (size_t j = 0; j < b.size(); ++j) {
        sum[j + 1] = sum[j] + b[j];
        squares[j + 1] = squares[j] + b[j] * b[j];
    }
    double sumA = 0.0;
    double squaresA = 0.0;
    for (double v : a) {
        sumA += v;
        squaresA += v * v;
    }
    const double n = double(h);
    const double spreadA = squaresA - sumA * sumA / n;
    std::vector<double> out(lags, 0.0);
    for (size_t lag = 0; lag < lags; ++lag) {
        // b was centred over the whole series, so a single window can still have a mean of its
        // own, which has to be removed here.
        const double sumB = sum[lag + h] - sum[lag];
        const double squaresB = squares[lag + h] - squares[lag];
        const double spreadB = squaresB - sumB * sumB / n;
        // A spread lost in rounding is no spread.
        if (spreadA <= 1e-12 * squaresA || spreadB <= 1e-12 * squaresB)
            continue;
        // Dividing by the transform size scales the inverse back to the plain sum of products.
        const double covariance = products[lag] / double(size) - sumA * sumB / n;
        out[lag] = std::clamp(covariance / std::sqrt(spreadA * spreadB), -1.0, 1.0);
    }
    return out;
}

GraphSeries posturoGraph(int graph, const SwayTrace &trace, double originY, const SpectrumSettings &settings,
                         double lengthFactor)
{
    GraphSeries g;
    if (trace.size() == 0)
        return g;
    // y is shifted in a copy, leaving the trace untouched. Graphs taken about the mean are not
    // affected by this shift.
    std::vector<double> y(trace.y);
    for (double &v : y)
        v -= originY;
    const std::span<const double> x(trace.x);
    switch (graph) {
    case kStabilogram:
        for (size_t i = 0; i < trace.size(); ++i) {
            g.first.push_back(float(x[i] * lengthFactor));
            g.second.push_back(float(y[i] * lengthFactor));
        }
        break;
    case kHistograms:
        // Histograms count per mm, so the length factor is not applied to them.
        g.first = histogram(x, 0.0);
        g.second = histogram(y, 0.0);
        break;
    case kCentredHistograms:
        g.first = histogram(x, meanOf(x));
        g.second = histogram(y, meanOf(y));
        break;
    case kPolarDistribution: g = polarDistribution(x, y); break;
    case kSpectra:
        g.first = spectrumSeries(x, settings, lengthFactor);
        g.second = spectrumSeries(y, settings, lengthFactor);
        break;
    case kAutocorrelation:
        g.first = autocorrelation(x);
        g.second = autocorrelation(y);
        break;
    case kCrossCorrelation: g.first = crossCorrelation(x, y); break;
    default: break;
    }
    return g;
}

} // namespace karvel
