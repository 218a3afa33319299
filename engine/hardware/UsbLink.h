#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace karvel {

// Driver control codes of the direct-USB plates: requests that send, and requests that read.
inline constexpr uint32_t kControlSend = 0x222014;
inline constexpr uint32_t kControlRead = 0x222018;

// Every request travels as a 12-byte block: request code, value, index, little-endian.
using RequestBlock = std::array<uint8_t, 12>;
struct UsbRequest
{
    uint32_t code = 0;
    uint32_t value = 0;
    uint32_t index = 0;

    RequestBlock block() const;
    static UsbRequest parse(std::span<const uint8_t, 12> block);
};

// What the engine needs of a direct-USB plate: the device count, member 0 opened and closed,
// request blocks in and out, and bulk reads of the data pipe (0) and the walkway's info pipe (1).
// All calls are synchronous and come from the main thread.
class UsbLink
{
public:
    virtual ~UsbLink() = default;
    virtual int count() = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // A request through the send code; false when the device refuses it.
    virtual bool controlOut(std::span<const uint8_t, 12> block) = 0;
    // A request through the read code; the answer fills `answer`. False when refused.
    virtual bool controlIn(std::span<const uint8_t, 12> block, std::span<uint8_t> answer) = 0;
    // Bytes read from the pipe, fewer than asked on a short read, -1 on failure.
    virtual int bulkRead(int pipe, std::span<uint8_t> buffer) = 0;
};

// Real devices through libusb: vendor and product ids and the two bulk endpoints come from the
// settings.
struct LibusbSettings
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint8_t dataEndpoint = 0x82;
    uint8_t infoEndpoint = 0x84;
    int timeoutMs = 1000;
};
std::unique_ptr<UsbLink> makeLibusbLink(const LibusbSettings &settings);

} // namespace karvel
