// A 10-second posturography recording at 220 scans/s from the simulated USB plate, in real
// time: frames the plate had to drop, and the share of one core the recording loop used. A pass
// over the simulated walkway in real time, and the decoding of its blocks.

#include "bench/BenchSupport.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/SimulatedUsbPlate.h"
#include "engine/hardware/WalkwayBlocks.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// An engine on the simulated plate `karvelIni` configures, drawing on `window`.
bool startEngine(const QTemporaryDir &home, const QByteArray &karvelIni, QWidget &window)
{
    platform::setHomeFolder(home.path());
    writeFile(home.filePath(QStringLiteral("KARVEL.INI")), karvelIni);
    writeFile(home.filePath(QStringLiteral("Soleva.INI")), "[Main]\nCreateAlias=1\n");
    window.resize(300, 300);
    KVCheckDBVersion("KVBASE", true, 0);
    if (KVInit(0, nullptr, "KVBASE", KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG) != KV_INIT_OK)
        return false;
    KVInitDraw(&window, 0, 0, 300, 300);
    return true;
}

// KVCreate of `kind` without dialog, timed: the new key; the share of a core and the wall time
// become counters.
int32_t timedCreate(benchmark::State &state, uint8_t kind)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    uint16_t video = 0;
    const int32_t key = KVCreate(kind, 70.0, &video, 1, 0);
    const double cpu = processCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (key <= 0)
        state.SkipWithError("the recording failed");
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
    state.counters["wall_s"] = wall;
    return key;
}

void BM_TenSecondRecording(benchmark::State &state)
{
    QTemporaryDir home;
    QWidget window;
    if (!startEngine(home, "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\nDevice=simulator\n", window)) {
        state.SkipWithError("the simulated plate did not open");
        return;
    }
    // A first short recording pays the windows' one-time costs (fonts, first showing).
    KVSetParamAcq(KV_KIND_POSTURO_PLATE, 1, 22);
    QTimer::singleShot(0, [] { KVValidate(); });
    uint16_t warmUp = 0;
    KVCreate(KV_KIND_POSTURO_PLATE, 70.0, &warmUp, 1, 0);
    KVSetParamAcq(KV_KIND_POSTURO_PLATE, 10, 22);
    auto *plate = dynamic_cast<karvel::SimulatedUsbPlate *>(karvel::plateDevice().usb.get());
    for (auto _ : state) {
        // Frames the plate overwrote while nobody recorded are not the loop's: read them away.
        std::vector<uint8_t> flush(karvel::engine().plate.cellsPerImage);
        karvel::plateDriver().readImages(karvel::engine().plate, 1, flush);
        QTimer::singleShot(0, [] { KVValidate(); });
        const int64_t droppedBefore = plate->framesDropped();
        const int64_t deliveredBefore = plate->framesDelivered();
        timedCreate(state, KV_KIND_POSTURO_PLATE);
        state.counters["frames_read"] = double(plate->framesDelivered() - deliveredBefore);
        state.counters["frames_dropped"] = double(plate->framesDropped() - droppedBefore);
    }
    KVExit();
}
BENCHMARK(BM_TenSecondRecording)->Iterations(1)->Unit(benchmark::kSecond);

// Five seconds at 200 images/s on three modules, polled every 20 ms. The simulated walkway draws
// its images in the same process, so the share of a core includes the device's work.
void BM_WalkwayPass(benchmark::State &state)
{
    QTemporaryDir home;
    QWidget window;
    if (!startEngine(home, "[PLATE]\nInterface=USB\nNAME=ORVANE\nDevice=simulator\nWalkwayModules=3\n"
                           "[DYNAMIC]\nNBImgMax=1000\n", window)
        || KVSetParamAcq(KV_KIND_WALKWAY, 5, 200) != 1) {
        state.SkipWithError("the simulated walkway did not open");
        return;
    }
    for (auto _ : state)
        state.counters["images"] = double(KVNbImg(timedCreate(state, KV_KIND_DYNAMIC)));
    KVExit();
}
BENCHMARK(BM_WalkwayPass)->Iterations(1)->Unit(benchmark::kSecond);

// One 20 ms block at 200 images/s on three modules: 4 images of 12288 cells.
void BM_DecodeWalkwayBlock(benchmark::State &state)
{
    const int modules = 3, count = 4;
    std::vector<uint8_t> images(size_t(count) * modules * karvel::walkway::kModuleCells);
    for (size_t i = 0; i < images.size(); ++i)
        images[i] = uint8_t(i % 251);
    const std::vector<uint32_t> times{0, 5000, 10000, 15000};
    const auto block = karvel::walkway::encodeBlock(modules, 0, times, images);
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::walkway::decodeBlock(block.info, block.data, modules));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.data.size()));
}
BENCHMARK(BM_DecodeWalkwayBlock);

} // namespace
