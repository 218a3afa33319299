/*
 * Checks how the engine's settings are read from two ini files, resolved into plate and
 * acquisition values, and written back. The helper stores both texts in the shared test home,
 * parses them and returns the settings, which the cases compare with defaults, aliases and parsed
 * numbers. The last case runs the other way: it saves settings into an existing file and reads
 * that file again from disk.
 */
#include "engine/frame/EngineSettings.h"
#include "platform/IniFile.h"
#include "tests/support/TestHome.h"

#include <gtest/gtest.h>

namespace {

// The second text holds the program's own settings and defaults to an empty file. The warnings
// list may be left out when a case does not look at it.
karvel::EngineSettings read(const QByteArray &karvelIni, const QByteArray &solevaIni = {},
                            QStringList *warnings = nullptr)
{
    const TestHome &home = TestHome::instance();
    // The two file names are the same for each call, so both files are written even when a text is
    // empty; otherwise the texts of the previous call would be read again.
    home.write(QStringLiteral("settings-k.ini"), karvelIni);
    home.write(QStringLiteral("settings-s.ini"), solevaIni);
    const platform::IniFile k(home.file(QStringLiteral("settings-k.ini")));
    const platform::IniFile s(home.file(QStringLiteral("settings-s.ini")));
    return karvel::readEngineSettings(k, s, warnings);
}

TEST(EngineSettings, EmptyFileGivesEveryDefault)
{
    QStringList warnings;
    const karvel::EngineSettings s = read("", "", &warnings);
    EXPECT_EQ(s.lastUser, 99);
    EXPECT_EQ(s.platformName, QStringLiteral("QOR38"));
    EXPECT_EQ(s.platform, 1);
    EXPECT_EQ(s.filter, 30);
    EXPECT_EQ(s.usbFilter, 5);
    EXPECT_EQ(s.zgtFilter, 7);
    EXPECT_EQ(s.staticScans, 10);
    EXPECT_DOUBLE_EQ(s.dynDuration, 1.0);
    EXPECT_EQ(s.dynMaxImages, 200);
    EXPECT_EQ(s.freqRun, 100);
    EXPECT_DOUBLE_EQ(s.postDuration, 51.2);
    EXPECT_EQ(s.postMaxImages, 512);
    EXPECT_DOUBLE_EQ(s.cgHeight, 0.55);
    EXPECT_DOUBLE_EQ(s.footAxis, 0.23);
    EXPECT_EQ(s.isoPercent[2], 30);
    EXPECT_EQ(s.freqAcq5Hz, 45);
    EXPECT_TRUE(s.stopAcquiContinue);
    EXPECT_FALSE(s.centreDynamic);
    // An empty interface is not one of the three known ones.
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Unknown Plate Interface - Interface inconnue : ")});
}

TEST(EngineSettings, PlatformNamesAndAliases)
{
    struct Case { const char *name; int platform; const char *resolved; };
    // The mixed spellings show that the lookup ignores case. An alias such as varelo is replaced
    // by the plate's real name, while an unknown name is kept as it stands and gets platform -1.
    for (const Case c : {Case{"varelo", 7, "LXM4848S"}, Case{"Varelo2", 9, "ZGT48LXM"},
                         Case{"zgt64pcb", 14, "ZGT64PCB"}, Case{"ORVANE", 12, "ORVANE"},
                         Case{"PLAQUE", -1, "PLAQUE"}}) {
        QStringList warnings;
        const auto s = read(QByteArray("[plate]\ninterface=usb\nname=") + c.name + "\n", {}, &warnings);
        EXPECT_EQ(s.platform, c.platform) << c.name;
        EXPECT_EQ(s.platformName, QLatin1String(c.resolved)) << c.name;
        EXPECT_EQ(s.plateInterface, karvel::PlateInterface::Usb);
        // Checks both directions: the warning must be there for PLAQUE and absent for the four
        // known names.
        EXPECT_EQ(warnings.contains(QStringLiteral("Unknown Plateform - Plateforme inconnue")), c.platform < 0);
    }
}

TEST(EngineSettings, RealKeysAcceptEitherSeparatorAndFallBackWhenNotANumber)
{
    auto s = read("[DYNAMIC]\nDuration=2,5\n[POSTURO]\nDuration=25.6\n");
    EXPECT_DOUBLE_EQ(s.dynDuration, 2.5);
    EXPECT_DOUBLE_EQ(s.postDuration, 25.6);
    // A word and an empty value both count as no number, so each key returns to its default
    // instead of becoming 0.
    s = read("[DYNAMIC]\nDuration=deux\n[POSTURO]\nDuration=\n");
    EXPECT_DOUBLE_EQ(s.dynDuration, 1.0);
    EXPECT_DOUBLE_EQ(s.postDuration, 51.2);
}

TEST(EngineSettings, CentringOptionsComeFromTheProgramSettingsWhenExactlyTrue)
{
    auto s = read("", "[Options]\ncbCenterDyn_Checked=True\ncbCenterSta_Checked=true\n");
    EXPECT_TRUE(s.centreDynamic);
    EXPECT_FALSE(s.centreStatic);
}

TEST(EngineSettings, FilterThresholdBelongsToThePlateFamily)
{
    karvel::EngineSettings s;
    struct Case { int platform; uint8_t expected; };
    for (const Case c : {Case{7, 5}, Case{9, 7}, Case{11, 7}, Case{12, 7}, Case{14, 7}, Case{8, 30}, Case{1, 30}})
        EXPECT_EQ(s.filterForPlatform(c.platform), c.expected) << c.platform;
    // Platform 12 shares its threshold with 9, 11 and 14, so setting it through one changes it for
    // all four and leaves the general one alone.
    s.setFilterForPlatform(12, 11);
    EXPECT_EQ(s.zgtFilter, 11);
    EXPECT_EQ(s.filter, 30);
}

TEST(EngineSettings, SavedKeysAreWrittenAsWholeNumbers)
{
    const TestHome &home = TestHome::instance();
    // The settings object keeps its own image limit, yet 150 is read back below: saving must leave
    // this key of the file untouched.
    home.write(QStringLiteral("save.ini"), "[DYNAMIC]\nNBImgMax=150\n");
    platform::IniFile ini(home.file(QStringLiteral("save.ini")));
    karvel::EngineSettings s;
    s.dynDuration = 2.5;
    s.dynFreq = 80;
    s.lastUser = 4;
    s.zgtFilter = 9;
    karvel::writeEngineSettings(ini, s);
    ASSERT_TRUE(ini.save());
    const platform::IniFile back(home.file(QStringLiteral("save.ini")));
    EXPECT_EQ(back.readString(QStringLiteral("DYNAMIC"), QStringLiteral("Duration")), QStringLiteral("2"))
        << "halves round to even";
    EXPECT_EQ(back.readInt(QStringLiteral("DYNAMIC"), QStringLiteral("Freq"), 0), 80);
    EXPECT_EQ(back.readInt(QStringLiteral("DYNAMIC"), QStringLiteral("NBImgMax"), 0), 150);
    EXPECT_EQ(back.readInt(QStringLiteral("Main"), QStringLiteral("LastUser"), 0), 4);
    EXPECT_EQ(back.readInt(QStringLiteral("PLATE"), QStringLiteral("zgtFilter"), 0), 9);
}

} // namespace
