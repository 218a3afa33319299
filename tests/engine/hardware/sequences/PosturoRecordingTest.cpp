// Recordings of the posturography plate, alone and coupled with the pressure plate, on the
// simulated plates: stored and read back on each database engine, stopped, and failing.

#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSamples.h"
#include "engine/display/RecordingTrace.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/Startup.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/SimulatedUsbPlate.h"
#include "tests/engine/EngineDatabase.h"
#include "tests/engine/hardware/PosturoFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace karvel;

namespace {

// The usual station: both plates are in use and a recording is named by its key in the data table.
constexpr int32_t kStation = KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG | KV_INIT_OPEN_POSTURO_PLATE;
// In this mode the key of a posturography record can be given directly to KVType, KVNbImg and the
// other calls by key.
constexpr int32_t kPlateMode = kStation | KV_INIT_POSTURO_PLATE_MODE;

// One row of the posturo table as read back. The kind stays -1 when no row was found, so a missing
// record cannot pass for a stored one.
struct StoredPosturo
{
    int kind = -1;
    int durationMs = 0;
    int frequency = 0;
    int patientKind = 0;
    QString codeType, situation, shoeSize, height;
    QByteArray samples;
};

// The station's two plates simulated (the posturography plate on its pseudo-terminal, time ten
// times faster) and a scratch database of each engine.
class PosturoRecordingTest : public EngineDatabaseTest
{
protected:
    // The fast clock and the simulated plate have to be there before the engine starts, so they
    // come ahead of the base class. The restart comes last, once the base class has prepared the
    // database, and is left out when the base class skipped the test.
    void SetUp() override
    {
        m_previousClock = setClock(std::make_unique<FastClock>(10));
        m_plate = std::make_unique<SimulatedPosturoPlate>(2);
        ASSERT_TRUE(m_plate->start());
        EngineDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        restart(kStation);
    }

    // Undoes the set-up from the engine outwards: the engine's side of the pseudo-terminal is
    // closed before the simulated plate behind it goes, and the real clock returns last.
    void TearDown() override
    {
        EngineDatabaseTest::TearDown();
        posturoPlate().close();
        m_plate.reset();
        setClock(std::move(m_previousClock));
    }

    // The engine started again on both simulated plates.
    void restart(int32_t flags, const QByteArray &extra = {})
    {
        KVExit();
        // The device path is taken from the running simulated plate, so the file has to be
        // rewritten whenever the plate is replaced. The extra text is appended after the
        // posturography section; a text with its own section header starts a new one.
        home().write(QStringLiteral("KARVEL.INI"),
                     "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\nDevice=simulator\n\n[PlatePosturo]\nTypePlate="
                         + QByteArray::number(m_plate->kind()) + "\nPortDevice=" + m_plate->devicePath().toUtf8() + "\n"
                         + extra);
        ASSERT_EQ(KVInit(0, nullptr, "KVSCRATCH", flags), KV_INIT_OK);
        // Drawing is set up again after each start, on a window that lives as long as the test.
        m_window.resize(200, 200);
        KVInitDraw(&m_window, 0, 0, 200, 200);
    }

    SimulatedPosturoPlate &plate() { return *m_plate; }
    // The serial model of the plate in place of the USB one.
    void useSerialPlate()
    {
        // The connection is closed before the assignment below destroys the plate it leads to. The
        // restart then picks up the kind and path of the new one.
        posturoPlate().close();
        m_plate = std::make_unique<SimulatedPosturoPlate>(1);
        ASSERT_TRUE(m_plate->start());
        restart(kPlateMode);
    }
    // The cast is to a reference, so a device that is not the simulated one throws instead of
    // giving a null pointer.
    SimulatedUsbPlate &pressurePlate() { return dynamic_cast<SimulatedUsbPlate &>(*plateDevice().usb); }

