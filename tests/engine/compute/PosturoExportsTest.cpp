/*
 * Runs the exported posturography calls against recordings written into a scratch database. A test
 * inserts rows, has them loaded into slots by key, sets the analysis window, then compares
 * indices, spectra, graphs and samples with values worked out from the same trace. The loaded
 * slots, window, filter, units and posture constants are state shared between calls, so the order
 * of calls matters and a test that changes units or constants puts them back before going on.
 * Three fixtures cover platform recordings, coupled recordings and stability computed from
 * pressure images.
 */
#include "tests/engine/PosturoDatabase.h"
#include "tests/engine/compute/PosturoTraces.h"

#include "engine/compute/PosturoFilters.h"
#include "engine/compute/PosturoReferences.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSamples.h"

#include <cmath>

namespace {

using namespace karvel;

// Inches in a millimetre; lengths are multiplied by it once, areas twice.
constexpr double kInch = 0.03937;

// A trace as the table gives it back: 32-bit reals.
SwayTrace stored(const SwayTrace &t, size_t first = 0, size_t count = size_t(-1))
{
    SwayTrace out;
    out.frequency = t.frequency;
    // Compares i - first with count, because first + count would wrap round with the default
    // count: 40 + size_t(-1) is 39, and nothing would be copied.
    for (size_t i = first; i < t.size() && i - first < count; ++i) {
        out.x.push_back(float(t.x[i]));
        out.y.push_back(float(t.y[i]));
    }
    return out;
}

void useImperialUnits(bool imperial)
{
    KVSetMesureSystem(imperial ? 1 : 0);
    KVSetConfiguration(KV_CONF_LANGUAGE, 3);
}

class PosturoStation : public PosturoDatabaseTest
{
protected:
    int32_t initFlags() const override { return PosturoDatabaseTest::initFlags() | KV_INIT_POSTURO_PLATE_MODE; }
};

TEST_P(PosturoStation, IndicesAndSpectraOfTheAnalysisWindow)
{
    // A minute at 10 samples a second: x sways at 0.5 Hz about 1 mm, y at 1.25 Hz about 20 mm.
    SwayTrace sway = sinusoids(600, 10.0, 0.5, 3.0, 1.25, 2.0);
    for (size_t i = 0; i < sway.size(); ++i) {
        sway.x[i] += 1.0;
        sway.y[i] += 20.0;
    }
    const SwayTrace line = traceOf(600, 10.0, [](double t) { return std::pair{0.0, 2.0 * t - 50.0}; });
    // The shoe size has a decimal comma; the expected subject below takes 42 from it.
    const int32_t key = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(sway), "1", "42,5", "175", 1});
    const int32_t walk = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(line)});
    // The recording analysed sits in the second slot, so that a call which ignored the key and
    // took the first slot would give the values of the straight line.
    int32_t keys[8] = {walk, key, 0, 0, 0, 0, 0, 0};
    // There is no KVLoadMultiPost before this: setting the filter also loads the recordings.
    ASSERT_EQ(KVSetFilterPost(keys, KV_FILTER_NONE), KV_POST_OK);
    ASSERT_EQ(KVSetParamFFT(KV_FFT_AMPLITUDE, KV_FFT_WINDOW_NATURAL), KV_POST_OK);

    // Bounds are rounded to whole seconds and put in order: 12.4 and 3.6 become 4 and 12, and the
    // later one is returned.
    EXPECT_EQ(KVCutPosturo(12.4f, 3.6f), 12) << "the window 4 .. 12 s";
    TPostIndices indices;
    TPostSpectrum spectrum;
    ASSERT_EQ(KVCalculPost(key, KV_REF_CENTRE_OF_FORCES, &indices, &spectrum), KV_POST_OK);
    // 4 s x 10 samples a second = sample 40, and 8 s make 80 samples.
    const SwayTrace window = stored(sway, 40, 80);
    const PosturoOrigin origin = *posturoOrigin(KV_REF_CENTRE_OF_FORCES, 42, {}, {});
    const PosturoSubject subject{1, 1, 42, 175};
    const TPostIndices expected = platformIndices(window, origin, subject, {}, 1.0);
    EXPECT_FLOAT_EQ(indices.pathLength, expected.pathLength);
    EXPECT_FLOAT_EQ(indices.vfy, expected.vfy) << "eyes closed, from the row's situation";
    EXPECT_FLOAT_EQ(indices.lfs, expected.lfs) << "and its patient kind";
    EXPECT_FLOAT_EQ(indices.meanApAngle, expected.meanApAngle) << "and its height";
    // 1.25 Hz x 8 s = 10 periods, over which the sine averages to 0 and leaves the offset of 20.
    EXPECT_NEAR(indices.meanY, 20.0 - origin.y, 1e-4) << "ten whole periods of y, from the centre of forces";
    // 0.5 Hz falls exactly on bin 4 and 1.25 Hz on bin 10, so a peak keeps its whole amplitude
    // instead of spreading over its neighbours.
    EXPECT_NEAR(spectrum.peakFrequency[0].x, 0.5, 1e-6) << "8 s: bins 0.125 Hz apart";
    EXPECT_NEAR(spectrum.peakValue[0].x, 3.0, 1e-4);
    EXPECT_NEAR(spectrum.peakFrequency[0].y, 1.25, 1e-6);

    // Null buffers with no capacity ask for the length alone. The length stays 80 in the next
    // call, though that one has room for 10 values.
    EXPECT_EQ(KVGraphPost(key, KV_GRAPH_STABILOGRAM, KV_REF_TRIANGLE_CENTRE, nullptr, nullptr, 0), 80);
    std::vector<float> first(100, -7.f), second(100, -7.f);
    EXPECT_EQ(KVGraphPost(key, KV_GRAPH_STABILOGRAM, KV_REF_TRIANGLE_CENTRE, first.data(), second.data(), 10), 80);
    // The values are the coordinates as recorded, although a reference is passed.
    EXPECT_FLOAT_EQ(first[3], float(window.x[3]));
    EXPECT_FLOAT_EQ(second[9], float(window.y[9]));
    EXPECT_EQ(first[10], -7.f) << "nothing past the capacity";
    EXPECT_EQ(second[10], -7.f);
    EXPECT_EQ(KVGraphPost(key, KV_GRAPH_HISTOGRAMS, 0, nullptr, nullptr, 0), 961);
    // The stabilogram call wrote the first ten values, so the marker is set again before checking
    // that this series is left alone.
    std::fill(second.begin(), second.end(), -7.f);
    EXPECT_EQ(KVGraphPost(key, KV_GRAPH_CROSS_CORRELATION, 0, first.data(), second.data(), 100), 80);
    EXPECT_EQ(second[0], -7.f) << "the cross-correlation has one series";
    EXPECT_EQ(KVGraphPost(key, 7, 0, nullptr, nullptr, 0), KV_POST_REFUSED);

    useImperialUnits(true);
    TPostIndices inches;
    ASSERT_EQ(KVCalculPost(key, KV_REF_CENTRE_OF_FORCES, &inches, nullptr), KV_POST_OK);
    // Lengths and areas are converted; lfs, checked below, is the same in both systems.
    EXPECT_NEAR(inches.pathLength, expected.pathLength * kInch, 1e-4);
    EXPECT_NEAR(inches.ellipseArea, expected.ellipseArea * kInch * kInch, 1e-4);
    EXPECT_FLOAT_EQ(inches.lfs, expected.lfs);
    // The checks on meanY that follow are in millimetres.
    useImperialUnits(false);

    // The posture constants read again: the centre of forces at half the foot's length.
    home().write(QStringLiteral("KARVEL.INI"), "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\n[POSTURO]\nCF_Pied=50\n");
    KVConfigConstPost();
    ASSERT_EQ(KVCalculPost(key, KV_REF_CENTRE_OF_FORCES, &indices, nullptr), KV_POST_OK);
    PostureConstants halfway;
    // CF_Pied is a percentage: 50 in the settings is 0.5 here.
    halfway.centreOfForces = 0.5;
    EXPECT_NEAR(indices.meanY, 20.0 - posturoOrigin(KV_REF_CENTRE_OF_FORCES, 42, halfway, {})->y, 1e-4);
    // Both steps are needed: the first restores the settings, the second has the constants read
    // from them.
    home().writeDefaultSettings();
    KVConfigConstPost();

    EXPECT_EQ(KVCalculPost(0, 0, &indices, &spectrum), KV_POST_NO_RECORDING);
    EXPECT_EQ(KVCalculPost(key + 1000, 0, &indices, &spectrum), KV_POST_NO_RECORDING) << "never another slot's values";
    // A failed call clears the indices, which held the results of the successful call above.
    EXPECT_EQ(indices.pathLength, 0.f);
    EXPECT_EQ(KVCalculPost(key, 5, &indices, nullptr), KV_POST_REFUSED);
    EXPECT_EQ(KVSetParamFFT(4, 0), KV_POST_REFUSED);
    EXPECT_EQ(KVSetParamFFT(0, 9), KV_POST_REFUSED);
}

