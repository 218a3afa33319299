// Steps recorded one foot at a time into the temporary step table, edited, assembled and drawn.

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"
#include "engine/frame/EngineTables.h"
#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

// Order matters here: both steps must still be in the temporary table for the foot change and the
// assembly, so the deletion comes last.
TEST_F(SequencingTest, StepsAreRecordedOneByOneThenAssembled)
{
    ASSERT_EQ(KVSetParamAcq(KV_KIND_DYNAMIC, 1, 30), 1);
    uint8_t firstFoot = 0, secondFoot = 0;
    // Room for 3 × 30 values, prefilled with -1, so a value above zero can only have been written
    // by the call.
    std::vector<double> values(3 * 30, -1.0);
    const int32_t first = KVCreateStepDyn(1, 70.0, &firstFoot, values.data(), 30, 1);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(firstFoot == 1 || firstFoot == 2);
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](double v) { return v > 0; })) << "surfaces reported";
    const int32_t second = KVCreateStepDyn(0, 70.0, &secondFoot, nullptr, 0, 1);
    ASSERT_GT(second, 0);

    // Foot 2 counts as the right one: with firstFoot 1 the second key is taken, with firstFoot 2
    // the first.
    const int32_t right = firstFoot == 2 ? first : second;
    QSqlQuery feet(EngineTables::workstation());
    // Reads the table afresh on each call, so it sees what KVModifyStepDyn did; -1 means the query
    // failed or found no row.
    auto footOf = [&](int32_t key) {
        feet.prepare(QStringLiteral("SELECT Pied FROM tmpstep WHERE ID_Acq = ?"));
        feet.addBindValue(key);
        return feet.exec() && feet.next() ? feet.value(0).toInt() : -1;
    };
    const int before = footOf(right);
    EXPECT_EQ(KVModifyStepDyn(1, right, 0), 1);
    EXPECT_EQ(footOf(right), before) << "only a left step becomes right";

    // Action 4 joins two recorded steps and returns the key of a dynamic acquisition. The steps
    // stay usable, as the calls below show.
    const int32_t key = KVModifyStepDyn(4, first, second);
    ASSERT_GT(key, 0);
    EXPECT_EQ(KVType(key), KV_KIND_DYNAMIC);
    EXPECT_EQ(KVModifyStepDyn(4, first, 9999), -1);
    EXPECT_TRUE(prompt().shown.contains(QStringLiteral("Unable to find 2nd record\n\r Enregistrement 2 introuvable")));
    // Action 0 deletes the step, so a further action on the same key must give -1.
    EXPECT_EQ(KVModifyStepDyn(0, first, 0), 1);
    EXPECT_EQ(KVModifyStepDyn(3, first, 0), -1) << "deleted";
}

TEST_F(SequencingTest, AStoredStepIsDrawnWhereItsFootIs)
{
    ASSERT_EQ(KVSetParamAcq(KV_KIND_DYNAMIC, 1, 30), 1);
    uint8_t foot = 0;
    const int32_t step = KVCreateStepDyn(1, 70.0, &foot, nullptr, 0, 1);
    ASSERT_GT(step, 0);
    EXPECT_EQ(KVDrawStepDyn(1, step), 1);
    const Acquisition &acq = currentAcquisition();
    const auto global = acq.image(acq.imageCount);
    ASSERT_FALSE(global.empty());
    const auto hottest = size_t(std::max_element(global.begin(), global.end()) - global.begin());
    const QImage drawn = presentedImage(drawTarget().window);
    ASSERT_FALSE(drawn.isNull());
    // 48 cells share 200 pixels, about 4.17 each. Adding 0.5 samples the middle of a cell: index
    // 100 is column 4, row 2, hence pixel (18, 10).
    const double cell = 200.0 / 48;
    auto at = [&](size_t index) {
        return drawn.pixel(int((index % 48 + 0.5) * cell), int((index / 48 + 0.5) * cell));
    };
    // Kept in a variable because it is compared again after the picture file is made.
    const QRgb background = palette().colour(kBackground).rgb();
    EXPECT_NE(at(hottest), background) << "the foot's hottest cell";
    const auto empty = size_t(std::find(global.begin(), global.end(), uint8_t(0)) - global.begin());
    EXPECT_EQ(at(empty), background) << "an unloaded cell";

    EXPECT_EQ(KVDrawStepDyn(2, step), 1);
    char path[1024] = {};
    ASSERT_GT(KVGetPictureFile(path, sizeof path), 0);
    EXPECT_TRUE(QFile::exists(QString::fromUtf8(path)));
    EXPECT_EQ(palette().colour(kBackground).rgb(), background) << "the palette comes back";

    // An unknown key gives 255. Once the target is reset to no window and no size, even the valid
    // step gives 254, so this reset has to stay last.
    EXPECT_EQ(KVDrawStepDyn(1, step + 100), 255);
    KVInitDraw(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(KVDrawStepDyn(1, step), 254);
}

} // namespace