    // A query that yields no row gives -1, so a failed query is not mistaken for an empty table.
    int count(const char *table)
    {
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The columns are selected in the order of the fields of StoredPosturo, which the braces fill
    // by position; a change to one has to be made in the other.
    StoredPosturo posturoRow(int32_t key)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT TypeAcq, Duree, Frequence, TypePatient, CodeType, Situation, Pointure, Taille, "
                                 "Data FROM posturo WHERE ID_Acq = ?"));
        q.addBindValue(key);
        StoredPosturo row;
        if (q.exec() && q.next())
            row = {q.value(0).toInt(),      q.value(1).toInt(),      q.value(2).toInt(),      q.value(3).toInt(),
                   q.value(4).toString(),   q.value(5).toString(),   q.value(6).toString(),   q.value(7).toString(),
                   q.value(8).toByteArray()};
        return row;
    }

    // The VP column of a coupled recording holds the key of its posturography record. Gives -1
    // when the recording is not in the data table.
    int32_t vpOf(int32_t key)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT VP FROM data WHERE ID_Acq = ?"));
        q.addBindValue(key);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    // Sample k of a stream was the plate's record k + 2 (the first two are the plate settling),
    // or record 2 + k x streamed / frequency when the plate streams faster than asked.
    void expectPlatePath(const QByteArray &samples, int kind, int frequency, int streamed = 0)
    {
        // Without a streamed rate the plate is taken to send exactly as many records as were asked
        // for.
        streamed = streamed > 0 ? streamed : frequency;
        const int n = sampleCount(samples, kind);
        const int x = posturoPairIndex(kind);
        for (int k = 0; k < n; k += 7) {
            // At 20 Hz sample 7 is record 9, taken at 9 / 20 = 0.45 s. When 5 Hz is cut out of a
            // stream of 10, sample 7 is record 2 + 7 x 2 = 16, at 1.6 s.
            const QPointF expected = plate().path(double(2 + k * (streamed / frequency)) / streamed);
            EXPECT_NEAR(sampleValue(samples, kind, k, x), expected.x(), 0.05) << "sample " << k;
            EXPECT_NEAR(sampleValue(samples, kind, k, x + 1), expected.y(), 0.05) << "sample " << k;
        }
    }

    // Runs `action` once the progress window counts `sample`.
    static void atSample(int sample, std::function<void()> action)
    {
        // The timer has no parent and outlives this function; it deletes itself once the action is
        // due.
        auto *poll = new QTimer;
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, [poll, sample, action] {
            TfmProgress *progress = acquisitionWindows().progress;
            // The window may not exist yet or may still be hidden from an earlier recording, so
            // both are checked before its count is read.
            if (progress && progress->isVisible() && progress->shownImage() >= sample) {
                // Stopped before the action runs, so an action that lets events through cannot be
                // started a second time.
                poll->stop();
                poll->deleteLater();
                action();
            }
        });
        poll->start();
    }

    // Records both plates together. The validation is queued first because KVCreateCouplage
    // returns only when the recording is over. Gives the key of the recording, or the result code
    // of one that stored nothing.
    int32_t coupled(int durationMs, int frequency, const char *situation = "1000000", int32_t withoutPressure = 0)
    {
        QTimer::singleShot(0, [] { KVValidate(); });
        return KVCreateCouplage(durationMs, frequency, "Romberg", situation, 1, 42, 175, 70.0, withoutPressure);
    }

    // Records the posturography plate by itself, with the validation queued in the same way. The
    // key returned is that of the posturo row, not of a data row.
    int32_t alone(int durationMs, int frequency, int height = 168, const char *situation = "0000000")
    {
        QTimer::singleShot(0, [] { KVValidate(); });
        return KVCreateWinPost(durationMs, frequency, "Romberg", situation, 0, 40, height);
    }

private:
    std::unique_ptr<Clock> m_previousClock;
    std::unique_ptr<SimulatedPosturoPlate> m_plate;
    QWidget m_window;
};

