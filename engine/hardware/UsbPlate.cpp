/*
 * Talks to a plate in 12-byte requests: those that want an answer go through controlIn(), those
 * that set something through controlOut(). open() runs the dialogue in a fixed order: version,
 * diagonal corrections, the eight configuration bytes, then settings taken from those bytes.
 * readFrames() needs the link that open() left open and pairs one request with one or two bulk
 * reads. Results go to the caller's arguments; the one thing kept between calls is a scratch
 * buffer per thread.
 */
#include "engine/hardware/UsbPlate.h"

#include "engine/frame/EngineLog.h"
#include "engine/hardware/Clock.h"

#include <QString>

#include <chrono>
#include <vector>

namespace karvel::UsbPlate {

namespace {

using namespace std::chrono_literals;

bool ask(UsbLink &link, uint32_t code, uint32_t index, std::span<uint8_t> answer)
{
    const RequestBlock block = UsbRequest{code, 0, index}.block();
    return link.controlIn(block, answer);
}

QString bytesText(std::span<const uint8_t> bytes)
{
    QString text;
    for (uint8_t b : bytes)
        text += QString::number(b) + u'-';
    return text;
}

} // namespace

bool send(UsbLink &link, uint32_t code, uint32_t value, uint32_t index)
{
    const RequestBlock block = UsbRequest{code, value, index}.block();
    return link.controlOut(block);
}

// Any byte other than these three gives 48, so there is no failure result.
int gridSizeFromCode(uint8_t code)
{
    switch (code) {
    case '@': return 64;
    case '(': return 40;
    case ' ': return 32;
    default: return 48;
    }
}

// Each entry is replaced on its own: 30, 255, 18, 255, 5 becomes 30, 50, 18, 10, 5.
std::array<uint8_t, 5> diagonalWithDefaults(std::span<const uint8_t, 5> read)
{
    std::array<uint8_t, 5> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = read[i] == 255 ? kDefaultDiagonal[i] : read[i];
    return out;
}

bool readMemory(UsbLink &link, uint32_t address, std::span<uint8_t> out)
{
    return ask(link, kReadMemory, address, out);
}

bool readVersion(UsbLink &link, std::array<uint8_t, 8> &version) { return ask(link, kReadVersion, 0, version); }

int readStatus(UsbLink &link, std::array<uint8_t, 4> &status)
{
    if (ask(link, kReadStatus, 0, status))
        return 1;
    debugOutput(QStringLiteral("read status error"));
    return -1;
}

bool alive(UsbLink &link)
{
    uint8_t byte = 0;
    // isOpen() comes first, so a closed link is not sent a request.
    return link.isOpen() && readMemory(link, 1, std::span<uint8_t>(&byte, 1));
}

int open(UsbLink &link, std::array<uint8_t, 5> &diagonal, OpenedPlate &opened)
{
    Clock &c = clock();
    debugOutput(QStringLiteral("CountPlateForm - Duree attente :200"));
    if (link.count() <= 0 || !link.open())
        return -1;
    debugOutput(QStringLiteral("Read Version"));
    std::array<uint8_t, 8> version{};
    if (!readVersion(link, version))
        return -2;

    c.sleepFor(200ms);
    debugOutput(QStringLiteral("Read EEprom"));
    std::array<uint8_t, 5> read{};
    // Unlike the version and the configuration, the corrections are optional: when this read
    // fails, `diagonal` is left alone and opening goes on.
    if (readMemory(link, 16, read)) {
        debugOutput(QStringLiteral("Diag : ") + bytesText(read));
        diagonal = diagonalWithDefaults(read);
    }

    c.sleepFor(200ms);
    if (!readMemory(link, 0, opened.configuration))
        return -2;
    const auto &config = opened.configuration;
    debugOutput(QStringLiteral("Config : ") + bytesText(config));
    opened.gridSize = gridSizeFromCode(config[0]);

    debugOutput(QStringLiteral("set config"));
    // Multiplying by 256 puts a byte in the second byte of its field: a config[3] of 5 gives the
    // index 1280.
    send(link, kWriteConfig, 2 * 256 + 1, uint32_t(config[3]) * 256);
    debugOutput(QString::asprintf("set electrode %d", config[1]));
    send(link, kSetElectrode, uint32_t(config[1]) * 256, 0);
    c.sleepFor(200ms);
    debugOutput(QString::asprintf("set offset %d", config[2]));
    send(link, kSetOffset, uint32_t(config[2]) * 256, 0);
    debugOutput(QStringLiteral("zelgate_Init_Interface return code : %1").arg(opened.gridSize));
    return opened.gridSize;
}

int readFrames(UsbLink &link, std::span<uint8_t> out)
{
    if (!send(link, kStartAcquisition, 0, 0))
        return -1;
    // A short read would leave the tail of the previous frames in place: read into a scratch
    // buffer and hand over only a complete delivery.
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(out.size());
    // The second attempt reads the pipe again without repeating the request. Short data is
    // dropped, not joined: 2048 of 2304 bytes, then a full 2304, delivers the second read alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int read = link.bulkRead(0, scratch);
        if (read < 0)
            return -1;
        if (read == int(out.size())) {
            std::copy(scratch.begin(), scratch.end(), out.begin());
            return 1;
        }
    }
    return 0;
}

} // namespace karvel::UsbPlate
