// Several steps recorded on the simulated plate in one run, one dynamic measure kept of them.

#include "app/shell/acquisition/Thumbnail.h"
#include "app/shell/acquisition/XAcqDyn.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/MeasureType.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/MultipleWindows.h"

#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using shell::acquisition::TfmXAcqDyn;
// Gives -1 when the query yields no row, so a failed query cannot pass for an empty table. The
// table name is joined into the text because SQL placeholders stand for values, not for names.
int rows(shell::TF_Data &data, const char *table)
{
    QSqlQuery q(data.db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    return q.next() ? q.value(0).toInt() : -1;
}

// A new examination whose measure kind "Dynamique multiple" opens the window; the engine's
// parameters are taken as they are.
class MultipleStepsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // Static, because each test gets a new fixture object while the window and its data are
        // shared by the suite: the names run PASA, PASB and so on.
        static int patients = 0; // one patient each: the same name twice is refused
        newExamination(QStringLiteral("PAS") + QChar(u'A' + patients++), QStringLiteral("01/01/1980"), QStringLiteral("42"),
                       QStringLiteral("70"));
        // Counted after the examination is made, so that the tests compare against what earlier
        // tests left behind instead of expecting fixed totals.
        measures = rows(data(), "mesure");
        acquisitions = rows(data(), "data");
        // Queued before the command runs: runCommand returns only once the windows it opens are
        // closed, so whatever answers them must already be waiting on a timer.
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btMultiple->click(); });
    }

    int measures = 0, acquisitions = 0;
    // Held by the fixture because destroying the timer stops it; the engine's parameter dialog may
    // show at any moment of the run.
    const std::unique_ptr<QTimer> parameters = acceptParameters();
    ModalScript script;
};

TEST_F(MultipleStepsTest, StepsOfBothFeetMakeOneDynamicMeasure)
{
    // -2 means that the driver never got to look, since -1 is a real answer: no step selected.
    int proposed[2] = {-2, -2};
    bool printable = false;
    const auto driver = drive<TfmXAcqDyn>([&](TfmXAcqDyn *x) {
        // Waits for three steps in all with at least one on each foot. Returning false has the
        // driver try again at its next tick.
        if (x->stepKeys(0).size() + x->stepKeys(1).size() < 3 || x->stepKeys(0).isEmpty() || x->stepKeys(1).isEmpty())
            return false;
        proposed[0] = x->selected(0);
        proposed[1] = x->selected(1);
        printable = x->btnPrint->isEnabled();
        for (int f = 0; f < 2; ++f)
            EXPECT_TRUE(x->thumbnails[size_t(f)][0]->holds()) << "the first step of each foot is shown";
        snapshot("multiple-steps-1-run");
        x->btnValidate->click();
        return true;
    });
    w().runCommand(shell::RecordPage::New);

    EXPECT_EQ(proposed[0], 0) << "one or two steps: the first";
    // The right foot may already have three steps or more, where the nearest to the average is
    // proposed, so only the presence of a selection is certain.
    EXPECT_GE(proposed[1], 0);
    EXPECT_TRUE(printable) << "both feet have a step";
    ASSERT_EQ(rows(data(), "mesure"), measures + 1);
    EXPECT_EQ(rows(data(), "data"), acquisitions + 1) << "the steps are assembled into one measure";
    const shell::MeasureSlot &slot = w().display().current();
    ASSERT_TRUE(slot.occupied());
    EXPECT_EQ(slot.type, QStringLiteral("D"));
    EXPECT_EQ(KVType(slot.key), KV_KIND_DYNAMIC);
    EXPECT_GT(KVNbImg(slot.key), 0) << "the stored measure loads";
}

TEST_F(MultipleStepsTest, MovingTheOnlyLeftStepLeavesNoLeftStepToKeep)
{
    QString refusal;
    // The script answers in the order given: the measure kind from SetUp, then the refusal, then
    // the confirmation of closing.
    script.message(&refusal);
    script.then<shell::TF_Confirm>([](shell::TF_Confirm *c) { c->accept(); });
    QList<int> right;
    int moved = 0, leftSelected = 0;
    const auto driver = drive<TfmXAcqDyn>([&](TfmXAcqDyn *x) {
        // A moved key of 0 stands for "not moved yet", which makes this callback a two-stage one:
        // ask for the move on one tick, then look for its result on later ones.
        if (moved == 0) {
            if (x->stepKeys(0).size() != 1)
                return false;
            moved = x->stepKeys(0).first();
            x->changeFoot(0, 0); // done once the engine's wait for a step is over
            return false;
        }
        // The move is not immediate, so the old key still showing on the left means it has yet to
        // happen.
        if (x->stepKeys(0).contains(moved))
            return false;
        right = x->stepKeys(1);
        leftSelected = x->selected(0);
        snapshot("multiple-steps-2-moved");
        // The click raises the refusal, which the script accepts. While that box is up it is the
        // active modal window, so the driver does not enter this callback again. Closing then
        // brings up the confirmation.
        x->btnValidate->click();
        x->btnClose->click();
        return true;
    });
    w().runCommand(shell::RecordPage::New);

    ASSERT_FALSE(right.isEmpty());
    EXPECT_EQ(right.last(), moved) << "at the end of the right row";
    EXPECT_EQ(leftSelected, -1) << "no left step, no left selection";
    EXPECT_EQ(refusal, QStringLiteral("Il faut au moins un pied gauche et un pied droit"));
    EXPECT_EQ(rows(data(), "mesure"), measures) << "cancelled: no measure";
    EXPECT_EQ(rows(data(), "data"), acquisitions);
}

} // namespace
