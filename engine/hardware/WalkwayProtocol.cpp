/*
 * Drives the walkway with the plate requests of UsbPlate and with bulk reads of its two pipes.
 * open() wakes the device, and readVoltages() fetches the tables that setParameters() later writes
 * back ahead of the configuration and the acquisition request. During a recording, readSizes()
 * supplies the two sizes readBlocks() needs to empty the pipes. No state is kept here: the
 * settings travel in the caller's Setup, and the blocks are handed over undecoded.
 */
#include "engine/hardware/WalkwayProtocol.h"

#include "engine/frame/EngineLog.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/UsbPlate.h"
#include "engine/hardware/WalkwayBlocks.h"

#include <QString>

#include <algorithm>
#include <chrono>

namespace karvel::Walkway {

namespace {

using namespace std::chrono_literals;

constexpr size_t kInfoChunk = 16384;
constexpr size_t kDataChunk = 8192;

// 1 and 256 both give 256, 257 gives 512, and 0 stays 0.
size_t roundUp256(size_t n) { return (n + 255) / 256 * 256; }

// Reads and drops `reads` chunks of a pipe, so that the device and the driver stay in step.
void drain(UsbLink &link, int pipe, size_t size, size_t chunk)
{
    std::vector<uint8_t> scratch(chunk);
    // The bound is inclusive so that the remainder is read too: 25088 bytes in chunks of 16384
    // take two reads.
    for (size_t k = 0; k <= size / chunk; ++k)
        link.bulkRead(pipe, scratch);
}

// Fills `buffer` from a pipe in chunks; false after more than `failuresAllowed` empty reads.
bool readPipe(UsbLink &link, int pipe, std::span<uint8_t> buffer, size_t chunk, int failuresAllowed, int &lastRead,
              size_t &total)
{
    // Failures add up over the whole buffer and are not reset by a good read; with 9 allowed, the
    // tenth ends the attempt. Errors and empty reads count alike.
    int failures = 0;
    total = 0;
    while (total < buffer.size()) {
        lastRead = link.bulkRead(pipe, buffer.subspan(total, std::min(chunk, buffer.size() - total)));
        if (lastRead <= 0) {
            if (++failures > failuresAllowed)
                return false;
            continue;
        }
        total += size_t(lastRead);
    }
    return true;
}

// A table goes out as channels 1 to 3, each after a 200 ms wait.
void writeTable(UsbLink &link, uint32_t request, const std::array<uint8_t, 4> &table, bool stopAtFailure,
                const char *failure)
{
    for (uint32_t channel = 1; channel <= 3; ++channel) {
        clock().sleepFor(200ms);
        // The channel sits in the low byte and the table value above it: channel 2 with value 200
        // is sent as 2 + 51200 = 51202. The fourth byte of the table is not sent.
        if (UsbPlate::send(link, request, channel + uint32_t(table[channel - 1]) * 256, 0))
            continue;
        debugOutput(QLatin1String(failure));
        if (stopAtFailure)
            return;
    }
}

std::array<uint8_t, 4> plus(std::array<uint8_t, 4> table, int delta)
{
    for (uint8_t &v : table)
        v = uint8_t(v + delta);
    return table;
}

void writeVoltages(UsbLink &link, const VoltageTables &v, int mode, int frequency)
{
    const char *electrodeBad = "write V electrode BAD";
    const char *offsetBad = "write V offset BAD";
    // Mode 1 writes offsets before electrodes and mostly uses the B tables; the other modes write
    // the A tables, electrodes first. In both orders a refused electrode ends its table, while a
    // refused offset is logged and the next channel still goes out.
    if (mode != 1) {
        writeTable(link, UsbPlate::kSetElectrode, v.electrodesA, true, electrodeBad);
        writeTable(link, UsbPlate::kSetOffset, v.offsetsA, false, offsetBad);
        return;
    }
    // Slower recordings want higher offsets.
    const auto offsets = frequency < 50    ? v.offsetsA
                         : frequency < 100 ? plus(v.offsetsB, 2)
                         : frequency < 150 ? plus(v.offsetsB, 1)
                                           : v.offsetsB;
    writeTable(link, UsbPlate::kSetOffset, offsets, false, offsetBad);
    writeTable(link, UsbPlate::kSetElectrode, v.electrodesB, true, electrodeBad);
}

} // namespace

int open(UsbLink &link)
{
    Clock &c = clock();
    debugOutput(QStringLiteral("Start init orvane"));
    if (!link.open())
        return -1;
    c.sleepFor(2000ms);
    debugOutput(QStringLiteral("CountPlateForm %1").arg(link.count()));
    std::array<uint8_t, 8> version{};
    // The result is held back so that the wait and the acquisition request with zero fields follow
    // even when the version was not answered.
    const int result = UsbPlate::readVersion(link, version) ? 1 : -1;
    c.sleepFor(500ms);
    UsbPlate::send(link, UsbPlate::kStartAcquisition, 0, 0);
    return result;
}

VoltageTables readVoltages(UsbLink &link)
{
    std::array<uint8_t, 16> bytes{};
    VoltageTables v;
    // Returning before any byte is copied leaves the defaults of the struct whole, never a
    // mixture.
    if (!UsbPlate::readMemory(link, 16, bytes))
        return v;
    for (size_t i = 0; i < 4; ++i) {
        v.offsetsA[i] = bytes[i];
        v.electrodesA[i] = bytes[4 + i];
        v.offsetsB[i] = bytes[8 + i];
        v.electrodesB[i] = bytes[12 + i];
    }
    return v;
}

// Mode 2 passes the caller's two numbers through, cut to 8 bits. Otherwise versions below 200 get
// the real frequency as second byte, while later ones get a fixed 200 there and tell the rates
// apart by the first byte.
std::array<uint8_t, 2> rateBytes(int softwareVersion, int frequencyCode, int mode, int frequency)
{
    if (mode == 2)
        return {uint8_t(frequencyCode), uint8_t(frequency)};
    if (softwareVersion < 200)
        return {40, uint8_t(frequency)};
    switch (frequencyCode) {
    case 200: return {40, 200};
    case 50: return {168, 200};
    case 40: return {232, 200};
    default: return {104, 200};
    }
}

int8_t setParameters(UsbLink &link, const Setup &setup, int images, int frequencyCode, int mode, int frequency)
{
    Clock &c = clock();
    writeVoltages(link, setup.voltages, mode, frequency);
    c.sleepFor(200ms);
    // Mode 2 leaves this at 0 and skips the version request, because rateBytes() ignores the
    // version in that mode.
    int software = 0;
    if (mode != 2) {
        std::array<uint8_t, 8> version{};
        if (!UsbPlate::readVersion(link, version)) {
            debugOutput(QStringLiteral("setparam WriteConfig error"));
            return -1;
        }
        // Bytes 5 and 4 combine as hundreds and units: 2 and 5 give 205, which rateBytes()
        // compares with 200.
        software = version[5] * 100 + version[4];
    }
    const uint8_t b0 = setup.configurationValue;
    // The count is sent less one, so `modules` must be at least 1; 0 would wrap to 255.
    const auto b1 = uint8_t(setup.modules - 1);
    const uint8_t b2 = 4;
    const auto [b3, b4] = rateBytes(software, frequencyCode, mode, frequency);
    debugOutput(QString::asprintf("seuils %d, F tps reel %d, F diff %d", b0, b3, b4));
    // b2 contributes 4096, just above the module field, which reaches 14 * 256 = 3584 for 15
    // modules. With b0 = 30 and 4 modules the value is 4096 + 768 + 30 = 4894; rate bytes 104 and
    // 200 give the index 51304.
    if (!UsbPlate::send(link, UsbPlate::kWriteConfig, b2 * 1024u + b1 * 256u + b0, b3 + b4 * 256u)) {
        debugOutput(QStringLiteral("setparam WriteConfig error"));
        return -1;
    }
    debugOutput(QString::asprintf("nbImages %d, param1 %d, param2 %d", images, 0, mode));
    c.sleepFor(300ms);
    if (!UsbPlate::send(link, UsbPlate::kStartAcquisition, uint32_t(images), uint32_t(mode) & 0xFF)) {
        debugOutput(QStringLiteral("setparam InitAcqui error"));
        return -1;
    }
    c.sleepFor(300ms);
    return 1;
}

int startAcquisition(UsbLink &link, int images)
{
    // Same request as the last step of setParameters(), with the mode fixed at 1 and no
    // configuration sent.
    return UsbPlate::send(link, UsbPlate::kStartAcquisition, uint32_t(images), 1) ? 1 : -1;
}

int stopAcquisition(UsbLink &link)
{
    // Stopping uses the starting request too: index 0 instead of a mode, with a value of 1.
    if (UsbPlate::send(link, UsbPlate::kStartAcquisition, 1, 0))
        return 1;
    debugOutput(QStringLiteral("setparam InitAcqui error"));
    return -1;
}

int readSizes(UsbLink &link, uint32_t &infoSize, uint32_t &dataSize)
{
    std::array<uint8_t, 8> answer{};
    // On refusal both sizes keep what the caller had in them, so the return value must be checked
    // before they are used.
    if (!link.controlIn(UsbRequest{UsbPlate::kReadSizes, 0, 0}.block(), answer))
        return -1;
    auto word = [&](size_t at) {
        return uint32_t(answer[at]) | uint32_t(answer[at + 1]) << 8 | uint32_t(answer[at + 2]) << 16
               | uint32_t(answer[at + 3]) << 24;
    };
    infoSize = word(0);
    dataSize = word(4);
    return 1;
}

int readBlocks(UsbLink &link, uint32_t infoSize, uint32_t dataSize, std::vector<uint8_t> &info,
               std::vector<uint8_t> &data)
{
    // The pipes are read in multiples of 256 bytes and the padding is cut off afterwards: an info
    // size of 60 reads 256 bytes and keeps 60.
    const size_t infoRounded = roundUp256(infoSize);
    if (infoRounded > walkway::kInfoBufferBytes) {
        debugOutput(QStringLiteral("orvane_Read_Data : buffer info trop petit %1").arg(infoRounded));
        // The data belonging to this block is waiting on the other pipe; left there, it would be
        // taken for the start of the next block.
        drain(link, 1, infoRounded, kInfoChunk);
        drain(link, 0, dataSize, kDataChunk);
        return -1;
    }
    int lastRead = 0;
    size_t total = 0;
    info.resize(infoRounded);
    if (!readPipe(link, 1, info, kInfoChunk, 9, lastRead, total)) {
        debugOutput(QString::asprintf("orvane_Read_Data error:Read Info. iRecept %d. index %d", lastRead, int(total)));
        std::vector<uint8_t> scratch(kDataChunk);
        link.bulkRead(0, scratch);
        return -1;
    }
    info.resize(infoSize);

    const size_t dataRounded = roundUp256(dataSize);
    if (dataRounded > walkway::kDataBufferBytes) {
        debugOutput(QStringLiteral("orvane_Read_Data : locbuffer trop petit"));
        // The info pipe has already been emptied at this point, so the data pipe alone is drained.
        drain(link, 0, dataRounded, kDataChunk);
        return -1;
    }
    data.resize(dataRounded);
    if (!readPipe(link, 0, data, kDataChunk, 9, lastRead, total)) {
        debugOutput(QStringLiteral("orvane_Read_Data : error read block data"));
        return -1;
    }
    // decodeBlock() refuses data whose length differs from the header's, so the padding has to go.
    data.resize(dataSize);
    // With a 20-byte header and 4 bytes per image, more than 50 means at least 8 images; smaller
    // blocks are not logged.
    if (infoSize > 50)
        debugOutput(QStringLiteral("Orvane_Read_Data : Info %1 Data %2").arg(infoSize).arg(dataSize));
    return 1;
}

} // namespace karvel::Walkway
