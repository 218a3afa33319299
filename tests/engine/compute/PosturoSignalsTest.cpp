/*
 * Verifies the signal side of posturography: spectra, window weights, peak search, band ratios,
 * FIR filters and graph series. Reference results are computed by slow, literal forms of the
 * definitions (directTransform, pearson and an inline convolution) and compared with the engine on
 * seeded noise, so each length and mode has an independent answer. Sinusoids placed exactly on
 * frequency bins and small hand-made series cover values that can be worked out by hand. The tests
 * are independent of one another, and the noise is the same on every run.
 */
#include "tests/engine/compute/PosturoTraces.h"

#include "engine/compute/PosturoFilters.h"
#include "engine/compute/PosturoGraphs.h"
#include "engine/compute/PosturoSpectra.h"

#include <gtest/gtest.h>

#include <complex>
#include <numeric>

namespace {

using namespace karvel;

constexpr double kPi = std::numbers::pi;

// The periodogram of a series written out as the sum itself: mean removed, weighted, bins
// 0 .. n/2 scaled by 2 / n.
std::vector<std::complex<double>> directTransform(const std::vector<double> &values, int window)
{
    const size_t n = values.size();
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(n);
    // Both end bins are included: 64 values give 33 bins, and 75 values give 38, since the
    // division rounds down.
    std::vector<std::complex<double>> bins(n / 2 + 1);
    for (size_t k = 0; k < bins.size(); ++k)
        for (size_t v = 0; v < n; ++v)
            bins[k] += (values[v] - mean) * windowWeight(window, int(v), int(n))
                       * std::polar(1.0, -2.0 * kPi * double(k * v) / double(n));
    // With this scale a sinusoid that falls on a bin shows its own amplitude there: 3 sin(...)
    // gives 3, not 3n / 2.
    for (auto &b : bins)
        b *= 2.0 / double(n);
    return bins;
}

TEST(PosturoSpectra, TheTransformIsTheExactPeriodogramForEveryLengthWindowAndMode)
{
    // A power of two, an odd length and a multiple of 64 that is not a power of two, so a
    // transform that pads or truncates to a convenient length would fail.
    for (int n : {64, 75, 320}) {
        const SwayTrace noise = seededNoise(n, 10.0, unsigned(n));
        for (int window = kNaturalWindow; window <= kLastSpectrumWindow; ++window) {
            const auto expected = directTransform(noise.x, window);
            for (int mode = kAmplitude; mode <= kLastSpectrumMode; ++mode) {
                const std::vector<double> bins = spectrum(noise.x, {mode, window});
                ASSERT_EQ(bins.size(), expected.size());
                for (size_t k = 0; k < bins.size(); ++k) {
                    const std::complex<double> e = expected[k];
                    // std::norm is the squared magnitude, so power is the square of the already
                    // scaled amplitude (3 becomes 9) and gets no further factor.
                    const double want = mode == kAmplitude ? std::abs(e)
                                        : mode == kPower   ? std::norm(e)
                                        : mode == kRealPart ? e.real()
                                                            : e.imag();
                    ASSERT_NEAR(bins[k], want, 1e-9) << "n " << n << " window " << window << " mode " << mode << " bin " << k;
                }
            }
        }
    }
}

TEST(PosturoSpectra, WindowShapes)
{
    // v is the sample's position in a series of n. The bell rises over the first tenth and falls
    // over the last, so 5 of 100 weighs 0.5. The Parzen flank is twice the cube of v / (n / 2): 25
    // of 100 gives 2 x 0.5³ = 0.25.
    struct Case { int window, v, n; double weight; };
    for (const Case c : {Case{kTriangleWindow, 0, 100, 0.0}, Case{kTriangleWindow, 50, 100, 1.0},
                         Case{kTriangleWindow, 75, 100, 0.5}, Case{kTriangleWindow, 25, 100, 0.5},
                         Case{kBellWindow, 0, 100, 0.0}, Case{kBellWindow, 5, 100, 0.5}, Case{kBellWindow, 10, 100, 1.0},
                         Case{kBellWindow, 50, 100, 1.0}, Case{kBellWindow, 95, 100, 0.5},
                         Case{kParzenWindow, 50, 100, 1.0}, Case{kParzenWindow, 25, 100, 0.25},
                         Case{kParzenWindow, 75, 100, 0.25}, Case{kParzenWindow, 0, 100, 0.0},
                         Case{kParzenWindow, 10, 100, 2 * 0.2 * 0.2 * 0.2}, Case{kHammingWindow, 0, 100, 0.08},
                         Case{kHammingWindow, 50, 100, 1.0}, Case{kHanningWindow, 50, 100, 1.0},
                         Case{kSineWindow, 50, 100, 1.0}, Case{kNaturalWindow, 3, 100, 1.0}})
        EXPECT_NEAR(windowWeight(c.window, c.v, c.n), c.weight, 1e-12) << c.window << " at " << c.v;
}

TEST(PosturoSpectra, PeaksAtTheirOwnFrequencyAndAmplitude)
{
    // 320 samples at 10 per second: bins 1/32 Hz apart, 0.5 Hz is bin 16.
    const SwayTrace t = sinusoids(320, 10.0, 0.5, 3.0, 1.25, 2.0);
    const TPostSpectrum s = spectralValues(t, {kAmplitude, kNaturalWindow}, 1.0);
    EXPECT_NEAR(s.peakFrequency[0].x, 0.5, 1e-6);
    EXPECT_NEAR(s.peakValue[0].x, 3.0, 1e-5);
    EXPECT_NEAR(s.peakFrequency[0].y, 1.25, 1e-6);
    EXPECT_NEAR(s.peakValue[0].y, 2.0, 1e-5);

    const TPostSpectrum power = spectralValues(t, {kPower, kNaturalWindow}, 0.03937);
    EXPECT_NEAR(power.peakValue[0].x, 9.0 * 0.03937 * 0.03937, 1e-6) << "a power in the length unit squared";

    // The peak of a windowed sinusoid is the periodogram's largest bin.
    const SwayTrace off = sinusoids(500, 20.0, 0.73, 4.0, 0.73, 4.0);
    const auto bins = directTransform(off.x, kHammingWindow);
    // Bin 0 is skipped: a window can bring a constant part back after the mean was removed, and
    // that is not an oscillation.
    size_t best = 1;
    for (size_t k = 1; k < bins.size(); ++k)
        if (std::abs(bins[k]) > std::abs(bins[best]))
            best = k;
    const TPostSpectrum h = spectralValues(off, {kAmplitude, kHammingWindow}, 1.0);
    // The bin is looked up by its frequency, so the test does not depend on where in the list the
    // largest peak stands.
    const auto reported = std::find_if(std::begin(h.peakFrequency), std::end(h.peakFrequency),
                                       [&](const TPostPair &f) { return std::fabs(f.x - best * 20.0 / 500.0) < 1e-6; });
    // A fatal check, since the next line would otherwise index past the end of the peaks.
    ASSERT_NE(reported, std::end(h.peakFrequency)) << "largest bin " << best;
    EXPECT_NEAR(h.peakValue[reported - std::begin(h.peakFrequency)].x, std::abs(bins[best]), 1e-6);
}

TEST(PosturoSpectra, OnlyTrueLocalMaximaArePeaks)
{
    //                              0  1  2  3  4  5  6  7  8  9  10 11
    const std::vector<double> bins{0, 1, 3, 2, 2, 5, 5, 4, 6, 6, 7, 1};
    // With bins 0.5 Hz apart, the maxima are bins 2, 5 and 10. The run 2, 2 at bins 3 and 4 and
    // the run 6, 6 at bins 8 and 9 both end in a rise, so neither is a top.
    const auto peaks = spectralPeaks(bins, 0.5);
    ASSERT_EQ(peaks.size(), 3u) << "not the slopes down from a maximum, nor the flat run before a rise";
    EXPECT_DOUBLE_EQ(peaks[0].frequency, 1.0);
    EXPECT_DOUBLE_EQ(peaks[1].frequency, 2.5) << "a flat top at its first bin";
    EXPECT_DOUBLE_EQ(peaks[1].value, 5.0);
    EXPECT_DOUBLE_EQ(peaks[2].frequency, 5.0);

    std::vector<double> comb(64, 0.0);
    // Sets 15 isolated peaks, at bins 2, 6 and so on up to 58, more than the list may return.
    for (size_t k = 2; k < 62; k += 4)
        comb[k] = 1.0;
    EXPECT_EQ(spectralPeaks(comb, 1.0).size(), 10u) << "ten at the most";
    // Two bins have no inner bin with a neighbour on both sides, so there can be no maximum.
    EXPECT_TRUE(spectralPeaks({1.0, 2.0}, 1.0).empty());
}

TEST(PosturoSpectra, BandRatiosShareTheBandsOfInterest)
{
    // 500 samples at 10 per second: 0.02 Hz bins; 0.2, 0.3 and 0.5 Hz fall on bins.
    struct Case { double firstAmplitude, secondAmplitude, thirdAmplitude, ratio1, ratio2; };
    // The ratios are shares of amplitude even though the spectrum is asked for as power:
    // amplitudes 1 and 3 give 1 / 4 = 25 %, where their powers 1 and 9 would give 10 %. The total
    // is taken over the three bands together.
    for (const Case c : {Case{2, 0, 0, 100, 0}, Case{0, 2, 0, 0, 100}, Case{1, 0, 3, 25, 0}, Case{1, 1, 2, 25, 25}}) {
        const SwayTrace t = traceOf(500, 10.0, [&](double time) {
            const double v = c.firstAmplitude * std::sin(2 * kPi * 0.2 * time) + c.secondAmplitude * std::sin(2 * kPi * 0.3 * time)
                             + c.thirdAmplitude * std::sin(2 * kPi * 0.5 * time);
            return std::pair{v, v};
        });
        const TPostSpectrum s = spectralValues(t, {kPower, kNaturalWindow}, 1.0);
        EXPECT_NEAR(s.bandRatio1.x, c.ratio1, 1e-6);
        EXPECT_NEAR(s.bandRatio2.y, c.ratio2, 1e-6);
    }
    // A constant trace has an empty spectrum, so the total the ratios divide by is zero and they
    // must fall back to 0.
    const TPostSpectrum still = spectralValues(traceOf(500, 10.0, [](double) { return std::pair{1.0, 2.0}; }), {}, 1.0);
    EXPECT_EQ(still.bandRatio1.x, 0.f);
    EXPECT_EQ(still.peakFrequency[0].x, 0.f);
    EXPECT_EQ(spectralValues(traceOf(1, 10.0, [](double) { return std::pair{1.0, 2.0}; }), {}, 1.0).bandRatio1.x, 0.f);
}

TEST(PosturoFilters, TheFirMatchesItsConvolution)
{
    const SwayTrace noise = seededNoise(300, 10.0);
    for (int filter : {kLowPass, kHighPass}) {
        for (int frequency : {5, 10, 20, 40}) {
            const auto c = filterCoefficients(filter, frequency);
            ASSERT_TRUE(c.has_value());
            for (int i = 0; i < kFilterTaps; ++i)
                EXPECT_EQ((*c)[size_t(i)], (*c)[size_t(kFilterTaps - 1 - i)]) << "symmetric";
            const std::vector<double> out = applyFilter(noise.x, *c, filter);
            ASSERT_EQ(out.size(), noise.x.size());
            for (size_t k = 0; k < out.size(); ++k) {
                // The first 21 outputs lack a full history: the low pass hands the input through,
                // while the high pass, which should show no offset, answers 0.
                double expected = filter == kHighPass ? 0.0 : noise.x[k];
                if (k >= 21) {
                    expected = 0.0;
                    // The sum covers samples k - 21 to k - 1 and leaves out sample k itself. The
                    // first filtered output, at k = 21, therefore uses samples 0 to 20.
                    for (size_t i = 0; i < 21; ++i)
                        expected += (*c)[i] * noise.x[k - 21 + i];
                }
                ASSERT_DOUBLE_EQ(out[k], expected) << "sample " << k;
            }
        }
    }
    const std::vector<double> ones(60, 1.0);
    // On a constant series the output is the sum of the coefficients. Index 40 lies well past the
    // unfiltered start, where a 1 would merely be the input.
    EXPECT_NEAR(applyFilter(ones, *filterCoefficients(kLowPass, 10), kLowPass)[40], 0.994, 1e-3) << "gain at 0 Hz";
    // Combinations without coefficients give an empty optional rather than a neighbouring filter,
    // and raw samples have none at all.
    EXPECT_FALSE(filterCoefficients(kLowPass, 100).has_value());
    EXPECT_FALSE(filterCoefficients(kHighPass, 30).has_value());
    EXPECT_FALSE(filterCoefficients(kRawSamples, 10).has_value());
}

// The correlation coefficient written out.
double pearson(const std::vector<double> &a, const std::vector<double> &b, size_t from, size_t count)
{
    // Compares the first count values of a with count values of b that start at from, each stretch
    // about its own mean. from + count must not exceed the length of b, and both stretches need
    // some spread, or the quotient is undefined.
    double ma = 0, mb = 0;
    for (size_t i = 0; i < count; ++i) {
        ma += a[i];
        mb += b[from + i];
    }
    ma /= double(count);
    mb /= double(count);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < count; ++i) {
        ab += (a[i] - ma) * (b[from + i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[from + i] - mb) * (b[from + i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

TEST(PosturoGraphs, CorrelationsAgainstTheirDefinition)
{
    const SwayTrace noise = seededNoise(301, 10.0, 11);
    const GraphSeries auto_ = posturoGraph(kAutocorrelation, noise, 0.0, {}, 1.0);
    // Fixing the stretch at half the series gives all lags the same number of pairs: the largest,
    // 149, ends at sample 298 of 301.
    const size_t h = 150; // 150.5 to nearest, halves to even
    ASSERT_EQ(auto_.first.size(), h);
    ASSERT_EQ(auto_.second.size(), h);
    EXPECT_FLOAT_EQ(auto_.first[0], 1.f) << "every series is itself at lag 0";
    for (size_t lag = 0; lag < h; lag += 7)
        EXPECT_NEAR(auto_.second[lag], pearson(noise.y, noise.y, lag, h), 1e-6) << lag;

    const GraphSeries cross = posturoGraph(kCrossCorrelation, noise, 0.0, {}, 1.0);
    ASSERT_EQ(cross.first.size(), 300u);
    EXPECT_TRUE(cross.second.empty());
    // The series runs outwards from its middle: index 150 + lag delays y and index 149 - lag
    // delays x. Lag 0 therefore appears twice, at 149 and 150.
    for (size_t lag = 0; lag < h; lag += 9) {
        EXPECT_NEAR(cross.first[h + lag], pearson(noise.x, noise.y, lag, h), 1e-6) << "y delayed by " << lag;
        EXPECT_NEAR(cross.first[h - 1 - lag], pearson(noise.y, noise.x, lag, h), 1e-6) << "x delayed by " << lag;
    }

    // A sinusoid of 20 samples a period: opposite after half a period, itself after one.
    const GraphSeries wave = posturoGraph(kAutocorrelation, sinusoids(400, 20.0, 1.0, 1.0, 1.0, 1.0), 0.0, {}, 1.0);
    EXPECT_NEAR(wave.first[10], -1.0, 1e-6);
    EXPECT_NEAR(wave.first[20], 1.0, 1e-6);

    // A series without spread has no correlation coefficient, so even lag 0 is 0 here and not 1.
    const SwayTrace still = traceOf(100, 10.0, [](double) { return std::pair{2.0, 2.0}; });
    const GraphSeries flat = posturoGraph(kAutocorrelation, still, 0.0, {}, 1.0);
    EXPECT_TRUE(std::all_of(flat.first.begin(), flat.first.end(), [](float v) { return v == 0.f; })) << "no spread";
}

TEST(PosturoGraphs, HistogramsPolarAndSeries)
{
    SwayTrace t;
    t.frequency = 10.0;
    t.x = {0.4, 0.6, -2.0, 700.0, -900.0};
    t.y = {10.0, 12.0, 10.0, 10.0, 10.0};
    // A value goes to bin round(value) + 480, so 961 bins span -480 to 480 mm. For example -2
    // lands in 478, while 12 - 10 = 2 puts the second y in 482.
    const GraphSeries h = posturoGraph(kHistograms, t, 10.0, {}, 1.0);
    ASSERT_EQ(h.first.size(), 961u);
    EXPECT_EQ(h.first[480], 1.f) << "0.4 rounds to 0";
    EXPECT_EQ(h.first[481], 1.f);
    EXPECT_EQ(h.first[478], 1.f);
    EXPECT_EQ(h.first[960], 1.f) << "past 480 mm into the end bins";
    EXPECT_EQ(h.first[0], 1.f);
    EXPECT_EQ(h.second[480], 4.f) << "y from the origin";
    EXPECT_EQ(h.second[482], 1.f);
    // The mean of y is 10.4, so 10 becomes -0.4 and 12 becomes 1.6. The x counts still add up to
    // 5, which shows that outliers are clamped and not dropped.
    const GraphSeries centred = posturoGraph(kCentredHistograms, t, 10.0, {}, 1.0);
    EXPECT_EQ(centred.second[480], 4.f) << "0.4 mm from the mean y rounds to 0";
    EXPECT_EQ(std::accumulate(centred.first.begin(), centred.first.end(), 0.f), 5.f);

    // Points east, north and west of their mean.
    SwayTrace star;
    star.frequency = 10.0;
    star.x = {5, 0, -5, 0, 0};
    star.y = {0, 5, 0, -5, 0};
    const GraphSeries polar = posturoGraph(kPolarDistribution, star, 0.0, {}, 1.0);
    // Sectors are 10° apart from -180° to +180°, so 0° is entry 18 and 90° is entry 27. The two
    // series hold the x and y parts of a vector along the sector.
    ASSERT_EQ(polar.first.size(), 37u);
    EXPECT_NEAR(polar.first[18], 1.0, 1e-6) << "east: sector 18, pointing east";
    EXPECT_NEAR(polar.second[27], 1.0, 1e-6) << "north";
    EXPECT_NEAR(polar.second[9], -1.0, 1e-6) << "south";
    EXPECT_NEAR(polar.first[36], -1.0, 1e-6) << "west at +180";
    EXPECT_NEAR(polar.first[0], 0.0, 1e-6) << "and not at -180; the mean point itself has no sector";

    // Both series are scaled by the factor, and y is first taken from the origin: 700 x 0.5 = 350
    // and (12 - 10) x 0.5 = 1.
    const GraphSeries stabilogram = posturoGraph(kStabilogram, t, 10.0, {}, 0.5);
    EXPECT_EQ(stabilogram.first[3], 350.f);
    EXPECT_EQ(stabilogram.second[1], 1.f);

    const GraphSeries spectra = posturoGraph(kSpectra, sinusoids(320, 10.0, 0.5, 3.0, 1.25, 2.0), 0.0,
                                             {kAmplitude, kNaturalWindow}, 1.0);
    // The graph leaves out the last bin, n / 2, which spectrum itself returns: 160 values here
    // against 161.
    ASSERT_EQ(spectra.first.size(), 160u);
    EXPECT_NEAR(spectra.first[16], 3.0, 1e-5);
    EXPECT_NEAR(spectra.second[40], 2.0, 1e-5);

    for (int graph = kStabilogram; graph <= kLastPosturoGraph; ++graph) {
        const GraphSeries empty = posturoGraph(graph, SwayTrace{}, 0.0, {}, 1.0);
        EXPECT_TRUE(empty.first.empty() && empty.second.empty()) << graph;
    }
}

} // namespace