TEST_P(PosturoRecordingTest, CoupledRecordingIsStoredWithItsPosturographyRecord)
{
    const int32_t key = coupled(10000, 40);
    ASSERT_GT(key, 0);
    // 400 instants: the images kept at 5 per second, one sample of 8 values each.
    EXPECT_EQ(KVType(key), KV_KIND_COUPLED);
    // 10 seconds at 5 images a second, while the posturography record keeps the full 400 samples.
    EXPECT_EQ(KVNbImg(key), 50);
    EXPECT_EQ(KVGetFreq(key), 40);
    const StoredPosturo row = posturoRow(vpOf(key));
    EXPECT_EQ(row.kind, KV_KIND_COUPLED);
    EXPECT_EQ(row.durationMs, 10000);
    EXPECT_EQ(row.frequency, 40);
    EXPECT_EQ(row.patientKind, 1);
    EXPECT_EQ(row.codeType, QStringLiteral("Romberg"));
    EXPECT_EQ(row.situation, QStringLiteral("1000000"));
    EXPECT_EQ(row.shoeSize, QStringLiteral("42"));
    EXPECT_EQ(row.height, QStringLiteral("175"));
    EXPECT_EQ(sampleCount(row.samples, KV_KIND_COUPLED), 400);
    expectPlatePath(row.samples, KV_KIND_COUPLED, 40);

    // Read back as the views read it: the pressure images, and the recording through VP.
    currentAcquisition() = Acquisition();
    // The current recording was emptied just before, so what is compared below comes from the
    // database and not from memory.
    ASSERT_EQ(KVLoadData(key, nullptr), 50);
    const Acquisition &acq = currentAcquisition();
    EXPECT_EQ(acq.samples, row.samples);
    EXPECT_EQ(acq.subject.situationDigit, 1);
    // The pressure plate's centre is there at every instant: the patient stood on it.
    for (int k = 0; k < 400; k += 50) {
        EXPECT_GT(sampleValue(acq.samples, KV_KIND_COUPLED, k, 0), 0.f) << k;
        EXPECT_GT(sampleValue(acq.samples, KV_KIND_COUPLED, k, 1), 0.f) << k;
    }
    TResultValues values{};
    EXPECT_EQ(KVResult(key, 1, 0, &values), KV_RESULT_OK);
    EXPECT_GT(values.surface, 0.f);
}

// Checks that a recording without the pressure plate goes to the posturo table alone, and that its
// key then works in the calls that otherwise take a key of the data table.
TEST_P(PosturoRecordingTest, PlateAloneRecordingIsStoredAndReadBackByItsKey)
{
    restart(kPlateMode);
    const int32_t key = alone(5000, 20);
    ASSERT_GT(key, 0);
    const StoredPosturo row = posturoRow(key);
    EXPECT_EQ(row.kind, KV_KIND_POSTURO_ONLY);
    EXPECT_EQ(row.durationMs, 5000);
    EXPECT_EQ(row.frequency, 20);
    EXPECT_EQ(row.situation, QStringLiteral("0000000"));
    EXPECT_EQ(sampleCount(row.samples, KV_KIND_POSTURO_ONLY), 100);
    expectPlatePath(row.samples, KV_KIND_POSTURO_ONLY, 20);
    EXPECT_EQ(count("data"), 0);

    // In posturography-plate mode the key names the recording everywhere.
    EXPECT_EQ(KVType(key), KV_KIND_POSTURO_ONLY);
    EXPECT_EQ(KVNbImg(key), 100);
    EXPECT_EQ(KVGetFreq(key), 20);
    float x = 0, y = 0;
    ASSERT_EQ(KVGetCgCoord(key, 10, 0, &x, &y), KV_RESULT_OK);
    // Image numbers count from 1 here: image 10 is sample 9, which was the plate's record 11,
    // hence 11 / 20 = 0.55 s.
    EXPECT_NEAR(x, plate().path(11.0 / 20).x(), 0.05);
    EXPECT_NEAR(y, plate().path(11.0 / 20).y(), 0.05);
    // The trace of the progress window drew every sample, once each.
    EXPECT_EQ(acquisitionWindows().progress->trace()->drawnCount(), 100);
}

TEST_P(PosturoRecordingTest, SerialPlateAt5HzKeepsEverySecondRecord)
{
    // The serial model streams 5 Hz as 10 records a second.
    useSerialPlate();
    const int32_t key = alone(4000, 5);
    ASSERT_GT(key, 0);
    // The plate is asked for 0A, ten in hexadecimal, although the recording is made at 5 Hz.
    // Comparing the whole list also shows that the rate was sent once.
    EXPECT_EQ(plate().commands().filter(QStringLiteral("AC")), QStringList{QStringLiteral("AC0A")});
    const StoredPosturo row = posturoRow(key);
    EXPECT_EQ(row.frequency, 5);
    // 4 seconds at 5 Hz keep 20 samples, half of what the plate sent in that time.
    ASSERT_EQ(sampleCount(row.samples, KV_KIND_POSTURO_ONLY), 20);
    expectPlatePath(row.samples, KV_KIND_POSTURO_ONLY, 5, 10);
}

