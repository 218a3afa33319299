#pragma once

#include "engine/compute/PosturoIndices.h"

#include <span>
#include <vector>

namespace karvel {

// What each bin of a spectrum holds (KVSetParamFFT).
enum SpectrumMode { kAmplitude = 0, kPower = 1, kRealPart = 2, kImaginaryPart = 3, kLastSpectrumMode = 3 };

// The windows of the program's list, by their number there.
enum SpectrumWindow {
    kNaturalWindow = 0,
    kTriangleWindow = 1,
    kBlackmanWindow = 2,
    kBellWindow = 3, // "Cloche": a cosine taper over the first and last tenth
    kSineWindow = 4,
    kCosineWindow = 5,
    kParzenWindow = 6,
    kHammingWindow = 7,
    kHanningWindow = 8,
    kLastSpectrumWindow = 8,
};

struct SpectrumSettings
{
    int mode = kAmplitude;
    int window = kHammingWindow;
};

// The weight of sample v of n.
double windowWeight(int window, int v, int n);

// The spectrum of a series (mm) with its mean removed and the window applied: bins 0 .. n/2 of
// the exact n-point transform, F / n apart, each scaled by 2 / n and read as the mode says
// (mm, or mm² for the power).
std::vector<double> spectrum(std::span<const double> values, const SpectrumSettings &settings);

// A spectrum value of the mode in the length unit (squared for the power).
double spectrumInLengthUnit(double value, int mode, double lengthFactor);

struct SpectralPeak
{
    double frequency = 0.0; // Hz
    double value = 0.0;
};
// The true local maxima of bins 1 .. n/2 - 1 of a spectrum of bins 0 .. n/2 (a rise, then a
// fall; a flat top counts once, at its first bin; rounding noise around empty bins does not
// count), lowest frequency first, ten at most.
std::vector<SpectralPeak> spectralPeaks(const std::vector<double> &bins, double binWidth);

// Peaks and band ratios of both axes of a trace.
TPostSpectrum spectralValues(const SwayTrace &trace, const SpectrumSettings &settings, double lengthFactor);

} // namespace karvel
