#pragma once

#include <complex>
#include <span>
#include <vector>

namespace karvel {

// The exact discrete Fourier transform of n real values, whatever n: bins 0 .. n/2 (n/2 + 1
// of them, n/2 rounded down), unnormalised. Plans are made once per length and kept.
std::vector<std::complex<double>> realTransform(std::span<const double> values);

// Its inverse: the n real values, times n.
std::vector<double> inverseRealTransform(std::span<const std::complex<double>> bins, int n);

} // namespace karvel