// Stops one recording through the interface call and another through the window's button. Both
// must leave the tables empty, show no message and leave the plate ready for the next recording.
TEST_P(PosturoRecordingTest, StoppedRecordingsStoreNothing)
{
    atSample(20, [] { KVCancel(); });
    EXPECT_EQ(coupled(10000, 40), KV_CREATE_NO_DATA);
    // The button is looked up when the action runs, since that is when the progress window is
    // known to be open.
    atSample(20, [] { acquisitionWindows().progress->findChild<QPushButton *>(QStringLiteral("B_Annuler"))->click(); });
    EXPECT_EQ(alone(10000, 40), KV_CREATE_NO_DATA);
    EXPECT_EQ(count("data"), 0);
    EXPECT_EQ(count("posturo"), 0);
    EXPECT_TRUE(prompt().shown.isEmpty()) << qPrintable(prompt().shown.join(u'|'));
    // The plate is quiet again: another recording starts at once.
    EXPECT_EQ(plate().commands().last(), QStringLiteral("HA"));
    EXPECT_GT(coupled(1000, 10), 0);
}

// Unlike a cancelled recording, one that is ended with the finish button is stored, cut down to
// the samples received.
TEST_P(PosturoRecordingTest, FinishedEarlyThePlateAloneKeepsTheSamplesItHas)
{
    atSample(30, [] { acquisitionWindows().progress->findChild<QPushButton *>(QStringLiteral("B_Terminer"))->click(); });
    const int32_t key = alone(20000, 10);
    ASSERT_GT(key, 0);
    const StoredPosturo row = posturoRow(key);
    const int samples = sampleCount(row.samples, KV_KIND_POSTURO_ONLY);
    EXPECT_GE(samples, 30);
    // 20 seconds at 10 Hz would have been 200 samples, so fewer shows that the recording really
    // ended early.
    EXPECT_LT(samples, 200);
    // As long as what was recorded, every sample a record of the plate: none stands in for one.
    EXPECT_EQ(row.durationMs, samples * 100);
    expectPlatePath(row.samples, KV_KIND_POSTURO_ONLY, 10);
    // The very last sample is checked by itself because the path comparison looks at one sample in
    // seven and may pass it over.
    EXPECT_NE(sampleValue(row.samples, KV_KIND_POSTURO_ONLY, samples - 1, 1), 0.f);
}

// A first recording is stored so that there is something to lose. The failed one must add no row
// to either table, leave the first readable, and bring the engine back to idle so that it can be
// closed.
TEST_P(PosturoRecordingTest, APlateThatVanishesMidwayIsReportedAndTheDatabaseKeepsWhatItHad)
{
    const int32_t before = coupled(2000, 20);
    ASSERT_GT(before, 0);
    plate().faults.vanishAfter = 60;
    EXPECT_EQ(coupled(10000, 20), KV_CREATE_NO_DATA);
    EXPECT_EQ(prompt().shown, QStringList{QStringLiteral("Erreur init plate POSTURO")});
    EXPECT_EQ(count("data"), 1);
    EXPECT_EQ(count("posturo"), 1);
    currentAcquisition() = Acquisition();
    // 2 seconds at 5 images a second.
    EXPECT_EQ(KVLoadData(before, nullptr), 10);
    EXPECT_TRUE(home().engineLogLines().contains(QStringLiteral("ReceiveThAcqPosturo error code -4")));
    EXPECT_TRUE(engine().idle);
    EXPECT_EQ(KVExit(), KV_EXIT_OK);
}

