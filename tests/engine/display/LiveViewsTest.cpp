// The live views of the pressure plate's centre of pressure, run on the simulated plate: the
// electro-stabilogram's curves, limits and alarms, the live path and its limits box.

#include "engine/display/ElectroStabilogram.h"
#include "engine/display/LiveCentreView.h"
#include "engine/display/Palette.h"
#include "tests/engine/hardware/HardwareFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

using namespace karvel;

namespace {

void mouse(QWidget *widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *window, const char *button)
{
    window->findChild<QPushButton *>(QLatin1String(button))->click();
}

// The live window once it is up: `started` before "Commencer", then each step after its number
// of turns of the window's loop, then "Quitter".
template <typename Window>
using Step = std::pair<int, std::function<void(Window *)>>;

template <typename Window>
void runLiveWindow(std::function<void(Window *)> started, std::vector<Step<Window>> steps)
{
    onModal([=](QDialog *dialog) {
        auto *window = qobject_cast<Window *>(dialog);
        ASSERT_TRUE(window);
        started(window);
        auto *ticks = new QTimer(window);
        auto count = std::make_shared<int>(0);
        auto next = std::make_shared<size_t>(0);
        QObject::connect(ticks, &QTimer::timeout, window, [=] {
            ++*count;
            if (*next < steps.size() && *count >= steps[*next].first)
                steps[(*next)++].second(window);
            if (*next == steps.size()) {
                ticks->stop();
                click(window, "btQuitter");
            }
        });
        QTimer::singleShot(0, window, [=] {
            ticks->start(2);
            click(window, "btStart");
        });
    });
}

using LiveViewsTest = SequencingTest;

TEST_F(LiveViewsTest, ElectroStabilogramFollowsTheCentreWithItsAlarms)
{
    int scansDuringRun = 0;
    QColor antBack, latBack;
    std::vector<float> ant;
    QString englishTitle;
    runLiveWindow<TfmElectro>(
        [](TfmElectro *w) {
            w->findChild<QSpinBox *>(QStringLiteral("seVitesse"))->setValue(40);
            // The antero-posterior limits so narrow that any sway is out; the lateral ones off.
            w->anteroPosterior()->upper = w->anteroPosterior()->lower = 0.0001f;
            w->lateral()->upper = w->lateral()->lower = 0.f;
        },
        {{40, [&](TfmElectro *w) {
              scansDuringRun = engine().settings.staticScans;
              antBack = w->anteroPosterior()->back;
              latBack = w->lateral()->back;
              ant = w->anteroPosterior()->values;
              KVTranslate(9);
              QCoreApplication::processEvents();
              englishTitle = w->windowTitle();
              KVTranslate(12);
              QCoreApplication::processEvents();
          }}});
    EXPECT_EQ(KVElectroPosturo(100), 1);
    EXPECT_EQ(prompt().shown.value(0), QStringLiteral("Positionnez le patient en appui bi-podal !"));
    // "Vitesse" 40 reads one scan at a time; the count comes back after the run.
    EXPECT_EQ(scansDuringRun, 1);
    EXPECT_EQ(engine().settings.staticScans, 10);
    ASSERT_EQ(ant.size(), 100u);
    // The patient sways: the newest value, at the end, moved from the reference.
    EXPECT_NE(ant.back(), 0.f);
    EXPECT_LT(std::abs(ant.back()), 2.f);
    EXPECT_EQ(antBack, QColor(Qt::red));
    EXPECT_EQ(latBack, QColor(Qt::white));
    EXPECT_EQ(englishTitle, QStringLiteral("Electro-stabilogram"));
    EXPECT_TRUE(engine().idle);
    QCoreApplication::processEvents();
    ASSERT_FALSE(messages().messages.empty());
    EXPECT_EQ(messages().messages.back().type, KV_MSG_WINDOW_CLOSED);
}

TEST(SwayChart, AlarmsAndLimitsDraggedInWholeCentimetres)
{
    SwayChart chart("DEVIATION ANTERO-POSTERO", 10, nullptr);
    chart.resize(400, 300);
    chart.setScale(4);
    const struct
    {
        float upper, lower, value;
        bool alarmed;
    } cases[] = {{1, 1, 1.5f, true}, {1, 1, -1.5f, true}, {1, 1, 0.5f, false}, {0, 1, 1.5f, false}, {1, 0, -3, false}};
    for (const auto &c : cases) {
        chart.upper = c.upper;
        chart.lower = c.lower;
        chart.push(c.value);
        EXPECT_EQ(chart.alarmed(), c.alarmed) << c.upper << " " << c.lower << " " << c.value;
    }
    EXPECT_EQ(chart.values.back(), -3.f);
    EXPECT_EQ(chart.values.front(), 0.f);

    chart.upper = chart.lower = 1;
    const auto yOf = [&](double value) {
        const QRect plot = chart.plotArea();
        return int(plot.top() + (2.0 - value) / 4.0 * plot.height());
    };
    const int x = chart.plotArea().center().x();
    mouse(&chart, QEvent::MouseButtonPress, {x, yOf(1.1)});
    mouse(&chart, QEvent::MouseMove, {x, yOf(1.7)});
    EXPECT_EQ(chart.upper, 2.f);
    // Beyond the axis the limit keeps its last value.
    mouse(&chart, QEvent::MouseMove, {x, 0});
    EXPECT_EQ(chart.upper, 2.f);
    mouse(&chart, QEvent::MouseButtonRelease, {x, yOf(1.7)});
    // The lower limit is grabbed at its negative value.
    mouse(&chart, QEvent::MouseButtonPress, {x, yOf(-0.9)});
    mouse(&chart, QEvent::MouseMove, {x, yOf(-2.0)});
    mouse(&chart, QEvent::MouseButtonRelease, {x, yOf(-2.0)});
    EXPECT_EQ(chart.lower, 2.f);
    EXPECT_EQ(chart.upper, 2.f);
    // A press away from both limits grabs nothing.
    mouse(&chart, QEvent::MouseButtonPress, {x, yOf(0)});
    mouse(&chart, QEvent::MouseMove, {x, yOf(1)});
    EXPECT_EQ(chart.upper, 2.f);
}

TEST_F(LiveViewsTest, LiveViewDrawsThePathAndWarnsOutsideItsLimits)
{
    char warning = 0;
    int drawnBefore = 0, red = 0;
    QRect limits, afterSecondBox;
    bool limitsAfterReset = true;
    runLiveWindow<TfmLive>(
        [](TfmLive *) {},
        {{30,
          [&](TfmLive *w) {
              LiveTraceArea *area = w->area();
              const QColor path = palette().colour(kGaitLine);
              for (int y = 0; y < area->image().height(); ++y)
                  for (int x = 0; x < area->image().width(); ++x)
                      drawnBefore += QColor(area->image().pixel(x, y)) == path;
              // A small box in a corner, drawn from its bottom right: the path is outside it.
              mouse(area, QEvent::MouseButtonPress, {20, 20});
              EXPECT_TRUE(area->drawingLimits());
              mouse(area, QEvent::MouseMove, {10, 12});
              mouse(area, QEvent::MouseButtonRelease, {5, 5});
              limits = area->limits();
          }},
         {60,
          [&](TfmLive *w) {
              LiveTraceArea *area = w->area();
              warning = w->warning();
              for (int y = 0; y < area->image().height(); ++y)
                  for (int x = 0; x < area->image().width(); ++x)
                      red += QColor(area->image().pixel(x, y)) == QColor(255, 0, 0);
              // While a box exists another press draws nothing.
              mouse(area, QEvent::MouseButtonPress, {100, 100});
              mouse(area, QEvent::MouseButtonRelease, {150, 150});
              afterSecondBox = area->limits();
              click(w, "btRazLimites");
              limitsAfterReset = area->hasLimits();
          }}});
    EXPECT_EQ(KVLive(0), 1);
    EXPECT_GT(drawnBefore, 0);
    EXPECT_EQ(limits, QRect(QPoint(5, 5), QPoint(20, 20)));
    EXPECT_EQ(afterSecondBox, limits);
    // The standing patient's centre lies right of and below the box: the first side crossed.
    EXPECT_EQ(warning, 'R');
    EXPECT_GT(red, 0);
    EXPECT_FALSE(limitsAfterReset);
}

TEST_F(LiveViewsTest, NoLiveViewWhileAnAcquisitionRuns)
{
    engine().idle = false;
    EXPECT_EQ(KVLive(0), KV_ACQUISITION_RUNNING);
    EXPECT_EQ(KVElectroPosturo(100), KV_ACQUISITION_RUNNING);
    engine().idle = true;
}

} // namespace
