/*
 * Turns engine series and user settings into numbers ready to draw or tabulate. The functions keep
 * no state and can be called in any order; bandTable alone builds on another, taking its upper
 * limit from spectrumTop.
 */
#include "app/shell/analysis/PosturoGraphs.h"

#include "app/shell/data/Routines.h"

#include <algorithm>
#include <cmath>

namespace shell::graphs {

int spectrumTop(int frequency)
{
    if (frequency == 5)
        return 2;
    if (frequency == 40)
        return 16;
    // Whole division: 25 samples a second give 12 Hz.
    return frequency / 2;
}

QPointF spectrumRange(int frequency) { return {0.02, frequency == 40 ? 16.0 : 2.0}; }

BandTable bandTable(const std::vector<float> &spectrum, double step, int frequency, const std::array<QString, 4> &limitTexts)
{
    const int top = spectrumTop(frequency);
    std::array<double, 4> limits{};
    std::array<QString, 4> shown;
    for (size_t k = 0; k < 4; ++k) {
        const double limit = ParseDecimal(limitTexts[k]);
        // A limit above the top becomes 0, which never starts a band, while its header shows the
        // top instead.
        limits[k] = limit > top ? 0.0 : limit;
        shown[k] = limit > top ? QString::number(top) : (limit == 0 ? QString() : limitTexts[k].trimmed());
    }

    BandTable table;
    table.headers << QStringLiteral("0 -> ") + shown[0];
    for (size_t k = 1; k < 4; ++k)
        table.headers << shown[k - 1] + QStringLiteral(" -> ") + shown[k];
    table.headers << shown[3] + QStringLiteral(" -> ") + QString::number(top) << QStringLiteral("Total");
    // Without a bin width no frequency can be assigned, so the headers come back with every column
    // empty.
    if (step <= 0)
        return table;

    // Bins past the top, or past what the engine gave, are not read.
    const size_t bins = std::min(spectrum.size(), size_t(std::max(0L, std::lround(top / step))));
    std::array<double, 5> energy{}, sum{}, squares{}, weighted{};
    std::array<int, 5> count{};
    double totalSquares = 0, totalWeighted = 0;
    size_t band = 0;
    // Starts at 1 because each energy term needs the bin before it; bin 0 counts only in the first
    // of them.
    for (size_t i = 1; i < bins; ++i) {
        // The bin nearest a limit still belongs to the lower band. With a step of 0.02 Hz, a limit
        // of 0.5 Hz falls on bin 25 and the next band starts at bin 26. Two equal limits advance
        // twice and leave an empty band between them.
        for (double limit : limits)
            if (limit != 0 && long(i) == std::lround(limit / step) + 1 && band < 4)
                ++band;
        const double s = spectrum[i];
        // Mean of two neighbouring bins, so values 2 and 4 add 3. It is not multiplied by the
        // step, which makes no difference to the percentages.
        energy[band] += (spectrum[i - 1] + s) / 2;
        sum[band] += s;
        squares[band] += s * s;
        weighted[band] += step * double(i) * s;
        ++count[band];
        totalSquares += s * s;
        totalWeighted += step * double(i) * s;
    }

    double totalEnergy = 0, totalSum = 0;
    int totalCount = 0;
    for (size_t j = 0; j < 5; ++j) {
        totalEnergy += energy[j];
        totalSum += sum[j];
        totalCount += count[j];
    }
    for (size_t j = 0; j < 5; ++j) {
        BandColumn &c = table.columns[j];
        c.empty = energy[j] == 0;
        if (c.empty)
            continue;
        c.energy = energy[j];
        c.percent = totalEnergy != 0 ? energy[j] * 100 / totalEnergy : 0;
        c.rms = count[j] > 0 ? std::sqrt(squares[j] / count[j]) : 0;
        // Average frequency weighted by the spectrum: 1 at 1 Hz and 3 at 3 Hz give 10 / 4 = 2.5
        // Hz.
        c.meanFrequency = sum[j] != 0 ? weighted[j] / sum[j] : 0;
    }
    BandColumn &total = table.columns[5];
    total.empty = totalEnergy == 0;
    if (!total.empty) {
        total.energy = totalEnergy;
        total.percent = 100;
        // Taken from all the bins together, as the bands' own RMS values cannot simply be added.
        total.rms = totalCount > 0 ? std::sqrt(totalSquares / totalCount) : 0;
        total.meanFrequency = totalSum != 0 ? totalWeighted / totalSum : 0;
    }
    return table;
}

QList<Peak> mainPeaks(const float (&frequencies)[10], const float (&values)[10])
{
    QList<Peak> peaks;
    for (int i = 0; i < 10; ++i)
        if (frequencies[i] > 0)
            peaks.append({frequencies[i], values[i]});
    // Stable, so equal peaks keep the order they were given in.
    std::stable_sort(peaks.begin(), peaks.end(), [](const Peak &a, const Peak &b) { return a.value > b.value; });
    return peaks.mid(0, 5);
}

SectorPlot sectorPlot(const QRectF &area, const QList<std::vector<float>> &x, const QList<std::vector<float>> &y)
{
    double largest = 0;
    for (const auto &slot : x)
        for (float v : slot)
            largest = std::max(largest, double(std::fabs(v)));
    for (const auto &slot : y)
        for (float v : slot)
            largest = std::max(largest, double(std::fabs(v)));

    SectorPlot plot;
    plot.centre = area.center();
    plot.radius = std::max(0.0, area.height() / 2 - 20);
    plot.ringStep = largest >= 50 ? 50 : 10;
    // One more ring step than counted here fills the radius, so the largest component stays
    // inside: 120 gives two rings of 50 and a radius worth 150.
    plot.rings = std::max(1, int(largest / plot.ringStep));
    const double scale = plot.radius / ((plot.rings + 1) * plot.ringStep);
    for (int k = 1; k <= plot.rings; ++k)
        plot.ringX << plot.centre.x() + k * plot.radius / (plot.rings + 1);
    for (qsizetype s = 0; s < x.size() && s < y.size(); ++s) {
        QPolygonF outline;
        // Screen y grows downwards, hence the minus sign.
        for (size_t j = 0; j < x[s].size() && j < y[s].size(); ++j)
            outline << QPointF(plot.centre.x() + scale * x[s][j], plot.centre.y() - scale * y[s][j]);
        if (!outline.isEmpty())
            outline << outline.first();
        // Added even when empty, so that outline s still belongs to slot s.
        plot.outlines << outline;
    }
    return plot;
}

QList<StatisticLine> statisticLines(const AxisStatistics &axis, double offset, bool mean, bool extremes, bool deviations)
{
    QList<StatisticLine> lines;
    if (mean)
        lines.append({axis.mean - offset, LineKind::Mean});
    if (extremes)
        lines << StatisticLine{axis.max - offset, LineKind::Extreme} << StatisticLine{axis.min - offset, LineKind::Extreme};
    // With mean 12, deviation 3 and offset 2 the lines lie at 13 and 7.
    if (deviations)
        lines << StatisticLine{axis.mean + axis.sd - offset, LineKind::Deviation}
              << StatisticLine{axis.mean - axis.sd - offset, LineKind::Deviation};
    return lines;
}

std::optional<std::pair<double, double>> analysisWindow(double begin, double end, double durationSeconds)
{
    if (begin == 0 && end == 0)
        return std::nullopt;
    // Must precede the swap: a begin of 5 alone in a 51.2 s recording gives 5 to 51.2, where
    // swapping first would give 0 to 5.
    if (end == 0)
        end = durationSeconds;
    if (end < begin)
        std::swap(begin, end);
    return std::pair{begin, end};
}

int penWidth(int width) { return std::clamp(width, 1, 10); }

} // namespace shell::graphs