// Two faults with different outcomes: short reads are made good and the recording is stored, while
// a plate that is gone ends it without storing anything.
TEST_P(PosturoRecordingTest, PressurePlateFaultsOfACoupledRecording)
{
    // Reads that deliver no image are read again: every image kept is one the plate gave.
    atSample(10, [this] { pressurePlate().faults.shortReads = 6; });
    const int32_t key = coupled(4000, 20);
    ASSERT_GT(key, 0);
    EXPECT_EQ(pressurePlate().faults.shortReads, 0) << "the short reads came during the recording";
    currentAcquisition() = Acquisition();
    // 4 seconds at 5 images a second, the same number as without any fault.
    ASSERT_EQ(KVLoadData(key, nullptr), 20);
    for (int k = 0; k < 20; ++k) {
        const auto image = currentAcquisition().image(k);
        // An image for which no read succeeded would be blank, so one loaded cell is enough to
        // show that it came from the plate.
        EXPECT_TRUE(std::any_of(image.begin(), image.end(), [](uint8_t v) { return v != 0; })) << "image " << k;
    }

    // A pressure plate that vanishes ends the recording with its message; what was stored stays.
    atSample(10, [this] { pressurePlate().faults.vanishAfterFrames = int(pressurePlate().framesDelivered()) + 5; });
    // The fault is set to the frames delivered so far plus 5, because the plate counts from its
    // opening and not from the start of this recording.
    EXPECT_EQ(coupled(4000, 20), KV_CREATE_NO_DATA);
    EXPECT_EQ(prompt().shown, QStringList{QStringLiteral("Erreur init plate PODO")});
    EXPECT_EQ(count("data"), 1);
    EXPECT_EQ(count("posturo"), 1);
    EXPECT_TRUE(engine().idle);
}