TEST_P(PosturoStation, TheWindowIsClampedToEachRecording)
{
    const SwayTrace line = traceOf(600, 10.0, [](double t) { return std::pair{0.0, 2.0 * t - 50.0}; });
    const int32_t walk = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(line)});
    int32_t keys[8] = {walk};
    ASSERT_EQ(KVLoadMultiPost(keys), KV_DONE);

    struct Case { float start, end; int returned, samples; };
    // A start of -5 or NaN counts as 0, and 2.5 rounds to the even 2, hence 20 samples up to
    // second 4. The recording ends at 60 s, so 50 to 100 keeps 100 samples and 70 to 80 none; the
    // value returned is still the end asked for, as the clamping is done for the recording and not
    // in the window itself.
    for (const Case c : {Case{12.4f, 3.6f, 12, 80}, Case{-5.f, 3.f, 3, 30}, Case{2.5f, 3.5f, 4, 20},
                         Case{50.f, 100.f, 100, 100}, Case{70.f, 80.f, 80, 0}, Case{5.f, 5.f, 5, 0},
                         Case{NAN, 2.f, 2, 20}}) {
        EXPECT_EQ(KVCutPosturo(c.start, c.end), c.returned) << c.start << " " << c.end;
        EXPECT_EQ(KVGraphPost(walk, KV_GRAPH_STABILOGRAM, 0, nullptr, nullptr, 0), c.samples) << c.start;
        TPostIndices indices;
        TPostSpectrum spectrum;
        // A window without samples is no error: the indices come out as 0.
        EXPECT_EQ(KVCalculPost(walk, 0, &indices, &spectrum), KV_POST_OK);
        // The point moves 2 mm a second, 0.2 mm a sample, and n samples make n - 1 steps: 80
        // samples give 79 x 0.2 = 15.8 mm.
        EXPECT_NEAR(indices.pathLength, c.samples > 1 ? 2.0 * (c.samples - 1) / 10.0 : 0.0, 1e-3);
    }
}

