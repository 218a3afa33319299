#pragma once

#include "engine/hardware/UsbLink.h"

#include <array>
#include <cstdint>
#include <span>

namespace karvel {

// The request protocol of the single direct-USB plates (48, 40 and 64 sensors a side).
namespace UsbPlate {

inline constexpr uint32_t kReadVersion = 1;
inline constexpr uint32_t kReadStatus = 3;
inline constexpr uint32_t kReadMemory = 4;
inline constexpr uint32_t kReadSizes = 5;
inline constexpr uint32_t kSetElectrode = 0x80;
inline constexpr uint32_t kSetOffset = 0x81;
inline constexpr uint32_t kWriteConfig = 0x83;
inline constexpr uint32_t kStartAcquisition = 0x84;

// Defaults of the five diagonal corrections where the plate's memory holds 255.
inline constexpr std::array<uint8_t, 5> kDefaultDiagonal{35, 50, 20, 10, 5};

struct OpenedPlate
{
    int gridSize = 0;
    std::array<uint8_t, 8> configuration{};
};

// Finds, opens and configures the plate: the grid size (32, 40, 48 or 64), -1 no device,
// -2 the device does not answer. `diagonal` keeps its previous values when the plate's
// corrections cannot be read.
int open(UsbLink &link, std::array<uint8_t, 5> &diagonal, OpenedPlate &opened);

// A request through the send code; false when the device refuses it.
bool send(UsbLink &link, uint32_t code, uint32_t value, uint32_t index);
bool readMemory(UsbLink &link, uint32_t address, std::span<uint8_t> out);
bool readVersion(UsbLink &link, std::array<uint8_t, 8> &version);
// 1, or -1 ("read status error").
int readStatus(UsbLink &link, std::array<uint8_t, 4> &status);
// One byte at address 1: false means the plate must be opened again.
bool alive(UsbLink &link);
// Asks for a frame and reads `out.size()` bytes of frames; a short read is read once more. 1
// delivered; 0 a second short read delivered nothing (`out` untouched); -1 the device refused
// the request or its pipe failed.
int readFrames(UsbLink &link, std::span<uint8_t> out);

// The grid size a configuration byte 0 gives.
int gridSizeFromCode(uint8_t code);
// Diagonal corrections as read, 255 replaced by the defaults.
std::array<uint8_t, 5> diagonalWithDefaults(std::span<const uint8_t, 5> read);

} // namespace UsbPlate

} // namespace karvel
