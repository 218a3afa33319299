// Walking-track analysis of a six-module walkway pass of 1000 images.

#include "engine/compute/WalkwayAnalysis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int modules = 6;
constexpr int columns = modules * 64;
constexpr int rows = 64;
constexpr int images = 1000;

// Six footprints, alternately on the upper (left) and lower (right) half, each rolling from the
// heel to the toes over 300 images; the global image is the maximum of the recorded ones.
std::vector<uint8_t> pass()
{
    const size_t cells = size_t(columns) * rows;
    std::vector<uint8_t> stream((images + 1) * cells, 0);
    for (int k = 0; k < 6; ++k) {
        const int heel = 20 + k * 60;
        const double centreRow = k % 2 == 0 ? 16.0 : 48.0;
        const int first = k * 140;
        for (int i = first; i < std::min(first + 300, images); ++i) {
            const double roll = heel + 26.0 * (i - first) / 300.0;
            for (int r = 0; r < rows; ++r)
                for (int c = heel; c < heel + 26; ++c) {
                    const double dy = (r - centreRow) / 7.0;
                    const double dx = (c - heel - 13.0) / 13.0;
                    const double inside = 1.0 - dx * dx - dy * dy;
                    const double rolling = 1.0 - std::abs(c - roll) / 12.0;
                    if (inside <= 0.0 || rolling <= 0.0)
                        continue;
                    const auto v = uint8_t(std::clamp(255.0 * std::sqrt(inside) * rolling, 0.0, 255.0));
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
    in.images = stream.data();
    in.columns = columns;
    in.rows = rows;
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

} // namespace

BENCHMARK_MAIN();
