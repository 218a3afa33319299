#pragma once

#include "engine/hardware/PlateDriver.h"

namespace karvel {

// The 40 x 40 plate on an interface box, through the box library: one image per call, the box
// initialised again once when it answers busy. Several images asked at once make one, their
// per-cell mean.
class InterfaceBoxDriver final : public PlateDriver
{
public:
    bool open(Plate &plate) override;
    void close(Plate &plate) override { plate.open = false; }
    bool alive(const Plate &plate) override { return plate.open; }
    int readImages(Plate &plate, int count, std::span<uint8_t> out) override;
    int scanSpeed(Plate &plate) override;
};

} // namespace karvel