TEST_P(PosturoStation, SamplesAreCentresOfPressureByNumber)
{
    const SwayTrace noise = seededNoise(50, 10.0);
    const int32_t key = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(noise)});
    float x = 0.f, y = 0.f;
    // Samples are numbered from 1, so number 5 is index 4; of 50 samples, 0 and 51 are both
    // outside.
    ASSERT_EQ(KVGetCgCoord(key, 5, 0, &x, &y), KV_RESULT_OK);
    EXPECT_FLOAT_EQ(x, float(noise.x[4]));
    EXPECT_FLOAT_EQ(y, float(noise.y[4]));
    EXPECT_EQ(KVGetCgCoord(key, 51, 0, &x, &y), KV_RESULT_NONE);
    // The coordinates are cleared on failure, not left at those of sample 5.
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(KVGetCgCoord(key, 0, 0, &x, &y), KV_RESULT_NONE);
    EXPECT_EQ(KVGetCgCoord(key + 100, 1, 0, &x, &y), KV_RESULT_NOT_LOADED);
    EXPECT_TRUE(prompt().shown.isEmpty()) << "a sample number is not checked as an image";

    TPostResults results;
    EXPECT_EQ(KVResultPost(key, &results), KV_POST_WRONG_KIND) << "a recording has no images";
}

