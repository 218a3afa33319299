// The arithmetic of the walkway views, against the formulas it stands for.

#include "app/shell/analysis/FootCurves.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "engine/include/karvel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace w = shell::walkway;

// `count` records whose value k of record i is 10 i + k.
std::vector<float> records(int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < w::kRecordSize; ++k)
            values.push_back(float(10 * i + k));
    return values;
}

TEST(WalkCurves, ACurveTakesOneFieldOfEveryRecordButTheLast)
{
    // Record i gives the point (i + 1, field), so x is an image number counted from 1. With four
    // records the force curve is (1, 5), (2, 15), (3, 25), and the fourth record's 35 is left out.
    const QList<QPointF> force = w::recordCurve(records(4), w::Force);
    ASSERT_EQ(force.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(force[i], QPointF(i + 1, 10 * i + 5));
    // A single record is also the last one, so leaving it out gives an empty curve.
    EXPECT_TRUE(w::recordCurve(records(1), w::Surface).isEmpty());
    EXPECT_TRUE(w::recordCurve({1.f, 2.f, 3.f}, w::Surface).isEmpty()) << "a partial record is no record";
}

TEST(WalkCurves, TheSumAddsThePointsOfTheSamePosition)
{
    const QList<QPointF> a{{1, 1}, {2, 2}, {3, 3}};
    // One point shorter than a, so the sum must run to the end of the longest curve: (1, 11), (2,
    // 22), (3, 3).
    const QList<QPointF> b{{1, 10}, {2, 20}};
    const QList<QPointF> sum = w::sumCurve({a, b});
    ASSERT_EQ(sum.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(sum[i].y(), a[i].y() + (i < b.size() ? b[i].y() : 0.0)) << i;
    EXPECT_EQ(sum[2].x(), 3);
    // 22 is the second point of the sum, above b's own 20. With no curve at all the result is 0.
    EXPECT_DOUBLE_EQ(shell::footcurves::highest({a, b, sum}), 22.0);
    EXPECT_DOUBLE_EQ(shell::footcurves::highest({}), 0.0);
}

TEST(WalkCurves, EverySecondPointBecomesTheMeanOfItsNeighbours)
{
    // Sizes 0 to 2 have no odd point with a neighbour on both sides. With 6 points, point 1
    // becomes (0 + 4) / 2 = 2 and point 3 becomes (4 + 16) / 2 = 10, while point 5 has no right
    // neighbour and keeps 25.
    for (int n : {0, 1, 2, 5, 6}) {
        QList<QPointF> points;
        for (int i = 0; i < n; ++i)
            points.append({double(i), double(i * i)});
        const QList<QPointF> smoothed = w::smoothedEverySecondPoint(points);
        ASSERT_EQ(smoothed.size(), n);
        for (int i = 0; i < n; ++i) {
            const bool replaced = i % 2 == 1 && i + 1 < n;
            const double expected = replaced ? ((i - 1) * (i - 1) + (i + 1) * (i + 1)) / 2.0 : double(i * i);
            EXPECT_DOUBLE_EQ(smoothed[i].y(), expected) << n << " points, point " << i;
        }
    }
}

TEST(WalkCurves, FootprintValuesAndFeet)
{
    // The values come out in another order than the record holds them: fields 0, 2, 1 of the last
    // record.
    const auto v = w::footprintValues(records(3));
    EXPECT_EQ(v[0], 20.0); // surface of the last record
    EXPECT_EQ(v[1], 22.0); // its mean pressure
    EXPECT_EQ(v[2], 21.0); // its maximal pressure
    EXPECT_EQ(w::footprintValues({}), (std::array<double, 3>{0, 0, 0}));
    // The feet alternate from the first one given, and 0 counts as a left start.
    EXPECT_EQ(w::footprintFeet(KV_FOOT_RIGHT), (std::array<int, 3>{KV_FOOT_RIGHT, KV_FOOT_LEFT, KV_FOOT_RIGHT}));
    EXPECT_EQ(w::footprintFeet(KV_FOOT_LEFT), (std::array<int, 3>{KV_FOOT_LEFT, KV_FOOT_RIGHT, KV_FOOT_LEFT}));
    EXPECT_EQ(w::footprintFeet(0), (std::array<int, 3>{KV_FOOT_LEFT, KV_FOOT_RIGHT, KV_FOOT_LEFT}));
}

TEST(WalkCurves, PositionBarAndImages)
{
    for (int count : {1, 7, 50, 333})
        for (int position : {0, 1, 37, 99, 100}) {
            // Images count from 1 and position 100 gives count + 1, one past the last image: 100 *
            // 50 / 100 + 1 = 51.
            EXPECT_EQ(w::imageAtPosition(position, count), position * count / 100 + 1);
            const int image = w::imageAtPosition(position, count);
            // Both ways divide whole numbers, so a round trip can lose a step: position 37 of 50
            // images is image 19, which lies at position 36.
            EXPECT_EQ(w::positionOfImage(image, count), (image - 1) * 100 / count);
        }
    // No images must give 0 rather than a division by zero.
    EXPECT_EQ(w::positionOfImage(5, 0), 0);
}

TEST(WalkCurves, TheLensStaysInsideTheOverview)
{
    const QSize overview(264, 84);
    const QRect lens = w::fittedLens({0, 0}, overview, 500);
    EXPECT_EQ(lens.size(), QSize(53, 17)) << "264 x 100 / 500 and 84 x 100 / 500, rounded";
    // The 53 x 17 lens is moved back to (211, 67), not shrunk. QRect::right() is the last pixel
    // inside, hence 263 and not 264.
    const QRect pushed = w::fittedLens({250, 80}, overview, 500);
    EXPECT_EQ(pushed.right(), overview.width() - 1);
    EXPECT_EQ(pushed.bottom(), overview.height() - 1);
    EXPECT_EQ(w::fittedLens({0, 0}, overview, 100), QRect(QPoint(0, 0), overview));

    // the offset: box share of the lens position at the zoom, x high, y low
    const QRect at(QPoint(66, 21), QSize(53, 17));
    // Both shares travel in one integer, 16 bits each: 1056 * 66 / 264 * 5 = 1320 in the high half
    // and 336 * 21 / 84 * 5 = 420 in the low one.
    const int32_t offset = w::lensOffset(at, overview, QSize(1056, 336), 500);
    EXPECT_EQ(offset >> 16, std::lround(1056.0 * 66 / 264 * 5));
    EXPECT_EQ(offset & 0xFFFF, std::lround(336.0 * 21 / 84 * 5));
}

TEST(WalkCurves, TheWalkwayPanelKeepsItsThreeToOneShape)
{
    // The tighter side decides: a width of 900 allows a height of 300, and a height of 200 allows
    // a width of 600.
    EXPECT_EQ(w::walkwayPanelSize(900, 500), QSize(900, 300));
    EXPECT_EQ(w::walkwayPanelSize(900, 200), QSize(600, 200));
    EXPECT_EQ(w::walkwayPanelSize(900, 300), QSize(900, 300));
}

} // namespace
