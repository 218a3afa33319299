/*
 * Converts between the plate's text and numbers, in both directions, and computes the centre of
 * pressure. A stream goes through RecordDecoder::feed(), which cuts it into lines, then
 * parseRecord() and centreOf(); command replies have their own parsers, which return nothing when
 * a number is not hexadecimal or the text is too short. rawFor() and the functions that build
 * replies are the inverses, so a change to a formula or a column has to be made on both sides.
 * Only RecordDecoder keeps state between calls.
 */
#include "engine/hardware/PosturoProtocol.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace karvel::posturo {

namespace {

// The formula's constants: the triangle's height from its centre to the front cell, and the
// back cells' distance behind the centre, as the plate's firmware documents them.
constexpr double kFrontSpan = 346.41015625;
// A third of kFrontSpan, so equal loads give y = 0. All the load in front gives y = 230.94, and
// none there gives -115.47.
constexpr double kBackOffset = 115.470052083333;
constexpr double kHalfWidth = 200.0;

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

std::optional<uint32_t> hexValue(std::string_view digits)
{
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isHex))
        return std::nullopt;
    uint32_t value = 0;
    // Setting bit 0x20 folds upper case to lower, so 'F' and 'f' both give 15 and "1F" gives 31.
    // Up to eight digits fit.
    for (char c : digits)
        value = value * 16 + uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

std::string_view viewOf(const QByteArray &bytes, qsizetype from, qsizetype length)
{
    // An empty view makes hexValue() fail, which is how the parsers reject short replies. The view
    // borrows the bytes, which must outlive it.
    if (from + length > bytes.size())
        return {};
    return {bytes.constData() + from, size_t(length)};
}

QByteArray hexDigits(uint32_t value, int width) { return QByteArray::number(value, 16).toUpper().rightJustified(width, '0'); }

} // namespace

Centre centreOf(const std::array<double, 3> &raw, const Calibration &calibration)
{
    std::array<double, 3> load{};
    for (size_t i = 0; i < 3; ++i) {
        const double c = calibration.coefficients[i];
        // A cell with a zero coefficient counts as unloaded instead of dividing by zero, and a
        // reading below its offset counts as 0 rather than as a negative load.
        load[i] = c != 0.0 ? std::max(0.0, (raw[i] - calibration.offsets[i]) / c) : 0.0;
    }
    Centre centre;
    centre.load = load[0] + load[1] + load[2];
    if (centre.load < 1.0)
        return centre;
    centre.loaded = true;
    // Loads of 30, 50 and 20 give x = 20 / 100 x 200 = 40 and y = 0.2 x 346.41 - 115.47 = -46.19.
    centre.x = (load[1] - load[0]) / centre.load * kHalfWidth;
    centre.y = load[2] / centre.load * kFrontSpan - kBackOffset;
    return centre;
}

Centre centreOf(const RawRecord &record, const Calibration &calibration)
{
    return centreOf(std::array<double, 3>{double(record.cells[0]), double(record.cells[1]), double(record.cells[2])},
                    calibration);
}

std::array<double, 3> rawFor(double x, double y, double load, const Calibration &calibration)
{
    // For the point (40, -46.19) under 100: front 20, difference 20, back 80, hence loads of 30,
    // 50 and 20. centreOf() gives the point back only if no cell's load is negative and the total
    // reaches 1.
    const double front = (y + kBackOffset) * load / kFrontSpan;
    const double difference = x * load / kHalfWidth;
    const double back = load - front;
    const std::array<double, 3> loads{(back - difference) / 2, (back + difference) / 2, front};
    std::array<double, 3> raw{};
    for (size_t i = 0; i < 3; ++i)
        raw[i] = loads[i] * calibration.coefficients[i] + calibration.offsets[i];
    return raw;
}

std::optional<RawRecord> parseRecord(std::string_view line)
{
    if (line.size() != 12)
        return std::nullopt;
    RawRecord record;
    for (size_t i = 0; i < 3; ++i) {
        const auto value = hexValue(line.substr(i * 4, 4));
        if (!value)
            return std::nullopt;
        record.cells[i] = uint16_t(*value);
    }
    return record;
}

QByteArray recordText(const RawRecord &record)
{
    QByteArray text;
    for (uint16_t cell : record.cells)
        text += hexDigits(cell, 4);
    return text + '\r';
}

void RecordDecoder::resynchronise()
{
    m_synchronised = false;
    m_line.clear();
}

