#pragma once

#include "engine/data/PlateCleaning.h"
#include "engine/hardware/drivers/UsbLinkDriver.h"

#include <array>

namespace karvel {

// The single direct-USB plates (48, 40 and 64 sensors a side): they scan at their own rate into
// a queue the engine reads up to four frames at a time, and each frame is cleaned by the seam rule
// of its plate (and, on the 48 x 48 plate, the sensor filters and the positioner).
class UsbPlateDriver final : public UsbLinkDriver
{
public:
    bool open(Plate &plate) override;
    int readImages(Plate &plate, int count, std::span<uint8_t> out) override;
    // The plate paces itself: it is taken to deliver 100 scans a second.
    int scanSpeed(Plate &) override { return 100; }

private:
    std::array<uint8_t, 5> m_diagonal = {35, 50, 20, 10, 5}; // kept when the plate cannot give its own
    SensorFilterOptions m_filters;
};

} // namespace karvel
