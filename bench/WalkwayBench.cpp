// Walking-track analysis of a six-module walkway pass of 1000 images, and its drawings: the
// pass with its footprints and overlays, an image of it, and its phase chart, at 1024 x 256.

#include "engine/compute/WalkwayAnalysis.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/display/Palette.h"
#include "engine/display/PhaseChart.h"
#include "engine/display/WalkwayDrawing.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The plate is 6 * 64 = 384 columns wide, or 24,576 cells an image, which still fits the 16-bit
// cell counts set in storedPass.
constexpr int modules = 6;
constexpr int columns = modules * 64;
constexpr int rows = 64;
constexpr int images = 1000;

// Six footprints, alternately on the upper (left) and lower (right) half, each rolling from the
// heel to the toes over 300 images; the global image is the maximum of the recorded ones.
std::vector<uint8_t> pass()
{
    const size_t cells = size_t(columns) * rows;
    // One image more than recorded: the last slot, index 1000, holds the global image. It must
    // start at zero because it is built up as a maximum.
    std::vector<uint8_t> stream((images + 1) * cells, 0);
    for (int k = 0; k < 6; ++k) {
        // Heels stand 60 columns apart and a footprint is 26 wide, so no two share a column. The
        // last one covers columns 320 to 345, inside the 384.
        const int heel = 20 + k * 60;
        const double centreRow = k % 2 == 0 ? 16.0 : 48.0;
        // A step starts every 140 images and lasts 300, so neighbours overlap: at image 285 steps
        // 0, 1 and 2 are all loaded. The last one starts at 700 and ends exactly with the
        // recording.
        const int first = k * 140;
        for (int i = first; i < std::min(first + 300, images); ++i) {
            // Moves 26 columns in 300 images: for step 0 at image 150 it is 20 + 13 = 33, the
            // middle of the foot, where the cell in row 16 reaches the full 255.
            const double roll = heel + 26.0 * (i - first) / 300.0;
            for (int r = 0; r < rows; ++r)
                for (int c = heel; c < heel + 26; ++c) {
                    const double dy = (r - centreRow) / 7.0;
                    const double dx = (c - heel - 13.0) / 13.0;
                    const double inside = 1.0 - dx * dx - dy * dy;
                    const double rolling = 1.0 - std::abs(c - roll) / 12.0;
                    // Leaves the cell at zero and keeps a negative number out of the square root
                    // below.
                    if (inside <= 0.0 || rolling <= 0.0)
                        continue;
                    const auto v = uint8_t(std::clamp(255.0 * std::sqrt(inside) * rolling, 0.0, 255.0));
                    // A plain store is enough although steps overlap in time, because their
                    // columns are separate.
                    stream[i * cells + r * columns + c] = v;
                    uint8_t &global = stream[images * cells + r * columns + c];
                    global = std::max(global, v);
                }
        }
    }
    return stream;
}

void BM_AnalyseSixModulePass(benchmark::State &state)
{
    const std::vector<uint8_t> stream = pass();
    karvel::WalkwayInput in;
    // The input only points into the stream, so the stream has to live as long as the analysis
    // runs.
    in.images = stream.data();
    in.columns = columns;
    in.rows = rows;
    // Leaves out the global image at the end of the stream. The 10 ms period below matches the 100
    // images per second of storedPass.
    in.recordedImages = images;
    in.periodMs = 10.0;
    in.pitchX = in.pitchY = 8.5;
    in.weight = 72.0;
    in.threshold = 5;
    for (auto _ : state) {
        const karvel::WalkResults results = karvel::analyseWalkway(in);
        benchmark::DoNotOptimize(results.values.data());
    }
}
BENCHMARK(BM_AnalyseSixModulePass)->Unit(benchmark::kMillisecond);

karvel::Acquisition storedPass()
{
    const std::vector<uint8_t> stream = pass();
    karvel::Acquisition acq;
    acq.kind = KV_KIND_WALKWAY;
    acq.plate.platform = KV_PLATFORM_ORVANE;
    acq.plate.columns = uint16_t(columns);
    acq.plate.rows = rows;
    acq.plate.pitchX = acq.plate.pitchY = 8.5f;
    acq.cellsPerImage = acq.plate.cellsPerImage = uint16_t(columns * rows);
    acq.imageCount = images;
    acq.frequency = 100.f;
    acq.weight = 72.0;
    acq.resizeImages(images);
    // Copies 1001 images, so it relies on resizeImages(1000) providing room for the global image
    // behind the recorded ones.
    std::copy(stream.begin(), stream.end(), reinterpret_cast<uint8_t *>(acq.images.data()));
    acq.hasData = true;
    // Set before the derived data are refreshed, so the refresh and the later drawings run under
    // the same filter.
    karvel::engine().currentFilter = 5;
    karvel::refreshDerivedData(acq);
    return acq;
}

// Every walkway overlay on: gait lines, maxima, caption, measures, phase marks and foot axes.
void everyOverlay()
{
    // These options are engine-wide and are not put back, so they stay on for the benchmarks that
    // run afterwards.
    for (int code : {KV_OPT_OVERLAYS, KV_OPT_GAIT_LINE, KV_OPT_MAXIMA_LINE, KV_OPT_CAPTION, KV_OPT_AXES,
                     KV_OPT_MAXIMUM_ICON, KV_OPT_JOINED_POINTS, KV_OPT_GAIT_PHASES})
        KVConfig(uint8_t(code), 1);
}

void BM_DrawPass1024x256(benchmark::State &state)
{
    karvel::Acquisition acq = storedPass();
    everyOverlay();
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::renderWalkwayPass(acq, QSize(1024, 256), false));
}
BENCHMARK(BM_DrawPass1024x256)->Unit(benchmark::kMillisecond);

void BM_DrawPassImage1024x256(benchmark::State &state)
{
    karvel::Acquisition acq = storedPass();
    everyOverlay();
    karvel::DrawRequest request;
    request.kind = KV_DRAW_NORMAL;
    // Image 500 lies in the overlap of steps 2 (images 280 to 579) and 3 (420 to 719), so the
    // drawing shows two loaded feet.
    request.imageIndex = images / 2;
    const karvel::RenderSettings settings = karvel::currentRenderSettings(acq, request.kind, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::renderPressureImage(acq, request, QRect(0, 0, 1024, 256), settings));
}
BENCHMARK(BM_DrawPassImage1024x256)->Unit(benchmark::kMillisecond);

void BM_PhaseChart(benchmark::State &state)
{
    // The chart is drawn from acq.walk, which storedPass leaves to refreshDerivedData; the loop
    // therefore times the drawing and not the analysis.
    const karvel::Acquisition acq = storedPass();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            karvel::renderPhaseChart(acq.walk, acq.imageCount, acq.frequency, QSize(1024, 125), 3, karvel::palette()));
}
BENCHMARK(BM_PhaseChart)->Unit(benchmark::kMillisecond);

} // namespace
