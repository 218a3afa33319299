#pragma once

#include "engine/hardware/UsbLink.h"

#include <array>
#include <cstdint>
#include <vector>

namespace karvel {

// The requests of the walkway (a row of 64 x 64 modules on one USB device with a data pipe and
// an info pipe). All calls are synchronous, from the main thread.
namespace Walkway {

// Offsets A, electrodes A, offsets B, electrodes B: four tables of four bytes at address 16.
struct VoltageTables
{
    std::array<uint8_t, 4> offsetsA{17, 17, 17, 17};
    std::array<uint8_t, 4> electrodesA{200, 200, 200, 200};
    std::array<uint8_t, 4> offsetsB{17, 17, 17, 17};
    std::array<uint8_t, 4> electrodesB{200, 200, 200, 200};
};

// What the engine keeps of the open walkway for its recordings.
struct Setup
{
    int modules = 0;
    uint8_t configurationValue = 0; // byte 3 of address 0
    VoltageTables voltages;
};

// Opens both pipes and wakes the device: 1 when it answers the version request, else -1.
int open(UsbLink &link);
// The voltage tables; the defaults (offsets 17, electrodes 200) when they cannot be read.
VoltageTables readVoltages(UsbLink &link);

// Voltages for `mode`, configuration (rate and module count), then the acquisition mode:
// 1, or -1 when the device refuses the configuration or the mode.
int8_t setParameters(UsbLink &link, const Setup &setup, int images, int frequencyCode, int mode, int frequency);
int startAcquisition(UsbLink &link, int images);
int stopAcquisition(UsbLink &link);
// The sizes of the block the device holds for the engine (0 and 0 when none): 1 or -1.
int readSizes(UsbLink &link, uint32_t &infoSize, uint32_t &dataSize);
// Reads one block from both pipes into the buffers (resized to the sizes): 1, or -1 when a pipe
// fails or a block is too large for the engine's buffers (it is then read away and dropped).
int readBlocks(UsbLink &link, uint32_t infoSize, uint32_t dataSize, std::vector<uint8_t> &info,
               std::vector<uint8_t> &data);

// The configuration bytes b3 (rate code) and b4 (rate) for a software version and a frequency
// code, as the device expects them.
std::array<uint8_t, 2> rateBytes(int softwareVersion, int frequencyCode, int mode, int frequency);

} // namespace Walkway

} // namespace karvel
