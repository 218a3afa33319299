#pragma once

#include "engine/data/Plate.h"
#include "engine/data/PlateCleaning.h"
#include "engine/hardware/PlateDriver.h"
#include "engine/hardware/UsbLink.h"

#include <memory>

namespace platform {
class IniFile;
}

namespace karvel {

// How the engine reaches its pressure plate: the driver of the configured plate's family, and
// the USB link the USB families speak through (kept apart so that the settings, or a test,
// choose it once for the driver to use).
struct PlateDevice
{
    std::unique_ptr<UsbLink> usb;
    std::unique_ptr<PlateDriver> driver;
    DriverFamily family = DriverFamily::None;
};

PlateDevice &plateDevice();
// The driver chosen when the plate last opened (before any, one that opens and reads nothing).
PlateDriver &plateDriver();

// Opens the plate's device through the driver of its family, chosen from its description; false
// for a plate without a driver or a device that is missing.
bool openPlateDevice(Plate &plate);
// Closes the device (a measuring mat stops first).
void closePlateDevice(Plate &plate);

// The USB link KARVEL.INI asks for: [PLATE] Device=simulator gives the simulated plate of the
// plate's grid (for the walkway, one of [PLATE] WalkwayModules modules, 3 by default), anything
// else libusb with [PLATE] UsbVendorId, UsbProductId, UsbDataEndpoint and UsbInfoEndpoint.
std::unique_ptr<UsbLink> makeConfiguredUsbLink(const platform::IniFile &karvelIni, const PlatformCapabilities &plate);
// The link of the USB families: the one chosen already, else the one KARVEL.INI asks for.
UsbLink &plateUsbLink(const PlatformCapabilities &plate);

// The [lxm4848s] filter options of KARVEL.INI; the plate receives the ghost list they give.
SensorFilterOptions loadSensorFilters(Plate &plate);

} // namespace karvel
