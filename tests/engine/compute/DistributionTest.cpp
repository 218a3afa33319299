/*
 * Checks how load is divided between the front and rear of a split row, and between the medial and
 * lateral sides of a foot. A few sensors carry round values, so that expected shares and pressures
 * can be worked out by hand. Sides are tested in two steps: the map drawn from the images'
 * centres, then the sums over a map built by hand, which does not depend on the first step.
 */
#include "ComputeFixture.h"

#include "engine/compute/LoadDistribution.h"
#include "engine/compute/MedialLateral.h"

#include <gtest/gtest.h>

using namespace karvel;

namespace {

TEST(LoadDistribution, SplitRowRoundsHalvesToEvenOnThePlate)
{
    struct Case { int rows; double ratio; int row; };
    // 47 x 0.5 = 23.5 goes up to 24 and 45 x 0.5 = 22.5 down to 22, both to the even row. 64 x 1.5
    // = 96 is held at 64, and the negative product at 0.
    for (const Case c : {Case{48, 0.5, 24}, {47, 0.5, 24}, {45, 0.5, 22}, {40, 0.3, 12},
                         {64, 1.5, 64}, {48, -0.1, 0}})
        EXPECT_EQ(splitRowForRatio(c.rows, c.ratio), c.row) << c.rows << " x " << c.ratio;
}

// The search dialog sets the ratio to 0 (no line): the shares drawn afterwards split at the
// middle, not above the whole foot (a forefoot of 0 %).
TEST(LoadDistribution, SharesWithoutARatioLineSplitAtTheMiddle)
{
    struct Case { int rows; double ratio; int row; };
    // 48 x 0.3 = 14.4 gives row 14; the ratios 0, 1 and -0.2 fall back to half the rows.
    for (const Case c : {Case{48, 0.0, 24}, {40, 0.0, 20}, {48, 0.3, 14}, {48, 1.0, 24}, {64, -0.2, 32}})
        EXPECT_EQ(sharesSplitRow(c.rows, c.ratio), c.row) << c.rows << " x " << c.ratio;
}

// Foot 1 loaded only at the heel (4 x 50); foot 2 on its forefoot and heel (4 x 50 each).
TEST(LoadDistribution, SharesOfThePlateAndOfTheFoot)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 48, 48);
    acq.context.surfaceFactor = 0.155;
    acq.fill(0, 40, 42, 10, 12, 50);
    acq.fill(0, 5, 7, 30, 32, 50);
    acq.fill(0, 40, 42, 30, 32, 50);
    struct Case { int foot; TLoadShare front; TLoadShare rear; };
    // Three blocks of 4 x 50 make a plate total of 600, so one block is a third of it. Surfaces in
    // the cases are sensor counts, scaled by 0.155 when compared.
    const float third = 100.f / 3;
    for (const Case &c : {Case{1, {0, 0, 0}, {4, third, 100}},
                          Case{2, {4, third, 50}, {4, third, 50}},
                          Case{0, {4, third, third}, {8, 2 * third, 2 * third}}}) {
        const auto [front, rear] = loadDistribution(acq.context, acq.stream.data(), 0, c.foot, 24);
        EXPECT_FLOAT_EQ(front.surface, c.front.surface * 0.155f) << c.foot;
        EXPECT_FLOAT_EQ(front.shareOfTotal, c.front.shareOfTotal) << c.foot;
        EXPECT_NEAR(front.shareOfFoot, c.front.shareOfFoot, 1e-4) << c.foot;
        EXPECT_FLOAT_EQ(rear.surface, c.rear.surface * 0.155f) << c.foot;
        EXPECT_FLOAT_EQ(rear.shareOfTotal, c.rear.shareOfTotal) << c.foot;
        EXPECT_NEAR(rear.shareOfFoot, c.rear.shareOfFoot, 1e-4) << c.foot;
    }
    const auto [front, rear] = loadDistribution(acq.context, acq.stream.data(), 0, 1,
                                                splitRowForRatio(48, 0.5));
    EXPECT_EQ(rear.shareOfFoot, 100.f);

    TestAcquisition empty(KV_KIND_STATIC, 1, 40, 40);
    const auto [f, r] = loadDistribution(empty.context, empty.stream.data(), 0, 0, 20);
    // With nothing loaded the totals are 0; dividing by them would give NaN, which fails this
    // comparison.
    EXPECT_EQ(f.shareOfTotal + f.shareOfFoot + r.shareOfTotal + r.shareOfFoot, 0.f);
}

