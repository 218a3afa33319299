// 30-second recordings of the simulated posturography plate in real time, alone at 40 Hz and
// coupled with the simulated pressure plate at 40 Hz (its highest common rate): samples lost,
// the recording thread's share of one core, and the time from a record leaving the plate to its
// point drawn in the progress window's live trace.

#include "bench/BenchSupport.h"
#include "engine/data/PosturoSamples.h"
#include "engine/display/RecordingTrace.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/PosturoPlate.h"
#include "engine/hardware/PosturoRecording.h"
#include "engine/hardware/SimulatedPosturoPlate.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using karvel::Clock;

constexpr int kSeconds = 30;
constexpr int kFrequency = 40;

// The engine of a posturography station on both simulated plates, drawing on `window`. Every
// benchmark starts it in one home folder: the engine keeps the folder it first saw.
bool startStation(QWidget &window)
{
    static QTemporaryDir home;
    platform::setHomeFolder(home.path());
    writeFile(home.filePath(QStringLiteral("KARVEL.INI")), "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\nDevice=simulator\n"
                                                       "[PlatePosturo]\nTypePlate=2\nPortDevice=simulator\n");
    writeFile(home.filePath(QStringLiteral("Soleva.INI")), "[Main]\nCreateAlias=1\n");
    KVCheckDBVersion("KVBASE", true, 0);
    const int32_t result =
        KVInit(0, nullptr, "KVBASE", KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG | KV_INIT_OPEN_POSTURO_PLATE);
    window.resize(300, 300);
    KVInitDraw(&window, 0, 0, 300, 300);
    return result == KV_INIT_OK && karvel::posturoPlate().simulator();
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// Runs `record` (a recording of the threads into `acq`) and reports its figures.
template <typename Record>
void measure(benchmark::State &state, int kind, Record record)
{
    karvel::SimulatedPosturoPlate &plate = *karvel::posturoPlate().simulator();
    karvel::TfmProgress *progress = karvel::acquisitionWindows().progress;
    // The live trace's drawn count, stamped every millisecond of the main thread's loop.
    std::vector<Clock::TimePoint> drawnAt;
    QTimer stamp;
    stamp.setInterval(1);
    QObject::connect(&stamp, &QTimer::timeout, [&] {
        const int drawn = progress->trace()->drawnCount();
        const Clock::TimePoint now = karvel::clock().now();
        while (int(drawnAt.size()) < drawn)
            drawnAt.push_back(now);
    });
    stamp.start();
    const double cpuStart = processCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    karvel::Acquisition acq;
    karvel::engine().idle = false;
    const karvel::PosturoRecording recorded = record(acq);
    karvel::engine().idle = true;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = processCpuSeconds() - cpuStart;
    stamp.stop();
    if (recorded.result != 1) {
        state.SkipWithError("the recording failed");
        return;
    }

    // Sample k is the plate's record k + 2: any other point means a record was lost.
    const int expected = kSeconds * kFrequency;
    const int count = karvel::sampleCount(acq.samples, kind);
    const int x = karvel::posturoPairIndex(kind);
    int lost = expected - count;
    for (int k = 0; k < count; ++k) {
        const QPointF point = plate.path(double(k + 2) / kFrequency);
        if (std::abs(karvel::sampleValue(acq.samples, kind, k, x) - point.x()) > 0.05
            || std::abs(karvel::sampleValue(acq.samples, kind, k, x + 1) - point.y()) > 0.05)
            ++lost;
    }
    const std::vector<Clock::TimePoint> sent = plate.sendTimes();
    std::vector<double> latencies;
    for (size_t k = 0; k < drawnAt.size() && k + 2 < sent.size(); ++k)
        latencies.push_back(std::chrono::duration<double, std::milli>(drawnAt[k] - sent[k + 2]).count());

    state.counters["samples"] = count;
    state.counters["samples_lost"] = lost;
    state.counters["thread_cpu_percent_of_core"] = 100.0 * recorded.threadCpuSeconds / wall;
    state.counters["process_cpu_percent_of_core"] = 100.0 * cpu / wall;
    state.counters["latency_ms_median"] = percentile(latencies, 0.5);
    state.counters["latency_ms_p99"] = percentile(latencies, 0.99);
    state.counters["latency_ms_max"] = percentile(latencies, 1.0);
}

karvel::PosturoRequest request(bool pressureImages)
{
    karvel::PosturoRequest r;
    r.frequency = kFrequency;
    r.durationMs = kSeconds * 1000;
    r.pressureImages = pressureImages;
    r.situation = QStringLiteral("0000000");
    r.subject.heightCm = 175;
    return r;
}

// A station started for one benchmark: `record` measured, the engine stopped again.
template <typename Record>
void onStation(benchmark::State &state, int kind, Record record)
{
    QWidget window;
    if (!startStation(window)) {
        state.SkipWithError("the simulated plates did not open");
        return;
    }
    for (auto _ : state)
        measure(state, kind, record);
    KVExit();
}

void BM_PlateAloneAt40Hz(benchmark::State &state)
{
    onStation(state, KV_KIND_POSTURO_ONLY,
              [](karvel::Acquisition &acq) { return karvel::recordPosturoPlate(acq, request(false)); });
}
BENCHMARK(BM_PlateAloneAt40Hz)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CoupledAt40Hz(benchmark::State &state)
{
    onStation(state, KV_KIND_COUPLED, [](karvel::Acquisition &acq) {
        return karvel::recordCoupled(karvel::engine().plate, acq, request(true));
    });
}
BENCHMARK(BM_CoupledAt40Hz)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
