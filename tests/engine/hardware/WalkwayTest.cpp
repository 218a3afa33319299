// The walkway: its block layout, its requests against the simulated walkway, its geometry.

#include "engine/data/CurrentAcquisition.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/SimulatedPatient.h"
#include "engine/hardware/UsbPlate.h"
#include "engine/hardware/WalkwayBlocks.h"
#include "engine/hardware/WalkwayProtocol.h"
#include "tests/engine/hardware/HardwareFixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace karvel;
using namespace std::chrono_literals;

namespace {

// Each value after None spoils one thing a decoder relies on. The trace prints the value as a
// number, from 0 for None to 6 for Count.
enum class Damage { None, DataByte, DataShort, InfoShort, OtherModules, Marker, Count };

// Encodes known images, spoils the block or leaves it whole, and decodes it. An untouched block
// must come back with the same first index, times and images; a spoiled one must give no result at
// all.
TEST(WalkwayBlocksTest, WhatTheDeviceEncodesTheEngineDecodesOrRefuses)
{
    struct Case
    {
        int modules, images;
        Damage damage;
    } cases[] = {{1, 1, Damage::None},      {3, 4, Damage::None},          {15, 2, Damage::None},
                 {3, 4, Damage::DataByte},  {3, 4, Damage::DataShort},     {3, 4, Damage::InfoShort},
                 {3, 4, Damage::OtherModules}, {3, 4, Damage::Marker},     {3, 4, Damage::Count}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.modules << " modules, " << c.images << " images, damage " << int(c.damage));
        // Modules lie side by side, so more of them widen the image while its height stays one
        // module side.
        const int columns = c.modules * walkway::kModuleSide;
        std::vector<uint8_t> images(size_t(c.images) * columns * walkway::kModuleSide);
        for (size_t i = 0; i < images.size(); ++i)
            images[i] = uint8_t(i * 7 + i / 4093); // no two modules, rows or images alike
        std::vector<uint32_t> times;
        // The times start at 17 and not at 0 (17, 5017, 10017), so a lost base time would show in
        // the comparison.
        for (int k = 0; k < c.images; ++k)
            times.push_back(uint32_t(5000 * k + 17));
        // The first index is 40 for the same reason: a decoder that left it at 0 would be caught.
        walkway::EncodedBlock block = walkway::encodeBlock(c.modules, 40, times, images);
        // With a single module the wire order and the row order coincide, so a difference can be
        // asked for only from two modules on.
        if (c.modules > 1)
            ASSERT_NE(block.data, images) << "module by module on the wire";
        int modules = c.modules;
        // The damage is kept as small as it can be: one flipped bit in the last data byte must
        // already be enough to refuse the block.
        switch (c.damage) {
        case Damage::None: break;
        case Damage::DataByte: block.data[block.data.size() - 1] ^= 1; break;
        case Damage::DataShort: block.data.resize(block.data.size() - 256); break;
        // Four bytes are the time of one image, so the info part is short by exactly one entry.
        case Damage::InfoShort: block.info.resize(block.info.size() - 4); break;
        // Here the block itself is intact; it is the caller that expects 2 modules where 3 were
        // encoded.
        case Damage::OtherModules: modules = c.modules - 1; break;
        case Damage::Marker: block.info[0] ^= 0xFF; break;
        case Damage::Count: block.info[6] += 1; break;
        }
        const auto decoded = walkway::decodeBlock(block.info, block.data, modules);
        if (c.damage != Damage::None) {
            EXPECT_FALSE(decoded) << "no image rather than a wrong one";
            continue;
        }
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->firstIndex, 40);
        EXPECT_EQ(decoded->timesUs, times);
        EXPECT_EQ(decoded->images, images);
    }
}

class WalkwayTest : public HardwareTest
{
};

