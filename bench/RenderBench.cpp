// One animation frame: a 64 x 64 image at resolution factor 8 with circles and the default
// overlays, and a four-module walkway image, drawn as the screen draws them.

#include "bench/SyntheticFeet.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/display/PressureRendering.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"


#include <benchmark/benchmark.h>

namespace {

// Builds 40 images in memory: one step rolls around column 20 through images 0 to 19, the other
// around column 44 through images 20 to 39. The same 64 x 64 step is copied into each module, so
// columns has to equal modules * 64, or the copies would miss cells or overrun their rows.
karvel::Acquisition dynamicSteps(int columns, int modules)
{
    karvel::Acquisition acq;
    acq.kind = modules > 1 ? KV_KIND_WALKWAY : KV_KIND_DYNAMIC;
    acq.plate.platform = modules > 1 ? 12 : 14;
    acq.plate.columns = uint16_t(columns);
    acq.plate.rows = bench::side;
    acq.plate.pitchX = acq.plate.pitchY = 7.5f;
    acq.cellsPerImage = acq.plate.cellsPerImage = uint16_t(columns * bench::side);
    acq.imageCount = 40;
    acq.frequency = 100.f;
    acq.weight = 72.0;
    acq.resizeImages(acq.imageCount);
    std::vector<uint8_t> step(bench::side * bench::side);
    for (int i = 0; i < acq.imageCount; ++i) {
        bench::drawStep(step.data(), double(i % 20) / 19.0, i < 20 ? 20.0 : 44.0);
        auto image = acq.image(i);
        // With 256 columns, row 2 of module 3 starts at 2 * 256 + 3 * 64 = 704.
        for (int m = 0; m < modules; ++m)
            for (int row = 0; row < bench::side; ++row)
                std::copy_n(step.begin() + row * bench::side, bench::side,
                            image.begin() + row * columns + m * bench::side);
    }
    acq.hasData = true;
    // Has to follow the last image written, since it works from the filled acquisition.
    karvel::refreshDerivedData(acq);
    return acq;
}

void renderFrame(benchmark::State &state, karvel::Acquisition acq, QSize size)
{
    // The filter and the options are engine-wide state, so they are set before
    // currentRenderSettings is called. The settings are then taken once, which keeps that call out
    // of the timed loop.
    karvel::engine().currentFilter = 5;
    KVConfig(25, 1); // resolution factor 8
    KVConfig(3, 0);  // circles
    karvel::DrawRequest request;
    request.kind = 1;
    request.imageIndex = 10;
    request.axesStyle = 0;
    const karvel::RenderSettings settings = karvel::currentRenderSettings(acq, 1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::renderPressureImage(acq, request, QRect(QPoint(0, 0), size), settings));
    // Option 25 outlives this function, so it goes to 0 for the benchmarks that run later; option
    // 3 and the filter keep their values.
    KVConfig(25, 0);
}

void BM_Frame64Factor8(benchmark::State &state) { renderFrame(state, dynamicSteps(64, 1), QSize(512, 512)); }
BENCHMARK(BM_Frame64Factor8)->Unit(benchmark::kMillisecond);

void BM_FrameWalkway4Modules(benchmark::State &state) { renderFrame(state, dynamicSteps(256, 4), QSize(1024, 256)); }
BENCHMARK(BM_FrameWalkway4Modules)->Unit(benchmark::kMillisecond);

} // namespace
