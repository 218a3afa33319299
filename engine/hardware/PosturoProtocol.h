#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace karvel::posturo {

// The posturography plate's text protocol: commands end with a carriage return, replies are
// text, and while it streams the plate sends 13-byte records, twelve hexadecimal digits (the raw
// values of cells 0, 1 and 2, four digits each) and a carriage return.

inline constexpr int kRecordLength = 13;
inline constexpr int kReplyCapacity = 255;

// Reply statuses of a command.
enum Status {
    kOk = 1,
    kNotDetected = -2, // the engine does not know the plate's port
    kPortClosed = -3,
    kOverflow = -4,
    kEmptyReply = -5,
    kUnparsable = -6,
    kRefused = -7,
    kBadCommand = -10
};

struct RawRecord
{
    std::array<uint16_t, 3> cells{};
};

// Offsets (raw units) and coefficients (raw units per load unit) of the three cells: 0 left,
// 1 right, 2 front, at the corners of an equilateral triangle.
struct Calibration
{
    std::array<int32_t, 3> offsets{};
    std::array<double, 3> coefficients{1.0, 1.0, 1.0};
};

struct Centre
{
    double x = 0.0;
    double y = 0.0;
    double load = 0.0;
    bool loaded = false; // a load of 1 or more; otherwise the point is (0, 0)
};

// The centre of pressure and the total load of raw values (reals, so that the formula can be
// checked against its inverse without the records' rounding).
Centre centreOf(const std::array<double, 3> &raw, const Calibration &calibration);
Centre centreOf(const RawRecord &record, const Calibration &calibration);
// The raw values that give the point (x, y) under `load`: the formula inverted.
std::array<double, 3> rawFor(double x, double y, double load, const Calibration &calibration);

// Exactly twelve hexadecimal digits.
std::optional<RawRecord> parseRecord(std::string_view line);
QByteArray recordText(const RawRecord &record);

// Assembles records from the bytes of a stream, whatever the reads cut. After a purge, or as a
// stream starts, the bytes before the first carriage return may be the end of a record: they are
// dropped. Lines starting with "OK" are acknowledgements; any other line that is not twelve
// hexadecimal digits is malformed and counted.
class RecordDecoder
{
public:
    void resynchronise();
    // The records completed by `bytes`, appended to `out`; how many.
    int feed(std::span<const uint8_t> bytes, std::vector<RawRecord> &out);
    int malformed() const { return m_malformed; }

private:
    bool m_synchronised = false;
    std::string m_line;
    int m_malformed = 0;
};

// What the status command ("ST") reports: characters 1-4 the software version, 14-24 the
// identification, 29-31 three hexadecimal digits of the supply (x 20 / 4095 volts).
struct Identity
{
    QString version;
    QString identification;
    double supply = 0.0;
};
inline constexpr int kStatusReplyLength = 35;
std::optional<Identity> parseStatus(const QByteArray &reply);
QByteArray statusReply(const Identity &identity, int supplyDigits);

// The calibration memory: 24 hexadecimal digits, three coefficients of six digits (x 0.002)
// then the calibration date as three two-digit parts.
struct Memory
{
    std::array<double, 3> coefficients{};
    QString date; // "dd/mm/yy"
};
std::optional<Memory> parseMemory(const QByteArray &digits);
QByteArray memoryDigits(const std::array<int, 3> &coefficientUnits, const QString &date);

// One memory reply of the serial model ("LE00" and a digit) carries two digits at characters
// 14-15 after "OK"; the USB model's reply to "LE000012" carries the 24 after "OK".
inline constexpr int kMemoryDigitsAt = 13;
QByteArray serialMemoryReply(const QByteArray &twoDigits);
QByteArray usbMemoryReply(const QByteArray &digits);

// The offsets reply ("AU"): characters 1-4, 5-8 and 9-12, hexadecimal.
std::optional<std::array<int32_t, 3>> parseOffsets(const QByteArray &reply);

// The start-streaming command of a rate, or nothing for a rate the plate does not stream.
std::optional<QByteArray> streamCommand(int kind, int frequency);
// Records the plate sends per second for `frequency` (the serial model streams 5 Hz at 10).
int streamedRate(int kind, int frequency);

} // namespace karvel::posturo
