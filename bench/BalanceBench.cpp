// The left/right balance over an hour of readings at 20 ms (180 000): the time a reading takes
// with the curves laid out every fifth one as the window does, and the memory the session keeps,
// which must not grow with its length.

#include "app/shell/live/BalanceHistory.h"
#include "app/views/ChartPanel.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Resident memory of the process, in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// An hour of readings: the memory kept after the first minute does not grow.
void BM_BalanceHourMemory(benchmark::State &state)
{
    constexpr int kReadings = 180000;
    for (auto _ : state) {
        shell::BalanceHistory history;
        long afterMinute = 0;
        for (int k = 0; k < kReadings; ++k) {
            const double left = 50 + 8 * std::sin(k * 0.01);
            history.add(left, 100 - left);
            if (k == 3000)
                afterMinute = residentKiB();
        }
        benchmark::DoNotOptimize(history.statistics(0));
        state.counters["rss_growth_after_first_minute_kib"] = double(residentKiB() - afterMinute);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kReadings);
}
BENCHMARK(BM_BalanceHourMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The curves laid out again from a full history, as the window does every fifth reading (100 ms).
void BM_BalanceCurves(benchmark::State &state)
{
    shell::BalanceHistory history;
    for (int k = 0; k < history.capacity(); ++k)
        history.add(50 + 8 * std::sin(k * 0.01), 50 - 8 * std::sin(k * 0.01));
    views::ChartPanel chart;
    chart.resize(600, 300);
    for (auto _ : state) {
        chart.clear();
        chart.addLine(QStringLiteral("serieG"), history.curve(0), Qt::red);
        chart.addLine(QStringLiteral("serieD"), history.curve(1), Qt::blue);
    }
}
BENCHMARK(BM_BalanceCurves)->Unit(benchmark::kMillisecond);

} // namespace
