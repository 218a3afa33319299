/*
 * Talks to the posturography plate over a serial link and turns its answers into an identity, a
 * calibration and centres of pressure. Most commands clear the input, write a line and gather the
 * answer in m_reply through readReply(), and the content is checked before any of it is stored.
 * Streaming works differently: startStreaming() returns without an answer, readStream() hands out
 * raw bytes, and halt() has to find its acknowledgement among the last records. The free functions
 * act on the one shared plate, which must be configured and marked detected first, and keep
 * measured calibration values in KARVEL.INI.
 */
#include "engine/hardware/PosturoPlate.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateReading.h"
#include "engine/hardware/SimulatedPosturoPlate.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace karvel {

using namespace posturo;
using namespace std::chrono_literals;

namespace {

const QString kSection = QStringLiteral("PlatePosturo");

// Milliseconds of the main thread's waits for the plate, the program kept alive meanwhile.
void waitProcessing(std::chrono::milliseconds duration)
{
    Clock &c = clock();
    const Clock::TimePoint end = c.now() + duration;
    while (c.now() < end) {
        processMessages();
        c.sleepUntil(std::min(end, c.now() + std::chrono::milliseconds(10)));
    }
}

// The offset above which a cell is loaded: someone stands on the plate.
int32_t loadedOffset(int kind) { return kind == 1 ? 10000 : 20000; }

// Keys <name>0, <name>1 and <name>2 of [PlatePosturo], one per cell.
void keepPerCell(const QString &name, const std::array<int, 3> &values)
{
    platform::IniFile ini(karvelIniPath());
    for (size_t i = 0; i < 3; ++i)
        ini.writeInt(kSection, name + QString::number(i), values[i]);
    ini.save();
}

} // namespace

// Defined here because the header only forward-declares SimulatedPosturoPlate, and the unique_ptr
// holding it needs the complete type to destroy it.
PosturoPlate::PosturoPlate() = default;
PosturoPlate::~PosturoPlate() { close(); }

PosturoPlate &posturoPlate()
{
    static PosturoPlate plate;
    return plate;
}

void PosturoPlate::configure(const platform::IniFile &ini)
{
    close();
    // Any TypePlate other than 1 counts as 2. The kind is read first since the simulator, the
    // device path and the baud rate depend on it.
    m_kind = ini.readInt(kSection, QStringLiteral("TypePlate"), 2) == 1 ? 1 : 2;
    m_port = ini.readInt(kSection, QStringLiteral("PortComm"), 0);
    m_device = ini.readString(kSection, QStringLiteral("PortDevice")).trimmed();
    if (m_device.compare(QLatin1String("simulator"), Qt::CaseInsensitive) == 0) {
        // A simulator of the same kind keeps running through a new configuration, so a changed
        // SimulatorSeed takes effect only when a new one is made.
        if (!m_simulator || m_simulator->kind() != m_kind) {
            m_simulator = std::make_unique<SimulatedPosturoPlate>(
                m_kind, uint32_t(ini.readInt(kSection, QStringLiteral("SimulatorSeed"), 1)));
            m_simulator->start();
        }
    } else {
        m_simulator.reset();
    }
    // Built last, because devicePath() asks the simulator before it looks at PortDevice and the
    // port number.
    m_link = makeTermiosLink(devicePath());
}

QString PosturoPlate::devicePath() const
{
    if (m_simulator)
        return m_simulator->devicePath();
    if (!m_device.isEmpty())
        return m_device;
    if (m_port <= 0)
        return {};
    return (m_kind == 1 ? QStringLiteral("/dev/ttyS%1") : QStringLiteral("/dev/ttyUSB%1")).arg(m_port - 1);
}

bool PosturoPlate::open()
{
    if (isOpen())
        return true;
    if (!m_link || m_link->path().isEmpty())
        return false;
    return m_link->open(baud());
}

void PosturoPlate::close()
{
    if (m_link)
        m_link->close();
}

bool PosturoPlate::isOpen() const { return m_link && m_link->isOpen(); }

