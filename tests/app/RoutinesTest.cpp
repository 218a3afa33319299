/*
 * Checks the small routines behind the windows: reading decimals, ages, date formats, phase
 * percentages, size texts, password hashes and the search for running programs. The tests call
 * free functions with fixed inputs, share no state and can run in any order. The last one differs
 * in that it starts a real process, so it needs a Linux system with /bin/sleep.
 */
#include "app/shell/data/Routines.h"
#include "app/shell/main/SingleInstance.h"
#include "app/shell/settings/OptionsDialog.h"
#include "app/shell/settings/Phases.h"
#include "app/shell/users/Password.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ParseDecimal, ReadsEitherSeparatorAndGivesZeroForNonsense)
{
    const QLocale point(QLocale::C), comma(QLocale::French, QLocale::France);
    // The locale is held by reference, so the two locales above must outlive the table.
    struct Case { const char *text; const QLocale &locale; double expected; };
    // Each separator is read under both locales. Text with more than one separator gives 0 rather
    // than the part that could be read.
    const Case cases[] = {
        {"42,5", point, 42.5}, {"42.5", point, 42.5}, {"42.5", comma, 42.5}, {"42,5", comma, 42.5},
        {" 70 ", point, 70},   {"abc", point, 0},     {"", point, 0},        {"   ", comma, 0},
        {"1,2,3", point, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(shell::ParseDecimal(QString::fromUtf8(c.text), c.locale), c.expected)
            << c.text << " in " << qPrintable(c.locale.name());
}

TEST(AgeInYears, CountsWholeYearsFromTheBirthday)
{
    struct Case { QDate birth, today; int years; };
    // In the last case subtracting the years would give 45, but the birthday is almost a year
    // away: 44.
    const Case cases[] = {
        {{2000, 2, 29}, {2023, 2, 28}, 22}, // no 29 February this year: not yet
        {{2000, 2, 29}, {2023, 3, 1}, 23},
        {{2000, 2, 29}, {2024, 2, 29}, 24},
        {{1980, 6, 15}, {2024, 6, 14}, 43},
        {{1980, 6, 15}, {2024, 6, 15}, 44},
        {{1980, 12, 31}, {2025, 1, 1}, 44},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::AgeInYears(c.birth, c.today), c.years) << qPrintable(c.birth.toString(Qt::ISODate))
                                                                << " on " << qPrintable(c.today.toString(Qt::ISODate));
}

TEST(ShortDateFormat, FollowsTheRegionalOrderElseTheSettings)
{
    // Only the order of day and month is taken from the regional format; separators and digit
    // counts are always normalised. A format that starts with the year falls back on the second
    // argument, and an empty one there gives month first.
    EXPECT_EQ(shell::ShortDateFormat("M/d/yy", "dd/mm/yyyy"), "MM/dd/yyyy");
    EXPECT_EQ(shell::ShortDateFormat("dd.MM.yyyy", "mm/dd/yyyy"), "dd/MM/yyyy");
    EXPECT_EQ(shell::ShortDateFormat("yyyy-MM-dd", "dd/mm/yyyy"), "dd/MM/yyyy");
    EXPECT_EQ(shell::ShortDateFormat("yyyy-MM-dd", ""), "MM/dd/yyyy");
}

TEST(Phases, ThirdPhaseAndWhatTheEngineReceives)
{
    // The third phase is what remains to 100: 100 - 20 - 60 = 20. A remainder of -10 or 0 gives an
    // empty text.
    EXPECT_EQ(shell::thirdPhaseText("20", "60"), "20");
    EXPECT_EQ(shell::thirdPhaseText("70", "40"), "");
    EXPECT_EQ(shell::thirdPhaseText("50", "50"), "");
    using P = std::array<int, 3>;
    EXPECT_EQ(shell::phasesForEngine("70", "40", ""), (P{33, 33, 34}));
    // The third text is not trusted: 30 is replaced by 100 - 50 - 40 = 10. Phases that cannot be
    // used become 33, 33, 34, so the engine receives a total of 100 in every case here.
    EXPECT_EQ(shell::phasesForEngine("50", "40", "30"), (P{50, 40, 10}));
    EXPECT_EQ(shell::phasesForEngine("20", "60", "20"), (P{20, 60, 20}));
    EXPECT_EQ(shell::phasesForEngine("70", "40", "5"), (P{33, 33, 34})); // would be -10
    EXPECT_EQ(shell::phasesForEngine("x", "60", "20"), (P{33, 33, 34}));
}

TEST(SizeText, KilobytesInTheLargestUnit)
{
    EXPECT_EQ(shell::sizeText(999), "< 1 Mo");
    // Steps are of 1000, not 1024: 1500 / 1000 = 1.5. The number is padded to five characters.
    EXPECT_EQ(shell::sizeText(1500), "  1.5 Mo");
    EXPECT_EQ(shell::sizeText(2500000), "  2.5 Go");
}

TEST(Password, Pbkdf2MatchesPublishedVectors)
{
    EXPECT_EQ(shell::pbkdf2Sha256("password", "salt", 1, 32).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(shell::pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // 40 bytes are more than one SHA-256 output of 32, so this case also covers a second block cut
    // to 8 bytes.
    EXPECT_EQ(shell::pbkdf2Sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40).toHex(),
              "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
}

TEST(Password, StoredHashIsSaltedAndOnlyTheRightPasswordMatches)
{
    const QString first = shell::hashPassword("s3cret.A");
    const QString second = shell::hashPassword("s3cret.A");
    EXPECT_NE(first, second); // a salt per password
    EXPECT_FALSE(first.contains("s3cret"));
    EXPECT_TRUE(shell::verifyPassword("s3cret.A", first));
    EXPECT_FALSE(shell::verifyPassword("s3cret.a", first));
    EXPECT_FALSE(shell::verifyPassword("", first));
    // Stored texts that must match nothing: an empty one, the password itself in clear, a zero or
    // empty fields in the right scheme, and another scheme.
    for (const char *stored : {"", "s3cret.A", "pbkdf2-sha256$0$AAAA$AAAA", "pbkdf2-sha256$1$$", "md5$1$a$b"})
        EXPECT_FALSE(shell::verifyPassword("s3cret.A", stored)) << stored;
}

} // namespace

TEST(RunningPrograms, NamesLongerThanTheKernelKeepsAreStillRecognised)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name has 16 characters, and Linux keeps only 15 of a process name, so comparing with the
    // kernel's short name would miss it.
    const QString program = dir.filePath(QStringLiteral("ostrane-podoscan"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    QProcess other;
    other.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    // Case is ignored, the name comes back as the caller spelled it, and programs that are not
    // running are left out.
    EXPECT_EQ(shell::runningPrograms({QStringLiteral("Ostrane-PodoScan"), QStringLiteral("absent")}),
              QStringList{QStringLiteral("Ostrane-PodoScan")});
    other.kill();
    // Waiting collects the ended process, so the next search cannot still find it.
    other.waitForFinished();
    EXPECT_TRUE(shell::runningPrograms({QStringLiteral("ostrane-podoscan")}).isEmpty());
}
