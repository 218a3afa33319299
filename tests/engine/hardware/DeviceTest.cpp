// Plate devices: the USB protocol against the simulated plate, binding of the vendor libraries,
// opening and reading by platform.

#include "engine/hardware/UsbPlate.h"
#include "platform/IniFile.h"
#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class DeviceTest : public HardwareTest
{
};

TEST_F(DeviceTest, OpeningConfiguresThePlateFromItsMemory)
{
    SimulatedUsbPlate plate(48);
    // A byte of 255 counts as not set: the first, second and fourth get the defaults 35, 50 and
    // 10, while 7 and 1 are taken as stored.
    const uint8_t diagonal[5] = {255, 255, 7, 255, 1};
    std::copy(diagonal, diagonal + 5, plate.memory.begin() + 16);
    plate.memory[1] = 180;
    plate.memory[2] = 21;
    plate.memory[3] = 4;
    std::array<uint8_t, 5> corrections{};
    UsbPlate::OpenedPlate opened;
    EXPECT_EQ(UsbPlate::open(plate, corrections, opened), 48);
    EXPECT_EQ(corrections, (std::array<uint8_t, 5>{35, 50, 7, 10, 1}));
    ASSERT_EQ(plate.writes.size(), 3u);
    EXPECT_EQ(plate.writes[0].code, 0x83u);
    // The values travel in the high byte of the request, so 180 is sent as 46080.
    EXPECT_EQ(plate.writes[0].value, 2u * 256 + 1);
    EXPECT_EQ(plate.writes[0].index, 4u * 256);
    EXPECT_EQ(plate.writes[1].value, 180u * 256) << "electrode voltage";
    EXPECT_EQ(plate.writes[2].value, 21u * 256) << "offset voltage";
}

TEST_F(DeviceTest, OpenFailuresAndTheirResults)
{
    // Five distinct values, so a correction that was overwritten would be noticed.
    std::array<uint8_t, 5> corrections{1, 2, 3, 4, 5};
    UsbPlate::OpenedPlate opened;
    SimulatedUsbPlate versionRefused(48);
    // The number picks the request that fails. Only the second, which fetches the corrections, may
    // fail without making the opening fail.
    versionRefused.faults.failRequest = 1;
    EXPECT_EQ(UsbPlate::open(versionRefused, corrections, opened), -2);

    SimulatedUsbPlate diagonalRefused(48);
    diagonalRefused.faults.failRequest = 2;
    EXPECT_EQ(UsbPlate::open(diagonalRefused, corrections, opened), 48);
    EXPECT_EQ(corrections, (std::array<uint8_t, 5>{1, 2, 3, 4, 5})) << "corrections kept";

    SimulatedUsbPlate configRefused(48);
    configRefused.faults.failRequest = 3;
    EXPECT_EQ(UsbPlate::open(configRefused, corrections, opened), -2);
}

TEST_F(DeviceTest, AShortReadIsReadAgainAndASecondOneDeliversNothing)
{
    SimulatedUsbPlate plate(48);
    plate.open();
    // The filler marks bytes that no read has touched; the buffer holds two frames of 48 x 48
    // cells.
    std::vector<uint8_t> frames(2 * 2304, 0xAB);
    plate.faults.shortReads = 1;
    EXPECT_EQ(UsbPlate::readFrames(plate, frames), 1);
    EXPECT_EQ(frames[0], 2) << "status byte of a delivered frame";

    // Filled again because the read above has written to the buffer.
    std::fill(frames.begin(), frames.end(), 0xAB);
    plate.faults.shortReads = 2;
    EXPECT_EQ(UsbPlate::readFrames(plate, frames), 0) << "nothing delivered, the plate still there";
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](uint8_t v) { return v == 0xAB; }))
        << "no stale or partial image";

    plate.faults.vanishAfterFrames = 0;
    EXPECT_EQ(UsbPlate::readFrames(plate, frames), -1) << "gone";
}

// Platform, device grid and what the engine keeps of the plate.
TEST_F(DeviceTest, TheDeviceGridDecidesTheGeometryOnlyWhenItFitsThePlatform)
{
    struct Case
    {
        const char *name;
        int deviceGrid;
        int columns;
        int scanRate;
    } cases[] = {{"ZGT48LXM", 48, 48, 220}, {"ZGT40PCB", 40, 40, 220}, {"ZGT64PCB", 64, 64, 220},
                 {"ZGT48LXM", 40, 48, 100}};
    // The last row has a grid of 40 on a 48-column platform: the platform's 48 columns are kept
    // and the scan rate stays at 100 instead of 220.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " grid " + std::to_string(c.deviceGrid));
        configure(QString::fromLatin1(c.name));
        auto usb = std::make_unique<SimulatedUsbPlate>(c.deviceGrid);
        usb->faults.absentOnFirstCount = true;
        EXPECT_EQ(start(std::move(usb)), KV_INIT_OK) << "a second try 100 ms later finds the plate";
        EXPECT_TRUE(engine().plate.open);
        EXPECT_EQ(engine().plate.columns, c.columns);
        EXPECT_EQ(engine().plate.scanRate, c.scanRate);
        EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_1), 102) << "FPGA 1.2";
        EXPECT_EQ(KVGetConfiguration(KV_CONF_USB_VERSION_2), 210) << "software 2.10";
        // Each pass needs its own start, which is refused while the engine is still initialised.
        KVExit();
    }
}

