// Loading a dynamic acquisition of 2 x 200 images on a 64 x 64 plate: the bare inflate of its
// stored blob, inflate plus results, and the whole load from the database, in one run.

#include "bench/SyntheticFeet.h"
#include "engine/data/AcquisitionStore.h"
#include "engine/data/BlobCodec.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int imagesPerFoot = 200;

karvel::Acquisition dynamicWalk()
{
    karvel::Acquisition acq;
    acq.kind = KV_KIND_DYNAMIC;
    acq.plate.platform = 14;
    acq.plate.columns = acq.plate.rows = bench::side;
    acq.plate.pitchX = acq.plate.pitchY = 7.5f;
    acq.cellsPerImage = acq.plate.cellsPerImage = bench::side * bench::side;
    acq.imageCount = 2 * imagesPerFoot;
    acq.frequency = 100.f;
    acq.weight = 72.0;
    acq.resizeImages(acq.imageCount);
    // The step's progress runs from 0 to 1 within each foot: image 199 gives 199 / 199 = 1 and
    // image 200 starts again at 0, now with 44 instead of 20 as the last argument.
    for (int i = 0; i < acq.imageCount; ++i)
        bench::drawStep(acq.image(i).data(), double(i % imagesPerFoot) / (imagesPerFoot - 1), i < imagesPerFoot ? 20.0 : 44.0);
    acq.hasData = true;
    return acq;
}

const karvel::Acquisition &walk()
{
    // Built on the first call and shared by the benchmarks. Each of them calls walk() before its
    // timed loop, so drawing the images is never part of a measurement.
    static const karvel::Acquisition acq = dynamicWalk();
    return acq;
}

void BM_InflateOnly(benchmark::State &state)
{
    // Compressed once outside the loop, which leaves only the inflate in the timing.
    const QByteArray blob = karvel::compressImages(walk().images);
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::inflateImages(blob, walk().images.size()));
    state.counters["blob_kB"] = double(blob.size()) / 1024.0;
}
BENCHMARK(BM_InflateOnly)->Unit(benchmark::kMillisecond);

void BM_InflateAndResults(benchmark::State &state)
{
    const QByteArray blob = karvel::compressImages(walk().images);
    // A copy of its own, since each pass overwrites the images and derives the results from them
    // again.
    karvel::Acquisition acq = walk();
    for (auto _ : state) {
        acq.images = *karvel::inflateImages(blob, walk().images.size());
        karvel::refreshDerivedData(acq);
        benchmark::DoNotOptimize(acq.results.records.data());
    }
}
BENCHMARK(BM_InflateAndResults)->Unit(benchmark::kMillisecond);

void BM_LoadFromDatabase(benchmark::State &state)
{
    QTemporaryDir home;
    platform::setHomeFolder(home.path());
    QFile ini(home.filePath(QStringLiteral("KARVEL.INI")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[PLATE]\nInterface=USB\nNAME=ZGT64PCB\n");
    // Closing flushes the buffered text to disk before the engine calls below start.
    ini.close();
    KVCheckDBVersion("KVBASE", true, 26);
    KVInit(0, nullptr, "KVBASE", 0);
    karvel::Acquisition stored = walk();
    // Saved once, untimed; the key it returns is what every pass loads.
    const int32_t key = karvel::AcquisitionStore::savePressure(karvel::EngineTables::shared(), stored);
    for (auto _ : state)
        benchmark::DoNotOptimize(karvel::reloadAcquisition(key));
    // The engine stops here while its home folder still exists: the QTemporaryDir deletes it when
    // the function returns.
    KVExit();
}
BENCHMARK(BM_LoadFromDatabase)->Unit(benchmark::kMillisecond);

} // namespace

// No widgets here: without a widget application the engine answers its own questions on
// standard error instead of waiting for a click.
int main(int argc, char **argv)
{
    // Constructed before Initialize because it takes the options Qt knows out of argc and argv,
    // leaving the rest for the benchmark library.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
