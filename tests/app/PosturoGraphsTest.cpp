// The arithmetic of the posturography graphs: band energies, sector rings, peaks, statistic lines
// and the analysis window, against sums written out by hand.

#include "app/shell/analysis/PostComparison.h"
#include "app/shell/analysis/PathZoom.h"
#include "app/shell/analysis/PosturoGraphs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace shell::graphs;

TEST(PosturoGraphsTest, SpectrumTopAndRangeByRate)
{
    // Each top is half the rate rounded down, 5 giving 2 and 25 giving 12, except at 40 Hz, where
    // the half, 20, is held at 16. The axis ends at 2 Hz in every case but that one.
    const struct { int frequency, top; double axisEnd; } cases[] = {
        {5, 2, 2}, {10, 5, 2}, {20, 10, 2}, {40, 16, 16}, {25, 12, 2}, {0, 0, 2}};
    for (const auto &c : cases) {
        EXPECT_EQ(spectrumTop(c.frequency), c.top) << c.frequency;
        EXPECT_EQ(spectrumRange(c.frequency), QPointF(0.02, c.axisEnd)) << c.frequency;
    }
}

TEST(PosturoGraphsTest, BandEnergiesBetweenTheLimits)
{
    // A 5 Hz recording of 20 s: bins 0.05 Hz apart, 40 of them below the 2 Hz top.
    std::vector<float> spectrum(50);
    // The amplitudes repeat 1, 2, 3, 4, so neighbouring bins differ and a band shifted by one bin
    // would change the sums.
    for (size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = float(i % 4 + 1);
    const double step = 0.05;
    // Limits come as text, the way they are typed. With a top of 2 Hz, the 3 and the 4 both read
    // as 2, which leaves the third band without width.
    const BandTable t = bandTable(spectrum, step, 5, {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("0")});

    EXPECT_EQ(t.headers, (QStringList{QStringLiteral("0 -> 1"), QStringLiteral("1 -> 2"), QStringLiteral("2 -> 2"),
                                       QStringLiteral("2 -> "), QStringLiteral(" -> 2"), QStringLiteral("Total")}))
        << "limits above the top read as the top, a limit of 0 as nothing";
    // Band 1 takes bins 1 .. 20 (1 Hz / 0.05), band 2 the rest up to bin 39; limits above 2 Hz are dropped.
    double e1 = 0, e2 = 0, a2 = 0, f2 = 0, q2 = 0;
    // A bin's energy is the mean of its amplitude and the previous one, so the sum starts at bin
    // 1: (1 + 2) / 2 = 1.5. Bin 20, exactly on the 1 Hz limit, belongs to the first band.
    for (size_t i = 1; i < 40; ++i) {
        const double e = (spectrum[i - 1] + spectrum[i]) / 2.0;
        if (i <= 20) {
            e1 += e;
        } else {
            e2 += e;
            a2 += spectrum[i];
            q2 += double(spectrum[i]) * spectrum[i];
            f2 += step * double(i) * spectrum[i];
        }
    }
    EXPECT_NEAR(t.columns[0].energy, e1, 1e-9);
    EXPECT_NEAR(t.columns[1].energy, e2, 1e-9);
    // The second band holds bins 21 to 39, hence the division by 19. The mean frequency weights
    // each bin's frequency by its amplitude, not by its energy.
    EXPECT_NEAR(t.columns[1].rms, std::sqrt(q2 / 19), 1e-9);
    EXPECT_NEAR(t.columns[1].meanFrequency, f2 / a2, 1e-9);
    for (size_t c = 2; c < 5; ++c)
        EXPECT_TRUE(t.columns[c].empty) << "a band without energy shows nothing: " << c;
    EXPECT_NEAR(t.columns[5].energy, e1 + e2, 1e-9);
    EXPECT_NEAR(t.columns[0].percent + t.columns[1].percent, 100, 1e-9);
    EXPECT_EQ(t.columns[5].percent, 100);
}

TEST(PosturoGraphsTest, BandTablesOfNothingStayEmpty)
{
    const std::array<QString, 4> limits{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    for (const BandTable &t : {bandTable({}, 0.05, 40, limits), bandTable(std::vector<float>(100, 0.f), 0.05, 40, limits),
                               bandTable(std::vector<float>(100, 1.f), 0, 40, limits)})
        for (const BandColumn &c : t.columns)
            EXPECT_TRUE(c.empty) << "no spectrum, a flat zero one, or no bin spacing";
    // Fewer bins than the top asks for: only those the engine gave are read.
    const BandTable shortOne = bandTable(std::vector<float>(4, 1.f), 0.05, 40, limits);
    // Four bins make three neighbouring pairs, each with a mean of 1, so the total is 3. At 40 Hz
    // the top of 16 Hz would ask for 320 bins of 0.05 Hz.
    EXPECT_NEAR(shortOne.columns[5].energy, 3, 1e-9);
}

TEST(PosturoGraphsTest, SectorRingsFollowTheLargestRadius)
{
    const QRectF area(0, 0, 400, 300);
    // Rings are 10 apart below 50 and 50 apart from there on. Their number is the whole steps that
    // fit in the largest radius, 49 giving 4 and 120 giving 2, and at least one is drawn even for
    // 0.
    const struct { float largest; double step; int rings; } cases[] = {{49, 10, 4}, {50, 50, 1}, {120, 50, 2}, {5, 10, 1}, {0, 10, 1}};
    for (const auto &c : cases) {
        std::vector<float> x(37, 0.f), y(37, 0.f);
        x[3] = c.largest;
        y[10] = -c.largest / 2;
        const SectorPlot plot = sectorPlot(area, {x}, {y});
        EXPECT_EQ(plot.ringStep, c.step) << c.largest;
        EXPECT_EQ(plot.rings, c.rings) << c.largest;
        EXPECT_EQ(plot.ringX.size(), c.rings);
        EXPECT_EQ(plot.radius, 130);
        ASSERT_EQ(plot.outlines.size(), 1);
        ASSERT_EQ(plot.outlines[0].size(), 38) << "closed back to the first point";
        EXPECT_EQ(plot.outlines[0].first(), plot.outlines[0].last());
        // One step is left free outside the last ring. For 49 the 130 pixels cover 5 steps of 10,
        // so the scale is 2.6 and the point lies at 200 + 2.6 x 49 = 327.4.
        const double scale = 130 / ((c.rings + 1) * c.step);
        EXPECT_NEAR(plot.outlines[0][3].x(), 200 + scale * c.largest, 1e-9);
        EXPECT_NEAR(plot.outlines[0][10].y(), 150 + scale * c.largest / 2, 1e-9) << "y grows upwards";
    }
}

TEST(PosturoGraphsTest, MainPeaksLargestFirstWithoutEmptyOnes)
{
    // The last three entries have the highest values but a frequency of 0, which marks them as
    // empty. Of the seven others the five largest stay, 9, 7, 5, 4 and 3, so the 3 at 0.3 Hz
    // closes the list.
    const float frequencies[10] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0, 0, 0};
    const float values[10] = {1, 7, 3, 9, 2, 5, 4, 99, 99, 99};
    const QList<Peak> peaks = mainPeaks(frequencies, values);
    ASSERT_EQ(peaks.size(), 5);
    EXPECT_FLOAT_EQ(float(peaks[0].frequency), 0.4f);
    EXPECT_FLOAT_EQ(float(peaks[1].frequency), 0.2f);
    EXPECT_FLOAT_EQ(float(peaks[4].value), 3.f);
    const float none[10] = {};
    EXPECT_TRUE(mainPeaks(none, values).isEmpty());
}

TEST(PosturoGraphsTest, StatisticLinesAndAnalysisWindow)
{
    // The second argument is taken off every line: 2 - 1 = 1, 9 - 1 = 8 and -4 - 1 = -5. The last
    // two lines lie the fourth figure either side of the first: 2 + 3 - 1 = 4 and 2 - 3 - 1 = -2.
    const AxisStatistics axis{2, 9, -4, 3};
    const QList<StatisticLine> lines = statisticLines(axis, 1, true, true, true);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].value, 1);
    EXPECT_EQ(lines[1].value, 8);
    EXPECT_EQ(lines[2].value, -5);
    EXPECT_EQ(lines[3].value, 4);
    EXPECT_EQ(lines[4].value, -2);
    EXPECT_TRUE(statisticLines(axis, 0, false, false, false).isEmpty());

    // Both limits at 0 mean no window. An end of 0 with a begin set runs to the end of the
    // recording, 51.2 s here, and limits given in reverse are swapped.
    const struct { double begin, end; std::optional<std::pair<double, double>> window; } cases[] = {
        {0, 0, std::nullopt}, {5, 0, std::pair{5.0, 51.2}}, {30, 10, std::pair{10.0, 30.0}}, {0, 12, std::pair{0.0, 12.0}}};
    for (const auto &c : cases)
        EXPECT_EQ(analysisWindow(c.begin, c.end, 51.2), c.window) << c.begin << " " << c.end;

    // Widths are held between 1 and 10, so a 0 or a negative setting still draws a line.
    for (const auto &[asked, kept] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{7, 7}, std::pair{10, 10}, std::pair{42, 10}, std::pair{-3, 1}})
        EXPECT_EQ(penWidth(asked), kept);
}