// Follows one device through four successive blocks. The first image index of a block tells
// whether the previous one was fully taken out of both pipes, because the device goes on counting
// its images across blocks.
TEST_F(WalkwayTest, BlocksComeThroughBothPipesAsThePatientWalks)
{
    SimulatedUsbPlate device(64, 1, 1);
    ASSERT_EQ(Walkway::open(device), 1);
    ASSERT_EQ(Walkway::startAcquisition(device, 500), 1);
    karvel::clock().sleepFor(700ms); // 70 images at 100 Hz: an info block of 20 + 70 x 4 = 300 bytes
    uint32_t infoSize = 0, dataSize = 0;
    ASSERT_EQ(Walkway::readSizes(device, infoSize, dataSize), 1);
    EXPECT_EQ(infoSize, 300u);
    EXPECT_EQ(dataSize, 70u * 4096);
    std::vector<uint8_t> info, data;
    device.faults.shortReads = 3; // read on until the block is complete
    ASSERT_EQ(Walkway::readBlocks(device, infoSize, dataSize, info, data), 1);
    EXPECT_EQ(info.size(), 300u) << "512 bytes read, 300 kept";
    const auto block = walkway::decodeBlock(info, data, 1);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->count(), 70);
    // A second patient built from the same number walks the same pass, so the expected images are
    // computed here instead of being stored with the test.
    const sim::SimulatedPatient patient(1);
    std::vector<uint8_t> expected(4096);
    // First, middle and last image of the block. At 100 Hz image 30 is the pass at 0.30 s.
    for (int k : {0, 30, 69}) {
        patient.walkwayPass(k / 100.0, 64, 64, expected);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block->images.begin() + k * 4096)) << "image " << k;
    }
    EXPECT_GT(*std::max_element(block->images.begin(), block->images.end()), 100) << "a foot landed";

    // The whole padded block was read: the next one follows on.
    karvel::clock().sleepFor(100ms);
    ASSERT_EQ(Walkway::readSizes(device, infoSize, dataSize), 1);
    ASSERT_EQ(Walkway::readBlocks(device, infoSize, dataSize, info, data), 1);
    const auto next = walkway::decodeBlock(info, data, 1);
    ASSERT_TRUE(next);
    // The first block held images 0 to 69, so this one has to start at 70; bytes left behind in a
    // pipe would have put the two out of step.
    EXPECT_EQ(next->firstIndex, 70);

    // A block too large for the engine's buffers is read away whole, not half.
    karvel::clock().sleepFor(100ms);
    ASSERT_EQ(Walkway::readSizes(device, infoSize, dataSize), 1);
    // The size passed in is not the one the device announced: 24825 stands for an info block
    // beyond the buffers. The call fails, yet it must still empty the pipes.
    EXPECT_EQ(Walkway::readBlocks(device, 24825, dataSize, info, data), -1);
    karvel::clock().sleepFor(100ms);
    ASSERT_EQ(Walkway::readSizes(device, infoSize, dataSize), 1);
    ASSERT_EQ(Walkway::readBlocks(device, infoSize, dataSize, info, data), 1);
    const auto after = walkway::decodeBlock(info, data, 1);
    ASSERT_TRUE(after);
    // Ten images arrive in each 100 ms: 70 to 79 were read, 80 to 89 were thrown away with the
    // oversized block, and 90 comes next.
    EXPECT_EQ(after->firstIndex, 90) << "the device is in step again";
}

TEST_F(WalkwayTest, TheRateReachesTheDeviceForEachSoftware)
{
    struct Case
    {
        int software, frequency;
        uint8_t b3, b4;
        double rate; // what the simulated walkway then records at
    } cases[] = {{199, 60, 40, 60, 60}, {200, 50, 168, 200, 50}, {210, 40, 232, 200, 40},
                 {210, 200, 40, 200, 200}, {210, 100, 104, 200, 100}};
    // For software 200 and 210 the second byte stays at 200 and the first one grows by 64 as the
    // rate is divided further: 40 for 200 Hz, 104 for 100 Hz, 168 for 50 Hz, 232 for 40 Hz.
    // Software 199 gets the rate itself, 60, in the second byte.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "software " << c.software << " at " << c.frequency << " Hz");
        EXPECT_EQ(Walkway::rateBytes(c.software, c.frequency, 1, c.frequency), (std::array<uint8_t, 2>{c.b3, c.b4}));
        SimulatedUsbPlate device(64, 1, 3);
        // The version is split into hundreds and remainder: 210 is stored as 2 in byte 5 and 10 in
        // byte 4. It has to be set before opening.
        device.version[5] = uint8_t(c.software / 100);
        device.version[4] = uint8_t(c.software % 100);
        ASSERT_EQ(Walkway::open(device), 1);
        Walkway::Setup setup;
        setup.modules = 3;
        setup.configurationValue = 12;
        setup.voltages = Walkway::readVoltages(device);
        ASSERT_EQ(Walkway::setParameters(device, setup, 300, c.frequency, 1, c.frequency), 1);
        // Three offset writes and three electrode writes come first, one of each per module, so
        // the configuration is write number 6 counted from 0.
        const UsbRequest config = device.writes.at(6);
        EXPECT_EQ(config.code, UsbPlate::kWriteConfig);
        EXPECT_EQ(config.value, 4u * 1024 + 2 * 256 + 12);
        // The first rate byte is the low one: 232 and 200 make 232 + 200 x 256 = 51432.
        EXPECT_EQ(config.index, c.b3 + c.b4 * 256u);
        EXPECT_EQ(device.scanRate, c.rate);
    }
}

