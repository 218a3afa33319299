/*
 * Reduces each axis of a sway trace to its lowest spectral peaks and two band shares. A series
 * loses its mean, is weighted by a window and transformed, and each bin is then read as the mode
 * asks. The peaks follow the caller's settings, whereas the band shares run their own amplitude
 * spectrum with a Hamming window, so changing the settings leaves them alone. Values stay in mm
 * until a peak is stored.
 */
#include "engine/compute/PosturoSpectra.h"

#include "engine/compute/RealTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace karvel {

namespace {

constexpr size_t kPeaks = 10;

// Share (%) of the amplitude between 0.04 and 0.6 Hz found in each of two bands, from a Hamming
// spectrum.
std::pair<double, double> bandRatios(std::span<const double> values, double frequency)
{
    const size_t n = values.size();
    const std::vector<double> bins = spectrum(values, {kAmplitude, kHammingWindow});
    double first = 0.0;
    double second = 0.0;
    double whole = 0.0;
    // Bin 0 lies below the three bands, so the loop skips it. With 800 samples at 40 Hz the bins
    // are 0.05 Hz apart: bin 4 enters the first band, bin 6 the second, and bins 1 to 12 the
    // whole.
    for (size_t e = 1; e < bins.size(); ++e) {
        const double f = double(e) * frequency / double(n);
        if (f >= 0.16 && f <= 0.24)
            first += bins[e];
        if (f >= 0.26 && f <= 0.34)
            second += bins[e];
        if (f >= 0.04 && f <= 0.6)
            whole += bins[e];
    }
    // A motionless axis has no amplitude at all, and dividing by it would give NaN.
    if (whole == 0.0)
        return {0.0, 0.0};
    return {first * 100.0 / whole, second * 100.0 / whole};
}

} // namespace

std::vector<SpectralPeak> spectralPeaks(const std::vector<double> &bins, double binWidth)
{
    std::vector<SpectralPeak> peaks;
    if (bins.size() < 3)
        return peaks;
    const size_t last = bins.size() - 1; // bin n/2, the successor of the last one shown
    // Bumps of the transform's rounding around an empty bin are no peaks.
    double largest = 0.0;
    for (double b : bins)
        largest = std::max(largest, std::fabs(b));
    // The limit is relative to the largest bin, so it holds for any unit or mode. Magnitudes are
    // compared because the real and imaginary parts can be negative.
    const double noise = 1e-9 * largest;
    // Scanning upwards and stopping at the cap keeps the lowest ten frequencies, not the ten
    // highest peaks.
    for (size_t i = 1; i < last && peaks.size() < kPeaks; ++i) {
        if (!(bins[i] > bins[i - 1]) || std::fabs(bins[i]) <= noise)
            continue;
        size_t end = i;
        // Walks to the end of a flat top before judging it: 1, 3, 3, 2 gives one peak at the first
        // 3, while 1, 3, 3, 4 gives none there.
        while (end + 1 <= last && bins[end + 1] == bins[i])
            ++end;
        if (end + 1 <= last && bins[end + 1] < bins[i])
            peaks.push_back({double(i) * binWidth, bins[i]});
        // Resumes after the flat top; the bin that ended it is still tested as a possible peak.
        i = end;
    }
    return peaks;
}

double windowWeight(int window, int v, int n)
{
    const double m = 2.0 * std::numbers::pi / n;
    const double x = 2.0 * v / n - 1.0;
    switch (window) {
    case kTriangleWindow: return 1.0 - std::fabs(x);
    case kBlackmanWindow: return 0.42 - 0.5 * std::cos((v - 0.5) * m) + 0.08 * std::cos(2.0 * m * (v - 0.5));
    case kBellWindow: {
        // Rises to 1 over the first tenth and falls back over the last.
        const int edge = std::min(v, n - v);
        // At edge = n / 10 the cosine's argument is pi and the weight exactly 1, so the taper
        // meets the flat middle without a step. For n = 100, sample 5 weighs 0.5.
        return edge <= n / 10.0 ? (1.0 - std::cos(5.0 * m * edge)) / 2.0 : 1.0;
    }
    case kSineWindow: return std::sin(m * v / 2.0);
    case kCosineWindow:
    case kHanningWindow: return (1.0 - std::cos(m * v)) / 2.0;
    case kParzenWindow: {
        const double a = std::fabs(x);
        // Both pieces give 0.25 at a = 0.5, which keeps the curve continuous.
        return a > 0.5 ? 2.0 * std::pow(1.0 - a, 3) : 1.0 - 6.0 * a * a + 6.0 * a * a * a;
    }
    case kHammingWindow: return 0.08 + 0.46 * (1.0 - std::cos(m * v));
    default: return 1.0;
    }
}

std::vector<double> spectrum(std::span<const double> values, const SpectrumSettings &settings)
{
    const size_t n = values.size();
    if (n == 0)
        return {};
    // The mean goes before the window is applied; otherwise the window would spread that constant
    // into the lowest bins and hide slow sway.
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(n);
    std::vector<double> signal(n);
    for (size_t v = 0; v < n; ++v)
        signal[v] = (values[v] - mean) * windowWeight(settings.window, int(v), int(n));
    const auto bins = realTransform(signal);
    std::vector<double> out(bins.size());
    // With the natural window, a sine of amplitude A falling exactly on a bin inside the spectrum
    // reads A. The windows' own attenuation is not made up for: under Hamming the same sine reads
    // 0.54 A.
    const double scale = 2.0 / double(n);
    for (size_t k = 0; k < bins.size(); ++k) {
        const std::complex<double> b = bins[k] * scale;
        switch (settings.mode) {
        case kPower: out[k] = std::norm(b); break;
        case kRealPart: out[k] = b.real(); break;
        case kImaginaryPart: out[k] = b.imag(); break;
        default: out[k] = std::abs(b); break;
        }
    }
    return out;
}

double spectrumInLengthUnit(double value, int mode, double lengthFactor)
{
    return value * (mode == kPower ? lengthFactor * lengthFactor : lengthFactor);
}

TPostSpectrum spectralValues(const SwayTrace &trace, const SpectrumSettings &settings, double lengthFactor)
{
    TPostSpectrum s{};
    const size_t n = trace.size();
    if (n < 2 || trace.frequency <= 0.0)
        return s;
    const double binWidth = trace.frequency / double(n);
    for (int axis = 0; axis < 2; ++axis) {
        const std::vector<double> &values = axis == 0 ? trace.x : trace.y;
        const auto peaks = spectralPeaks(spectrum(values, settings), binWidth);
        // Entries beyond the last peak found keep their initial zeros.
        for (size_t j = 0; j < peaks.size(); ++j) {
            (axis == 0 ? s.peakFrequency[j].x : s.peakFrequency[j].y) = float(peaks[j].frequency);
            (axis == 0 ? s.peakValue[j].x : s.peakValue[j].y) =
                float(spectrumInLengthUnit(peaks[j].value, settings.mode, lengthFactor));
        }
        const auto [first, second] = bandRatios(values, trace.frequency);
        (axis == 0 ? s.bandRatio1.x : s.bandRatio1.y) = float(first);
        (axis == 0 ? s.bandRatio2.x : s.bandRatio2.y) = float(second);
    }
    return s;
}

} // namespace karvel