TEST(PosturoGraphsTest, QuotientsOfTwoMeasures)
{
    EXPECT_EQ(shell::percentQuotient(50, 200), 25.0);
    EXPECT_EQ(shell::percentQuotient(0, 3), 0.0);
    // The result is an optional, so a zero divisor stays distinct from a true quotient of 0.
    EXPECT_EQ(shell::percentQuotient(3, 0), std::nullopt) << "no divisor, no quotient";
}

} // namespace

namespace {

using shell::pathzoom::View;

// A band drawn left to right zooms on it; right to left, back to the whole plate; a band under
// 21 pixels or a zoom of 100 keeps the view; the engine's largest zoom is 100.
TEST(PathZoom, RubberBandAndPan)
{
    const View whole;
    const struct
    {
        View saved;
        QPoint press, release;
        View expected;
    } cases[] = {
        {whole, {100, 50}, {300, 150}, {4.0, 100, 50}},          // a 200-pixel band on an 800-pixel box
        {whole, {100, 50}, {110, 300}, {800.0 / 250, 100, 50}},  // the larger side counts
        {{4.0, 100, 50}, {400, 200}, {600, 300}, {16.0, 200, 100}},
        {{4.0, 100, 50}, {300, 200}, {100, 300}, whole},          // right to left
        {{4.0, 100, 50}, {100, 50}, {120, 60}, {4.0, 100, 50}},  // 20 pixels
        {{100.0, 7, 8}, {100, 50}, {300, 150}, {100.0, 7, 8}},
        {{50.0, 0, 0}, {0, 0}, {30, 30}, {100.0, 0, 0}},          // 50 x 800 / 30 is beyond the engine
    };
    for (const auto &c : cases) {
        // The new zoom is the old one times 800 over the band's larger side, and the press point,
        // divided by the old zoom, adds to the offset. In the third case 4 x 800 / 200 = 16, 100 +
        // 400 / 4 = 200 and 50 + 200 / 4 = 100.
        const View v = shell::pathzoom::afterDrag(c.saved, c.press, c.release, 800);
        EXPECT_DOUBLE_EQ(v.zoom, c.expected.zoom) << c.press.x() << "," << c.press.y() << " -> " << c.release.x();
        EXPECT_EQ(v.dx, c.expected.dx);
        EXPECT_EQ(v.dy, c.expected.dy);
    }
    // Mouse movement is divided by the zoom and taken off the offset: 10 - 40 / 2 = -10 and 10 +
    // 20 / 2 = 20.
    EXPECT_EQ(shell::pathzoom::panned({2.0, 10, 10}, {40, -20}), (View{2.0, -10, 20})) << "the drawing follows the mouse";
}

} // namespace