bool PosturoPlate::readReply(int expected)
{
    // A read of 0 bytes means silence and ends the reply with whatever came, perhaps nothing, so
    // true does not promise a complete answer. The timeout starts again with each chunk. Only a
    // failed read gives false, and the link is then closed.
    m_reply.clear();
    uint8_t chunk[81];
    for (;;) {
        const int n = m_link->read(chunk, replyTimeoutMs());
        if (n < 0) {
            m_link->close();
            return false;
        }
        if (n == 0)
            return true;
        m_reply.append(reinterpret_cast<const char *>(chunk), n);
        // The length check keeps an early carriage return from ending the reply: with 13 expected,
        // one at byte 5 is read past. Exceeding 255 bytes stops the loop too, and command()
        // reports it as kOverflow.
        if (m_reply.size() > kReplyCapacity || (m_reply.size() >= expected && m_reply.endsWith('\r')))
            return true;
    }
}

int PosturoPlate::command(const QByteArray &text, int expected)
{
    m_status = kPortClosed;
    for (int attempt = 0; attempt < 2 && isOpen(); ++attempt) {
        // Drops a late answer to the previous attempt, which would otherwise be taken for this
        // one's. Empty, overflowing and BADCOM replies get a second try; a broken link does not. A
        // silent plate therefore costs two timeouts, 700 ms on kind 2.
        m_link->discardInput();
        const QByteArray line = text + '\r';
        if (!m_link->write({reinterpret_cast<const uint8_t *>(line.constData()), size_t(line.size())})
            || !readReply(expected)) {
            m_link->close();
            m_status = kPortClosed;
            break;
        }
        if (m_reply.isEmpty())
            m_status = kEmptyReply;
        else if (m_reply.size() > kReplyCapacity)
            m_status = kOverflow;
        else if (m_reply.contains("BADCOM"))
            m_status = kBadCommand;
        else
            m_status = kOk;
        if (m_status == kOk)
            break;
    }
    return m_status;
}

int PosturoPlate::readStatus()
{
    if (const int rc = command("ST", kStatusReplyLength); rc != kOk)
        return rc;
    if (m_reply.size() < kStatusReplyLength)
        return m_status = kEmptyReply;
    const auto parsed = parseStatus(m_reply);
    if (!parsed)
        return m_status = kUnparsable;
    identity = *parsed;
    return kOk;
}

int PosturoPlate::test()
{
    if (const int rc = command("TE", 3); rc != kOk)
        return rc;
    return m_status = m_reply.contains("22") ? kOk : kUnparsable;
}

int PosturoPlate::reset()
{
    m_status = kPortClosed;
    if (!isOpen())
        return m_status;
    // Written without command(), which would send RE again after one timeout of silence while the
    // plate restarts.
    m_link->discardInput();
    const QByteArray line = "RE\r";
    if (!m_link->write({reinterpret_cast<const uint8_t *>(line.constData()), size_t(line.size())}))
        return m_status;
    // The plate restarts: it answers "BUSY" and then "OK" once ready.
    waitProcessing(3500ms);
    if (!readReply(9))
        return m_status = kPortClosed;
    if (m_reply.isEmpty())
        return m_status = kEmptyReply;
    return m_status = m_reply.contains("BUSY") && m_reply.contains("OK") ? kOk : kUnparsable;
}

int PosturoPlate::readMemory()
{
    QByteArray digits;
    if (m_kind == 1) {
        // Each reply carries two digits, so addresses 0 to B give the 24 that parseMemory() needs.
        for (int i = 0; i < 12; ++i) {
            if (const int rc = command("LE00" + QByteArray::number(i, 16).toUpper(), 13); rc != kOk)
                return rc;
            if (!m_reply.startsWith("OK") || m_reply.size() < kMemoryDigitsAt + 2)
                return m_status = kUnparsable;
            digits += m_reply.mid(kMemoryDigitsAt, 2);
        }
    } else {
        // 13 is only a minimum: the 27-byte reply has its sole carriage return at the end, so it
        // is read whole.
        if (const int rc = command("LE000012", 13); rc != kOk)
            return rc;
        if (!m_reply.startsWith("OK"))
            return m_status = kUnparsable;
        digits = m_reply.mid(2, 24);
    }
    const auto memory = parseMemory(digits);
    if (!memory)
        return m_status = kUnparsable;
    // Reached only when all 24 digits parsed, so a failure leaves the former coefficients and date
    // in place.
    calibration.coefficients = memory->coefficients;
    calibrationDate = memory->date;
    return kOk;
}

