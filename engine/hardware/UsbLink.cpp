/*
 * Converts a request between its three fields and twelve bytes by shifts, so the byte order of the
 * host does not matter; 0x222014, for instance, becomes the bytes 14 20 22 00.
 */
#include "engine/hardware/UsbLink.h"

namespace karvel {

namespace {

void put32(uint8_t *out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

uint32_t get32(const uint8_t *in)
{
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

} // namespace

RequestBlock UsbRequest::block() const
{
    RequestBlock b{};
    put32(b.data(), code);
    put32(b.data() + 4, value);
    put32(b.data() + 8, index);
    return b;
}

UsbRequest UsbRequest::parse(std::span<const uint8_t, 12> block)
{
    return {get32(block.data()), get32(block.data() + 4), get32(block.data() + 8)};
}

} // namespace karvel
