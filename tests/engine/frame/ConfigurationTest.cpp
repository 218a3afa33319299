/*
 * Checks the engine's settings by calling the exported KV functions and then reading the result in
 * the shared karvel::engine() state or through the matching getter. It covers draw options,
 * configuration codes, the filter threshold, language, units, gait phases and the INI file. Units
 * take effect in two steps: a setter records the choice, and KVTranslate rebuilds the labels and
 * formats. Tests that change the units or the language set them again at their end.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/frame/Engine.h"
#include "engine/frame/Translation.h"
#include "engine/frame/Units.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <string>

namespace {

// Wraps the getters that fill a caller's buffer. The buffer starts uninitialised, so the query
// must write a terminated string of at most 31 characters.
std::string text(int32_t (*query)(char *, int32_t))
{
    char buffer[32];
    query(buffer, sizeof buffer);
    return buffer;
}

using ConfigurationTest = EngineTest;

TEST_F(ConfigurationTest, DrawOptionCodes)
{
    // Code 0 and code 29 are refused with -1, while 25 is still accepted.
    EXPECT_EQ(KVConfig(29, 1), -1);
    EXPECT_EQ(KVConfig(0, 1), -1);
    EXPECT_EQ(KVConfig(1, 1), 1);
    EXPECT_EQ(karvel::engine().drawOptions.resolutionFactor(), 2);
    // The resolution codes share one factor, so they replace each other instead of adding up: code
    // 1 gives 2, code 2 with value 0 gives 0, and code 25 gives 8.
    EXPECT_EQ(KVConfig(2, 0), 1);
    EXPECT_EQ(karvel::engine().drawOptions.resolutionFactor(), 0) << "the last resolution code wins";
    EXPECT_EQ(KVConfig(25, 1), 1);
    EXPECT_EQ(karvel::engine().drawOptions.resolutionFactor(), 8);
    EXPECT_EQ(KVConfig(0x10003, 1), 1) << "only the low 16 bits name the option";
    EXPECT_TRUE(karvel::engine().drawOptions.isOn(3));
    // 0x100 has a zero low byte, so it switches the option off although the number itself is not
    // zero.
    EXPECT_EQ(KVConfig(3, 0x100), 1) << "the value is taken as a byte";
    EXPECT_FALSE(karvel::engine().drawOptions.isOn(3));
}

TEST_F(ConfigurationTest, SaveAndRestoreKeepTheSavedBlockOnly)
{
    KVConfig(1, 1);
    KVConfig(14, 1);
    KVConfig(22, 0);
    KVSaveConfig();
    // Every saved option is now changed to something else, so a restore that did nothing would
    // fail. Code 22 was 0 at the save and is 1 now. It must stay 1, since the restore does not
    // touch it.
    KVConfig(2, 1);
    KVConfig(14, 0);
    KVConfig(22, 1);
    KVRestoreConfig();
    const karvel::DrawOptions &o = karvel::engine().drawOptions;
    EXPECT_EQ(o.resolutionFactor(), 2);
    EXPECT_TRUE(o.isOn(14));
    EXPECT_TRUE(o.isOn(22)) << "code 22 is outside the saved block";
}

TEST_F(ConfigurationTest, ConfigurationCodes)
{
    struct Case { int32_t value; double zoom; };
    // The zoom is accepted from 100 to 500. A value outside is not clamped to the nearer limit but
    // becomes 100, so 600 gives 100, and the call still returns 1.
    for (const Case c : {Case{50, 100}, Case{600, 100}, Case{250, 250}, Case{100, 100}, Case{500, 500}}) {
        EXPECT_EQ(KVSetConfiguration(KV_CONF_WALK_ZOOM, c.value), 1);
        EXPECT_EQ(karvel::engine().acquisition.zoomPercent, c.zoom) << c.value;
    }
    // One number carries both offsets: X in the high 16 bits, Y in the low 16. The halves are kept
    // unsigned, so 0xFFFE stays 65534 and does not become -2.
    EXPECT_EQ(KVSetConfiguration(KV_CONF_DRAW_OFFSET, int32_t(0xFFFE0010u)), 1);
    EXPECT_EQ(karvel::engine().acquisition.offsetX, 0xFFFE);
    EXPECT_EQ(karvel::engine().acquisition.offsetY, 0x10);
    // Codes such as 17 are draw options and reach the same store that KVConfig writes.
    EXPECT_EQ(KVSetConfiguration(17, 1), 1);
    EXPECT_TRUE(karvel::engine().drawOptions.isOn(17));
    EXPECT_EQ(KVSetConfiguration(39, 1), -1);
    EXPECT_EQ(KVGetConfiguration(KV_CONF_VERSION), 580);
    EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_1), -1) << "no USB plate is open";
    EXPECT_EQ(KVGetConfiguration(7), -1);
}

TEST_F(ConfigurationTest, FilterThresholdReplacesThePlateFamilyValue)
{
    // The platform decides which threshold is in use, so it must be set first. With 7 the new
    // value goes to usbFilter, all three getters report it, and the other filter keeps its 30.
    karvel::engine().plate.platform = 7;
    KVSetFilter(0, 12);
    EXPECT_EQ(KVGetFilter(), 12);
    EXPECT_EQ(KVGetUsbFilter(), 12);
    EXPECT_EQ(KVGetConfiguration(KV_CONF_FILTER), 12);
    EXPECT_EQ(karvel::engine().settings.usbFilter, 12);
    EXPECT_EQ(karvel::engine().settings.filter, 30);
}

TEST_F(ConfigurationTest, LanguageMapping)
{
    struct Case { int32_t windowsId; int dictionary; };
    // The input is a Windows primary language number and the result the engine's own dictionary
    // number. Numbers without a dictionary of their own, here 0 and 9, fall back to 1.
    for (const Case c : {Case{7, 6}, Case{8, 9}, Case{10, 4}, Case{12, 3}, Case{16, 2}, Case{17, 7},
                         Case{19, 5}, Case{21, 8}, Case{0, 1}, Case{9, 1}}) {
        EXPECT_TRUE(KVTranslate(c.windowsId));
        EXPECT_EQ(karvel::engine().dictionaryLanguage, c.dictionary) << c.windowsId;
    }
    // The configuration code takes the dictionary number itself, without the mapping: 5 is the
    // dictionary that KVTranslate reaches through 19.
    EXPECT_EQ(KVSetConfiguration(KV_CONF_LANGUAGE, 5), 1);
    EXPECT_EQ(karvel::engine().dictionaryLanguage, 5);
    KVTranslate(12);
}

TEST_F(ConfigurationTest, UnitsChangeOnlyWhenLabelsAreRebuilt)
{
    KVSetUnitPressure(1);
    KVSetMesureSystem(1);
    EXPECT_EQ(text(KVGetPressureFormat), "%5.0f") << "setting a unit alone does not rebuild";
    KVTranslate(12);
    EXPECT_EQ(text(KVGetPressureFormat), "%4.1f");
    EXPECT_EQ(text(KVGetSurfFormat), "%3.2f");
    EXPECT_EQ(text(KVGetPathFieldFormat), "%2.2f");
    EXPECT_EQ(karvel::engine().units.scaleLabel, QStringLiteral("x10in"));
    // Resetting the units alone would leave the imperial labels in place for later tests. The
    // KVTranslate call below rebuilds them.
    KVSetUnitPressure(0);
    KVSetMesureSystem(0);
    KVTranslate(12);
}

TEST(UnitLabels, Table)
{
    const karvel::UnitLabels metric;
    // Argument one picks the pressure unit, argument two the measuring system, and the last
    // supplies the labels to keep when a code is unknown. The factors convert from g/cm², cm² and
    // mm.
    const auto psiImperial = karvel::buildUnitLabels(2, 1, metric);
    EXPECT_EQ(psiImperial.pressureLabel, QStringLiteral("psi"));
    EXPECT_DOUBLE_EQ(psiImperial.pressureFactor, 0.01422);
    EXPECT_DOUBLE_EQ(psiImperial.surfaceFactor, 0.155);
    EXPECT_DOUBLE_EQ(psiImperial.lengthFactor, 0.03937);
    EXPECT_EQ(psiImperial.speedLabel, QStringLiteral("in/s"));
    // Starting from the imperial labels proves that a valid code overwrites them, which starting
    // from metric could not show.
    const auto kpa = karvel::buildUnitLabels(1, 2, psiImperial);
    EXPECT_EQ(kpa.pressureLabel, QStringLiteral("KPa"));
    EXPECT_EQ(kpa.surfaceLabel, QStringLiteral("cm²")) << "system 2 is metric";
    // Values outside the tables leave the labels as they were.
    EXPECT_EQ(karvel::buildUnitLabels(7, 9, psiImperial), psiImperial);
}

TEST_F(ConfigurationTest, GaitPhasesAlwaysAddUpTo100)
{
    // The third value passed is not kept: it is worked out as 100 - 30 - 40 = 30, not the 10
    // given.
    EXPECT_EQ(KVSetPhasePas(30, 40, 10), 1);
    EXPECT_EQ(karvel::engine().gaitPhases[2], 30);
    KVSetPhasePas(20, 60, 20);
    EXPECT_EQ(karvel::engine().gaitPhases[0], 20);
    EXPECT_EQ(karvel::engine().gaitPhases[2], 20);
}

TEST_F(ConfigurationTest, SettingsSurviveSaveIniAndPostureConstantsReload)
{
    // The file exists before the save, so the test can see that KVSaveIni adds its keys and leaves
    // the plate name alone.
    home().write(QStringLiteral("KARVEL.INI"), "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\n[POSTURO]\nCG_Taille=60\n");
    KVSetLastUser(12);
    KVSetUnitPressure(1);
    KVSaveIni();
    const platform::IniFile ini(home().file(QStringLiteral("KARVEL.INI")));
    EXPECT_EQ(ini.readInt(QStringLiteral("Main"), QStringLiteral("LastUser"), 0), 12);
    EXPECT_EQ(ini.readInt(QStringLiteral("CONFIG"), QStringLiteral("UnitPressure"), 0), 1);
    EXPECT_EQ(ini.readString(QStringLiteral("PLATE"), QStringLiteral("NAME")), QStringLiteral("ZGT48LXM"));
    // The percentage in the file is read as a fraction: CG_Taille=60 gives 0.60.
    KVConfigConstPost();
    EXPECT_DOUBLE_EQ(karvel::engine().settings.cgHeight, 0.60);
    EXPECT_DOUBLE_EQ(karvel::engine().settings.cfFoot, 0.40);
    KVSetUnitPressure(0);
}

} // namespace
