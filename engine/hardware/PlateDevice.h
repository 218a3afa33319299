#pragma once

#include "engine/data/Plate.h"
#include "engine/data/PlateCleaning.h"
#include "engine/hardware/UsbLink.h"
#include "engine/hardware/WalkwayProtocol.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {
class IniFile;
}

namespace karvel {

class SimulatedUsbPlate;

// How the engine reaches its plate, beside the plate model: the USB link of the direct-USB
// plates, their diagonal corrections and the sensor filter options.
struct PlateDevice
{
    std::unique_ptr<UsbLink> usb;
    std::array<uint8_t, 5> diagonal = {35, 50, 20, 10, 5};
    SensorFilterOptions filters;
    std::array<uint8_t, 8> configuration{};
    Walkway::Setup walkway; // modules, configuration value and voltages of the open walkway
};

PlateDevice &plateDevice();

// The USB link KARVEL.INI asks for: [PLATE] Device=simulator gives the simulated plate of the
// plate's grid (for the walkway, one of [PLATE] WalkwayModules modules, 3 by default), anything
// else libusb with [PLATE] UsbVendorId, UsbProductId, UsbDataEndpoint and
// UsbInfoEndpoint.
std::unique_ptr<UsbLink> makeConfiguredUsbLink(const platform::IniFile &karvelIni, const PlatformCapabilities &plate);

// Opens the device of a platform with a driver; false when it is missing.
// Opening a plate already open succeeds at once.
bool openPlateDevice(Plate &plate);
// Closes a direct-USB device and stops a measuring multiplexer mat.
void closePlateDevice(Plate &plate);
// The direct-USB alive check (single plates and the walkway).
bool plateAnswers(const Plate &plate);

// Reads `count` cleaned images into `out` (count × cells bytes): 1, or -1 not open or not
// answering, -3 not started (multiplexer mat), kNothingDelivered a direct-USB plate answered
// with short reads only (the buffer keeps what it held; the device is still there).
inline constexpr int kNothingDelivered = -4;
int readPlateImages(Plate &plate, int count, std::span<uint8_t> out);

// Starting and stopping the multiplexer mat: 1, -1 not open, -3 refused or not measuring.
int startMeasuring(Plate &plate);
int stopMeasuring(Plate &plate, bool stopAcquiContinue);

// The FPGA (`fpga` true) or software version of an open direct-USB plate or walkway as major × 100 +
// minor; -1 without such a plate or when it does not answer.
int usbPlateVersion(const Plate &plate, bool fpga);

// The [lxm4848s] options of KARVEL.INI.
SensorFilterOptions readSensorFilterOptions(const platform::IniFile &karvelIni);

// Builds the ghost table of the multiplexer mat from 10 images, writes it to KARVEL.INI and
// returns the number of ghost cells; -1 on other platforms or when the mat cannot be started.
int buildGhostTable(Plate &plate);

} // namespace karvel
