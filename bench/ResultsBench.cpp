// Pressure results on a 64 x 64 plate: one image's record, and a whole dynamic recording.

#include "engine/compute/MedialLateral.h"
#include "engine/compute/Morphology.h"
#include "engine/compute/PressureResults.h"
#include "bench/SyntheticFeet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Fixes the stream's layout: recorded images 0 to 199 belong to the first foot and 200 to 399 to
// the second. Contexts for a dynamic recording must therefore announce 2 * imagesPerFoot images.
constexpr int imagesPerFoot = 200;

karvel::ResultsContext plate64(int kind, int recordedImages)
{
    karvel::ResultsContext context;
    context.kind = kind;
    context.recordedImages = recordedImages;
    context.columns = context.rows = bench::side;
    context.pitchX = context.pitchY = 6.5;
    context.weight = 72.0;
    context.threshold = 5;
    context.frequency = 100.0;
    return context;
}

void BM_OneImageRecord(benchmark::State &state)
{
    const karvel::ResultsContext context = plate64(KV_KIND_STATIC, 1);
    std::vector<uint8_t> image(context.cells());
    bench::drawStep(image.data(), 0.5, 20.0);
    std::vector<uint8_t> right(context.cells());
    bench::drawStep(right.data(), 0.5, 44.0);
    // Keeps the larger value of each cell, so the single static image carries both feet, around
    // columns 20 and 44.
    std::transform(image.begin(), image.end(), right.begin(), image.begin(),
                   [](uint8_t a, uint8_t b) { return std::max(a, b); });
    const karvel::ImageGrid grid = context.image(image.data(), 0);
    for (auto _ : state) {
        // A new record is made in each pass, so addMorphology does not start from one it has
        // already worked on. Both calls are timed together.
        karvel::TResults record = karvel::imageResults(context, grid);
        karvel::addMorphology(record, context, grid, karvel::MorphologyImage::Static);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_OneImageRecord)->Name("Results of one 64 x 64 image");

// A dynamic recording of 2 x 200 images, each foot's global image after its own.
std::vector<uint8_t> dynamicStream(const karvel::ResultsContext &context)
{
    const int recorded = context.recordedImages;
    // Two extra images follow the recorded ones: (400 + 2) * 4096 = 1,646,592 bytes. The zero fill
    // matters, because the global images below are built up as running maxima.
    std::vector<uint8_t> stream(std::size_t(recorded + 2) * context.cells(), 0);
    // Dividing by 199 rather than 200 lets each foot reach both ends of the roll: image 199 has
    // phase 199 / 199 = 1, and image 200 starts again at 0.
    for (int i = 0; i < recorded; ++i)
        bench::drawStep(stream.data() + i * context.cells(), double(i % imagesPerFoot) / (imagesPerFoot - 1),
                 i < imagesPerFoot ? 28.0 : 36.0);
    for (int foot = 0; foot < 2; ++foot) {
        // The first foot's global image is image 400 and the second's is 401, behind the recorded
        // images they are computed from.
        uint8_t *global = stream.data() + std::size_t(recorded + foot) * context.cells();
        for (int i = foot * imagesPerFoot; i < (foot + 1) * imagesPerFoot; ++i)
            for (int c = 0; c < context.cells(); ++c)
                global[c] = std::max(global[c], stream[std::size_t(i) * context.cells() + c]);
    }
    return stream;
}

void BM_CalcResultsDynamic(benchmark::State &state)
{
    const karvel::ResultsContext context = plate64(KV_KIND_DYNAMIC, 2 * imagesPerFoot);
    const std::vector<uint8_t> stream = dynamicStream(context);
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::CalcResults(context, stream.data()));
    // Counts the two global images as well, so one iteration is 402 items and the reported rate is
    // in images per second.
    state.SetItemsProcessed(state.iterations() * (context.recordedImages + 2));
}
BENCHMARK(BM_CalcResultsDynamic)->Name("CalcResults, dynamic 2 x 200 images 64 x 64")->Unit(benchmark::kMillisecond);

// The medio-lateral view's series: one KVResultMedial per image of each foot, the sensors'
// sides classified once per acquisition and foot as the engine keeps them.
void BM_MedialLateralSeries(benchmark::State &state)
{
    const karvel::ResultsContext context = plate64(KV_KIND_DYNAMIC, 2 * imagesPerFoot);
    const std::vector<uint8_t> stream = dynamicStream(context);
    // The sides are derived from the centres in these records, so the results must exist first;
    // computing them here keeps CalcResults out of the timing.
    const karvel::AcquisitionResults results = karvel::CalcResults(context, stream.data());
    for (auto _ : state) {
        for (int foot : {1, 2}) {
            // Classified once per foot in each iteration and shared by that foot's images, so its
            // cost is part of the measured time. Doing it per image would repeat the search for
            // the nearest centre over the whole plate.
            const std::vector<uint8_t> sides = karvel::medialLateralSides(context, results, foot);
            // Rows are 1-based here, so 1 and context.rows cover the whole plate.
            for (int index : context.footImages(foot))
                benchmark::DoNotOptimize(karvel::medialLateral(context, results, stream.data(), index, 1, context.rows, sides));
        }
    }
}
BENCHMARK(BM_MedialLateralSeries)->Name("Medio-lateral series, dynamic 2 x 200 images 64 x 64")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
