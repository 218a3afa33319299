#pragma once

#include "engine/data/PlateCleaning.h"
#include "engine/hardware/PlateDriver.h"

namespace karvel {

// The multiplexer mat, through its vendor library: 48 x 48 cells read one by one from the
// library's 64 x 64 grid once the mat measures, cleaned by the optional sensor filters and its
// ghost list. It may keep measuring between acquisitions.
class MultiplexerMatDriver final : public PlateDriver
{
public:
    bool open(Plate &plate) override;
    void close(Plate &plate) override;
    bool alive(const Plate &plate) override { return plate.open; }
    int readImages(Plate &plate, int count, std::span<uint8_t> out) override;
    int scanSpeed(Plate &plate) override;
    int startMeasuring(Plate &plate) override;
    int stopMeasuring(Plate &plate, bool stopAcquiContinue) override;
    // The cells still loaded at rest over 10 images, written to KARVEL.INI [lxm4848s] GhostTable.
    int buildGhostTable(Plate &plate) override;

private:
    // `clean` off gives the readings as the mat delivers them (the ghost table is built from them).
    void readImage(const Plate &plate, std::span<uint8_t> image, bool clean);

    SensorFilterOptions m_filters;
};

} // namespace karvel
