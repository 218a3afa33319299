// The chart panel every view draws its curves with.

#include "app/views/ChartPanel.h"

#include <QLogValueAxis>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using views::AxisLimits;
using views::ChartPanel;

TEST(ChartPanel, AxisLimitsFromTheSettingsFallBackToAutomatic)
{
    struct Case
    {
        const char *min, *max, *step;
        std::optional<double> wantMin, wantMax, wantStep;
    };
    const Case cases[] = {
        {"0", "10", "2", 0.0, 10.0, 2.0},
        {"1,5", "3", "", 1.5, 3.0, std::nullopt},
        {"abc", "10", "1", std::nullopt, 10.0, 1.0},
        {"5", "5", "1", std::nullopt, std::nullopt, 1.0},   // min not below max: both automatic
        {"8", "2", "0", std::nullopt, std::nullopt, std::nullopt},
        {"nan", "inf", "-1", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const AxisLimits l = AxisLimits::fromTexts(QLatin1String(c.min), QLatin1String(c.max), QLatin1String(c.step));
        EXPECT_EQ(l.min, c.wantMin) << c.min;
        EXPECT_EQ(l.max, c.wantMax) << c.max;
        EXPECT_EQ(l.step, c.wantStep) << c.step;
    }
}

TEST(ChartPanel, LongSeriesAreDrawnWithTheirExtremesPerColumn)
{
    QList<QPointF> sine;
    for (int i = 0; i < 20000; ++i)
        sine << QPointF(i / 400.0, std::sin(i / 50.0) + (i == 12345 ? 5 : 0));
    const QList<QPointF> drawn = views::decimated(sine, 0, 50, 200);
    EXPECT_LE(drawn.size(), 4 * 200 + 4);
    EXPECT_TRUE(drawn.contains(sine[12345])) << "a single spike survives";
    EXPECT_EQ(drawn.front(), sine.front());
    EXPECT_EQ(drawn.back(), sine.back());
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); }));
    const QList<QPointF> few{{0, 1}, {1, 2}, {2, 0}};
    EXPECT_EQ(views::decimated(few, 0, 2, 200), few) << "a short series is drawn whole";
}

TEST(ChartPanel, SeriesAxesMarksClicksAndPictures)
{
    ChartPanel chart;
    chart.resize(600, 400);
    chart.show();
    // A spectrum on a log frequency axis: bin 0 has no place there.
    chart.setAxes({QStringLiteral("Hz"), {}, true}, {QStringLiteral("mm"), {}, false});
    QLineSeries *bars = chart.addStems(QStringLiteral("FFT"), {{0, 9}, {0.5, 4}, {1, 2}}, Qt::blue);
    EXPECT_EQ(bars->count(), 6) << "two bars of three points; bin 0 left out";
    const auto *log = qobject_cast<QLogValueAxis *>(chart.chart()->axes(Qt::Horizontal).front());
    ASSERT_TRUE(log);
    EXPECT_GT(log->min(), 0);

    // Given limits stay; the others follow the points.
    chart.clear();
    chart.setAxes({QStringLiteral("s"), AxisLimits{0.0, 10.0, 2.0}, false}, {QStringLiteral("mm"), {}, false});
    chart.addLine(QStringLiteral("X"), {{1, -3}, {5, 7}, {9, 1}}, Qt::red);
    const auto *x = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Horizontal).front());
    const auto *y = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).front());
    EXPECT_EQ(x->min(), 0);
    EXPECT_EQ(x->max(), 10);
    EXPECT_LE(y->min(), -3);
    EXPECT_GE(y->max(), 7);

    // A click answers the value under it.
    QSignalSpy clicks(&chart, &ChartPanel::clicked);
    const QPoint at = chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->mapToPosition({4, 2})));
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicks.size(), 1);
    const QPointF value = clicks.front().front().toPointF();
    EXPECT_NEAR(value.x(), 4, 0.1);
    EXPECT_NEAR(value.y(), 2, 0.1);

    // A rubber band zooms; undo comes back to where it was.
    const QPoint from = chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->mapToPosition({2, 6})));
    const QPoint to = chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->mapToPosition({6, 0})));
    QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(chart.viewport(), to);
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, to);
    EXPECT_NEAR(x->min(), 2, 0.2);
    EXPECT_TRUE(chart.undoZoom());
    EXPECT_EQ(x->min(), 0);
    EXPECT_FALSE(chart.undoZoom());

    // Marks are drawn over the plot; the picture is on white, at any size.
    chart.addMark({ChartPanel::Mark::Vertical, 5, 0, QStringLiteral("T1"), Qt::red, Qt::SolidLine});
    const QImage picture = chart.picture(QSize(1200, 800));
    EXPECT_EQ(picture.size(), QSize(1200, 800));
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    const QPoint mark = chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->mapToPosition({5, 2})));
    bool red = false;
    for (int dx = -2; dx <= 2 && !red; ++dx) {
        const QColor c = picture.pixelColor(2 * (mark.x() + dx), 2 * mark.y());
        red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    EXPECT_TRUE(red) << "the mark is on the picture, scaled with it";
}