int PosturoPlate::measureOffsets()
{
    if (const int rc = command("AU", kRecordLength); rc != kOk)
        return rc;
    const auto offsets = parseOffsets(m_reply);
    if (!offsets)
        return m_status = kUnparsable;
    calibration.offsets = *offsets;
    return kOk;
}

int PosturoPlate::startStreaming(int frequency)
{
    const auto text = streamCommand(m_kind, frequency);
    if (!text)
        return m_status = kRefused;
    if (!isOpen())
        return m_status = kPortClosed;
    m_link->discardInput();
    const QByteArray line = *text + '\r';
    if (!m_link->write({reinterpret_cast<const uint8_t *>(line.constData()), size_t(line.size())})) {
        m_link->close();
        return m_status = kPortClosed;
    }
    // Tells only that the command was written. An "OK" from the plate arrives in the stream, where
    // RecordDecoder skips it.
    return m_status = kOk;
}

int PosturoPlate::halt()
{
    m_status = kPortClosed;
    if (!isOpen())
        return m_status;
    m_link->discardInput();
    const QByteArray line = "HA\r";
    if (!m_link->write({reinterpret_cast<const uint8_t *>(line.constData()), size_t(line.size())})) {
        m_link->close();
        return m_status;
    }
    // Records already under way come first: read until the acknowledgement, at most 16 reads.
    QByteArray heard;
    // The text accumulates so that an "OK" cut between two reads is still found. The limit matters
    // when the plate keeps streaming: records 50 ms apart do not leave the silence that would end
    // the loop.
    for (int reads = 0; reads < 16 && !heard.contains("OK"); ++reads) {
        if (!readReply(kRecordLength))
            return m_status = kPortClosed;
        if (m_reply.isEmpty())
            break;
        heard += m_reply;
    }
    m_link->discardInput();
    if (heard.isEmpty())
        return m_status = kEmptyReply;
    return m_status = heard.contains("OK") ? kOk : kUnparsable;
}

int PosturoPlate::readStream(std::span<uint8_t> buffer, int timeoutMs)
{
    return m_link ? m_link->read(buffer, timeoutMs) : -1;
}

void PosturoPlate::purge()
{
    if (m_link)
        m_link->discardInput();
}

int initialisePosturoPlate(bool fromIni)
{
    PosturoPlate &plate = posturoPlate();
    debugOutput(QStringLiteral("Init plate posturo"));
    if (!plate.detected) {
        debugOutput(QStringLiteral("Port non detecte"));
        return kNotDetected;
    }
    if (!plate.open())
        return kPortClosed;
    plate.purge();

    int rc = kOk;
    if (plate.kind() == 2) {
        debugOutput(QStringLiteral("Test Adc"));
        rc = plate.test();
        // A plate left streaming can fail the test, so it is halted and tested once more. After a
        // second failure it is reset, but the failure is still returned: the caller has to
        // initialise again.
        if (rc != kOk) {
            plate.halt();
            rc = plate.test();
            if (rc != kOk) {
                debugOutput(QStringLiteral("Reset"));
                plate.reset();
                return rc;
            }
        }
        debugOutput(QStringLiteral("Read soft infos-version USB"));
        rc = plate.readStatus();
    } else {
        debugOutput(QStringLiteral("Read soft infos-version serie"));
        // The serial model is halted before its status is asked for, as records still arriving
        // would mix with the reply. If the status fails, the reset and the extra pause add 5.5 s
        // of waiting before the last try.
        plate.halt();
        plate.purge();
        rc = plate.readStatus();
        if (rc != kOk) {
            plate.reset();
            waitProcessing(2000ms);
            rc = plate.readStatus();
        }
    }
    if (rc != kOk)
        return rc;

    const platform::IniFile ini(karvelIniPath());
    if (fromIni) {
        // The file holds thousandths: 1250 reads as 1.25, and a missing key gives 1.0.
        for (size_t i = 0; i < 3; ++i)
            plate.calibration.coefficients[i] =
                ini.readInt(kSection, QStringLiteral("CCalibration%1").arg(i), 1000) / 1000.0;
    } else {
        debugOutput(QStringLiteral("Read EEprom"));
        if (const int read = readPosturoCoefficients(); read != kOk)
            return read;
    }

    debugOutput(QStringLiteral("Read offset values"));
    if (!fromIni)
        return testEmptyPosturoPlate();
    for (size_t i = 0; i < 3; ++i)
        plate.calibration.offsets[i] = ini.readInt(kSection, QStringLiteral("Offset%1").arg(i), 0);
    return kOk;
}

