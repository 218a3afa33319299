/*
 * Reads the interface box through the vendor library's entries, with plate.open as the driver's
 * own record of state. Opening runs the initialisation entry and fails when the library is not
 * bound, lacks that entry or answers below zero. Reading needs an open plate, while timing the
 * scan speed opens it first.
 */
#include "engine/hardware/drivers/InterfaceBoxDriver.h"

#include "engine/hardware/VendorLibrary.h"

#include <vector>

namespace karvel {

bool InterfaceBoxDriver::open(Plate &plate)
{
    if (!plate.open) {
        if (!vendorLibraryBound() || !vendorEntries().initTessin || vendorEntries().initTessin(0) < 0)
            return false;
    }
    plate.open = true;
    return true;
}

int InterfaceBoxDriver::readImages(Plate &plate, int count, std::span<uint8_t> out)
{
    if (!plate.open)
        return -1;
    out = out.first(plate.cellsPerImage);
    const VendorEntries &v = vendorEntries();
    auto readOne = [&](uint8_t *buffer) {
        if (v.imageTessin4040(0, buffer) == -2) {
            v.initTessin(0);
            v.imageTessin4040(0, buffer);
        }
    };
    if (count <= 1) {
        readOne(out.data());
        return 1;
    }
    std::vector<uint8_t> images(size_t(count) * out.size());
    for (int k = 0; k < count; ++k)
        readOne(images.data() + size_t(k) * out.size());
    for (size_t cell = 0; cell < out.size(); ++cell) {
        int sum = 0;
        for (int k = 0; k < count; ++k)
            sum += images[size_t(k) * out.size() + cell];
        // Integer division drops the fraction: readings of 10, 11 and 11 sum to 32 and store 10.
        out[cell] = uint8_t(sum / count);
    }
    return 1;
}

int InterfaceBoxDriver::scanSpeed(Plate &plate) { return open(plate) ? timedScanSpeed(plate) : 0; }

} // namespace karvel