TEST_P(PosturoStation, FiltersReadTheRawSamplesAndLastUntilTheRecordingIsLoadedAgain)
{
    // Rounded to 32 bits first, so that the expected sums start from the same values as the
    // filter.
    const SwayTrace noise = stored(seededNoise(300, 10.0));
    const int32_t tenHertz = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(noise)});
    const int32_t hundredHertz = insertPosturo({KV_KIND_POSTURO_ONLY, 100, sampleBytes(noise)});
    int32_t keys[8] = {tenHertz, hundredHertz};
    const Acquisition &acq = currentAcquisition();
    // Reads x straight from the slot's bytes. acq is a reference to the current acquisition, so
    // later loads and filters show through it.
    auto slotX = [&](int slot, int sample) { return sampleValue(acq.channels[size_t(slot)], KV_KIND_POSTURO_ONLY, sample, 0); };

    // The result speaks for the whole set: the 10 Hz recording is filtered all the same, as the
    // loop below shows.
    EXPECT_EQ(KVSetFilterPost(keys, KV_FILTER_LOW_PASS), KV_POST_NOT_FILTERED) << "nothing for 100 samples a second";
    const FilterCoefficients c = *filterCoefficients(KV_FILTER_LOW_PASS, 10);
    // Steps of 13 visit 0 and 13, where the filter has too few samples behind it, then 26 and
    // beyond.
    for (int k = 0; k < 300; k += 13) {
        double expected = noise.x[size_t(k)];
        // The first 21 samples stay raw. From there on an output weighs the 21 samples before it,
        // without its own: sample 26 is made of raw samples 5 to 25.
        if (k >= 21) {
            expected = 0.0;
            for (int i = 0; i < 21; ++i)
                expected += c[size_t(i)] * noise.x[size_t(k - 21 + i)];
        }
        EXPECT_NEAR(slotX(0, k), expected, 1e-5) << "sample " << k << ": every output from raw samples";
        EXPECT_FLOAT_EQ(slotX(1, k), float(noise.x[size_t(k)]));
    }
    // Loading keys that are already in their slots does not read the table again; the filter set
    // to none, further down, does.
    ASSERT_EQ(KVLoadMultiPost(keys), KV_DONE);
    EXPECT_NE(slotX(0, 100), float(noise.x[100])) << "the same keys keep their filtered samples";

    EXPECT_EQ(KVSetFilterPost(keys, 3), KV_POST_REFUSED);
    EXPECT_EQ(KVSetFilterPost(keys, KV_FILTER_NONE), KV_POST_OK);
    EXPECT_FLOAT_EQ(slotX(0, 100), float(noise.x[100])) << "loaded again, raw";

    EXPECT_EQ(KVSetFilterPost(keys, KV_FILTER_HIGH_PASS), KV_POST_NOT_FILTERED);
    // The low-pass filter leaves these samples raw instead.
    EXPECT_EQ(slotX(0, 20), 0.f) << "the first 21 samples of a high-pass filter are 0";

    // One key without a row is enough to fail the call, even beside a valid one.
    int32_t missing[8] = {tenHertz, hundredHertz + 50};
    EXPECT_EQ(KVSetFilterPost(missing, KV_FILTER_NONE), KV_POST_NO_RECORDING);
    EXPECT_EQ(KVSetFilterPost(nullptr, KV_FILTER_NONE), KV_POST_NO_RECORDING);
}

ON_EVERY_BACKEND(PosturoStation);

// A suite of its own, without the plate mode flag that PosturoStation adds.
class CoupledRecordings : public PosturoDatabaseTest
{
};

