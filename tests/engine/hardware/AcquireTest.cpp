// KVCreate on the simulated plates: every measure kind's sequence, stored and loaded back or
// stopped cleanly, and what is refused while an acquisition runs.

#include "engine/data/CurrentAcquisition.h"
#include "tests/engine/hardware/HardwareFixture.h"

#include <QTimer>

using namespace karvel;

namespace {

// What is made to happen to an acquisition. The test turns each value into a timer, a prompt
// answer or a plate fault before it calls KVCreate. Complete, RefuseFootOnce and ShortReads still
// end with a stored acquisition; the others end with a result code and nothing stored.
enum class Stage
{
    Complete,
    CancelLive,
    CancelDialog,
    CancelRecording,
    RefuseFootOnce,
    PlateVanishes,
    ReopenFails,
    DamagedBlock,
    ShortReads, // the plate answers with short reads for a while in the middle of the recording
    NoMemory    // the raw scans do not fit in memory
};

// One row of the table below. A positive result only means that some key is expected, not that
// very number. The image count leaves out the summary images stored behind the recorded ones, and
// for a dynamic recording it is an upper limit, because the steps are trimmed.
struct Case
{
    int kind;
    const char *plate;
    Stage stage;
    int32_t result;    // > 0: a key
    int images;        // images stored (NbImages) when it completes
};

// GoogleTest prints the parameter of a failing case with this operator, so the message names the
// kind, plate and stage.
std::ostream &operator<<(std::ostream &out, const Case &c)
{
    return out << "kind " << c.kind << " on " << c.plate << " stage " << int(c.stage);
}

// The weight of a plate's image on its left and right halves, and its loaded rows.
struct Footprint
{
    double left = 0, right = 0;
    double meanRow = 0;
};

// Adds up the cell values of each half and weights each row by its load. With 10 in row 2 and 30
// in row 6 the mean row is (20 + 180) / 40 = 5.
Footprint footprint(const uint8_t *image, int columns, int rows)
{
    Footprint f;
    double rowSum = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int v = image[r * columns + c];
            (c < columns / 2 ? f.left : f.right) += v;
            rowSum += double(v) * r;
        }
    // An empty image has no load to divide by and gives row 0.
    f.meanRow = f.left + f.right > 0 ? rowSum / (f.left + f.right) : 0;
    return f;
}

class AcquisitionTest : public HardwareTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        HardwareTest::SetUp();
        configure(QString::fromLatin1(GetParam().plate), {}, "[lxm4848s]\nStopAcquiContinue=1\n");
        ASSERT_EQ(start(), KV_INIT_OK);
        standin("ZelmuxUSB", "reset", 0);
        standin("dllbouchon", "reset", 0);
        if (GetParam().kind == KV_KIND_DYNAMIC) {
            standin("ZelmuxUSB", "walking", 1);
            standin("ZelmuxUSB", "rate", 60); // two scans every 1000/30 ms
            standin("dllbouchon", "walking", 1);
        }
        if (walkway()) {
            // Two seconds at 100 images a second give the 200 images in the table. The parameters
            // are set for the walkway kind although the cases ask KVCreate for a dynamic one.
            ASSERT_EQ(KVSetParamAcq(KV_KIND_WALKWAY, 2, 100), 1);
            return;
        }
        // One second at 30 gives 30 images for each foot, 60 in all; the posturography line gives
        // 2 x 20 = 40.
        ASSERT_EQ(KVSetParamAcq(KV_KIND_DYNAMIC, 1, 30), 1);
        ASSERT_EQ(KVSetParamAcq(KV_KIND_POSTURO_PLATE, 2, 20), 1);
    }

    // The QByteArray makes this a comparison of text; two plain char pointers would be compared by
    // address.
    static bool walkway() { return QByteArray(GetParam().plate) == "ORVANE"; }
};

// Where the load of an image lies: its mean column, and its share on the walkway's left rows.
struct Spread
{
    double meanColumn = 0;
    double leftShare = 0;
};

// The rows follow from the image size and the given width. On the walkway the columns run along
// the walking direction and the rows across it, so the first half of the rows is the left side.
Spread spread(std::span<const uint8_t> image, int columns)
{
    double sum = 0, columnSum = 0, left = 0;
    const int rows = int(image.size()) / columns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double v = image[size_t(r * columns + c)];
            sum += v;
            columnSum += v * c;
            left += r < rows / 2 ? v : 0;
        }
    // Without load both values are 0, which avoids a division by zero.
    return sum > 0 ? Spread{columnSum / sum, left / sum} : Spread{};
}