// Printouts picture charts that are never shown, right after filling them: a picture taken before
// the chart's pending layout ran, and before the old axes were gone, showed both axes' labels
// over each other and no titles.
TEST(ChartPanel, APictureTakenAtOnceIsThePictureOfTheLaidOutChart)
{
    ChartPanel chart;
    chart.layOutAt(QSize(950, 310));
    chart.addLine(QStringLiteral("G"), {{0, 3}, {10, 5}}, Qt::blue);
    chart.picture(QSize(950, 310)); // the first axes are placed and labelled
    chart.clear();
    chart.addLine(QStringLiteral("G"), {{1, 0}, {50, 90}, {100, 0}}, Qt::red);
    chart.setAxes({QStringLiteral("Images"), {}}, {QStringLiteral("%"), AxisLimits{-10.0, 110.0, std::nullopt}});
    const QImage atOnce = chart.picture(QSize(950, 310));
    // What the event loop would do before the chart is next shown: lay out, drop the old axes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(atOnce, chart.picture(QSize(950, 310)));
}

TEST(ChartPanel, BarsOverNamedItemsArePicturedOnceAtThePicturesScale)
{
    ChartPanel chart;
    chart.resize(600, 400);
    chart.show();
    chart.setBars({{"A", "B", "C"}, {1, 4, 2}, {Qt::red, Qt::green, Qt::blue}, {"1", "4", "2"}, true}, QStringLiteral("Items"),
                  QStringLiteral("Patients"));
    ASSERT_TRUE(chart.showsBars());
    const auto *counts = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).front());
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->min(), 0);
    EXPECT_GT(counts->max(), 4) << "room over the highest bar for its text";
    EXPECT_EQ(counts->tickInterval(), std::round(counts->tickInterval())) << "whole steps";

    // Each bar in its own colour; its top face seen in relief, scaled with the picture and
    // nowhere else.
    QAbstractSeries *series = chart.chart()->series().front();
    const auto at = [&](double x, double y) {
        return chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->mapToPosition({x, y}, series)));
    };
    const auto greenish = [](const QColor &c) { return c.green() > 150 && c.red() < 150 && c.blue() < 150; };
    const QImage same = chart.picture(chart.size()), twice = chart.picture(chart.size() * 2);
    EXPECT_TRUE(greenish(same.pixelColor(at(1, 2)))) << "the second bar";
    EXPECT_EQ(same.pixelColor(at(0, 0.5)).red(), 255) << "the first bar";
    const QPoint top = at(1, 4) + QPoint(5, -5);
    EXPECT_TRUE(greenish(same.pixelColor(top))) << "the relief's top face";
    EXPECT_TRUE(greenish(twice.pixelColor(top * 2)));
    EXPECT_FALSE(greenish(twice.pixelColor(top))) << "not drawn again at the screen's scale";

    // Curves again: value axes and zooming come back.
    chart.clear();
    EXPECT_FALSE(chart.showsBars());
    EXPECT_TRUE(qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Horizontal).front()));
}

} // namespace
