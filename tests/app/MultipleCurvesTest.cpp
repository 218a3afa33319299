// The arithmetic of the multiple acquisitions: the proposed step or pass, the rows steps move
// between, and the passes kept.

#include "app/shell/acquisition/MultipleCurves.h"

#include <gtest/gtest.h>

namespace {

namespace a = shell::acquisition;

// A curve of the values given, image 1 first.
a::Curve curve(std::initializer_list<double> values)
{
    a::Curve c;
    // The size is read before the point is appended, so x counts from 1 as image numbers do.
    for (double v : values)
        c << QPointF(double(c.size() + 1), v);
    return c;
}

TEST(MultipleCurves, TheAverageTakesTheCurvesThatReachEachPoint)
{
    // Each point is divided by the number of curves that reach it: (1 + 3) / 2 = 2, (2 + 4) / 2 =
    // 3, and the third point has only the 3 of the longer curve.
    EXPECT_EQ(a::averageCurve({curve({1, 2, 3}), curve({3, 4})}), curve({2, 3, 3}));
    EXPECT_TRUE(a::averageCurve({}).isEmpty());
    // The distance adds up absolute differences: |2 - 1| + |3 - 5| = 3. The average's third point
    // has no counterpart in the shorter curve and adds nothing.
    EXPECT_EQ(a::curveDistance(curve({2, 3, 3}), curve({1, 5})), 3.0) << "over the curve's own points";
}

TEST(MultipleCurves, TheProposalIsTheEarliestNearestToTheAverage)
{
    // The chosen index counts only with two steps, and only if it still exists. From three steps
    // on the distances decide, whatever was chosen: "the nearest" has 0 chosen and proposes 1.
    // When every distance is 0, no candidate is left and the first step is taken.
    struct Case
    {
        const char *what;
        QList<a::Curve> curves;
        int chosen, step;
    } cases[] = {
        {"no step", {}, -1, -1},
        {"one step", {curve({5, 5})}, -1, 0},
        {"two steps: the first", {curve({1, 9}), curve({5, 5})}, -1, 0},
        {"two steps: the one chosen", {curve({1, 9}), curve({5, 5})}, 1, 1},
        {"a choice no longer there", {curve({1, 9}), curve({5, 5})}, 4, 0},
        // average 4, 4: distances 6, 2, 4
        {"the nearest", {curve({1, 1}), curve({5, 5}), curve({6, 6})}, 0, 1},
        // average 3, 3: distances 4, 4, 0 (the third is the average itself, and says nothing)
        {"ties go to the earliest, 0 is skipped", {curve({1, 1}), curve({5, 5}), curve({3, 3})}, 2, 0},
        {"nothing but 0", {curve({}), curve({}), curve({})}, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(a::proposedStep(c.curves, c.chosen), c.step) << c.what;
}

TEST(MultipleCurves, ThePassProposedHasBothFeetNearestTheirAverages)
{
    // A pass is the same index in both lists, and the sum of its two distances decides. In the
    // case where the left foot does not decide alone, that foot would pick the third pass at 0.67,
    // but with the right foot added the second and third tie and the second comes first.
    struct Case
    {
        const char *what;
        QList<a::Curve> left, right;
        int pass;
    } cases[] = {
        {"no pass", {}, {}, -1},
        {"one pass", {curve({3})}, {curve({4})}, 0},
        {"two passes are as far from their average: the first", {curve({2, 2}), curve({4, 4})},
         {curve({1, 1}), curve({3, 3})}, 0},
        // left average 4: 3, 1, 2 + right average 4: 3, 1, 2 -> 6, 2, 4
        {"both feet count", {curve({1}), curve({5}), curve({6})}, {curve({1}), curve({5}), curve({6})}, 1},
        // left average 10 / 3: 2.33, 1.67, 0.67 + right average 4: 3, 1, 2 -> 5, 3, 3
        {"the left foot nearest does not decide alone; ties go to the earliest", {curve({1}), curve({5}), curve({4})}, {curve({7}), curve({3}), curve({2})}, 1},
        // average 3.2 / 3: distances 1.07, 1.13, 0.07 round to 1, 1, 0: the third, nearest, is
        // taken for the average itself
        {"rounded to whole numbers", {curve({0}), curve({2.2}), curve({1})}, {curve({1}), curve({1}), curve({1})}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(a::proposedPass(c.left, c.right), c.pass) << c.what;
}

TEST(MultipleCurves, StepsMoveToTheOtherFootOnlyWhereThereIsRoom)
{
    QList<int> left{1, 2, 3, 4, 5, 6, 7, 8}, right{9, 10, 11};
    // The arguments are the row to take from, the row to add to, the index in the first and the
    // most steps a row may hold. A refused move must leave the rows as they were.
    EXPECT_FALSE(a::moveAcross(right, left, 0, 8)) << "eight left steps: no more";
    EXPECT_EQ(right, (QList<int>{9, 10, 11}));
    ASSERT_TRUE(a::moveAcross(left, right, 2, 8));
    EXPECT_EQ(left, (QList<int>{1, 2, 4, 5, 6, 7, 8})) << "the following steps move up";
    EXPECT_EQ(right, (QList<int>{9, 10, 11, 3})) << "at the end of the other row";
    // The left row is down to seven steps, so index 7 is just past its end.
    EXPECT_FALSE(a::moveAcross(left, right, 7, 8)) << "no such step";

    QList<int> only{1}, other{2, 3};
    ASSERT_TRUE(a::moveAcross(only, other, 0, 8));
    EXPECT_TRUE(only.isEmpty());
    // Removing the selected step gives -1, and the proposal for an empty row keeps it at -1 rather
    // than pointing at a step that is gone.
    EXPECT_EQ(a::proposedStep({}, a::indexAfterRemoval(0, 0)), -1) << "an empty row has no selection";

    struct Case
    {
        // Removing an earlier step shifts the selection down by one (3 becomes 2), removing a
        // later one leaves it, and removing the chosen step clears it. No selection stays no
        // selection.
        int chosen, removed, after;
    } cases[] = {{3, 1, 2}, {1, 3, 1}, {2, 2, -1}, {-1, 0, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(a::indexAfterRemoval(c.chosen, c.removed), c.after) << c.chosen << " after " << c.removed;
}

TEST(MultipleCurves, PassesStoredAreEveryOneHeldOrThoseChecked)
{
    // Six places, of which the first four hold a pass. Places count from 0 and their printed
    // numbers from 1, so places 0 and 2 read "1-3". A check on a place that holds nothing is
    // ignored, and an empty list of checks stores nothing.
    const QList<bool> held{true, true, true, true, false, false};
    struct Case
    {
        bool all;
        QList<bool> checked;
        QList<int> places;
        const char *numbers;
    } cases[] = {
        {true, {}, {0, 1, 2, 3}, "1-2-3-4"},
        {false, {true, false, true, false, false, false}, {0, 2}, "1-3"},
        {false, {false, false, false, false, true, true}, {}, ""},
        {false, {}, {}, ""},
    };
    for (const Case &c : cases) {
        const QList<int> places = a::placesToStore(c.all, held, c.checked);
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(a::placeNumbers(places), QLatin1String(c.numbers));
    }
}

TEST(MultipleCurves, AStepsForceComesFromItsSurfaceAndMeanPressure)
{
    // 100 cm² is 0.01 m², and 0.01 m² times 200 000 Pa is 2000 N.
    EXPECT_DOUBLE_EQ(a::stepForce(100, 200, 1), 2000) << "kPa";
    // 100 cm² at 1000 g/cm² carries 100 kg, which at 9.807 m/s² is 980.7 N.
    EXPECT_NEAR(a::stepForce(100, 1000, 0), 980.7, 1e-9) << "g/cm²";
}

} // namespace
