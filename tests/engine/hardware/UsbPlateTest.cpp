// The request protocol of the direct-USB plates against the simulated plate.

#include "engine/hardware/UsbPlate.h"
#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

// The manual clock of the fixture: the protocol's waits pass at once.
class UsbPlateTest : public HardwareTest
{
};

// A 255 in the plate's memory gives way to a built-in correction, while other values are taken as
// they are: the stored 255, 255, 7, 255, 1 comes out as 35, 50, 7, 10, 1.
TEST_F(UsbPlateTest, OpeningConfiguresThePlateFromItsMemory)
{
    SimulatedUsbPlate plate(48);
    const uint8_t diagonal[5] = {255, 255, 7, 255, 1};
    std::copy(diagonal, diagonal + 5, plate.memory.begin() + 16);
    plate.memory[1] = 180;
    plate.memory[2] = 21;
    plate.memory[3] = 4;
    std::array<uint8_t, 5> corrections{};
    UsbPlate::OpenedPlate opened;
    EXPECT_EQ(UsbPlate::open(plate, corrections, opened), 48);
    EXPECT_EQ(corrections, (std::array<uint8_t, 5>{35, 50, 7, 10, 1}));
    ASSERT_EQ(plate.writes.size(), 3u);
    EXPECT_EQ(plate.writes[0].code, 0x83u);
    EXPECT_EQ(plate.writes[0].value, 2u * 256 + 1);
    // Memory byte 3 travels in the high byte of the index, 4 x 256 = 1024, as bytes 1 and 2 travel
    // in the high byte of the value in the two writes that follow.
    EXPECT_EQ(plate.writes[0].index, 4u * 256);
    EXPECT_EQ(plate.writes[1].value, 180u * 256) << "electrode voltage";
    EXPECT_EQ(plate.writes[2].value, 21u * 256) << "offset voltage";
}

// The refused request is chosen by its number, counted from 1. A refused first or third request
// makes opening fail with -2. A refused second one is tolerated: the grid is still returned and
// the caller's corrections stay untouched, which is why they start as recognisable values.
TEST_F(UsbPlateTest, OpenFailuresAndTheirResults)
{
    std::array<uint8_t, 5> corrections{1, 2, 3, 4, 5};
    UsbPlate::OpenedPlate opened;
    SimulatedUsbPlate versionRefused(48);
    versionRefused.faults.failRequest = 1;
    EXPECT_EQ(UsbPlate::open(versionRefused, corrections, opened), -2);

    SimulatedUsbPlate diagonalRefused(48);
    diagonalRefused.faults.failRequest = 2;
    EXPECT_EQ(UsbPlate::open(diagonalRefused, corrections, opened), 48);
    EXPECT_EQ(corrections, (std::array<uint8_t, 5>{1, 2, 3, 4, 5})) << "corrections kept";

    SimulatedUsbPlate configRefused(48);
    configRefused.faults.failRequest = 3;
    EXPECT_EQ(UsbPlate::open(configRefused, corrections, opened), -2);
}

TEST_F(UsbPlateTest, AShortReadIsReadAgainAndASecondOneDeliversNothing)
{
    SimulatedUsbPlate plate(48);
    plate.open();
    // Room for two frames of 48 x 48 = 2304 cells, filled with 0xAB so that a byte written by a
    // failed read would show.
    std::vector<uint8_t> frames(2 * 2304, 0xAB);
    plate.faults.shortReads = 1;
    EXPECT_EQ(UsbPlate::readFrames(plate, frames), 1);
    EXPECT_EQ(frames[0], 2) << "status byte of a delivered frame";

    std::fill(frames.begin(), frames.end(), 0xAB);
    // Two short reads use up the first attempt and its single repeat, so the result is 0 rather
    // than 1.
    plate.faults.shortReads = 2;
    EXPECT_EQ(UsbPlate::readFrames(plate, frames), 0) << "nothing delivered, the plate still there";
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](uint8_t v) { return v == 0xAB; }))
        << "no stale or partial image";

    plate.faults.vanishAfterFrames = 0;
    EXPECT_EQ(UsbPlate::readFrames(plate, frames), -1) << "gone";
}

} // namespace