// KVCreate returns only when the acquisition has ended, so whatever should happen during it is
// arranged beforehand. Afterwards the test splits: a failure must leave nothing stored and the
// plate at rest, a success is loaded back and its images are examined.
TEST_P(AcquisitionTest, AcquiresStoresAndLoadsBackOrStopsCleanly)
{
    const Case c = GetParam();
    const bool live = c.kind != KV_KIND_DYNAMIC;
    const bool usb = QByteArray(c.plate).startsWith("ZGT");
    int foot = 0;
    switch (c.stage) {
    case Stage::CancelLive:
        // A timer with no delay fires once KVCreate processes events, so the cancel arrives while
        // the acquisition is running and not before.
        QTimer::singleShot(0, [] { KVCancel(); });
        break;
    case Stage::CancelDialog:
        QTimer::singleShot(0, [] { KVValidate(); });
        // Rejects the parameter dialog, which opens in this stage only.
        onModal([](QDialog *dialog) { dialog->reject(); });
        break;
    case Stage::CancelRecording:
        QTimer::singleShot(0, [] { KVValidate(); });
        // Tied to the simulated clock instead of a real timer, so the cancel falls at the same
        // point of the recording however fast the machine is.
        manualClock().at(600, [] { KVCancel(); });
        break;
    case Stage::RefuseFootOnce:
        // Counts the questions and refuses only the first. The refused foot is asked again and
        // then the other foot follows, which makes the three questions checked below.
        prompt().answer = [&foot](int) { return ++foot != 1; };
        break;
    case Stage::PlateVanishes:
        QTimer::singleShot(0, [] { KVValidate(); });
        // The count is relative to the frames already delivered, since the plate has been read
        // before this point; a fixed number might already have been passed.
        usbPlate()->faults.vanishAfterFrames = int(usbPlate()->framesDelivered()) + 40;
        break;
    case Stage::ReopenFails:
        // With no frame left to deliver, the plate is gone as soon as the acquisition turns to it.
        usbPlate()->faults.vanishAfterFrames = 0;
        break;
    case Stage::DamagedBlock:
        usbPlate()->faults.corruptBlock = 3;
        break;
    case Stage::ShortReads:
        QTimer::singleShot(0, [] { KVValidate(); });
        // One read tries again once after a short answer, so six short answers make up to three
        // reads in a row that deliver nothing.
        manualClock().at(500, [this] { usbPlate()->faults.shortReads = 6; });
        break;
    case Stage::NoMemory:
        QTimer::singleShot(0, [] { KVValidate(); });
        // Asks for an impossible amount of memory: with the 2304 cells of a 48 x 48 plate, one
        // second of raw scans would take about 2.3 TB. It is set after the start because opening
        // the plate decides the rate.
        engine().plate.scanRate = 1000000000;
        break;
    case Stage::Complete:
        // The static, single-image and posturography kinds wait for KVValidate; a dynamic
        // recording completes without it.
        if (live)
            QTimer::singleShot(0, [] { KVValidate(); });
        break;
    }
    // The dialog would block the other stages, as nobody is there to close it.
    const bool noDialog = c.stage != Stage::CancelDialog;
    uint16_t video = 0;
    const int32_t result = KVCreate(uint8_t(c.kind), 70.0, &video, noDialog, 0);
    // Delivers what is still queued, so that a late timer or message does not reach the next case.
    QCoreApplication::processEvents();

    if (c.result <= 0) {
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(storedAcquisitions(), 0) << "nothing stored";
        EXPECT_FALSE(engine().plate.measuring) << "the mat is stopped again";
        EXPECT_TRUE(engine().idle);
        if (c.stage == Stage::ReopenFails || c.stage == Stage::PlateVanishes)
            EXPECT_TRUE(prompt().shown.contains(QStringLiteral("Plate-forme podo absente ou défectueuse !")));
        if (c.stage == Stage::DamagedBlock)
            EXPECT_EQ(prompt().shown.size(), 1) << "the user is told";
        if (c.stage == Stage::NoMemory)
            EXPECT_EQ(prompt().shown, QStringList{QStringLiteral("enable to allocate space")});
        return;
    }
    // Had the fault not been used up, the case would have passed without meeting a short read.
    if (c.stage == Stage::ShortReads)
        EXPECT_EQ(usbPlate()->faults.shortReads, 0) << "the short reads came during the recording";
    // Stops here on failure, because the result is used as a key from now on.
    ASSERT_GT(result, 0);
    EXPECT_EQ(storedAcquisitions(), 1);
    if (c.stage == Stage::RefuseFootOnce)
        EXPECT_EQ(foot, 3) << "the refused foot was asked again";

    // Back from the database, as the program would load it.
    std::vector<uint8_t> images(size_t(KVSize(result)) * (c.images + 2));
    // The buffer has room for two summary images beyond the recorded ones, as a dynamic recording
    // has one for each foot. Its trimmed length is not known in advance, so that kind is compared
    // with the engine's own count.
    EXPECT_EQ(KVLoadData(result, images.data()), c.kind == KV_KIND_DYNAMIC ? currentAcquisition().imageCount : c.images);
    // On the walkway a request for a dynamic acquisition is stored as a walkway one.
    EXPECT_EQ(KVType(result), walkway() ? KV_KIND_WALKWAY : c.kind);
    const Acquisition &acq = currentAcquisition();
    const int columns = acq.plate.columns, rows = acq.cellsPerImage / columns;
    if (walkway()) {
        // A pass: both feet on the global image, the load moving up the walkway image by image.
        EXPECT_EQ(columns, 192);
        EXPECT_EQ(KVGetFreq(result), 100);
        // The global image comes right after the recorded ones, at index 200.
        const Spread global = spread(acq.image(c.images), columns);
        EXPECT_GT(global.leftShare, 0.3);
        EXPECT_LT(global.leftShare, 0.7);
        // At 100 images a second these two are half a second apart, in which the load has to move
        // on by more than 40 of the 192 columns.
        const Spread early = spread(acq.image(50), columns), late = spread(acq.image(100), columns);
        EXPECT_GT(late.meanColumn, early.meanColumn + 40) << "the patient walks towards the far end";
        // Exactly one of the two images must have its load on the left; either order is accepted,
        // since the foot that lands first is not fixed.
        EXPECT_NE(early.leftShare > 0.5, late.leftShare > 0.5) << "feet alternate";
    } else if (c.kind == KV_KIND_DYNAMIC) {
        // One step per foot, on its own half, rolling from the heel (last rows) to the toes.
        const int n = acq.imageCount / 2;
        // Where the simulated step lifts off within the recording depends on when it landed.
        EXPECT_GE(n, c.images / 4) << "trimmed, not emptied";
        // The two summary images follow the recorded ones of both feet, left before right. With 30
        // images for each foot they are numbers 60 and 61.
        const Footprint leftMax = footprint(acq.image(2 * n).data(), columns, rows);
        const Footprint rightMax = footprint(acq.image(2 * n + 1).data(), columns, rows);
        // A foot asked again is the simulated patient's other foot: sides only when none was.
        if (c.stage == Stage::Complete) {
            EXPECT_GT(leftMax.left, 5 * leftMax.right);
            EXPECT_GT(rightMax.right, 5 * rightMax.left);
        }
        // Both images belong to the first foot: with n = 30 they are numbers 3 and 20. Rows count
        // from the toes to the heel, so the mean row falls as the step rolls off.
        const Footprint early = footprint(acq.image(3).data(), columns, rows);
        const Footprint late = footprint(acq.image(n * 2 / 3).data(), columns, rows);
        EXPECT_GT(early.meanRow, late.meanRow + 3) << "heel first, toes last";
        int32_t left = 0, right = 0;
        EXPECT_EQ(KVGetDureeImgDyn(&left, &right), 1);
        // The integer division gives 33 ms, so 30 to 36 is accepted.
        EXPECT_NEAR(left, 1000 / 30, 3);
        EXPECT_GT(KVGetLastValidImgDyn(1), 5);
    } else {
        // Neither half may carry twice the load of the other or more.
        const Footprint standing = footprint(acq.image(0).data(), columns, rows);
        EXPECT_GT(standing.left, 0.5 * standing.right);
        EXPECT_GT(standing.right, 0.5 * standing.left);
        // Posturography has its summary after the 40 recorded images; the static kinds have a
        // single image, which is the normalised one itself.
        const auto summary = acq.image(c.kind == KV_KIND_POSTURO_PLATE ? c.images : 0);
        EXPECT_EQ(*std::max_element(summary.begin(), summary.end()), 255) << "normalised";
        EXPECT_EQ(KVGetFreq(result), c.kind == KV_KIND_POSTURO_PLATE ? 20 : 0);
    }
    (void)usb;
}