TEST_F(WalkwayTest, VoltagesOfTheWalkRecordingFollowTheRate)
{
    SimulatedUsbPlate device(64, 1, 3); // offsets B 15, electrodes B 210
    ASSERT_EQ(Walkway::open(device), 1);
    Walkway::Setup setup;
    setup.modules = 3;
    setup.voltages = Walkway::readVoltages(device);
    ASSERT_EQ(Walkway::setParameters(device, setup, 300, 100, 1, 100), 1);
    ASSERT_GE(device.writes.size(), 6u);
    // Channels count from 1 and writes from 0, with the offsets ahead of the electrodes: channel 2
    // is found in writes 1 and 4. The channel sits in the low byte and the voltage in the high
    // one, so its offset request is 2 + 16 x 256 = 4098.
    for (uint32_t channel = 1; channel <= 3; ++channel) {
        EXPECT_EQ(device.writes[channel - 1].code, UsbPlate::kSetOffset);
        EXPECT_EQ(device.writes[channel - 1].value, channel + 16 * 256) << "offsets B + 1 at 100 Hz";
        EXPECT_EQ(device.writes[channel + 2].code, UsbPlate::kSetElectrode);
        EXPECT_EQ(device.writes[channel + 2].value, channel + 210 * 256);
    }
    SimulatedUsbPlate refusing(64, 1, 3);
    refusing.faults.failRequest = 11; // version and wake-up, voltage tables, 6 voltages, version, configuration
    ASSERT_EQ(Walkway::open(refusing), 1);
    // The tables are not used here, but reading them is a request of its own and counts towards
    // the eleventh that is refused.
    Walkway::readVoltages(refusing);
    EXPECT_EQ(Walkway::setParameters(refusing, setup, 300, 100, 1, 100), -1);
    EXPECT_EQ(refusing.scanRate, 100) << "not configured";
}

TEST_F(WalkwayTest, TheDialogsKnowTheWalkway)
{
    configure(QStringLiteral("ORVANE"));
    ASSERT_EQ(start(), KV_INIT_OK);
    const AcquisitionWindows &w = acquisitionWindows();
    auto *type = w.dynamicDialog->findChild<QComboBox *>(QStringLiteral("cbType"));
    ASSERT_EQ(type->count(), 4);
    EXPECT_EQ(type->currentText(), QStringLiteral("100 img/s"));
    // isVisibleTo asks whether the field would show together with its dialog, so the answer holds
    // while the dialog is closed.
    EXPECT_FALSE(w.posturoDialog->findChild<QLineEdit *>(QStringLiteral("EditScan"))->isVisibleTo(w.posturoDialog));
    EXPECT_FALSE(w.posturoDialog->findChild<QLineEdit *>(QStringLiteral("EditFreq"))->isReadOnly());
}

// The pass is already in the database when KVCreateWalkOV returns. Keeping it afterwards merely
// confirms its key, and dropping it deletes the stored recording.
TEST_F(WalkwayTest, AKeptPassIsTheOneStoredWhenItWasRecorded)
{
    configure(QStringLiteral("ORVANE"));
    ASSERT_EQ(start(), KV_INIT_OK);
    ASSERT_EQ(KVSetParamAcq(KV_KIND_WALKWAY, 2, 100), 1);
    // Room for 400 entries of 6 floats a foot; the 400 passed below counts entries, not floats.
    std::vector<float> left(6 * 400), right(6 * 400);
    int32_t leftCount = 0, rightCount = 0;
    const int32_t pass = KVCreateWalkOV(0, 70.0, left.data(), 400, &leftCount, right.data(), 400, &rightCount);
    ASSERT_GT(pass, 0);
    EXPECT_GT(leftCount + rightCount, 0) << "the feet's lists come with the pass";
    EXPECT_EQ(storedAcquisitions(), 1);

    EXPECT_EQ(KVModifyStepDyn(KV_STEP_STORE_TRACK, pass, 0), pass);
    EXPECT_EQ(storedAcquisitions(), 1) << "kept, not stored twice";
    EXPECT_EQ(KVModifyStepDyn(KV_STEP_STORE_TRACK, pass + 1, 0), KV_STEP_FAILED) << "no such pass";

    // A pass the practitioner drops goes; it cannot be kept afterwards.
    EXPECT_EQ(KVDelete(pass), KV_DONE);
    EXPECT_EQ(storedAcquisitions(), 0);
    EXPECT_EQ(KVModifyStepDyn(KV_STEP_STORE_TRACK, pass, 0), KV_STEP_FAILED);
}

} // namespace
