// Posturography on the pressure plate: the requested image count, or the maximum image alone.

#include "tests/engine/hardware/HardwareFixture.h"

#include <QTimer>

using namespace karvel;

namespace {

// Differs from the next test just in the 200 passed in through the video argument: the same
// recording is then reduced to its maximum image and stored as a static one.
TEST_F(SequencingTest, MaximumOfAPosturographyStoredAsStatic)
{
    ASSERT_EQ(KVSetParamAcq(KV_KIND_POSTURO_PLATE, 30, 20), 1);
    // Queued before KVCreate blocks, the validation is delivered once the event loop inside that
    // call runs.
    QTimer::singleShot(0, [] { KVValidate(); });
    uint16_t video = 200;
    const int32_t key = KVCreate(KV_KIND_POSTURO_PLATE, 70.0, &video, 1, 0);
    ASSERT_GT(key, 0);
    EXPECT_EQ(KVType(key), KV_KIND_STATIC);
    EXPECT_EQ(KVNbImg(key), 1);
}

TEST_F(SequencingTest, PosturographyKeepsTheRequestedImageCount)
{
    ASSERT_EQ(KVSetParamAcq(KV_KIND_POSTURO_PLATE, 30, 20), 1);
    QTimer::singleShot(0, [] { KVValidate(); });
    uint16_t video = 0;
    const int32_t key = KVCreate(KV_KIND_POSTURO_PLATE, 70.0, &video, 1, 0);
    // 30 seconds at 20 images a second.
    EXPECT_EQ(KVNbImg(key), 600);
    EXPECT_EQ(KVGetFreq(key), 20);
}

} // namespace