INSTANTIATE_TEST_SUITE_P(
    KindByPlatform, AcquisitionTest,
    ::testing::Values(
        Case{KV_KIND_STATIC, "ZGT48LXM", Stage::Complete, 1, 1},
        Case{KV_KIND_STATIC, "LXM4848S", Stage::Complete, 1, 1},
        Case{KV_KIND_STATIC, "ZEL40", Stage::Complete, 1, 1},
        Case{KV_KIND_SINGLE_IMAGE, "ZGT64PCB", Stage::Complete, 1, 1},
        Case{KV_KIND_DYNAMIC, "ZGT48LXM", Stage::Complete, 1, 60},
        Case{KV_KIND_DYNAMIC, "LXM4848S", Stage::Complete, 1, 60},
        Case{KV_KIND_DYNAMIC, "ZGT40PCB", Stage::RefuseFootOnce, 1, 60},
        Case{KV_KIND_POSTURO_PLATE, "ZGT48LXM", Stage::Complete, 1, 40},
        Case{KV_KIND_POSTURO_PLATE, "LXM4848S", Stage::Complete, 1, 40},
        Case{KV_KIND_STATIC, "ZGT48LXM", Stage::CancelLive, KV_CREATE_CANCELLED, 0},
        Case{KV_KIND_SINGLE_IMAGE, "LXM4848S", Stage::CancelLive, KV_CREATE_CANCELLED, 0},
        Case{KV_KIND_DYNAMIC, "LXM4848S", Stage::CancelDialog, KV_CREATE_DIALOG_CANCELLED, 0},
        Case{KV_KIND_POSTURO_PLATE, "ZGT48LXM", Stage::CancelDialog, KV_CREATE_DIALOG_CANCELLED, 0},
        Case{KV_KIND_POSTURO_PLATE, "LXM4848S", Stage::CancelDialog, KV_CREATE_DIALOG_CANCELLED, 0},
        // Stopped from the progress window, a recording has no data.
        Case{KV_KIND_DYNAMIC, "ZGT48LXM", Stage::CancelRecording, KV_CREATE_NO_DATA, 0},
        Case{KV_KIND_POSTURO_PLATE, "ZEL40", Stage::CancelRecording, KV_CREATE_NO_DATA, 0},
        Case{KV_KIND_DYNAMIC, "ZGT48LXM", Stage::PlateVanishes, KV_CREATE_PLATE_FAULT, 0},
        Case{KV_KIND_POSTURO_PLATE, "ZGT64PCB", Stage::PlateVanishes, KV_CREATE_PLATE_FAULT, 0},
        Case{KV_KIND_STATIC, "ZGT48LXM", Stage::ReopenFails, KV_CREATE_PLATE_FAULT, 0},
        // Short reads deliver no scan, they are no fault: the recording goes on.
        Case{KV_KIND_POSTURO_PLATE, "ZGT48LXM", Stage::ShortReads, 1, 40},
        Case{KV_KIND_DYNAMIC, "ZGT40PCB", Stage::ShortReads, 1, 60},
        Case{KV_KIND_POSTURO_PLATE, "ZGT48LXM", Stage::NoMemory, KV_CREATE_NO_DATA, 0},
        Case{KV_KIND_DYNAMIC, "LXM4848S", Stage::NoMemory, KV_CREATE_NO_DATA, 0},
        Case{KV_KIND_DYNAMIC, "ORVANE", Stage::Complete, 1, 200},
        Case{KV_KIND_DYNAMIC, "ORVANE", Stage::CancelDialog, KV_CREATE_DIALOG_CANCELLED, 0},
        Case{KV_KIND_DYNAMIC, "ORVANE", Stage::CancelRecording, KV_CREATE_CANCELLED, 0},
        Case{KV_KIND_DYNAMIC, "ORVANE", Stage::PlateVanishes, KV_CREATE_PLATE_FAULT, 0},
        Case{KV_KIND_DYNAMIC, "ORVANE", Stage::DamagedBlock, KV_CREATE_NO_DATA, 0}));

