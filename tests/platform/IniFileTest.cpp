/*
 * Writes small settings files into a shared test home and checks how they are read, changed and
 * saved, and how relative paths are matched to entries on disk. Names are looked up whatever their
 * case, and a value that is missing or unusable yields the caller's default. The home is one
 * instance used by all the tests.
 */
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"
#include "tests/support/TestHome.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const TestHome &home() { return TestHome::instance(); }

TEST(IniFile, SectionsKeysAndFileNameIgnoreCase)
{
    // Written as Karvel.ini but opened as KARVEL.INI, so exists() holds on a case-sensitive disk
    // only if the name is matched without regard to case.
    home().write(QStringLiteral("Karvel.ini"), "; engine settings\n[plate]\nname=zgt64pcb\n[DYNAMIC]\nFreq=80\n");
    platform::IniFile ini(home().file(QStringLiteral("KARVEL.INI")));
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString(QStringLiteral("PLATE"), QStringLiteral("NAME")), QStringLiteral("zgt64pcb"));
    EXPECT_EQ(ini.readInt(QStringLiteral("Dynamic"), QStringLiteral("freq"), 60), 80);

    // Writing through another spelling of the section keeps one section, the comment and
    // the key=value form.
    ini.writeInt(QStringLiteral("Dynamic"), QStringLiteral("Freq"), 100);
    ASSERT_TRUE(ini.save());
    const QByteArray written = home().read(QStringLiteral("Karvel.ini"));
    EXPECT_TRUE(written.startsWith("; engine settings"));
    EXPECT_TRUE(written.contains("Freq=100"));
    // Either spelling may survive, but a second section added by the write would make the sum 2.
    EXPECT_EQ(written.count("[DYNAMIC]") + written.count("[Dynamic]"), 1);
    home().remove(QStringLiteral("Karvel.ini"));
}

TEST(IniFile, ValuesThatAreNotWhatTheKeyHoldsGiveTheDefault)
{
    home().write(QStringLiteral("values.ini"), "[S]\nnumber=abc\nflagText=True\nflagNumber=0\nempty=\n");
    const platform::IniFile ini(home().file(QStringLiteral("values.ini")));
    EXPECT_EQ(ini.readInt(QStringLiteral("S"), QStringLiteral("number"), 7), 7);
    EXPECT_EQ(ini.readInt(QStringLiteral("S"), QStringLiteral("missing"), 7), 7);
    // The default is the opposite of the expected answer in both flag checks, so falling back to
    // it would fail.
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("flagText"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("S"), QStringLiteral("flagNumber"), true));
    // A key that is present with nothing after the equals sign counts as having no value.
    EXPECT_TRUE(ini.readBool(QStringLiteral("S"), QStringLiteral("empty"), true));
}

TEST(IniFile, MissingFileReadsAsDefaults)
{
    const platform::IniFile ini(home().file(QStringLiteral("absent.ini")));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST(HomeFolder, PathsFollowExistingEntriesWhateverTheirCase)
{
    QDir(home().path()).mkpath(QStringLiteral("DATA/Sensor"));
    // Both the backslash and the differing case are resolved to the folder just made.
    EXPECT_EQ(platform::homePath(QStringLiteral("Data\\sensor")), home().file(QStringLiteral("DATA/Sensor")));
    // A path with no matching entry keeps the spelling it was asked for.
    EXPECT_EQ(platform::homePath(QStringLiteral("link/new.txt")), home().file(QStringLiteral("link/new.txt")));
}

} // namespace
