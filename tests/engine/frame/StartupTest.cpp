/*
 * Drives the engine's start and exit through its exported functions and checks the result codes,
 * the log lines and the state left behind. The fixture's start helper passes the database version
 * check and then calls KVInit; the cases vary the flags, the ini file, the database name and the
 * answers given to prompts. The engine is one shared object, so a case that starts twice has to
 * exit in between. Two plain tests at the end cover processor masks and posted messages without
 * starting anything.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/frame/Affinity.h"
#include "engine/frame/AppMessages.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstring>

namespace {

// The documented log lines of a start-up with the two parameter dialogs, in order, as a
// subsequence of what the log holds.
bool containsInOrder(const QStringList &log, const QStringList &expected)
{
    // The search goes on from the last match, so other lines may stand between the expected ones
    // but the order counts: a log of A, X, B contains A, B but not B, A.
    auto it = log.begin();
    for (const QString &line : expected) {
        it = std::find(it, log.end(), line);
        if (it == log.end())
            return false;
        // Steps past the match, so that a line expected twice needs two entries in the log.
        ++it;
    }
    return true;
}

class StartupTest : public EngineTest
{
protected:
    int32_t start(int32_t flags = KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG)
    {
        EXPECT_EQ(KVCheckDBVersion("KVBASE", true, 26), 1);
        return KVInit(0, nullptr, "KVBASE", flags);
    }
};

TEST_F(StartupTest, LogStartsWithTheVersionLine)
{
    karvel::engine();
    EXPECT_EQ(home().engineLogLines().value(0), QStringLiteral("Karvel V5.8"));
}

TEST_F(StartupTest, StartWritesItsStepsAndReportsThePlateItCannotOpen)
{
    // No USB plate is connected: the configured plate is described but not opened.
    EXPECT_EQ(start(), KV_INIT_PLATE_NOT_FOUND);
    EXPECT_TRUE(containsInOrder(home().engineLogLines(),
                                {"Create Main", "Read ini file", "init unit labels",
                                 "create form : ParamDyn", "create form : ParamPos",
                                 "create AcqCouplag", "init table Posturo", "create form : MsgBox",
                                 "create form : ToolMes", "create form : Progress",
                                 "KVInit --- end"}));
    // The platform number is kept although opening failed, and the filter below depends on it.
    EXPECT_EQ(karvel::engine().plate.platform, 9u);
    EXPECT_EQ(KVGetFilter(), 7) << "platform 9 uses the ZGT threshold";
}

TEST_F(StartupTest, SecondStartIsRefusedAndChangesNothing)
{
    start();
    // Changed after the first start, so a second start that set things up again would show as a
    // lost unit.
    KVSetUnitPressure(2);
    EXPECT_EQ(KVInit(0, nullptr, "KVBASE", 3), KV_INIT_ALREADY_DONE);
    EXPECT_EQ(KVGetUnitPressure(), 2);
}

TEST_F(StartupTest, ExitIsRefusedWhileAnAcquisitionRunsThenStartWorksAgain)
{
    start();
    // Set by hand to stand for a running acquisition. It has to be true again before the next
    // KVExit, which would otherwise be refused too.
    karvel::engine().idle = false;
    EXPECT_EQ(KVExit(), -1);
    EXPECT_TRUE(karvel::engine().initialised);
    karvel::engine().idle = true;
    EXPECT_EQ(KVExit(), 1);
    EXPECT_TRUE(containsInOrder(home().engineLogLines(), {"KVExit - start function", "KVExit - end function"}));
    EXPECT_EQ(start(), KV_INIT_PLATE_NOT_FOUND);
}

TEST_F(StartupTest, PosturographyPlateRequestedWithoutOneIsReportedFaulty)
{
    // The fault of the posturography plate takes the place of the plate-not-found result, but the
    // start still runs to its last log line.
    EXPECT_EQ(start(KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG | KV_INIT_OPEN_POSTURO_PLATE),
              KV_INIT_POSTURO_FAULT);
    EXPECT_TRUE(containsInOrder(home().engineLogLines(), {"Posturo Init", "KVInit --- end"}));
}

TEST_F(StartupTest, TheConfiguredPlateTellsWhatItCanDoEvenUnplugged)
{
    start();
    const int32_t zgt48 = KVGetPlateCapabilities(KV_PLATFORM_ZGT48LXM);
    EXPECT_EQ(KVGetConfiguration(KV_CONF_PLATE_CAPABILITIES), zgt48);
    // Without this exit the next start would be refused as already done and its flag would have no
    // effect.
    KVExit();
    start(KV_INIT_POSTURO_PLATE_MODE);
    EXPECT_EQ(KVGetConfiguration(KV_CONF_PLATE_CAPABILITIES), zgt48 | KV_CAP_POSTURO_PLATE_MODE);
}

TEST_F(StartupTest, UnreachableDatabaseGivesExceptionResultAndShutsDown)
{
    // Called directly because the start helper fixes the database name. The exit line is expected
    // in the log although this case never calls KVExit: the failed start shuts down by itself.
    EXPECT_EQ(KVInit(0, nullptr, "NOSUCHALIAS", 3), KV_INIT_EXCEPTION);
    EXPECT_FALSE(karvel::engine().initialised);
    EXPECT_TRUE(containsInOrder(home().engineLogLines(), {"Error code -3", "KVExit - end function"}));
}

TEST_F(StartupTest, MissingIniIsAskedForUntilItAppears)
{
    home().remove(QStringLiteral("KARVEL.INI"));
    // Answering true means look again. The file appears during the third question, hence three
    // prompts, and its lower-case name is found as well.
    prompt().answer = [this](int asks) {
        if (asks == 3)
            home().write(QStringLiteral("karvel.ini"), "[PLATE]\nInterface=USB\nNAME=zgt64pcb\n");
        return true;
    };
    start();
    ASSERT_EQ(prompt().shown.size(), 3);
    EXPECT_EQ(prompt().shown.front(),
              QStringLiteral("Please find the file \"KARVEL.INI\" and place it in the \"KARVEL.DLL\" directory."));
    EXPECT_EQ(karvel::engine().settings.platform, 14);
    // Removes the lower-case file so that it does not stay in the shared home for the cases that
    // follow.
    home().remove(QStringLiteral("karvel.ini"));
}

TEST_F(StartupTest, MissingIniCancelledGoesOnWithDefaults)
{
    home().remove(QStringLiteral("KARVEL.INI"));
    prompt().answer = [](int) { return false; };
    start();
    // Only this message is counted, as the rest of the start may show prompts of its own.
    EXPECT_EQ(prompt().shown.count(QStringLiteral(
                  "Please find the file \"KARVEL.INI\" and place it in the \"KARVEL.DLL\" directory.")),
              1);
    EXPECT_EQ(karvel::engine().settings.platformName, QStringLiteral("QOR38"));
    EXPECT_EQ(KVGetFilter(), 30);
    EXPECT_TRUE(home().engineLogLines().contains(QStringLiteral("KARVEL.INI missing: terminate requested")));
}

TEST_F(StartupTest, VersionUsesTheLocaleDecimalSeparator)
{
    char text[16];
    // Four is the length of 5.8 with two decimals, whichever separator the locale uses.
    EXPECT_EQ(KVGetVersion(text, sizeof text), 4);
    EXPECT_STREQ(text, QLocale().toString(5.8, 'f', 2).toUtf8().constData());
    // A buffer too small is cut and terminated; the length is still reported.
    char small[3];
    EXPECT_EQ(KVGetVersion(small, sizeof small), 4);
    EXPECT_EQ(std::strlen(small), 2u);
}

TEST(Affinity, TwoAndFourProcessorMasksAreRestricted)
{
    struct Case { uint64_t system, restricted; };
    // Two processors (3) are cut to one and four (15) to two; the other masks come back unchanged.
    for (const Case c : {Case{3, 1}, Case{15, 3}, Case{1, 1}, Case{7, 7}, Case{255, 255}})
        EXPECT_EQ(karvel::restrictedAffinity(c.system), c.restricted) << c.system;
}

TEST(AppMessages, EventsCarryTheirTwoParameters)
{
    struct Receiver : QObject
    {
        int type = 0, w = 0, l = 0;
        bool event(QEvent *e) override
        {
            // The type is tested before the cast, which is valid only for the engine's own message
            // events; anything else goes to QObject.
            if (int(e->type()) != KV_MSG_VIDEO_TIMING)
                return QObject::event(e);
            auto *message = static_cast<KVMessageEvent *>(e);
            type = e->type();
            w = message->wParam();
            l = message->lParam();
            return true;
        }
    } receiver;
    karvel::postToApplication(&receiver, KV_MSG_VIDEO_TIMING, 2, 123456);
    // A posted event waits in the queue, and no event loop runs here, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.type, 0x7F24);
    EXPECT_EQ(receiver.w, 2);
    EXPECT_EQ(receiver.l, 123456);
    karvel::postToApplication(nullptr, KV_MSG_VIDEO_END, 0, 0); // no window: nothing happens
}

} // namespace