TEST_F(SequencingTest, ControlsAndRefusals)
{
    EXPECT_EQ(KVSetParamAcq(KV_KIND_DYNAMIC, 10, 60), -1) << "600 images: above NBImgMax";
    EXPECT_EQ(KVSetParamAcq(KV_KIND_POSTURO_PLATE, 0, 20), -1);
    EXPECT_EQ(KVSetParamAcq(KV_KIND_POSTURO_PLATE, 31, 20), -1) << "620 images: above NBImgMax";
    // The call is a switch and returns the new state: paused, then running again.
    EXPECT_EQ(KVPause(), 1);
    EXPECT_EQ(KVPause(), 0);
    EXPECT_EQ(KVScanSpeed(), 100) << "USB plates answer without reading";
    EXPECT_EQ(KVStartAcqContinue(), -1) << "the mat only";

    // No drawing window: nothing starts.
    KVInitDraw(nullptr, 0, 0, 0, 0);
    uint16_t video = 0;
    EXPECT_EQ(KVCreate(KV_KIND_STATIC, 70.0, &video, 1, 0), KV_CREATE_NO_WINDOW);
}

TEST_F(SequencingTest, LoadsAreRefusedWhileAnAcquisitionRuns)
{
    QTimer::singleShot(0, [] { KVValidate(); });
    uint16_t video = 0;
    // A first acquisition is stored so that the load below has a valid key and can only be refused
    // because another acquisition is running.
    const int32_t first = KVCreate(KV_KIND_STATIC, 70.0, &video, 1, 0);
    ASSERT_GT(first, 0);
    int32_t during = 0;
    // Runs inside the second KVCreate. The cancel comes last, since without it that call would not
    // return and the locals captured by reference would never be checked.
    QTimer::singleShot(0, [&] {
        during = KVLoadData(first, nullptr);
        uint16_t v = 0;
        EXPECT_EQ(KVCreate(KV_KIND_STATIC, 70.0, &v, 1, 0), KV_CREATE_BUSY);
        KVCancel();
    });
    EXPECT_EQ(KVCreate(KV_KIND_STATIC, 70.0, &video, 1, 0), KV_CREATE_CANCELLED);
    EXPECT_EQ(during, -3);
}

