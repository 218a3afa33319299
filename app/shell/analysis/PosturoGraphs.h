#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The arithmetic of the posturography graphs, over the series the engine gives: band energies
// of a spectrum, the sector histogram's rings and outlines, the main peaks, the statistic lines
// and the analysis window. Nothing here reads a widget or the engine.
namespace shell::graphs {

// The highest frequency the spectra show: 2 Hz at 5 samples a second, 16 Hz at 40, otherwise
// half the rate.
int spectrumTop(int frequency);

// The spectrum's frequency axis: 0.02 Hz to 16 Hz for a 40 Hz recording, to 2 Hz otherwise.
QPointF spectrumRange(int frequency);

// Energy of a spectrum in the bands between the four limits (Hz; 0 or above the top: unused)
// and over the whole spectrum. A column without energy is empty, the percentages too when the
// total is 0.
struct BandColumn
{
    bool empty = true;
    double energy = 0, percent = 0, rms = 0, meanFrequency = 0;
};
struct BandTable
{
    QStringList headers;             // five bands, then "Total"
    std::array<BandColumn, 6> columns;
};
// `spectrum` holds the bins 0, step, 2 step ...; at most the bins below the top are read.
BandTable bandTable(const std::vector<float> &spectrum, double step, int frequency,
                    const std::array<QString, 4> &limitTexts);

// The five largest peaks of ten, largest first; peaks at 0 Hz (none found) left out.
struct Peak
{
    double frequency = 0, value = 0;
};
QList<Peak> mainPeaks(const float (&frequencies)[10], const float (&values)[10]);

// Sector histogram: every slot's 37 sector vectors on rings of 10 or 50 units, inscribed in a
// square of the area.
struct SectorPlot
{
    QPointF centre;
    double radius = 0;
    double ringStep = 10;
    int rings = 1;
    QList<double> ringX;             // the ticks under the horizontal radius
    QList<QPolygonF> outlines;       // one closed outline per slot
};
SectorPlot sectorPlot(const QRectF &area, const QList<std::vector<float>> &x, const QList<std::vector<float>> &y);

// The statistic lines of a stabilogram axis, from its results less the origin offset.
struct AxisStatistics
{
    double mean = 0, max = 0, min = 0, sd = 0;
};
enum class LineKind { Mean, Extreme, Deviation };
struct StatisticLine
{
    double value = 0;
    LineKind kind = LineKind::Mean;
};
QList<StatisticLine> statisticLines(const AxisStatistics &axis, double offset, bool mean, bool extremes,
                                    bool deviations);

// The analysis window from the begin and end picked on a chart (seconds, 0 unset): none when
// neither is set, the recording's end when only the begin is, in order.
std::optional<std::pair<double, double>> analysisWindow(double begin, double end, double durationSeconds);

// Pen widths the graphs accept.
int penWidth(int width);

} // namespace shell::graphs
