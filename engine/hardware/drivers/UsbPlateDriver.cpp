/*
 * Opens a single USB plate, takes its size and configuration, then reads queued frames and cleans
 * each one in place. The noise byte, diagonal corrections and filters held since opening are what
 * readImages hands to the cleaning, so a read needs both plate.open and an open link. A failed
 * open closes the link again.
 */
#include "engine/hardware/drivers/UsbPlateDriver.h"

#include "engine/frame/Engine.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/UsbPlate.h"

#include <algorithm>
#include <chrono>

namespace karvel {

bool UsbPlateDriver::open(Plate &plate)
{
    using namespace std::chrono_literals;
    // Both must hold: a plate marked open over a closed link is opened again from the start.
    if (plate.open && linkOpen())
        return true;
    UsbLink &usb = link(plate);
    UsbPlate::OpenedPlate opened;
    int size = UsbPlate::open(usb, m_diagonal, opened);
    // Only -1 gets a second try, after 100 ms; other negative sizes fail at once.
    if (size == -1) {
        clock().sleepFor(100ms);
        size = UsbPlate::open(usb, m_diagonal, opened);
    }
    if (size < 0) {
        usb.close();
        return false;
    }
    plate.open = true;
    const PlatformCapabilities &capabilities = plate.capabilities();
    if (size != capabilities.deviceGrid)
        return true; // the plates table's geometry stays; the plate stays open
    plate.columns = plate.rows = uint16_t(size);
    // 48 sensors a side give 2304 cells and 64 give 4096, both within 16 bits.
    plate.cellsPerImage = uint16_t(size * size);
    plate.scanRate = capabilities.scanRate;
    plate.noiseByte = opened.configuration[3];
    if (capabilities.sensorFilters)
        m_filters = loadSensorFilters(plate);
    return true;
}

int UsbPlateDriver::readImages(Plate &plate, int count, std::span<uint8_t> out)
{
    if (!plate.open || !linkOpen())
        return -1;
    // The buffer must hold the clamped number of images: a count of 0 reads one frame, a count of
    // 9 reads four.
    count = std::clamp(count, 1, 4);
    const size_t cells = plate.cellsPerImage;
    switch (UsbPlate::readFrames(*plateDevice().usb, out.first(cells * size_t(count)))) {
    case 1: break;
    // Kept apart from -1 so that the caller can tell an empty delivery from a failed read.
    case 0: return kNothingDelivered;
    default: return -1;
    }
    const PlatformCapabilities &capabilities = plate.capabilities();
    UsbFrameCleaning cleaning;
    cleaning.seams = capabilities.seams;
    cleaning.positionerMask = capabilities.positionerMask;
    cleaning.columns = plate.columns;
    cleaning.rows = plate.rows;
    cleaning.noiseByte = plate.noiseByte;
    cleaning.diagonalCorrections = m_diagonal;
    if (capabilities.sensorFilters)
        cleaning.filters = m_filters;
    cleaning.ghosts = plate.ghosts;
    cleaning.positionerKind = engine().settings.positioner;
    for (int k = 0; k < count; ++k)
        cleanUsbFrame(out.subspan(size_t(k) * cells, cells), cleaning);
    return 1;
}

} // namespace karvel
