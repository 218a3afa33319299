#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace karvel::walkway {

// The walkway's blocks: what the device hands over on its info and data pipes while it records
// (layout and polling sequence in Walkway.md beside this file). Images travel module by module;
// the engine keeps them row after row across the whole walkway, like every other plate.

inline constexpr int kModuleSide = 64;
inline constexpr int kModuleCells = kModuleSide * kModuleSide;
// An image of the walkway must fit the 16-bit cell count of a plate.
inline constexpr int kMaxModules = 15;

// The engine's receiving buffers; larger blocks are drained, not read.
inline constexpr size_t kInfoBufferBytes = 24824;
inline constexpr size_t kDataBufferBytes = 33456128;

inline constexpr uint32_t kInfoMagic = 0x3149564F; // "OVI1"
inline constexpr size_t kInfoHeaderBytes = 20;
inline constexpr size_t kInfoBytesPerImage = 4;

// The most images one block may carry on a walkway of `modules` modules.
int maxImagesPerBlock(int modules);

struct EncodedBlock
{
    std::vector<uint8_t> info;
    std::vector<uint8_t> data;
};

// Device side: `images` holds `timesUs.size()` images in the engine's order (row after row,
// modules × 64 cells a row); `timesUs` their capture times from the start of the recording.
EncodedBlock encodeBlock(int modules, uint16_t firstIndex, std::span<const uint32_t> timesUs,
                         std::span<const uint8_t> images);

struct DecodedBlock
{
    int firstIndex = 0;
    std::vector<uint32_t> timesUs;
    std::vector<uint8_t> images; // row after row across the walkway, image after image

    int count() const { return int(timesUs.size()); }
};

// Engine side: nothing unless the info block describes exactly this data block of a walkway of
// `modules` modules (marker, module count, sizes, checksum).
std::optional<DecodedBlock> decodeBlock(std::span<const uint8_t> info, std::span<const uint8_t> data, int modules);

} // namespace karvel::walkway
