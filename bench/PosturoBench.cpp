// Posturography: the indices and spectra of a 51.2 s recording at 100 samples a second with
// every graph of it, four such traces superimposed on a 500 x 500 drawing, and the graph tab's
// stabilograms of four 51.2 s recordings at 40 Hz drawn on two charts, whole and after a cut.

#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSlots.h"
#include "engine/display/DisplayState.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"
#include "app/views/ChartPanel.h"

#include <QWidget>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int kSamples = 5120;

// A wandering centre of pressure: slow sway plus noise, the same every run.
QByteArray swaySamples(unsigned seed, int count = kSamples, double rate = 100.0)
{
    std::mt19937 generator(seed);
    std::normal_distribution<float> noise(0.f, 0.4f);
    QByteArray out(count * 8, '\0');
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        const float x = float(6.0 * std::sin(2 * M_PI * 0.3 * t + seed)) + noise(generator);
        const float y = float(10.0 + 8.0 * std::sin(2 * M_PI * 0.2 * t)) + noise(generator);
        qToLittleEndian(x, out.data() + i * 8);
        qToLittleEndian(y, out.data() + i * 8 + 4);
    }
    return out;
}

// The engine of a posturography station with four recordings in its slots, the first of them
// current, and the window over the whole of them.
void loadStation(int count = kSamples, int rate = 100)
{
    karvel::EngineState &e = karvel::engine();
    e.initFlags = KV_INIT_POSTURO_PLATE_MODE;
    karvel::Acquisition &acq = e.acquisition;
    acq.kind = KV_KIND_POSTURO_ONLY;
    acq.key = 1;
    acq.hasData = true;
    acq.frequency = float(rate);
    acq.samples = swaySamples(1, count, rate);
    acq.subject = {1, 0, 42, 172};
    for (int slot = 0; slot < 4; ++slot) {
        acq.channels[size_t(slot)] = swaySamples(unsigned(slot + 1), count, rate);
        acq.channelKeys[size_t(slot)] = slot + 1;
        acq.channelFrequencies[size_t(slot)] = rate;
        acq.channelSubjects[size_t(slot)] = acq.subject;
    }
    KVCutPosturo(0.f, 52.f);
    KVSetParamFFT(KV_FFT_AMPLITUDE, KV_FFT_WINDOW_HAMMING);
}

void BM_IndicesSpectraAndEveryGraph(benchmark::State &state)
{
    loadStation();
    std::vector<float> first(kSamples), second(kSamples);
    for (auto _ : state) {
        TPostIndices indices;
        TPostSpectrum spectrum;
        benchmark::DoNotOptimize(KVCalculPost(1, KV_REF_MALLEOLAR_AXIS, &indices, &spectrum));
        for (int graph = KV_GRAPH_STABILOGRAM; graph <= KV_GRAPH_CENTRED_HISTOGRAMS; ++graph)
            benchmark::DoNotOptimize(KVGraphPost(1, graph, KV_REF_MALLEOLAR_AXIS, first.data(), second.data(), kSamples));
    }
}
BENCHMARK(BM_IndicesSpectraAndEveryGraph)->Name("KVCalculPost and every KVGraphPost, 5120 samples")
    ->Unit(benchmark::kMillisecond);

void BM_FourTraces(benchmark::State &state)
{
    loadStation();
    QWidget window;
    window.resize(500, 500);
    KVInitDraw(&window, 0, 0, 500, 500);
    KVSetOutilsDraw(KV_TRACE_ELLIPSE | KV_TRACE_GRID | KV_TRACE_AXES | KV_TRACE_MAIN_AXIS | KV_TRACE_LOAD_CELLS, 0.5,
                    nullptr, nullptr);
    const int16_t frames[8] = {kSamples, kSamples, kSamples, kSamples};
    const uint32_t colours[8] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    for (auto _ : state)
        benchmark::DoNotOptimize(KVDrawMultiCG(frames, colours, colours, nullptr, 1, 0, 0, 1.f, 0, KV_TRACE_TO_WINDOW));
}
BENCHMARK(BM_FourTraces)->Name("KVDrawMultiCG, four traces of 5120 samples at 500 x 500")->Unit(benchmark::kMillisecond);

// What the graph tab does for its stabilograms: each slot's series and indices from the engine,
// both charts filled and painted at a screen's size.
void drawStabilograms(views::ChartPanel &top, views::ChartPanel &bottom, int rate)
{
    std::vector<float> x(kSamples), y(kSamples);
    top.clear();
    bottom.clear();
    top.setAxes({QStringLiteral("Temps (s)"), {}, false}, {QStringLiteral("mm"), {}, false});
    bottom.setAxes({QStringLiteral("Temps (s)"), {}, false}, {QStringLiteral("mm"), {}, false});
    for (int key = 1; key <= 4; ++key) {
        TPostIndices indices;
        TPostSpectrum spectrum;
        KVCalculPost(key, KV_REF_TRIANGLE_CENTRE, &indices, &spectrum);
        const int n = KVGraphPost(key, KV_GRAPH_STABILOGRAM, KV_REF_TRIANGLE_CENTRE, x.data(), y.data(), kSamples);
        QList<QPointF> lateral, forward;
        for (int k = 0; k < n; ++k) {
            lateral << QPointF(double(k) / rate, x[size_t(k)]);
            forward << QPointF(double(k) / rate, y[size_t(k)]);
        }
        top.addLine(QStringLiteral("Serie%1").arg(key), lateral, Qt::blue, 2);
        bottom.addLine(QStringLiteral("Serie%1").arg(key), forward, Qt::red, 2);
    }
    benchmark::DoNotOptimize(top.grab());
    benchmark::DoNotOptimize(bottom.grab());
}

void BM_GraphTab(benchmark::State &state)
{
    constexpr int kRate = 40;
    loadStation(2048, kRate);
    const bool cut = state.range(0) != 0;
    views::ChartPanel top, bottom;
    top.resize(1100, 380);
    bottom.resize(1100, 380);
    for (auto _ : state) {
        KVCutPosturo(cut ? 10.f : 0.f, cut ? 40.f : 52.f);
        drawStabilograms(top, bottom, kRate);
    }
}
BENCHMARK(BM_GraphTab)->Name("Graph tab, four recordings of 51.2 s at 40 Hz")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphTab)->Name("Graph tab, the same after a cut to 10..40 s")->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