// The same fault is met by the plate alone and by a coupled recording. The message is compared
// after the first of them, and neither may leave a row behind.
TEST_P(PosturoRecordingTest, FaultsOfTheStreamAreReportedAndNothingIsStored)
{
    const struct
    {
        const char *name;
        std::function<void(SimulatedPosturoPlate::Faults &)> fault;
        QString message;
    } cases[] = {
        {"a record of letters", [](auto &f) { f.nonHexRecord = 12; }, QStringLiteral("Erreur traitement data")},
        {"a stream that stops", [](auto &f) { f.stopAfter = 12; }, QStringLiteral("Erreur init plate POSTURO")},
        {"silence", [](auto &f) { f.silent = true; }, QStringLiteral("Erreur init plate POSTURO")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompt().shown.clear();
        // Each case starts with the faults of the one before switched off; otherwise two would act
        // at once and the message could belong to either.
        plate().faults.nonHexRecord = -1;
        plate().faults.stopAfter = -1;
        plate().faults.silent = false;
        c.fault(plate().faults);
        EXPECT_EQ(alone(3000, 10), KV_CREATE_NO_DATA);
        // Comparing the whole list makes sure that a fault is reported once and not again for each
        // record that follows.
        EXPECT_EQ(prompt().shown, QStringList{c.message});
        EXPECT_EQ(coupled(3000, 10), KV_CREATE_NO_DATA);
        EXPECT_EQ(count("posturo"), 0);
        EXPECT_EQ(count("data"), 0);
    }
}

// Refused parameters and trial runs both store nothing, but a refusal shows a message. For a trial
// run the result depends on the call: the coupled one answers as if the dialog had been cancelled,
// the plate alone as if there were no data.
TEST_P(PosturoRecordingTest, RefusedParametersAndTrialRuns)
{
    const struct
    {
        // In turn: a rate of 30, no rate, no duration, and a duration 1 ms beyond 102400, which at
        // 10 Hz would be 1024 samples.
        int durationMs, frequency;
    } refused[] = {{3000, 30}, {3000, 0}, {0, 10}, {102401, 10}};
    for (const auto &r : refused) {
        prompt().shown.clear();
        EXPECT_EQ(coupled(r.durationMs, r.frequency), KV_CREATE_NO_DATA) << r.durationMs << " " << r.frequency;
        EXPECT_EQ(prompt().shown, QStringList{QStringLiteral("Erreur Paramètres incorrects")});
    }
    // A trial run records and shows, and stores nothing.
    EXPECT_EQ(coupled(1000, 10, "TEST"), KV_CREATE_DIALOG_CANCELLED);
    EXPECT_EQ(alone(1000, 10, 168, "TEST"), KV_CREATE_NO_DATA);
    EXPECT_EQ(count("posturo"), 0);
    EXPECT_EQ(count("data"), 0);
}

TEST_P(PosturoRecordingTest, CoupledWithoutPressuresRecordsBlankImages)
{
    const int32_t key = coupled(2000, 20, "0000000", 1);
    ASSERT_GT(key, 0);
    // The images are still counted and stored, 2 seconds at 5 a second, although the pressure
    // plate gave nothing to put in them.
    EXPECT_EQ(KVNbImg(key), 10);
    const QByteArray samples = posturoRow(vpOf(key)).samples;
    ASSERT_EQ(sampleCount(samples, KV_KIND_COUPLED), 40);
    // The first six of the eight values of a sample are zero without the pressure plate. The
    // posturography pair is still there and is compared with the plate's path below.
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(sampleValue(samples, KV_KIND_COUPLED, 5, v), 0.f) << v;
    expectPlatePath(samples, KV_KIND_COUPLED, 20);
}

// Asks for the live values in the middle of a recording, once without and once with a height. The
// load must be the same in both, while the angles need the height.
TEST_P(PosturoRecordingTest, LiveValuesFollowTheLastSample)
{
    const struct
    {
        int height;
        bool angles;
    } cases[] = {{0, false}, {175, true}};
    for (const auto &c : cases) {
        // Starting from 0 makes a call that never ran visible in the load. The action writes to
        // these by reference, which holds because it runs before the recording call returns.
        float load = 0, angleAP = 0, angleML = 0;
        atSample(40, [&] { KVGetInfoAcqui(&load, &angleAP, &angleML); });
        ASSERT_GT(alone(5000, 20, c.height), 0);
        EXPECT_NEAR(load, 686.0, 0.5) << c.height;
        // Without a height the angles are 0, not a division by it.
        EXPECT_EQ(angleML != 0.f, c.angles) << c.height;
        EXPECT_TRUE(std::isfinite(angleAP));
        EXPECT_LT(std::abs(angleML), 2.f);
    }
}

// The log is named after the key of the posturography record. For the plate alone five heading
// lines come before the raw values; for a coupled recording the raw values start at the first
// line.
TEST_P(PosturoRecordingTest, SensorLogKeptBesideTheRecord)
{
    restart(kStation, "\n[Main]\nSaveSensor=1\n");
    const QString folder = sensorFolder();
    // Emptied first, since a log left by an earlier run could carry the same key and be read in
    // place of the new one.
    QDir(folder).removeRecursively();
    const int32_t key = alone(2000, 10);
    ASSERT_GT(key, 0);
    QFile log(folder + QStringLiteral("/%1.log").arg(key));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("Offset G-D-C"));
    EXPECT_EQ(lines.value(2), QByteArray("CCalibration G-D-C"));
    EXPECT_EQ(lines.value(3), QByteArray("89.5;90.25;91"));
    EXPECT_EQ(lines.value(4), QByteArray("Sensors G-D-C"));
    // Five heading lines, 2 seconds at 10 Hz = 20 samples, and the empty piece that splitting
    // leaves after the final line break.
    EXPECT_EQ(lines.size(), 5 + 20 + 1);
    EXPECT_EQ(lines.value(5).split(';').size(), 3);

    // A coupled recording's log is named after its posturography record and holds the raw
    // values alone.
    const int32_t coupledKey = coupled(2000, 10);
    ASSERT_GT(coupledKey, 0);
    // The key returned names the data row, so the record's own key has to be fetched through VP to
    // find the file.
    QFile coupledLog(folder + QStringLiteral("/%1.log").arg(vpOf(coupledKey)));
    ASSERT_TRUE(coupledLog.open(QIODevice::ReadOnly));
    const QList<QByteArray> raw = coupledLog.readAll().split('\n');
    EXPECT_EQ(raw.size(), 20 + 1);
    EXPECT_EQ(raw.value(0).split(';').size(), 3);
}

// TEST_P only defines the tests above; this line gives them the database engines they are run on.
ON_EVERY_BACKEND(PosturoRecordingTest);

} // namespace