TEST_F(DeviceTest, UsbFramesAreCleanedAsTheyAreRead)
{
    configure(QStringLiteral("ZGT48LXM"), {}, "[CONFIG]\nPositioneur=2\n");
    ASSERT_EQ(start(), KV_INIT_OK);
    // Several frames are read, since each one has to be cleaned and not just the first.
    for (int k = 0; k < 4; ++k) {
        std::vector<uint8_t> frame(2304);
        ASSERT_EQ(readPlateImages(engine().plate, 1, frame), 1);
        const uint8_t *image = frame.data();
        EXPECT_EQ(image[0] | image[1] | image[2], 0) << "status cells cleared";
        // On 48 columns these cells are columns 15, 16, 31 and 32 of rows 12 and 13; for instance
        // 591 = 12 x 48 + 15.
        for (int cell : {591, 592, 607, 608, 639, 640, 655, 656})
            EXPECT_EQ(image[cell], 0) << "under the positioner: " << cell;
        // Guards against a frame that passes the checks above only because it is empty.
        EXPECT_GT(*std::max_element(image, image + 2304), 100) << "the patient stands on the plate";
    }
}

TEST_F(DeviceTest, BindingLoadsOnlyCompleteLibrariesOfThePluginFolder)
{
    // A vendor library stays bound for the whole process, so the refusals have to be tried before
    // the first binding that succeeds, and the test needs a process in which none is bound yet.
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 9, {}), kBindOk) << "nothing to load";
    EXPECT_FALSE(vendorLibraryBound());
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 1, {}), kBindUnknownInterface);
    EXPECT_EQ(prompt().shown.value(0), QStringLiteral("Type interface inconnue\r\nunkown interface type"));

    // A library without the mat's entry points is refused whole.
    const QString mat = home().file(QStringLiteral("plugins/libZelmuxUSB.so"));
    // The real library is set aside and put back below, because later cases load it from the same
    // place.
    QFile::rename(mat, mat + QStringLiteral(".keep"));
    QFile::copy(home().file(QStringLiteral("plugins/libubrix.so")), mat);
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 7, {}), kBindMuxMissing);
    EXPECT_EQ(prompt().shown.value(1), QStringLiteral("ZelmuxUsb load error"));
    EXPECT_FALSE(vendorLibraryBound());
    QFile::remove(mat);
    QFile::rename(mat + QStringLiteral(".keep"), mat);

    // The driver version chooses the box library; only an exact "2.0" takes the newer one.
    QFile::remove(home().file(QStringLiteral("plugins/libdllbouchon.so")));
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 8, QStringLiteral("2.00")), kBindBoxMissing);
    EXPECT_EQ(prompt().shown.value(2), QStringLiteral("dllbouchon.dll : erreur chargement - load error"));
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 8, QStringLiteral("2.0")), kBindOk);
    EXPECT_TRUE(vendorLibraryBound());
    EXPECT_EQ(bindPlateInterface(PlateInterface::Isa, 8, {}), kBindOk) << "bound once per process";
}

TEST_F(DeviceTest, TheMultiplexerMatReadsThroughItsLibrary)
{
    configure(QStringLiteral("LXM4848S"));
    ASSERT_EQ(start(), KV_INIT_OK);
    Plate &plate = engine().plate;
    EXPECT_EQ(plate.scanRate, 150);
    std::vector<uint8_t> image(2304, 0xAB);
    EXPECT_EQ(readPlateImages(plate, 1, image), -3) << "not started";
    ASSERT_EQ(startMeasuring(plate), 1);
    EXPECT_EQ(readPlateImages(plate, 1, image), 1);
    EXPECT_GT(*std::max_element(image.begin(), image.end()), 100);
    // The read still counts as one image, but the cells of the previous picture must be cleared
    // and not handed out again.
    standin("ZelmuxUSB", "ready", 0);
    EXPECT_EQ(readPlateImages(plate, 1, image), 1);
    EXPECT_EQ(*std::max_element(image.begin(), image.end()), 0) << "no picture ready: an empty image";
    EXPECT_EQ(stopMeasuring(plate, true), 1);
    EXPECT_EQ(stopMeasuring(plate, true), -3);
    // Otherwise the mat would stay without pictures for the cases that follow.
    standin("ZelmuxUSB", "reset", 0);
}

TEST_F(DeviceTest, TheInterfaceBoxIsInitialisedAgainOnceWhenBusy)
{
    configure(QStringLiteral("ZEL40"));
    ASSERT_EQ(start(), KV_INIT_OK);
    std::vector<uint8_t> image(1600);
    standin("dllbouchon", "busy", 2);
    // The counter runs on over the life of the library, so only the difference tells what this
    // read did.
    const int before = standin("dllbouchon", "calls", 0);
    EXPECT_EQ(readPlateImages(engine().plate, 1, image), 1);
    EXPECT_EQ(standin("dllbouchon", "calls", 0) - before, 3) << "read, init, read: no loop";
    standin("dllbouchon", "reset", 0);
}

TEST_F(DeviceTest, GhostTableOfTheMatListsTheCellsLoadedAtRest)
{
    configure(QStringLiteral("LXM4848S"), {}, "[lxm4848s]\nStopAcquiContinue=1\n");
    ASSERT_EQ(start(), KV_INIT_OK);
    const int ghosts = KVBuildGhostList();
    EXPECT_GT(ghosts, 0) << "the stand-in mat carries the standing patient";
    // The file is opened again to check that the table was saved, with one comma-separated entry
    // for each cell counted.
    const platform::IniFile ini(home().file(QStringLiteral("KARVEL.INI")));
    EXPECT_EQ(ini.readString(QStringLiteral("lxm4848s"), QStringLiteral("GhostTable")).split(u',').size(), ghosts);
    EXPECT_FALSE(engine().plate.measuring) << "stopped again";
    // The configured plate is read at start, so changing it takes an exit and a new start.
    KVExit();
    configure(QStringLiteral("ZGT48LXM"));
    ASSERT_EQ(start(), KV_INIT_OK);
    EXPECT_EQ(KVBuildGhostList(), -1);
}

} // namespace
