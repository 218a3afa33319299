#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace karvel {

enum PosturoFilter { kRawSamples = 0, kLowPass = 1, kHighPass = 2 };

constexpr int kFilterTaps = 21;
using FilterCoefficients = std::array<double, kFilterTaps>;

// The symmetric 21-tap filter of a kind for a recording of `frequency` samples per second;
// only 5, 10, 20 and 40 have one.
std::optional<FilterCoefficients> filterCoefficients(int filter, int frequency);

// Output sample k >= 21 is the sum of c_i x in_(k - 21 + i); the first 21 samples keep their
// value through a low-pass filter and become 0 through a high-pass one. `in` is only read.
std::vector<double> applyFilter(std::span<const double> in, const FilterCoefficients &coefficients, int filter);

} // namespace karvel
