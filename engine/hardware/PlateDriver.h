#pragma once

#include "engine/data/Plate.h"

#include <cstdint>
#include <span>

namespace karvel {

// What a read answers when a direct-USB plate delivered short reads only: no image this time,
// the buffer keeps what it held, and the device is still there.
inline constexpr int kNothingDelivered = -4;

// One family of pressure plates, the plates that deliver images: the multiplexer mat and the
// interface box through their vendor libraries, the direct-USB plates, the walkway. The plate's
// description chooses the family when the plate opens; the driver completes the plate from its
// device (grid, scan rate, noise byte, ghost list). All calls come from the main thread.
class PlateDriver
{
public:
    virtual ~PlateDriver() = default;

    // Opens the device; a plate already open succeeds at once. False when the device is missing.
    virtual bool open(Plate &plate) = 0;
    // Closes the device; a measuring mat stops first.
    virtual void close(Plate &plate) = 0;
    // Whether the device still answers.
    virtual bool alive(const Plate &plate) = 0;
    // Reads `count` cleaned images into `out` (count × cells bytes): 1, or -1 not open or not
    // answering, -3 not started, kNothingDelivered.
    virtual int readImages(Plate &plate, int count, std::span<uint8_t> out) = 0;
    // Scans per second (KVScanSpeed); 0 when they cannot be measured.
    virtual int scanSpeed(Plate &plate) = 0;

    // A family that measures continuously starts before it delivers and stops after (unless
    // `stopAcquiContinue` is off): 1, -1 not open, -3 refused or not measuring. The others
    // deliver whenever asked.
    virtual int startMeasuring(Plate &) { return 1; }
    virtual int stopMeasuring(Plate &, bool /*stopAcquiContinue*/) { return 1; }
    // The FPGA (`fpga` true) or software version as major × 100 + minor; -1 for a family
    // without one or a device that does not answer.
    virtual int version(const Plate &, bool /*fpga*/) { return -1; }
    // Builds the ghost table of a family that has one (KVBuildGhostList): the number of ghost
    // cells, or KV_PLATE_NO_SUCH_MODE.
    virtual int buildGhostTable(Plate &);

protected:
    // Single images read for 500 ms, twice their count: the speed of the families that deliver
    // when asked.
    int timedScanSpeed(Plate &plate);
};

} // namespace karvel
