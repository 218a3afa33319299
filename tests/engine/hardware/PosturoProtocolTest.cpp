// The posturography plate's records, replies and centre-of-pressure formula, without a plate.

#include "engine/hardware/PosturoProtocol.h"

#include <gtest/gtest.h>

using namespace karvel::posturo;

namespace {

// An offset is the raw value of an unloaded cell and a coefficient the raw units for one unit of
// load, so a cell carries (raw - offset) / coefficient.
Calibration plateCalibration()
{
    Calibration c;
    c.offsets = {3012, 2950, 3301};
    c.coefficients = {89.5, 90.25, 91.0};
    return c;
}

// Goes from point to raw values and back without rounding them, so only floating-point error
// remains. A load of 2 must still count as loaded.
TEST(PosturoFormula, InverseGivesThePointBack)
{
    const Calibration calibration = plateCalibration();
    const struct
    {
        double x, y, load;
    } points[] = {{0, 0, 686}, {-150, -100, 700}, {15, 200, 350}, {12.5, -31.25, 2}, {-90, 50, 900}};
    for (const auto &p : points) {
        const Centre centre = centreOf(rawFor(p.x, p.y, p.load, calibration), calibration);
        EXPECT_TRUE(centre.loaded);
        EXPECT_NEAR(centre.x, p.x, 1e-3) << p.x << ", " << p.y;
        EXPECT_NEAR(centre.y, p.y, 1e-3) << p.x << ", " << p.y;
        EXPECT_NEAR(centre.load, p.load, 1e-3);
    }
}

// Same round trip as above, but through the text of a record, whose cells are whole numbers: the
// rounding is what costs up to a hundredth.
TEST(PosturoFormula, RecordsOfWholeRawValuesStayWithinAHundredthOfAMillimetre)
{
    const Calibration calibration = plateCalibration();
    // The triangle has its base at y = -115.47 and its tip at 230.94. At y = 160 its half-width is
    // 200 × (1 - 275.47 / 346.41), about 41, so the factor 0.8 gives an x near 32.8.
    for (double y = -80; y <= 160; y += 40)
        for (double x : {-0.8, -0.4, 0.0, 0.3, 0.8}) {
            // Across the triangle of the cells at that height, not out of it.
            x *= 200.0 * (1.0 - (y + 115.47) / 346.41);
            const auto raw = rawFor(x, y, 686, calibration);
            RawRecord record;
            for (size_t i = 0; i < 3; ++i)
                record.cells[i] = uint16_t(std::lround(raw[i]));
            // The view borrows the text made by recordText, so the parsing has to finish within
            // this statement. It covers exactly the twelve digits.
            const auto parsed = parseRecord(std::string_view(recordText(record).constData(), 12));
            ASSERT_TRUE(parsed);
            const Centre centre = centreOf(*parsed, calibration);
            EXPECT_NEAR(centre.x, x, 0.01);
            EXPECT_NEAR(centre.y, y, 0.01);
        }
}

TEST(PosturoFormula, EmptyPlateAndOneLoadedCell)
{
    const Calibration calibration = plateCalibration();
    // Raw values equal to the offsets: no load, the point (0, 0).
    const Centre empty = centreOf(std::array<double, 3>{3012, 2950, 3301}, calibration);
    // With no load there is no centre to compute; x and y must be plain zeros, which a NaN from a
    // division by zero would not satisfy.
    EXPECT_FALSE(empty.loaded);
    EXPECT_EQ(empty.x, 0.0);
    EXPECT_EQ(empty.y, 0.0);
    // Below the offsets counts as no load, not as a negative one.
    const Centre front = centreOf(std::array<double, 3>{3000, 2000, 3301 + 91.0 * 50}, calibration);
    // Only the third cell carries load: 91 × 50 / 91 = 50, and the centre falls on that cell, at y
    // = 230.94. Had the two others counted as negative, the load would be about 39.
    EXPECT_TRUE(front.loaded);
    EXPECT_NEAR(front.x, 0.0, 1e-9);
    EXPECT_NEAR(front.y, 230.94, 0.005);
    EXPECT_NEAR(front.load, 50.0, 1e-9);
}

// Feeds the bytes in pieces of `chunk`, as reads from a port would deliver them, and gathers the
// records. The decoder keeps an unfinished line from one piece to the next. `chunk` must be above
// zero or the loop would not advance.
std::vector<RawRecord> decode(RecordDecoder &decoder, const QByteArray &bytes, int chunk)
{
    std::vector<RawRecord> out;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        const QByteArray part = bytes.mid(at, chunk);
        decoder.feed({reinterpret_cast<const uint8_t *>(part.constData()), size_t(part.size())}, out);
    }
    return out;
}

TEST(PosturoRecords, RecordsCutAnywhereByTheReadsAreAssembled)
{
    // The leading return is needed because a new decoder drops everything up to the first one. The
    // OK line is passed over without counting as malformed, and digits in lower case are accepted.
    const QByteArray stream = "\r0102A0B0C0D0\rOK\r00FF0100ffff\r";
    // From one byte at a time, through 13, the length of a record with its return, to the whole
    // stream at once.
    for (int chunk : {1, 2, 5, 13, 64}) {
        RecordDecoder decoder;
        const auto records = decode(decoder, stream, chunk);
        ASSERT_EQ(records.size(), 2u) << chunk;
        EXPECT_EQ(records[0].cells, (std::array<uint16_t, 3>{0x0102, 0xA0B0, 0xC0D0}));
        EXPECT_EQ(records[1].cells, (std::array<uint16_t, 3>{0x00FF, 0x0100, 0xFFFF}));
        EXPECT_EQ(decoder.malformed(), 0);
    }
}

