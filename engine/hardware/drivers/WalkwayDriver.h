#pragma once

#include "engine/hardware/WalkwayBlocks.h"
#include "engine/hardware/WalkwayProtocol.h"
#include "engine/hardware/drivers/UsbLinkDriver.h"

#include <optional>
#include <vector>

namespace karvel {

// The walkway: a row of 64 x 64 modules on the USB link whose length is its module count. It
// records a whole pass itself and hands the images over in blocks (Walkway.md); it has no
// image to read on request.
class WalkwayDriver final : public UsbLinkDriver
{
public:
    bool open(Plate &plate) override;
    int readImages(Plate &, int, std::span<uint8_t>) override { return -1; }
    int scanSpeed(Plate &) override { return 0; }

    // Configures the rate and starts a pass of `images` images: false when the device refuses.
    bool startPass(int images, int frequency);
    // What one poll of the device found: nothing new yet, a block, a block that does not hold
    // together, a device gone, or a device reset (idle with nothing left to hand over).
    struct Poll
    {
        enum class State { Waiting, Block, Damaged, Gone, Reset } state = State::Waiting;
        std::optional<walkway::DecodedBlock> block;
    };
    Poll poll();
    void stopPass();

private:
    Walkway::Setup m_setup; // modules, configuration value and voltages of the open walkway
    std::vector<uint8_t> m_info, m_data;
};

} // namespace karvel
