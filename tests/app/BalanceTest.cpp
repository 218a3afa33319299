// The left/right balance: its statistics over readings, its memory bounded whatever the session
// lasts, and the live window on the simulated plate.

#include "app/shell/live/BalanceHistory.h"
#include "app/shell/live/BalanceWindow.h"
#include "app/shell/main/KarvelMain.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"

#include <QAction>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

using shell::BalanceHistory;

// Statistics and curves differ in what they cover. With a capacity of 3 and five readings, the
// mean is (40+55+45+60+50)/5 = 50 and the minimum is 40, although the reading of 40 has already
// dropped out of the curve.
TEST(BalanceHistory, StatisticsOverEveryReadingCurvesOverTheLastOnes)
{
    BalanceHistory h(3);
    EXPECT_EQ(h.statistics(0).max, 0.0) << "nothing before the first reading";
    const double left[] = {40, 55, 45, 60, 50};
    for (double l : left)
        h.add(l, 100 - l);
    // Index 0 is the left foot, 1 the right. The right gets 60, 45, 55, 40, 50, so both sides
    // share the same extremes.
    const BalanceHistory::Statistics s = h.statistics(0), r = h.statistics(1);
    EXPECT_EQ(s.max, 60);
    EXPECT_EQ(s.min, 40);
    EXPECT_DOUBLE_EQ(s.mean, 50);
    EXPECT_EQ(r.max, 60);
    EXPECT_EQ(r.min, 40);
    EXPECT_LE(s.min, s.mean);
    EXPECT_LE(s.mean, s.max);
    // x is the reading number counted from 1, so dropping the first two leaves a curve that starts
    // at 3 rather than being renumbered.
    EXPECT_EQ(h.curve(0), (QList<QPointF>{{3, 45}, {4, 60}, {5, 50}})) << "the last three, at their reading numbers";
    h.clear();
    EXPECT_EQ(h.readings(), 0);
    EXPECT_TRUE(h.curve(1).isEmpty());
    EXPECT_EQ(h.capacity(), 3);
}

class BalanceWindowTest : public MainWindowTest
{
};

// The script's steps are queued before the action is triggered at the end, and have to be finished
// by the time trigger() returns.
TEST_F(BalanceWindowTest, ReadsBothFeetUntilPausedAndResets)
{
    acquireStatic(QStringLiteral("EQUILIBRE"));
    w().showPage(shell::TfmKarvelMain::AcquisitionTab);
    QAction *open = find<QAction>("B_BarGraph");
    ASSERT_TRUE(open->isEnabled());
    ModalScript script;
    script.then<shell::TfmBalance>([&](shell::TfmBalance *b) { b->findChild<QPushButton *>(QStringLiteral("btStart"))->click(); })
        .then<QMessageBox>([](QMessageBox *m) {
            EXPECT_EQ(m->text(), QStringLiteral("Positionnez le patient en appui bi-podal !"));
            m->accept();
        })
        .then<shell::TfmBalance>([&](shell::TfmBalance *b) {
            EXPECT_TRUE(waitFor([&] { return b->history().readings() >= 10; }, 10000));
            auto *pause = b->findChild<QPushButton *>(QStringLiteral("btPause"));
            pause->click();
            // Taken after the click, so a reading that arrived just before the pause does not
            // count against it.
            const long long taken = b->history().readings();
            QTest::qWait(100);
            EXPECT_EQ(b->history().readings(), taken) << "paused: no reading";
            const int left = b->findChild<QProgressBar *>(QStringLiteral("GaugeG"))->value();
            const int right = b->findChild<QProgressBar *>(QStringLiteral("GaugeD"))->value();
            EXPECT_GT(left, 20);
            EXPECT_GT(right, 20);
            // The gauges hold whole numbers, so the two shares may not add up to exactly 100.
            EXPECT_NEAR(left + right, 100, 2) << "both feet bear the whole load";
            EXPECT_TRUE(b->statistic(0, 1).endsWith(QStringLiteral(" %")));
            snapshot("balance-paused");
            auto *reset = b->findChild<QPushButton *>(QStringLiteral("btRAZ"));
            ASSERT_TRUE(reset->isEnabled());
            reset->click();
            EXPECT_EQ(b->history().readings(), 0);
            // With no reading left the statistic is an empty text, not a zero percentage.
            EXPECT_EQ(b->statistic(0, 0), QString());
            b->reject();
        });
    open->trigger();
    EXPECT_TRUE(script.finished());
}

} // namespace