// Foot 1's images have their centres at (20, 10) and (22, 30), foot 2's at (25, 20) and, in
// column 0 and so never chosen, (0, 20).
TEST(MedialLateral, SidesFollowTheNearestCentreOfTheFootsImages)
{
    TestAcquisition acq(KV_KIND_DYNAMIC, 4, 48, 48);
    acq.set(0, 10, 20, 50);
    acq.set(1, 30, 22, 50);
    acq.set(2, 20, 25, 50);
    acq.set(3, 20, 0, 50);
    const AcquisitionResults results = acq.results();
    const std::vector<uint8_t> foot1 = medialLateralSides(acq.context, results, 1);
    const std::vector<uint8_t> foot2 = medialLateralSides(acq.context, results, 2);
    const auto at = [](const std::vector<uint8_t> &sides, int row, int column) { return sides[row * 48 + column]; };
    // Row 10 is nearest the centre in column 20, row 30 the one in column 22. Foot 1 is medial
    // from the centre's column rightwards, foot 2 the other way round.
    EXPECT_EQ(at(foot1, 10, 20), MedialSide);
    EXPECT_EQ(at(foot1, 10, 19), LateralSide);
    EXPECT_EQ(at(foot1, 30, 22), MedialSide);
    EXPECT_EQ(at(foot1, 30, 21), LateralSide);
    EXPECT_EQ(at(foot2, 20, 25), LateralSide);
    EXPECT_EQ(at(foot2, 20, 24), MedialSide);
    // Measured from the centre in column 0, this cell would lie to its right and be lateral.
    EXPECT_EQ(at(foot2, 20, 1), MedialSide);

    TestAcquisition empty(KV_KIND_DYNAMIC, 4, 40, 40);
    const std::vector<uint8_t> none = medialLateralSides(empty.context, empty.results(), 1);
    EXPECT_EQ(std::count(none.begin(), none.end(), UnclassifiedSide), 1600);
}

// Lateral: 4 x 50 in the rows asked plus 50 on the last row, left out; medial: 2 x 25.
// Smax = 300, 1 cm² sensors, 70 kg: unit pressure 70000.
TEST(MedialLateral, SideValuesOverTheRowsAsked)
{
    TestAcquisition acq(KV_KIND_STATIC, 1, 48, 48);
    acq.fill(0, 10, 12, 10, 12, 50);
    // Outside the rows summed, yet part of Smax: 200 + 50 + 50 = 300.
    acq.set(0, 47, 5, 50);
    acq.fill(0, 20, 21, 30, 32, 25);
    const AcquisitionResults results = acq.results();
    std::vector<uint8_t> sides(48 * 48, LateralSide);
    for (int row = 0; row < 48; ++row)
        std::fill_n(sides.begin() + row * 48 + 24, 24, MedialSide);

    const auto [lateral, medial] = medialLateral(acq.context, results, acq.stream.data(), 0, 1, 47, sides);
    EXPECT_FLOAT_EQ(lateral.surface, 4.f);
    // Mean over the loaded sensors: 70000 x 200 / 300 / 4 = 11667.
    EXPECT_FLOAT_EQ(lateral.meanPressure, 70000.f * 200 / 4 / 300);
    EXPECT_FLOAT_EQ(lateral.maxPressure, 50 * 70000.f / 300);
    EXPECT_FLOAT_EQ(lateral.load, 200 * 70000.f / 300);
    EXPECT_FLOAT_EQ(medial.surface, 2.f);
    EXPECT_FLOAT_EQ(medial.meanPressure, 70000.f * 50 / 2 / 300);
    EXPECT_FLOAT_EQ(medial.maxPressure, 25 * 70000.f / 300);
    EXPECT_FLOAT_EQ(medial.load, 50 * 70000.f / 300);

    // Rows beyond the plate are not read; a side without sensors gives zeros.
    const auto [all, none] = medialLateral(acq.context, results, acq.stream.data(), 0, 30, 40,
                                           std::vector<uint8_t>(48 * 48, LateralSide));
    // The one sensor counted is on row 47, the other loads being on rows 10, 11 and 20; the
    // argument 40 is therefore not an end row.
    EXPECT_FLOAT_EQ(all.surface, 1.f);
    EXPECT_EQ(none.surface + none.maxPressure + none.meanPressure + none.load, 0.f);
}

} // namespace
