#pragma once

#include "engine/compute/PosturoSpectra.h"

#include <span>
#include <vector>

namespace karvel {

// The graphs of KVGraphPost, by number.
enum PosturoGraph {
    kStabilogram = 0,        // x and y, one value per sample
    kHistograms = 1,         // samples per mm from -480 to 480, x and y
    kPolarDistribution = 2,  // samples per 10-degree sector around the mean point, as vectors
    kSpectra = 3,            // the spectrum of x and of y, bins 0 .. n/2 - 1
    kAutocorrelation = 4,    // of x and of y, lags 0 .. h - 1 (h = n/2 rounded to nearest)
    kCrossCorrelation = 5,   // x against y, lags -(n/2 - 1) .. n/2 - 1 as n/2 rounded down twice
    kCentredHistograms = 6,  // as 1, about the mean point
    kLastPosturoGraph = 6,
};

constexpr int kHistogramReach = 480; // mm each side

// The two series of a graph (the second empty for the cross-correlation) of a trace in
// absolute mm whose y is taken from `originY`; positions and spectra in the length unit.
struct GraphSeries
{
    std::vector<float> first;
    std::vector<float> second;
};
GraphSeries posturoGraph(int graph, const SwayTrace &trace, double originY, const SpectrumSettings &settings,
                         double lengthFactor);

// For each lag L < `lags`, the correlation coefficient of `reference` with the values of
// `series` from L on, as many as `reference` holds (0 when either has no spread there).
// `series` holds at least lags - 1 + reference.size() values.
std::vector<double> slidingCorrelation(std::span<const double> reference, std::span<const double> series, size_t lags);

} // namespace karvel
