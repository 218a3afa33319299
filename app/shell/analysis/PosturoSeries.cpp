/*
 * Wraps the engine's calls in owned vectors and optionals, so callers see an empty result instead
 * of an error code. spectra combines the other functions here and passes their output to the graph
 * arithmetic.
 */
#include "app/shell/analysis/PosturoSeries.h"

#include "app/shell/main/Mesures.h"

namespace shell::posturo {

Streams graph(int key, int kind, int reference)
{
    // Called without buffers, the engine returns the number of samples, which sizes both vectors
    // for the second call.
    const int32_t n = KVGraphPost(key, kind, reference, nullptr, nullptr, 0);
    if (n <= 0)
        return {};
    Streams s{std::vector<float>(size_t(n)), std::vector<float>(size_t(n))};
    // The engine writes no more than the capacity it is given.
    KVGraphPost(key, kind, reference, s.first.data(), s.second.data(), n);
    return s;
}

// A negative return from the engine becomes 0, so callers can use the count as it is.
int windowSamples(int key) { return std::max(0, int(KVGraphPost(key, KV_GRAPH_STABILOGRAM, KV_REF_TRIANGLE_CENTRE, nullptr, nullptr, 0))); }

std::optional<Results> results(int key, int reference)
{
    Results r;
    if (KVCalculPost(key, reference, &r.indices, &r.spectrum) != KV_POST_OK)
        return std::nullopt;
    return r;
}

std::optional<Spectra> spectra(const MeasureSlot &slot, int reference, const std::array<QString, 4> &limits)
{
    const int n = windowSamples(slot.postKey);
    const auto values = results(slot.postKey, reference);
    // Checked before the division by n below.
    if (n <= 0 || slot.frequency <= 0 || !values)
        return std::nullopt;
    const Streams bins = graph(slot.postKey, KV_GRAPH_SPECTRA, reference);
    // Width of a spectrum bin in Hz: 40 samples a second over 2048 samples give about 0.0195.
    const double step = double(slot.frequency) / n;
    Spectra s;
    s.x = graphs::bandTable(bins.first, step, slot.frequency, limits);
    s.y = graphs::bandTable(bins.second, step, slot.frequency, limits);
    float fx[10], fy[10], vx[10], vy[10];
    // The engine pairs x and y in each peak; mainPeaks wants one axis per array.
    for (int i = 0; i < 10; ++i) {
        fx[i] = values->spectrum.peakFrequency[i].x;
        fy[i] = values->spectrum.peakFrequency[i].y;
        vx[i] = values->spectrum.peakValue[i].x;
        vy[i] = values->spectrum.peakValue[i].y;
    }
    s.peaksX = graphs::mainPeaks(fx, vx);
    s.peaksY = graphs::mainPeaks(fy, vy);
    return s;
}

QString caption(const MeasureSlot &slot)
{
    return QStringLiteral("%1 - %2 - %3 - %4s - %5Hz\n%6")
        .arg(slot.name, slot.date, slot.time, QString::asprintf("%.3f", slot.duration / 1000.0))
        .arg(slot.frequency)
        .arg(slot.situation);
}

} // namespace shell::posturo
