// The posturography plate against the simulated plate on a pseudo-terminal: every command, every
// reply status and fault, its calibration in KARVEL.INI and the exports that reach it.

#include "tests/engine/hardware/PosturoFixture.h"

#include <QFile>

using namespace karvel;
using namespace karvel::posturo;

namespace {

// Reads the file again at each call, so the tests see what the engine saved to disk rather than
// what it holds in memory. A missing key gives an empty string.
QString iniValue(const QString &key)
{
    return platform::IniFile(karvelIniPath()).readString(QStringLiteral("PlatePosturo"), key);
}

// Runs the same test on both kinds of plate. The fixture asks kind() both to build the simulator
// and to write TypePlate, so overriding it keeps the two in agreement.
class PosturoCommandTest : public PosturoPlateTest, public ::testing::WithParamInterface<int>
{
protected:
    int kind() const override { return GetParam(); }
};

// The simulator records every command it hears. The calls below are therefore checked twice: by
// their results, then by the exact sequence they put on the line, which makes the order of the
// calls part of the test.
TEST_P(PosturoCommandTest, EveryCommandAsThePlateAnswersIt)
{
    PosturoPlate &plate = openedPlate();
    EXPECT_EQ(plate.readStatus(), kOk);
    EXPECT_EQ(plate.identity.version, QStringLiteral("V2.3"));
    EXPECT_EQ(plate.identity.identification, QStringLiteral("PF3C-004217"));
    EXPECT_NEAR(plate.identity.supply, 12.01, 0.01);
    EXPECT_EQ(plate.test(), kOk);
    EXPECT_EQ(plate.reset(), kOk);
    EXPECT_EQ(plate.readMemory(), kOk);
    // The plate's own memory is the source here: the coefficients must match those the simulator
    // was given, not values from the settings.
    EXPECT_EQ(plate.calibration.coefficients, simulator().calibration.coefficients);
    EXPECT_EQ(plate.calibrationDate, QStringLiteral("14/03/22"));
    EXPECT_EQ(plate.measureOffsets(), kOk);
    EXPECT_EQ(plate.calibration.offsets, simulator().calibration.offsets);
    // A rate without a stream command is refused before anything is sent, which is why the
    // expected list below holds no trace of it.
    EXPECT_EQ(plate.startStreaming(30), kRefused);
    for (int frequency : {5, 10, 20, 40}) {
        EXPECT_EQ(plate.startStreaming(frequency), kOk);
        EXPECT_EQ(plate.halt(), kOk);
    }

    QStringList expected{QStringLiteral("ST"), QStringLiteral("TE"), QStringLiteral("RE")};
    // The memory is read differently by kind: twelve short requests for kind 1, from LE000 to
    // LE00B, against a single LE000012 for kind 2.
    if (kind() == 1)
        for (int i = 0; i < 12; ++i)
            expected << QStringLiteral("LE00") + QString::number(i, 16).toUpper();
    else
        expected << QStringLiteral("LE000012");
    expected << QStringLiteral("AU");
    // The digits after AC are the rate in hexadecimal: 05, 0A, 14 and 28 for 5, 10, 20 and 40.
    // Kind 1 is started at 10 when asked for 5, so AC0A appears twice for it. Each start is
    // followed by its HA, sent by halt().
    for (const char *start : {kind() == 1 ? "AC0A" : "AC05", "AC0A", "AC14", "AC28"})
        expected << QLatin1String(start) << QStringLiteral("HA");
    EXPECT_EQ(simulator().commands(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PosturoCommandTest, ::testing::Values(1, 2),
                         [](const auto &info) { return info.param == 1 ? "Serial" : "Usb"; });

TEST_F(PosturoPlateTest, ReplyStatusesAndFaults)
{
    using Faults = SimulatedPosturoPlate::Faults;
    const struct
    {
        const char *name;
        std::function<void(Faults &)> fault;
        // Expected results of readStatus, test, measureOffsets and readMemory, in the order the
        // loop calls them. A cut or KO reply counts as empty for the status but as unparsable for
        // the other three.
        int status, test, offsets, memory;
        // Silence, BADCOM and an endless reply make the engine send the command a second time. A
        // reply that came but could not be parsed is not asked for again.
        int attempts; // how many times each command went out
    } cases[] = {
        {"none", [](Faults &) {}, kOk, kOk, kOk, kOk, 1},
        {"silence", [](Faults &f) { f.silent = true; }, kEmptyReply, kEmptyReply, kEmptyReply, kEmptyReply, 2},
        {"two bytes short", [](Faults &f) { f.replyCut = 2; }, kEmptyReply, kUnparsable, kUnparsable, kUnparsable, 1},
        {"KO", [](Faults &f) { f.koReplies = true; }, kEmptyReply, kUnparsable, kUnparsable, kUnparsable, 1},
        {"BADCOM", [](Faults &f) { f.badCommand = true; }, kBadCommand, kBadCommand, kBadCommand, kBadCommand, 2},
        {"endless", [](Faults &f) { f.longReplies = true; }, kOverflow, kOverflow, kOverflow, kOverflow, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PosturoPlate &plate = openedPlate();
        // Faults live in the simulator and outlast a case, so the previous one is cleared before
        // the new one is put in.
        clearFaults();
        c.fault(simulator().faults);
        // Counted after the port is open, so that only the four calls below are measured.
        const int heardBefore = int(simulator().commands().size());
        EXPECT_EQ(plate.readStatus(), c.status);
        EXPECT_EQ(plate.test(), c.test);
        EXPECT_EQ(plate.measureOffsets(), c.offsets);
        EXPECT_EQ(plate.readMemory(), c.memory);
        // Four calls, one command each: silence gives 4 × 2 = 8. This holds because the fixture's
        // default is kind 2, which reads its memory in one command; kind 1 would need twelve.
        EXPECT_EQ(int(simulator().commands().size()) - heardBefore, 4 * c.attempts);
        plate.close();
    }
}

TEST_F(PosturoPlateTest, APlateThatVanishesIsClosed)
{
    PosturoPlate &plate = openedPlate();
    simulator().vanish();
    // The command that finds the port gone also closes it. Later calls then answer at once that
    // the port is closed, and opening again fails as long as the device is missing.
    EXPECT_EQ(plate.readStatus(), kPortClosed);
    EXPECT_FALSE(plate.isOpen());
    EXPECT_FALSE(plate.open());
    EXPECT_EQ(plate.test(), kPortClosed);
}

TEST_F(PosturoPlateTest, OnlyACharacterDeviceIsOpened)
{
    home().write(QStringLiteral("not-a-port"), "ST\r");
    // An ordinary file, a directory and a path that does not exist. None may be empty, since
    // writeSettings would then put the simulator's device in its place.
    for (const QString &device : {home().file(QStringLiteral("not-a-port")), home().path(),
                                  home().file(QStringLiteral("missing"))}) {
        writeSettings(device);
        posturoPlate().configure(platform::IniFile(karvelIniPath()));
        EXPECT_FALSE(posturoPlate().open()) << qPrintable(device);
    }
    // The file must keep its content: refusing it after having written a command into it would
    // already have damaged it.
    EXPECT_EQ(home().read(QStringLiteral("not-a-port")), QByteArray("ST\r"));
}

TEST_F(PosturoPlateTest, PortNumbersNameTheSerialDevicesOfTheirKind)
{
    // Port numbers count from 1 and device names from 0, so port 3 is ttyS2. Without TypePlate the
    // plate is taken as kind 2, PortDevice overrides the number, and port 0 gives no path. Only
    // configure() runs, so none of these devices has to exist.
    const struct
    {
        QByteArray settings;
        QString path;
    } cases[] = {{"[PlatePosturo]\nTypePlate=1\nPortComm=3\n", QStringLiteral("/dev/ttyS2")},
                 {"[PlatePosturo]\nTypePlate=2\nPortComm=1\n", QStringLiteral("/dev/ttyUSB0")},
                 {"[PlatePosturo]\nPortComm=2\n", QStringLiteral("/dev/ttyUSB1")},
                 {"[PlatePosturo]\nPortComm=2\nPortDevice=/dev/serial/by-id/plate\n",
                  QStringLiteral("/dev/serial/by-id/plate")},
                 {"[PlatePosturo]\nPortComm=0\n", QString()}};
    for (const auto &c : cases) {
        home().write(QStringLiteral("KARVEL.INI"), c.settings);
        posturoPlate().configure(platform::IniFile(karvelIniPath()));
        EXPECT_EQ(posturoPlate().devicePath(), c.path) << c.settings.constData();
    }
}

TEST_F(PosturoPlateTest, StartUpOpensThePlateAndTellsWhetherSomeoneStandsOnIt)
{
    EXPECT_EQ(startEngine(), KV_INIT_OK);
    // Coefficients are saved in thousandths, as whole numbers: 89.5 becomes 89500. Offsets are
    // saved as they are.
    EXPECT_EQ(iniValue(QStringLiteral("CCalibration0")), QStringLiteral("89500"));
    EXPECT_EQ(iniValue(QStringLiteral("CCalibration2")), QStringLiteral("91000"));
    EXPECT_EQ(iniValue(QStringLiteral("Offset1")), QString::number(simulator().calibration.offsets[1]));
    // The port is reopened by its path: no handle is ever kept in the settings.
    EXPECT_TRUE(iniValue(QStringLiteral("hComm")).isEmpty());
    KVExit();

    simulator().occupied = true;
    EXPECT_EQ(startEngine(), KV_INIT_POSTURO_LOADED);
    KVExit();

    // The plate is still occupied here, but one that does not answer is reported as a fault, not
    // as loaded.
    simulator().faults.silent = true;
    EXPECT_EQ(startEngine(), KV_INIT_POSTURO_FAULT);
}

TEST_F(PosturoPlateTest, OffsetsAreKeptOnlyWhenMeasured)
{
    ASSERT_EQ(startEngine(), KV_INIT_OK);
    const QString measured = iniValue(QStringLiteral("Offset0"));
    simulator().faults.silent = true;
    EXPECT_EQ(KVTestPFVide(), KV_POSTURO_PLATE_NO_REPLY);
    EXPECT_EQ(iniValue(QStringLiteral("Offset0")), measured);
    simulator().faults.silent = false;
    // Someone standing on the plate still yields a valid reply, so the offsets are replaced even
    // though the result says loaded. Only a missing reply keeps the old ones.
    simulator().occupied = true;
    EXPECT_EQ(KVTestPFVide(), KV_POSTURO_PLATE_LOADED);
    EXPECT_GT(iniValue(QStringLiteral("Offset0")).toInt(), 20000);
}

TEST_F(PosturoPlateTest, CalibrationFromTheMemoryOrFromTheSettings)
{
    ASSERT_EQ(startEngine(), KV_INIT_OK);
    float coefficients[3] = {};
    EXPECT_EQ(KVReadCoefCalibration(coefficients), KV_POSTURO_PLATE_OK);
    EXPECT_FLOAT_EQ(coefficients[1], 90.25f);

    platform::IniFile ini(karvelIniPath());
    // Values unlike those of the simulator, so that their source cannot be confused: 2000
    // thousandths must come back as 2.0.
    for (int i = 0; i < 3; ++i) {
        ini.writeInt(QStringLiteral("PlatePosturo"), QStringLiteral("CCalibration%1").arg(i), 2000);
        ini.writeInt(QStringLiteral("PlatePosturo"), QStringLiteral("Offset%1").arg(i), 100 + i);
    }
    // KVInitPlate reads the file, so the changes have to be on disk before it is called.
    ini.save();
    const int heard = int(simulator().commands().size());
    EXPECT_EQ(KVInitPlate(1), KV_POSTURO_PLATE_OK);
    EXPECT_EQ(posturoPlate().calibration.coefficients, (std::array<double, 3>{2.0, 2.0, 2.0}));
    EXPECT_EQ(posturoPlate().calibration.offsets, (std::array<int32_t, 3>{100, 101, 102}));
    // From the settings, neither the memory nor the offsets are asked.
    EXPECT_EQ(simulator().commands().mid(heard), (QStringList{QStringLiteral("TE"), QStringLiteral("ST")}));

    simulator().faults.koReplies = true;
    // The call fails but still fills the array with the coefficients in force, 2.0 from the
    // settings, and not the 90.25 read earlier.
    EXPECT_EQ(KVReadCoefCalibration(coefficients), KV_POSTURO_PLATE_BAD_REPLY);
    EXPECT_FLOAT_EQ(coefficients[1], 2.0f);
    QFile::remove(karvelIniPath());
    // The KO fault is still on, so the missing file is reported ahead of the plate's bad replies.
    EXPECT_EQ(KVInitPlate(0), KV_POSTURO_PLATE_NO_INI);
}

// The simulator runs and KARVEL.INI names it, but the engine is not started, so the plate was
// never marked as detected and all three exports refuse.
TEST_F(PosturoPlateTest, WithoutItsPortThePlateIsNotDetected)
{
    float coefficients[3] = {};
    EXPECT_EQ(KVTestPFVide(), KV_POSTURO_PLATE_NOT_DETECTED);
    EXPECT_EQ(KVReadCoefCalibration(coefficients), KV_POSTURO_PLATE_NOT_DETECTED);
    EXPECT_EQ(KVStartAcquiCG(), KV_POSTURO_PLATE_NOT_DETECTED);
}

TEST_F(PosturoPlateTest, ReadingsOneAtATime)
{
    // The path ignores time, so the five readings can be held to the same point.
    simulator().path = [](double) { return QPointF(-21.5, 37.25); };
    ASSERT_EQ(startEngine(), KV_INIT_OK);
    ASSERT_EQ(KVStartAcquiCG(), KV_POSTURO_PLATE_OK);
    for (int reading = 0; reading < 5; ++reading) {
        // Zeroed for each reading, so a call that reported success without filling them would fail
        // the checks.
        float x = 0, y = 0, load = 0;
        ASSERT_EQ(KVReadCG(&x, &y, &load), KV_DONE);
        EXPECT_NEAR(x, -21.5, 0.02);
        EXPECT_NEAR(y, 37.25, 0.02);
        EXPECT_NEAR(load, 686.0, 0.1);
    }
    EXPECT_EQ(KVStopAcquiCG(), KV_DONE);
    // Readings are streamed at 20 a second (14 in hexadecimal), and the stop must reach the plate
    // as HA. After it, a read fails instead of returning the last point.
    EXPECT_EQ(simulator().commands().mid(simulator().commands().size() - 2),
              (QStringList{QStringLiteral("AC14"), QStringLiteral("HA")}));
    float x = 0, y = 0, load = 0;
    EXPECT_EQ(KVReadCG(&x, &y, &load), KV_FAILED);
}

} // namespace