// While an acquisition runs on the mat, nothing may stop the mat under it or change the images
// it is filling.
class MatSequencingTest : public HardwareTest
{
protected:
    void SetUp() override
    {
        HardwareTest::SetUp();
        configure(QStringLiteral("LXM4848S"), {}, "[lxm4848s]\nStopAcquiContinue=1\n");
        ASSERT_EQ(start(), KV_INIT_OK);
        standin("ZelmuxUSB", "reset", 0);
    }
};

TEST_F(MatSequencingTest, EditsAndPlateControlsAreRefusedWhileAnAcquisitionRuns)
{
    std::map<std::string, int32_t> during;
    // The calls are made from within the running acquisition, and KVValidate comes after them so
    // that it ends only once each has been tried.
    QTimer::singleShot(0, [&] {
        during["KVStopAcqContinue"] = KVStopAcqContinue();
        during["KVStartAcqContinue"] = KVStartAcqContinue();
        during["KVScanSpeed"] = KVScanSpeed();
        during["KVBuildGhostList"] = KVBuildGhostList();
        during["KVModifyStepDyn"] = KVModifyStepDyn(3, 1, 0);
        during["KVMove"] = KVMove(1, 0);
        during["KVRotateLeft"] = KVRotateLeft(1);
        during["KVManageGlobalFoot"] = KVManageGlobalFoot(1);
        uint8_t foot = 0;
        during["KVCreateStepDyn"] = KVCreateStepDyn(1, 70.0, &foot, nullptr, 0, 1);
        KVValidate();
    });
    uint16_t video = 0;
    // A key shows that the refused calls neither stopped the mat nor disturbed the recording.
    EXPECT_GT(KVCreate(KV_KIND_STATIC, 70.0, &video, 1, 0), 0) << "the mat kept measuring";
    const std::map<std::string, int32_t> expected{
        {"KVStopAcqContinue", -3}, {"KVStartAcqContinue", -3}, {"KVScanSpeed", 0},     {"KVBuildGhostList", -1},
        {"KVModifyStepDyn", -3},   {"KVMove", -3},             {"KVRotateLeft", -3},   {"KVManageGlobalFoot", -3},
        {"KVCreateStepDyn", -1}};
    // Comparing the whole map shows each wrong refusal code by its function name in one failure.
    // The codes differ: KVScanSpeed answers 0, and two others answer -1 instead of -3.
    EXPECT_EQ(during, expected);
    EXPECT_FALSE(engine().plate.measuring) << "stopped once the acquisition ended";
}

} // namespace