int testEmptyPosturoPlate()
{
    PosturoPlate &plate = posturoPlate();
    if (!plate.detected)
        return kNotDetected;
    if (!plate.isOpen())
        return kPortClosed;
    if (const int rc = plate.measureOffsets(); rc != kOk)
        return rc;
    // Kept before the load check, so a result of 2 has also replaced the offsets in memory and in
    // the file.
    keepPerCell(QStringLiteral("Offset"), plate.calibration.offsets);
    const auto &offsets = plate.calibration.offsets;
    // The limit itself is still accepted: on kind 2, 20000 passes and 20001 counts as loaded.
    const bool loaded = std::any_of(offsets.begin(), offsets.end(),
                                    [&](int32_t o) { return o > loadedOffset(plate.kind()); });
    return loaded ? 2 : kOk;
}

int readPosturoCoefficients()
{
    PosturoPlate &plate = posturoPlate();
    if (!plate.detected)
        return kNotDetected;
    if (const int rc = plate.readMemory(); rc != kOk)
        return rc;
    std::array<int, 3> thousandths{};
    for (size_t i = 0; i < 3; ++i)
        thousandths[i] = int(std::lround(plate.calibration.coefficients[i] * 1000));
    keepPerCell(QStringLiteral("CCalibration"), thousandths);
    return kOk;
}

int startPosturoReadings()
{
    PosturoPlate &plate = posturoPlate();
    if (!plate.detected)
        return kNotDetected;
    if (!plate.open())
        return kPortClosed;
    if (const int rc = plate.startStreaming(20); rc != kOk)
        return rc;
    // Forgets any partial line of an earlier run, which would otherwise be joined to the first
    // bytes of this stream.
    plate.readings.resynchronise();
    return kOk;
}

int readPosturoCentre(Centre &centre)
{
    PosturoPlate &plate = posturoPlate();
    std::vector<RawRecord> records;
    uint8_t chunk[64];
    // Up to eight reads of the line's own timeout: a plate streaming at 20 Hz has sent two
    // records by then.
    for (int attempt = 0; attempt < 8 && records.empty(); ++attempt) {
        const int n = plate.readStream(chunk, 50);
        if (n < 0)
            return -1;
        plate.readings.feed({chunk, size_t(n)}, records);
    }
    if (records.empty())
        return -1;
    centre = centreOf(records.front(), plate.calibration);
    // The next reading starts from a fresh record, not from what waited meanwhile.
    plate.purge();
    // The purge may fall inside a record, whose tail would look malformed. Waiting for the next
    // carriage return avoids that, at the price of up to about two record periods per reading.
    plate.readings.resynchronise();
    return kOk;
}

// The status of the halt is dropped; the port stays open unless the line failed.
void stopPosturoReadings() { posturoPlate().halt(); }

PosturoLiveValues &posturoLiveValues()
{
    static PosturoLiveValues values;
    return values;
}

} // namespace karvel