TEST_P(CoupledRecordings, ThePlatformPairIsAnalysedAndThePlateCentreIsTheCoupledPlates)
{
    const SwayTrace sway = stored(seededNoise(400, 40.0));
    // The true flag writes eight values a sample, the platform's x and y last; an analysis that
    // took the first two would find the constant 24 and 30.
    const int32_t recording = insertPosturo({KV_KIND_COUPLED, 40, sampleBytes(sway, true), "0", "38", "160"});
    // The acquisition carries the recording's key, which ties the two together.
    const int32_t coupled = insertPressure(KV_KIND_COUPLED, 50, 40, [](int i) { return QPoint(20 + i % 5, 24); }, recording);
    ASSERT_EQ(KVLoadData(coupled, nullptr), 50);
    int32_t keys[4] = {recording};
    ASSERT_EQ(KVLoadMultiPost(keys), KV_DONE);
    // 400 samples at 40 a second last 10 s, so the window holds the whole recording.
    KVCutPosturo(0.f, 10.f);
    TPostIndices indices;
    ASSERT_EQ(KVCalculPost(recording, KV_REF_PLATE_CENTRE, &indices, nullptr), KV_POST_OK);
    // Half of the plate's 48 sensors of 8.5 mm is 204 mm; with the two offsets the centre stands
    // at 99.53 mm.
    const double plateCentre = 48 * 8.5 / 2 + 11 - 115.47005383792515;
    EXPECT_NEAR(indices.meanX, 3.0, 0.5) << "the seeded noise sways about x = 3";
    const TPostIndices expected = platformIndices(sway, {plateCentre}, {0, 0, 38, 160}, {}, 1.0);
    EXPECT_FLOAT_EQ(indices.meanY, expected.meanY);
    EXPECT_FLOAT_EQ(indices.pathLength, expected.pathLength);

    float x = 0.f, y = 0.f;
    // With the key of a coupled acquisition the number counts samples of its recording: 120 is
    // index 119, far beyond the images.
    ASSERT_EQ(KVGetCgCoord(coupled, 120, 0, &x, &y), KV_RESULT_OK) << "a sample past the 51 images";
    EXPECT_FLOAT_EQ(x, float(sway.x[119]));
    EXPECT_FLOAT_EQ(y, float(sway.y[119]));
}

ON_EVERY_BACKEND(CoupledRecordings);

class PressurePlateStability : public PosturoDatabaseTest
{
};

TEST_P(PressurePlateStability, ResultsFollowTheCentresOfTheImagesInMillimetres)
{
    // 10 images 100 ms apart, one sensor moving a column (8.5 mm) to the right each time.
    const int32_t key = insertPressure(KV_KIND_POSTURO_PLATE, 10, 10, [](int i) { return QPoint(10 + i, 20); });
    TPostResults r;
    ASSERT_EQ(KVResultPost(key, &r), KV_POST_OK);
    // Ten images make nine steps of 8.5 mm, 76.5 mm in all.
    EXPECT_FLOAT_EQ(r.pathLength, 9 * 8.5f);
    // The time is 10 images x 100 ms, not the nine intervals between them.
    EXPECT_FLOAT_EQ(r.meanVelocityX, 9 * 8.5f) << "over the second the 10 images last";
    // Measured from the middle of the plate to the middle of the sensor, hence the half sensor of
    // 4.25 mm: column 10 gives -114.75.
    EXPECT_FLOAT_EQ(r.firstX, (10 - 24) * 8.5f + 4.25f);
    // Rows count downwards and y upwards, so the sign turns: row 20 gives 29.75.
    EXPECT_FLOAT_EQ(r.firstY, -((20 - 24) * 8.5f + 4.25f));
    EXPECT_FLOAT_EQ(r.rangeX, 9 * 8.5f);
    // The sensor stays on its row, so the rectangle has no height.
    EXPECT_EQ(r.rectangleArea, 0.f);

    std::vector<float> list(12, -1.f);
    EXPECT_EQ(KVInstabilitePost(key, nullptr, 0), 10);
    EXPECT_EQ(KVInstabilitePost(key, list.data(), 4), 10);
    // The first image has no earlier one to be compared with; the others give the distance from
    // the image before.
    EXPECT_EQ(list[0], 0.f);
    EXPECT_FLOAT_EQ(list[1], 8.5f);
    EXPECT_EQ(list[4], -1.f) << "nothing past the capacity";

    useImperialUnits(true);
    ASSERT_EQ(KVResultPost(key, &r), KV_POST_OK);
    EXPECT_NEAR(r.pathLength, 9 * 8.5 * kInch, 1e-5);
    useImperialUnits(false);

    // A single static image is refused by its kind, whereas an unknown key, below, reports no
    // recording.
    const int32_t still = insertPressure(KV_KIND_STATIC, 1, 0, [](int) { return QPoint(3, 3); });
    EXPECT_EQ(KVInstabilitePost(still, list.data(), 12), KV_POST_WRONG_KIND);
    EXPECT_EQ(KVResultPost(-3, &r), KV_POST_NO_RECORDING);
    EXPECT_EQ(r.pathLength, 0.f);
    EXPECT_EQ(KVResultPost(key + 1000, &r), KV_POST_NO_RECORDING);
}

ON_EVERY_BACKEND(PressurePlateStability);

} // namespace