TEST(PosturoRecords, AfterAPurgeTheEndOfARecordIsDroppedNotMisread)
{
    RecordDecoder decoder;
    // The first bytes are the tail of a record whose head was purged: "A0B0C0D0" alone would
    // read as two cells of a wrong record.
    auto records = decode(decoder, "A0B0C0D0\r111122223333\r", 64);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cells[0], 0x1111);

    // Puts the decoder back in its starting state: 2222333 is dropped up to its return, and like
    // the first tail it is not counted as malformed.
    decoder.resynchronise();
    records = decode(decoder, "2222333\r444455556666\r", 64);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cells[0], 0x4444);
    EXPECT_EQ(decoder.malformed(), 0);
}

TEST(PosturoRecords, LinesThatAreNotTwelveDigitsAreMalformed)
{
    const struct
    {
        const char *line;
        int malformed;
    } cases[] = {{"11112222333G", 1}, {"1111222233", 1}, {"11112222333344", 1}, {"KO", 1},
                 {"OK 0A", 0}, {"", 0}, {"11 1222233 33", 1}};
    // Wrong length, a letter that is no hexadecimal digit, inner spaces and KO each count once. An
    // empty line and one starting with OK are skipped without being counted.
    for (const auto &c : cases) {
        RecordDecoder decoder;
        const auto records = decode(decoder, "\r" + QByteArray(c.line) + "\r", 64);
        EXPECT_TRUE(records.empty()) << c.line;
        EXPECT_EQ(decoder.malformed(), c.malformed) << c.line;
    }
    // A line without end is dropped once it cannot be a record, and the next one is read.
    RecordDecoder decoder;
    // The hundred digits would fill eight records, yet they must give none and count as a single
    // malformed line, even when they arrive seven bytes at a time.
    const auto records = decode(decoder, "\r" + QByteArray(100, '1') + "\r999988887777\r", 7);
    EXPECT_EQ(decoder.malformed(), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cells[2], 0x7777);
}

TEST(PosturoReplies, StatusMemoryAndOffsets)
{
    // The supply travels as a raw value apart from the identity, whose own 0 is not used: 0x999 is
    // 2457, and 2457 × 20 / 4095 gives 12.0.
    const QByteArray status = statusReply({QStringLiteral("V2.3"), QStringLiteral("PF3C-004217"), 0}, 0x999);
    ASSERT_EQ(status.size(), kStatusReplyLength);
    const auto identity = parseStatus(status);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->version, QStringLiteral("V2.3"));
    EXPECT_EQ(identity->identification, QStringLiteral("PF3C-004217"));
    EXPECT_NEAR(identity->supply, 0x999 * 20.0 / 4095.0, 1e-9);
    EXPECT_FALSE(parseStatus(status.left(34)));

    // Each coefficient takes six hexadecimal digits and is stored as 500 times its value: 44750 is
    // 00AECE and reads back as 89.5. The date follows as plain digits without its slashes.
    const QByteArray digits = memoryDigits({44750, 45125, 45500}, QStringLiteral("14/03/22"));
    EXPECT_EQ(digits, QByteArray("00AECE00B04500B1BC140322"));
    const auto memory = parseMemory(digits);
    ASSERT_TRUE(memory);
    EXPECT_DOUBLE_EQ(memory->coefficients[0], 89.5);
    EXPECT_DOUBLE_EQ(memory->coefficients[2], 91.0);
    EXPECT_EQ(memory->date, QStringLiteral("14/03/22"));
    // One digit missing, then a letter in the date: either makes the whole memory unreadable
    // instead of yielding part of it.
    EXPECT_FALSE(parseMemory("00AECE00B04500B1BC14032"));
    EXPECT_FALSE(parseMemory("00AECE00B04500B1BC1403Z2"));

    // Eight digits hold only two of the three offsets, so nothing is returned. With twelve, 0BC4,
    // 0B86 and 0CE5 are 3012, 2950 and 3301.
    const auto offsets = parseOffsets("0BC40B86\r");
    EXPECT_FALSE(offsets);
    EXPECT_EQ(parseOffsets("0BC40B860CE5\r"), (std::array<int32_t, 3>{0x0BC4, 0x0B86, 0x0CE5}));
}

TEST(PosturoReplies, StreamCommandsByRate)
{
    const struct
    {
        int kind, frequency;
        const char *command;
        int streamed;
    } cases[] = {{1, 5, "AC0A", 10}, {2, 5, "AC05", 5},  {1, 10, "AC0A", 10}, {2, 10, "AC0A", 10},
                 {2, 20, "AC14", 20}, {1, 40, "AC28", 40}, {2, 30, nullptr, 30}, {1, 100, nullptr, 100}};
    // Kind 1 asked for 5 streams at 10, so callers must go by streamedRate and not by the rate
    // they asked for. Rates without a command, such as 30, come back unchanged from it.
    for (const auto &c : cases) {
        const auto command = streamCommand(c.kind, c.frequency);
        EXPECT_EQ(command.has_value(), c.command != nullptr) << c.kind << " " << c.frequency;
        // Both must exist before they are compared; a mismatch between them has already been
        // reported by the check above.
        if (command && c.command) {
            EXPECT_EQ(*command, QByteArray(c.command));
        }
        EXPECT_EQ(streamedRate(c.kind, c.frequency), c.streamed);
    }
}

} // namespace