int RecordDecoder::feed(std::span<const uint8_t> bytes, std::vector<RawRecord> &out)
{
    int added = 0;
    for (uint8_t byte : bytes) {
        const char c = char(byte);
        if (c != '\r') {
            // A line that never ends is not a record either: start again at the next one.
            if (m_synchronised && m_line.size() < 64)
                m_line.push_back(c);
            else if (m_synchronised) {
                // The 65th character without a carriage return gives up the line, counted once;
                // the rest is skipped up to the next carriage return.
                ++m_malformed;
                resynchronise();
            }
            continue;
        }
        if (!m_synchronised) {
            m_synchronised = true;
            m_line.clear();
            continue;
        }
        if (!m_line.empty() && m_line.rfind("OK", 0) != 0) {
            if (const auto record = parseRecord(m_line)) {
                out.push_back(*record);
                ++added;
            } else {
                ++m_malformed;
            }
        }
        m_line.clear();
    }
    return added;
}

std::optional<Identity> parseStatus(const QByteArray &reply)
{
    if (reply.size() < kStatusReplyLength)
        return std::nullopt;
    const auto supply = hexValue(viewOf(reply, 28, 3));
    if (!supply)
        return std::nullopt;
    Identity identity;
    identity.version = QString::fromLatin1(reply.mid(0, 4));
    identity.identification = QString::fromLatin1(reply.mid(13, 11));
    identity.supply = *supply * 20.0 / 4095.0;
    return identity;
}

QByteArray statusReply(const Identity &identity, int supplyDigits)
{
    // Each field is padded or cut to its width, which puts the identification at index 13 and the
    // supply digits at 28, where parseStatus() looks, and makes 35 bytes in all.
    QByteArray reply = identity.version.toLatin1().leftJustified(4, ' ', true);
    reply += QByteArray(" ID:").leftJustified(9, ' ');
    reply += identity.identification.toLatin1().leftJustified(11, ' ', true);
    reply += " VS=";
    reply += hexDigits(uint32_t(std::clamp(supplyDigits, 0, 0xFFF)), 3);
    reply += "   \r";
    return reply;
}

std::optional<Memory> parseMemory(const QByteArray &digits)
{
    if (digits.size() != 24)
        return std::nullopt;
    Memory memory;
    for (size_t i = 0; i < 3; ++i) {
        const auto value = hexValue(viewOf(digits, qsizetype(i) * 6, 6));
        if (!value)
            return std::nullopt;
        // The digits 0001F4 are 500, a coefficient of 1.0.
        memory.coefficients[i] = *value * 0.002;
    }
    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        const std::string_view part = viewOf(digits, 18 + i * 2, 2);
        if (!hexValue(part))
            return std::nullopt;
        parts << QString::fromLatin1(part.data(), 2);
    }
    memory.date = parts.join(u'/');
    return memory;
}

QByteArray memoryDigits(const std::array<int, 3> &coefficientUnits, const QString &date)
{
    QByteArray digits;
    for (int units : coefficientUnits)
        digits += hexDigits(uint32_t(std::clamp(units, 0, 0xFFFFFF)), 6);
    // Without its slashes the date is padded or cut to six digits, and with three clamped
    // coefficients the total stays at 24.
    return digits + date.toLatin1().replace('/', "").leftJustified(6, '0', true);
}

// The prefix is 13 characters long, matching kMemoryDigitsAt.
QByteArray serialMemoryReply(const QByteArray &twoDigits) { return "OK MEMORY  = " + twoDigits + '\r'; }

QByteArray usbMemoryReply(const QByteArray &digits) { return "OK" + digits + '\r'; }

std::optional<std::array<int32_t, 3>> parseOffsets(const QByteArray &reply)
{
    std::array<int32_t, 3> offsets{};
    for (size_t i = 0; i < 3; ++i) {
        const auto value = hexValue(viewOf(reply, qsizetype(i) * 4, 4));
        if (!value)
            return std::nullopt;
        // The digits are unsigned: FFFF is 65535, not -1.
        offsets[i] = int32_t(*value);
    }
    return offsets;
}

std::optional<QByteArray> streamCommand(int kind, int frequency)
{
    switch (frequency) {
    // Kind 1 gets the 10 Hz command for 5 Hz; streamedRate() must agree with this case.
    case 5: return kind == 1 ? QByteArray("AC0A") : QByteArray("AC05");
    case 10: return QByteArray("AC0A");
    case 20: return QByteArray("AC14");
    case 40: return QByteArray("AC28");
    default: return std::nullopt;
    }
}

int streamedRate(int kind, int frequency) { return kind == 1 && frequency == 5 ? 10 : frequency; }

} // namespace karvel::posturo
