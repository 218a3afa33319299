#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace karvel {

// The serial line of the posturography plate: raw bytes, 8 data bits, no parity, one stop bit.
// Calls come from one thread at a time: the main thread, or the recording thread while it runs.
class SerialLink
{
public:
    virtual ~SerialLink() = default;
    // Opens the device at `baud`; false when it is missing, busy or not a serial device.
    virtual bool open(int baud) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes every byte; false when the line is gone.
    virtual bool write(std::span<const uint8_t> bytes) = 0;
    // Waits at most `timeoutMs` for bytes, then reads what has come (at most the buffer): the
    // count, 0 after silence, -1 when the line is gone or not open.
    virtual int read(std::span<uint8_t> buffer, int timeoutMs) = 0;
    // Discards what came and was not read yet. Commands written always go out whole.
    virtual void discardInput() = 0;
    virtual QString path() const = 0;
};

// A termios device at `path`. Only a character device is opened (the path comes from the
// settings), exclusively, and its settings are the plate's whatever they were before.
std::unique_ptr<SerialLink> makeTermiosLink(const QString &path);

} // namespace karvel
