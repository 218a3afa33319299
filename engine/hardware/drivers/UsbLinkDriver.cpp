/*
 * Handles what plates on the USB link have in common, working on the one link held by
 * plateDevice(). The liveness and version queries need plate.open and an existing link; without
 * them they answer false and -1.
 */
#include "engine/hardware/drivers/UsbLinkDriver.h"

#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/UsbPlate.h"

#include <array>

namespace karvel {

UsbLink &UsbLinkDriver::link(const Plate &plate) { return plateUsbLink(plate.capabilities()); }

bool UsbLinkDriver::linkOpen()
{
    const auto &usb = plateDevice().usb;
    return usb && usb->isOpen();
}

void UsbLinkDriver::close(Plate &plate)
{
    if (plateDevice().usb)
        plateDevice().usb->close();
    plate.open = false;
}

bool UsbLinkDriver::alive(const Plate &plate)
{
    return plate.open && plateDevice().usb && UsbPlate::alive(*plateDevice().usb);
}

int UsbLinkDriver::version(const Plate &plate, bool fpga)
{
    std::array<uint8_t, 8> version{};
    if (!plate.open || !plateDevice().usb || !UsbPlate::readVersion(*plateDevice().usb, version))
        return -1;
    // Two bytes make one number, the higher-numbered one counting hundreds: version[3] = 2 and
    // version[2] = 7 give 207.
    return fpga ? version[3] * 100 + version[2] : version[5] * 100 + version[4];
}

} // namespace karvel
