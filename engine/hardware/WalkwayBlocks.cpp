/*
 * Packs images into a pair of info and data blocks and unpacks them again. The info block has a
 * fixed header followed by one capture time per image; the data block is the image bytes alone.
 * encodeBlock() and decodeBlock() mirror each other field by field and both run the images through
 * reorder(), in opposite directions, so a layout change must be made in both. No state is kept
 * between calls.
 */
#include "engine/hardware/WalkwayBlocks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace karvel::walkway {

namespace {

void put16(uint8_t *out, uint32_t v)
{
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
}

void put32(uint8_t *out, uint32_t v)
{
    put16(out, v);
    put16(out + 2, v >> 16);
}

uint32_t get16(const uint8_t *in) { return uint32_t(in[0]) | uint32_t(in[1]) << 8; }
uint32_t get32(const uint8_t *in) { return get16(in) | get16(in + 2) << 16; }

uint32_t checksum(std::span<const uint8_t> data)
{
    // Called with a null buffer, zlib returns its starting value, which is also the result for
    // empty data.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes 32-bit lengths: feed it in pieces.
    for (size_t at = 0; at < data.size(); at += 1u << 30) {
        const size_t n = std::min<size_t>(data.size() - at, 1u << 30);
        crc = crc32(crc, data.data() + at, uInt(n));
    }
    return uint32_t(crc);
}

// Module by module (device) and row after row across the walkway (engine) are the same cells in
// two orders: `toDevice` picks the direction.
void reorder(std::span<const uint8_t> from, std::span<uint8_t> to, int modules, bool toDevice)
{
    const size_t rowBytes = size_t(modules) * kModuleSide;
    for (int m = 0; m < modules; ++m)
        for (int r = 0; r < kModuleSide; ++r) {
            // With 2 modules, row 3 of module 1 starts at (64 + 3) * 64 = 4288 in device order and
            // at 3 * 128 + 64 = 448 in engine order. The two spans must not overlap, since rows
            // are copied with memcpy.
            const size_t device = (size_t(m) * kModuleSide + r) * kModuleSide;
            const size_t engine = size_t(r) * rowBytes + size_t(m) * kModuleSide;
            std::memcpy(to.data() + (toDevice ? device : engine), from.data() + (toDevice ? engine : device),
                        kModuleSide);
        }
}

} // namespace

int maxImagesPerBlock(int modules)
{
    if (modules < 1)
        return 0;
    // The info side gives (24824 - 20) / 4 = 6201 images. The data side gives 8168 for one module
    // and 4084 for two, so info limits a single module and data anything wider. The third limit is
    // the 16-bit count in the header.
    const size_t byInfo = (kInfoBufferBytes - kInfoHeaderBytes) / kInfoBytesPerImage;
    const size_t byData = kDataBufferBytes / (size_t(modules) * kModuleCells);
    return int(std::min({byInfo, byData, size_t(UINT16_MAX)}));
}

// Sizes are not checked here: `images` must hold a full image for each time, and the count must
// fit the 16 bits of its field.
EncodedBlock encodeBlock(int modules, uint16_t firstIndex, std::span<const uint32_t> timesUs,
                         std::span<const uint8_t> images)
{
    const size_t imageBytes = size_t(modules) * kModuleCells;
    const size_t count = timesUs.size();
    EncodedBlock block;
    block.data.resize(count * imageBytes);
    for (size_t k = 0; k < count; ++k)
        reorder(images.subspan(k * imageBytes, imageBytes), std::span(block.data).subspan(k * imageBytes, imageBytes),
                modules, true);
    block.info.resize(kInfoHeaderBytes + count * kInfoBytesPerImage);
    uint8_t *info = block.info.data();
    put32(info, kInfoMagic);
    put16(info + 4, firstIndex);
    put16(info + 6, uint32_t(count));
    info[8] = uint8_t(modules);
    info[9] = 0;
    put16(info + 10, kModuleSide);
    put32(info + 12, uint32_t(block.data.size()));
    // Taken over the bytes in device order, so the receiver can verify them before it reorders
    // anything.
    put32(info + 16, checksum(block.data));
    for (size_t k = 0; k < count; ++k)
        put32(info + kInfoHeaderBytes + k * kInfoBytesPerImage, timesUs[k]);
    return block;
}

std::optional<DecodedBlock> decodeBlock(std::span<const uint8_t> info, std::span<const uint8_t> data, int modules)
{
    // These tests come first because the header is read through a raw pointer and `modules` enters
    // the size arithmetic below.
    if (info.size() < kInfoHeaderBytes || modules < 1 || modules > kMaxModules)
        return std::nullopt;
    const uint8_t *in = info.data();
    const size_t count = get16(in + 6);
    const size_t imageBytes = size_t(modules) * kModuleCells;
    // The info block may be longer than its times need, but the data must match to the byte. The
    // length test guards the reading of the times, and the checksum comes last, so the data is not
    // scanned when a cheaper test has failed.
    if (get32(in) != kInfoMagic || in[8] != modules || get16(in + 10) != kModuleSide || count == 0
        || info.size() < kInfoHeaderBytes + count * kInfoBytesPerImage || get32(in + 12) != count * imageBytes
        || data.size() != count * imageBytes || get32(in + 16) != checksum(data))
        return std::nullopt;
    DecodedBlock block;
    block.firstIndex = int(get16(in + 4));
    block.timesUs.resize(count);
    for (size_t k = 0; k < count; ++k)
        block.timesUs[k] = get32(in + kInfoHeaderBytes + k * kInfoBytesPerImage);
    block.images.resize(count * imageBytes);
    for (size_t k = 0; k < count; ++k)
        reorder(data.subspan(k * imageBytes, imageBytes), std::span(block.images).subspan(k * imageBytes, imageBytes),
                modules, false);
    return block;
}

} // namespace karvel::walkway
