#include "engine/hardware/Acquire.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/ImageProcessing.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"
#include "engine/display/PressureRendering.h"
#include "engine/frame/AppMessages.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/UsbPlate.h"
#include "engine/hardware/WalkwayBlocks.h"
#include "engine/hardware/WalkwayProtocol.h"
#include "engine/include/karvel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace karvel {

namespace {

using namespace std::chrono_literals;

QString tr(const char *text) { return QCoreApplication::translate("Karvel", text); }

enum class Outcome { Done, Stopped, Refused, PlateFault, NoData };

bool selfPaced(const Plate &plate) { return plate.capabilities().selfPaced; }
bool continuousMode(const Plate &plate) { return plate.capabilities().continuousMode; }

void processMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool stopRequested() { return engine().idle; }

int32_t tickCount()
{
    return int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(clock().now().time_since_epoch()).count());
}

void post(int message, int32_t wParam, int32_t lParam)
{
    postToApplication(engine().appWindow, message, wParam, lParam);
}

void clearDrawing()
{
    const DrawTarget &target = drawTarget();
    if (!target.isSet())
        return;
    QImage blank(target.rect.size(), QImage::Format_RGB32);
    blank.fill(palette().colour(kBackground));
    deliverToTarget(target, blank);
}

void drawImage(Acquisition &acq, int index, int foot)
{
    const DrawTarget &target = drawTarget();
    if (!target.isSet())
        return;
    DrawRequest request;
    request.imageIndex = index;
    request.foot = foot;
    request.axesStyle = acq.kind == KV_KIND_DYNAMIC ? 0 : 1;
    deliverToTarget(target, renderPressureImage(acq, request, target.rect, currentRenderSettings(acq, 1, foot)));
}

// Scans from the plate: the self-paced plates deliver up to four per request, the others one
// per call.
int readScans(Plate &plate, int count, uint8_t *out)
{
    if (selfPaced(plate))
        return readPlateImages(plate, count, {out, size_t(count) * plate.cellsPerImage});
    for (int k = 0; k < count; ++k) {
        const int rc = readPlateImages(plate, 1, {out + size_t(k) * plate.cellsPerImage, plate.cellsPerImage});
        if (rc < 0)
            return rc;
    }
    return 1;
}

// What a read's result means for the recording: a direct-USB plate that answered with short
// reads only delivered no scan this time but is still there.
Outcome readOutcome(int rc)
{
    if (rc == kNothingDelivered)
        return Outcome::NoData;
    return rc < 0 ? Outcome::PlateFault : Outcome::Done;
}

// One image, the per-cell mean of `scans` scans (the interface box averages them itself). The
// box averages 200 images at most; the count comes from KARVEL.INI and is bounded the same way
// for every plate.
int readAveraged(Plate &plate, int scans, uint8_t *out)
{
    scans = std::min(scans, 200);
    if (scans <= 1 || selfPaced(plate) || plate.capabilities().averagesScans)
        return readPlateImages(plate, std::max(1, scans), {out, plate.cellsPerImage});
    std::vector<uint8_t> raw(size_t(scans) * plate.cellsPerImage);
    if (const int rc = readScans(plate, scans, raw.data()); rc < 0)
        return rc;
    for (size_t cell = 0; cell < plate.cellsPerImage; ++cell) {
        int sum = 0;
        for (int k = 0; k < scans; ++k)
            sum += raw[size_t(k) * plate.cellsPerImage + cell];
        out[cell] = uint8_t(sum / scans);
    }
    return 1;
}

void prepareAcquisition(Acquisition &acq, const Plate &plate, int kind, int imageCount, double frequency)
{
    acq.plate = plate.copyForAcquisition();
    acq.cellsPerImage = plate.cellsPerImage;
    acq.kind = uint8_t(kind);
    acq.imageCount = uint16_t(imageCount);
    acq.frequency = float(frequency);
    acq.msPerImage = frequency > 0 ? float(1000.0 / frequency) : 0.f;
    acq.hasData = false;
    acq.key = -1;
    acq.markers = {};
    acq.posturoKey = 0;
    acq.images.clear();
    acq.resizeImages(imageCount);
}

void normaliseWhenAsked(Acquisition &acq)
{
    if (acq.plate.normaliseImages)
        normaliseTo255(acq);
}

// Single mode: the live image, and the single-image acquisition.
Outcome readSingle(Plate &plate, Acquisition &acq)
{
    prepareAcquisition(acq, plate, KV_KIND_SINGLE_IMAGE, 1, 0);
    if (const Outcome read = readOutcome(readScans(plate, 1, acq.image(0).data())); read != Outcome::Done)
        return read;
    normaliseWhenAsked(acq);
    acq.hasData = true;
    return Outcome::Done;
}

Outcome readStatic(Plate &plate, Acquisition &acq)
{
    prepareAcquisition(acq, plate, KV_KIND_STATIC, 1, 0);
    const int scans = selfPaced(plate) ? 1 : engine().settings.staticScans;
    if (const Outcome read = readOutcome(readAveraged(plate, scans, acq.image(0).data())); read != Outcome::Done)
        return read;
    normaliseWhenAsked(acq);
    acq.hasData = true;
    return Outcome::Done;
}

void showProgress(int total)
{
    if (TfmProgress *p = acquisitionWindows().progress)
        p->start(total, false);
}

void advanceProgress(int total, int64_t elapsedMs, int64_t durationMs)
{
    if (TfmProgress *p = acquisitionWindows().progress)
        p->advance(std::max<int>(1, int(std::lround(double(total) * double(elapsedMs) / double(durationMs)))));
}

void hideProgress()
{
    if (TfmProgress *p = acquisitionWindows().progress)
        p->hide();
}

// The scans the plate delivers in `durationMs` (M), at most what an int counts.
int rawCapacity(const Plate &plate, int64_t durationMs)
{
    return int(std::min<int64_t>(int64_t(plate.scanRate) * durationMs / 1000, std::numeric_limits<int>::max()));
}

// Fills the scan buffer for `durationMs` from the first read, `perRead` scans at a time,
// never past its capacity; `pauseMs` between reads on the plates that do not pace themselves.
Outcome recordScans(Plate &plate, ScanBuffer &scans, int perRead, int64_t durationMs, int pauseMs, int progressTotal,
                    bool averaged)
{
    Clock &c = clock();
    const Clock::TimePoint t0 = c.now();
    const Clock::TimePoint end = t0 + std::chrono::milliseconds(durationMs);
    int sinceMessages = 0;
    while (c.now() < end) {
        if (scans.held >= scans.capacity) {
            c.sleepUntil(end);
            break;
        }
        const int n = averaged ? 1 : std::min(perRead, scans.capacity - scans.held);
        const int rc = averaged ? readAveraged(plate, perRead, scans.scan(scans.held)) : readScans(plate, n, scans.scan(scans.held));
        const Outcome read = readOutcome(rc);
        if (read == Outcome::PlateFault)
            return read;
        if (read == Outcome::Done)
            scans.held += n;
        sinceMessages += n;
        advanceProgress(progressTotal, c.msSince(t0), durationMs);
        if (sinceMessages >= 50) {
            sinceMessages = 0;
            processMessages();
        }
        if (stopRequested())
            return Outcome::Stopped;
        if (!selfPaced(plate) && pauseMs > 0)
            c.sleepFor(std::chrono::milliseconds(pauseMs));
    }
    return Outcome::Done;
}

int countAbove(const uint8_t *image, int cells, uint8_t threshold)
{
    return int(std::count_if(image, image + cells, [threshold](uint8_t v) { return v > threshold; }));
}

// The wait cursor of a foot read, given back however the read ends.
class Hourglass
{
public:
    explicit Hourglass(bool wanted) : m_set(wanted && qobject_cast<QApplication *>(QCoreApplication::instance()))
    {
        if (m_set)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Hourglass() { release(); }
    void release()
    {
        if (m_set)
            QApplication::restoreOverrideCursor();
        m_set = false;
    }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    bool m_set;
};

// One foot of a dynamic acquisition: waits for the foot, records `durationMs`, resamples `n`
// images into `out` and, when asked, lets the user confirm the foot.
Outcome footRead(Plate &plate, Acquisition &acq, int foot, int durationMs, int frequency, int n, bool confirm,
                 bool progress, uint8_t *out)
{
    EngineState &e = engine();
    Clock &c = clock();
    const int perRead = selfPaced(plate) && e.settings.zgtDoubleScan == 1 ? 4 : 2;
    const int pauseMs = frequency > 0 ? durationMs / frequency : 0;
    ScanBuffer scans;
    scans.reset(plate.cellsPerImage, std::max(perRead, rawCapacity(plate, durationMs)));
    engineLog(QStringLiteral("max acq speed %1 - nbscan %2").arg(scans.capacity).arg(perRead));
    Hourglass hourglass(progress);
    if (progress)
        showProgress(n);
    if (acq.video)
        post(KV_MSG_VIDEO_START, foot, 0);

    auto finish = [&](Outcome outcome) {
        if (acq.video)
            post(KV_MSG_VIDEO_END, 0, 0);
        hideProgress();
        hourglass.release();
        return outcome;
    };

    // The foot is down once enough cells are loaded.
    const uint8_t threshold = plate.capabilities().footOnAnyLoad ? 0 : e.currentFilter;
    for (;;) {
        const Outcome read = readOutcome(readScans(plate, perRead, scans.scan(0)));
        if (read == Outcome::PlateFault)
            return finish(read);
        bool down = false;
        for (int k = 0; k < perRead && read == Outcome::Done && !down; ++k)
            down = countAbove(scans.scan(k), scans.cells, threshold) >= e.settings.nbStart;
        if (down)
            break;
        processMessages();
        if (stopRequested())
            return finish(Outcome::Stopped);
        c.sleepFor(1ms);
    }
    // The scans that saw the foot land open the recording.
    scans.held = perRead;

    if (acq.video)
        post(KV_MSG_VIDEO_TIMING, foot, tickCount());
    const Clock::TimePoint t0 = c.now();
    const Outcome recorded = recordScans(plate, scans, perRead, durationMs, pauseMs, n, false);
    if (recorded != Outcome::Done)
        return finish(recorded);
    lastFootPeriods()[size_t(foot - 1)] = int32_t(c.msSince(t0) / std::max(1, n));
    if (!resampleScans(scans, n, out))
        return finish(Outcome::NoData);
    finish(Outcome::Done);

    if (!confirm)
        return Outcome::Done;
    refreshDerivedData(acq);
    const int first = (foot - 1) * n;
    for (int k = 0; k < n; ++k) {
        drawImage(acq, first + k, foot);
        processMessages();
        c.sleepFor(2ms);
    }
    c.sleepFor(500ms);
    return userPrompt().askOkCancel(tr("Attention..."), tr("L'acquisition est-elle correcte ?")) ? Outcome::Done
                                                                                                 : Outcome::Refused;
}

Outcome readDynamic(Plate &plate, Acquisition &acq, int durationMs, int frequency, int n)
{
    EngineState &e = engine();
    prepareAcquisition(acq, plate, KV_KIND_DYNAMIC, 2 * n, frequency);
    e.idle = false;
    const char *waits[2] = {QT_TRANSLATE_NOOP("Karvel", "Attente pied gauche"),
                            QT_TRANSLATE_NOOP("Karvel", "Attente pied droit")};
    for (int foot = 1; foot <= 2; ++foot) {
        for (;;) {
            if (EngineMessageBox *box = acquisitionWindows().messageBox)
                box->showText(tr(waits[foot - 1]));
            std::fill_n(acq.image((foot - 1) * n).data(), size_t(n) * acq.cellsPerImage, uint8_t(0));
            const Outcome outcome =
                footRead(plate, acq, foot, durationMs, frequency, n, true, true, acq.image((foot - 1) * n).data());
            if (EngineMessageBox *box = acquisitionWindows().messageBox)
                box->hide();
            if (outcome == Outcome::Done)
                break;
            if (outcome != Outcome::Refused)
                return outcome;
        }
    }
    if (acq.video) {
        acq.markers[0] = lastFootPeriods()[0];
        acq.markers[4] = lastFootPeriods()[1];
    }
    acq.footPeriodsMs = lastFootPeriods();
    e.idle = true;
    normaliseWhenAsked(acq);
    trimDynamic(acq, e.currentFilter);
    acq.hasData = true;
    rebuildMaximumImages(acq);
    if (acq.video)
        acq.posturoKey = 1;
    return Outcome::Done;
}

Outcome readPosturography(Plate &plate, Acquisition &acq, int durationMs, int frequency, int n, int averaging)
{
    EngineState &e = engine();
    prepareAcquisition(acq, plate, KV_KIND_POSTURO_PLATE, n, frequency);
    const int v = selfPaced(plate) ? 1 : std::max(1, averaging);
    const int pauseMs = std::max(0, int(std::lround(double(durationMs) / std::max(1, n))) - (v > 1 ? 1 : 0));
    ScanBuffer scans;
    scans.reset(plate.cellsPerImage, std::max(1, rawCapacity(plate, durationMs)));
    e.idle = false;
    showProgress(n);
    const Outcome recorded = recordScans(plate, scans, v, durationMs, pauseMs, n, true);
    if (acq.video)
        post(KV_MSG_VIDEO_END, 0, 0);
    hideProgress();
    if (recorded != Outcome::Done)
        return recorded;
    if (!resampleScans(scans, n, acq.image(0).data()))
        return Outcome::NoData;
    e.idle = true;
    normaliseWhenAsked(acq);
    acq.hasData = true;
    rebuildMaximumImages(acq);
    if (acq.video)
        acq.posturoKey = 1;
    return Outcome::Done;
}

// A block that does not hold together loses the pass: its images are gone from the device, and
// a pass with holes would give wrong contact times.
Outcome badWalkwayBlock()
{
    userPrompt().warn(tr("Données illisibles reçues du tapis de marche : l'acquisition est abandonnée."));
    return Outcome::NoData;
}

// One pass over the walkway: the device records `n` images at `frequency` and hands them over
// in blocks that the engine asks for every 20 ms (Walkway.md). The pass is left in memory with
// its global image.
Outcome readWalkway(Plate &plate, Acquisition &acq, int n, int frequency)
{
    using namespace std::chrono_literals;
    PlateDevice &d = plateDevice();
    UsbLink &link = *d.usb;
    Clock &c = clock();
    // Images are numbered in 16 bits on the wire and in the record; the pass must fit in memory.
    if (n < 1 || n > UINT16_MAX || int64_t(n + 1) * plate.cellsPerImage > std::numeric_limits<int>::max()) {
        engineLog(QStringLiteral("walkway: %1 images refused").arg(n));
        return Outcome::NoData;
    }
    prepareAcquisition(acq, plate, KV_KIND_WALKWAY, n, frequency);
    if (Walkway::setParameters(link, d.walkway, n, frequency, 1, frequency) != 1
        || Walkway::startAcquisition(link, n) != 1) {
        engineLog(QStringLiteral("erreur send param acqui"));
        return Outcome::PlateFault;
    }
    showProgress(n);
    const QPointer<TfmProgress> progress = acquisitionWindows().progress;
    if (progress)
        progress->setState(tr("Acqui"));
    std::vector<uint8_t> info, data;
    int received = 0;
    Clock::TimePoint lastImage = c.now(), nextPoll = c.now();
    Outcome outcome = Outcome::Done;
    while (received < n && outcome == Outcome::Done) {
        std::array<uint8_t, 4> status{};
        uint32_t infoSize = 0, dataSize = 0;
        if (UsbPlate::readStatus(link, status) != 1 || Walkway::readSizes(link, infoSize, dataSize) != 1) {
            outcome = Outcome::PlateFault;
            break;
        }
        // An idle device with nothing left to hand over was reset in the middle of the pass.
        if (status[0] == 0 && dataSize == 0) {
            engineLog(QStringLiteral("walkway: recording ended at %1 of %2 images").arg(received).arg(n));
            outcome = Outcome::PlateFault;
            break;
        }
        if (dataSize > 0) {
            if (Walkway::readBlocks(link, infoSize, dataSize, info, data) != 1) {
                outcome = UsbPlate::alive(link) ? badWalkwayBlock() : Outcome::PlateFault;
                break;
            }
            const auto block = walkway::decodeBlock(info, data, d.walkway.modules);
            if (!block || block->firstIndex != received || received + block->count() > n) {
                outcome = badWalkwayBlock();
                break;
            }
            std::copy(block->images.begin(), block->images.end(),
                      reinterpret_cast<uint8_t *>(acq.images.data()) + qsizetype(received) * acq.cellsPerImage);
            received += block->count();
            lastImage = c.now();
            if (progress)
                progress->advance(std::max(1, received));
        }
        processMessages();
        if (stopRequested() || c.now() - lastImage > 200s)
            outcome = Outcome::Stopped;
        nextPoll += 20ms;
        c.sleepUntil(nextPoll);
    }
    if (progress)
        progress->setState(tr("Arret"));
    Walkway::stopAcquisition(link);
    hideProgress();
    if (outcome != Outcome::Done)
        return outcome;
    engine().idle = true;
    acq.hasData = true;
    rebuildMaximumImages(acq);
    return Outcome::Done;
}

// From the start of an acquisition to its return: the loops run (not idle), and loads and edits
// of the current acquisition, which the acquisition fills, are refused.
class AcquisitionRun
{
public:
    AcquisitionRun()
    {
        engine().acquiring = true;
        engine().idle = false;
    }
    ~AcquisitionRun()
    {
        engine().acquiring = false;
        engine().idle = true;
    }
    AcquisitionRun(const AcquisitionRun &) = delete;
    AcquisitionRun &operator=(const AcquisitionRun &) = delete;
};

// The display switches an acquisition clears, given back whatever happens.
class SwitchGuard
{
public:
    explicit SwitchGuard(int kind) : m_options(engine().drawOptions), m_positioner(engine().settings.positioner)
    {
        DrawOptions &o = engine().drawOptions;
        if (kind == KV_KIND_DYNAMIC) {
            for (int code : {KV_OPT_HEEL_LINES, KV_OPT_GUIDE_LINES, KV_OPT_FORE_REAR_SHARES})
                o.set(code, 0);
            engine().settings.positioner = 0;
        }
        o.set(KV_OPT_GAIT_LINE, 0);
        o.set(KV_OPT_MAXIMA_LINE, 0);
    }
    ~SwitchGuard()
    {
        DrawOptions &o = engine().drawOptions;
        for (int code : {KV_OPT_GAIT_LINE, KV_OPT_MAXIMA_LINE, KV_OPT_HEEL_LINES, KV_OPT_GUIDE_LINES,
                         KV_OPT_FORE_REAR_SHARES})
            o.set(code, m_options.isOn(code));
        engine().settings.positioner = m_positioner;
    }

private:
    DrawOptions m_options;
    int m_positioner;
};

void deleteVideoFiles()
{
    for (const char *name : {"/_left.asf", "/_right.asf"})
        QFile::remove(engine().hostFolder + QLatin1String(name));
}

int32_t plateFault()
{
    userPrompt().warn(tr("Plate-forme podo absente ou défectueuse !"));
    return KV_CREATE_PLATE_FAULT;
}

// A direct-USB plate that stopped answering, or a system that was suspended, is opened again.
bool reopenWhenNeeded(Plate &plate)
{
    EngineState &e = engine();
    if (plate.capabilities().link != PlateLink::Usb || (plateAnswers(plate) && !e.reopenPlate))
        return true;
    e.reopenPlate = false;
    closePlateDevice(plate);
    Plate fresh;
    if (!loadPlateByName(EngineTables::shared(), plate.name, fresh) || !openPlateDevice(fresh))
        return false;
    plate = fresh;
    return true;
}

// Every read of the plate for an acquisition: whatever goes wrong inside loses the acquisition
// (no data) with a message, never the program, and leaves no engine window up.
template <typename Read>
Outcome readPlatform(Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        userPrompt().warn(QStringLiteral("enable to allocate space"));
    } catch (...) {
        userPrompt().warn(QStringLiteral("TAcqui.ReadPlatForm : unknown error"));
    }
    hideProgress();
    if (EngineMessageBox *box = acquisitionWindows().messageBox)
        box->hide();
    engine().idle = true;
    return Outcome::NoData;
}

// The live image until the user validates or stops; a plate that answered without a frame is
// read again, the window keeping the last image drawn.
void liveLoop(Plate &plate, Acquisition &acq, Outcome &outcome)
{
    EngineState &e = engine();
    AcquisitionFlags &f = acquisitionFlags();
    Clock &c = clock();
    Clock::TimePoint lastDrawn{};
    auto readLive = [&] { return readPlatform([&] { return readSingle(plate, acq); }); };
    outcome = readLive();
    while (outcome != Outcome::PlateFault && !e.idle && !f.validated) {
        outcome = readLive();
        if (outcome == Outcome::PlateFault)
            break;
        // The live image is drawn about 25 times a second, whatever the plate's rate.
        if (outcome == Outcome::Done && c.now() - lastDrawn >= 40ms) {
            lastDrawn = c.now();
            refreshDerivedData(acq);
            drawImage(acq, 0, 1);
        }
        while (f.paused && !e.idle) {
            processMessages();
            c.sleepFor(10ms);
        }
        processMessages();
    }
}

bool runDynamicDialog(const Plate &plate, bool noDialog, bool videoVisible, bool videoAllowed)
{
    AcquisitionWindows &w = acquisitionWindows();
    if (noDialog || !w.dynamicDialog)
        return true;
    w.dynamicDialog->prepare(videoVisible, videoAllowed, plate.capabilities().walkTypes);
    return w.dynamicDialog->exec() == QDialog::Accepted;
}

// KVCreate on the walkway: a pass with the dynamic dialog's duration and rate, stored as a
// walking track. Loading it back, like storing it here, runs refreshDerivedData, where the
// walking-track analysis of a walkway belongs.
int32_t createWalkway(Plate &plate, Acquisition &acq, double weight, bool noDialog)
{
    if (!runDynamicDialog(plate, noDialog, false, false))
        return KV_CREATE_DIALOG_CANCELLED;
    const DynamicParams *p = acquisitionWindows().dynamic.get();
    if (!p)
        return KV_CREATE_NO_DATA;
    switch (readWalkway(plate, acq, p->imageCount(), p->frequency())) {
    case Outcome::Done: break;
    case Outcome::PlateFault: return plateFault();
    case Outcome::Stopped: return KV_CREATE_CANCELLED;
    default: return KV_CREATE_NO_DATA;
    }
    acq.weight = weight;
    const int32_t key = AcquisitionStore::savePressure(EngineTables::shared(), acq);
    refreshDerivedData(acq);
    return key;
}

bool runPosturoDialog(bool noDialog, bool videoAllowed)
{
    AcquisitionWindows &w = acquisitionWindows();
    if (noDialog || !w.posturoDialog)
        return true;
    w.posturoDialog->prepare(true, videoAllowed);
    return w.posturoDialog->exec() == QDialog::Accepted;
}

void centreBoth(Acquisition &acq, int selector)
{
    centreVertically(acq, selector, engine().currentFilter);
    centreHorizontally(acq, selector, engine().currentFilter);
}

struct StoredStep
{
    int imageCount = 0;
    int foot = 0;
    QByteArray images;
};

std::optional<StoredStep> loadStep(int32_t key)
{
    QSqlQuery q(EngineTables::workstation());
    q.prepare(QStringLiteral("SELECT NbImages, Pied, Data FROM tmpstep WHERE ID_Acq = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return StoredStep{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toByteArray()};
}

bool stepQuery(const char *sql, std::initializer_list<QVariant> values)
{
    QSqlQuery q(EngineTables::workstation());
    q.prepare(QLatin1String(sql));
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.numRowsAffected() > 0;
}

// The step gain: the first step of a series sets it so that the series keeps one scale.
double &stepGain()
{
    static double gain = 1.0;
    return gain;
}

void scaleImages(Acquisition &acq, double factor)
{
    for (int k = 0; k < acq.imageCount; ++k)
        for (uint8_t &cell : acq.image(k))
            cell = uint8_t(std::clamp<long>(std::lround(cell * factor), 0, 255));
}

} // namespace

int32_t createStep(bool first, double weight, uint8_t *foot, double *values, int capacity, bool noDialog)
{
    EngineState &e = engine();
    Plate &plate = e.plate;
    const PlatformCapabilities &capabilities = plate.capabilities();
    const bool supported = capabilities.stepRecording && (!capabilities.continuousMode || plate.measuring);
    if (!supported || !plate.open || !e.idle || e.acquiring)
        return KV_STEP_FAILED;
    const AcquisitionRun running;
    acquisitionFlags().paused = false;
    acquisitionFlags().validated = true;
    e.currentFilter = e.settings.acquisitionFilter(int(plate.platform));
    AcquisitionWindows &w = acquisitionWindows();
    if (first && !noDialog && w.dynamicDialog) {
        w.dynamicDialog->prepare(false, false, capabilities.walkTypes);
        if (w.dynamicDialog->exec() != QDialog::Accepted) {
            if (capabilities.continuousMode)
                stopMeasuring(plate, e.settings.stopAcquiContinue);
            return KV_STEP_FAILED;
        }
    }
    if (!w.dynamic)
        return KV_STEP_FAILED;
    const SwitchGuard switches(KV_KIND_DYNAMIC);
    const DynamicParams &p = *w.dynamic;
    const int n = p.imageCount();
    Acquisition &acq = currentAcquisition();
    prepareAcquisition(acq, plate, KV_KIND_DYNAMIC, 2 * n, p.frequency());
    acq.weight = weight;
    if (readPlatform([&] {
            return footRead(plate, acq, 1, p.duration() * 1000, p.frequency(), n, false, false, acq.image(0).data());
        }) != Outcome::Done)
        return KV_STEP_FAILED;
    if (first) {
        const int before = *std::max_element(acq.images.begin(), acq.images.end());
        stepGain() = before > 0 ? 0.85 * 255.0 / before : 1.0;
    }
    scaleImages(acq, stepGain());
    rebuildMaximumImages(acq);
    refreshDerivedData(acq);
    const int side = orientStep(acq, e.currentFilter);
    refreshDerivedData(acq);
    if (foot)
        *foot = uint8_t(side);
    const ResultsContext context = resultsContext(acq);
    const auto *images = reinterpret_cast<const uint8_t *>(acq.images.constData());
    for (int k = 0; k < std::min(n, capacity) && values; ++k) {
        TResultValues v{};
        resultValues(context, acq.results, images, k, 0, v);
        const TResults &r = acq.results.records[size_t(k)];
        const double load = r.loadA + r.loadB;
        values[3 * k] = v.surface;
        values[3 * k + 1] = v.meanPressure;
        values[3 * k + 2] = v.surface > 0 ? acq.pressureScale * load / v.surface * 1000.0 * e.units.pressureFactor : 0.0;
    }
    const int32_t key = AcquisitionStore::saveStep(EngineTables::workstation(), acq.images, acq.imageCount, side);
    acq.key = key;
    acq.hasData = key > 0;
    return key;
}

int32_t modifyStep(int action, int32_t step, int32_t second)
{
    if (acquisitionRunning())
        return KV_ACQUISITION_RUNNING;
    if (!EngineTables::workstation().isOpen())
        return KV_STEP_FAILED;
    const auto stored = loadStep(step);
    if (!stored)
        return KV_STEP_FAILED;
    EngineState &e = engine();
    Acquisition &acq = currentAcquisition();
    auto asStep = [&](const StoredStep &s) {
        prepareAcquisition(acq, e.plate, KV_KIND_DYNAMIC, s.imageCount, acq.frequency);
        acq.images = s.images;
        acq.resizeImages(s.imageCount);
        acq.currentFoot = uint8_t(s.foot);
        acq.hasData = true;
    };
    int32_t result = KV_DONE;
    switch (action) {
    case KV_STEP_DELETE:
        stepQuery("DELETE FROM tmpstep WHERE ID_Acq = ?", {step});
        return KV_DONE;
    case KV_STEP_LEFT_TO_RIGHT:
    case KV_STEP_RIGHT_TO_LEFT:
        // The action names the foot the step must be on before it changes.
        if (stored->foot == action)
            stepQuery("UPDATE tmpstep SET Pied = ? WHERE ID_Acq = ?", {3 - action, step});
        return KV_DONE;
    case KV_STEP_LOAD:
        asStep(*stored);
        break;
    case KV_STEP_ASSEMBLE: {
        const auto other = loadStep(second);
        if (!other) {
            userPrompt().warn(QStringLiteral("Unable to find 2nd record\n\r Enregistrement 2 introuvable"));
            return KV_STEP_FAILED;
        }
        const int n = stored->imageCount / 2;
        const qsizetype half = qsizetype(n) * e.plate.cellsPerImage;
        StoredStep both{2 * n, 0, stored->images.left(half) + other->images.left(half)};
        asStep(both);
        trimDynamic(acq, e.currentFilter);
        normaliseWhenAsked(acq);
        rebuildMaximumImages(acq);
        result = AcquisitionStore::savePressure(EngineTables::shared(), acq);
        break;
    }
    case KV_STEP_STORE_TRACK:
        asStep(*stored);
        acq.kind = KV_KIND_WALKWAY;
        debugOutput(QStringLiteral("save idx %1").arg(step));
        result = AcquisitionStore::savePressure(EngineTables::shared(), acq);
        break;
    default:
        return KV_STEP_FAILED;
    }
    refreshDerivedData(acq);
    return result;
}

AcquisitionFlags &acquisitionFlags()
{
    static AcquisitionFlags flags;
    return flags;
}

std::array<int32_t, 2> &lastFootPeriods()
{
    static std::array<int32_t, 2> periods{-1, -1};
    return periods;
}

void ScanBuffer::reset(int cellsPerScan, int capacityScans)
{
    cells = cellsPerScan;
    capacity = capacityScans;
    held = 0;
    bytes.assign(size_t(cells) * size_t(capacity), 0);
}

bool resampleScans(const ScanBuffer &scans, int count, uint8_t *out)
{
    if (scans.held <= 0 || count <= 0)
        return false;
    const double step = double(scans.held) / count;
    for (int k = 0; k < count; ++k) {
        const int source = std::min(scans.held - 1, int(std::lround(k * step)));
        std::copy_n(scans.bytes.data() + size_t(source) * scans.cells, scans.cells, out + size_t(k) * scans.cells);
    }
    return true;
}

int32_t createAcquisition(int kind, double weight, uint16_t *videoResult, bool noDialog, bool videoAllowed)
{
    EngineState &e = engine();
    AcquisitionFlags &f = acquisitionFlags();
    if (!e.idle || e.acquiring)
        return KV_CREATE_BUSY;
    if (kind < KV_KIND_STATIC || kind > KV_KIND_SINGLE_IMAGE)
        return KV_CREATE_NO_DATA;
    Plate &plate = e.plate;
    if (!reopenWhenNeeded(plate))
        return plateFault();
    if (!drawTarget().isSet())
        return KV_CREATE_NO_WINDOW;
    if (!plate.open)
        return plateFault();

    const AcquisitionRun running;
    clearDrawing();
    f.validated = false;
    f.paused = false;
    Acquisition &acq = currentAcquisition();
    acq.video = false;
    if (continuousMode(plate) && startMeasuring(plate) != 1)
        return KV_CREATE_PLATE_FAULT;
    auto stopPlate = [&] {
        if (continuousMode(plate))
            stopMeasuring(plate, e.settings.stopAcquiContinue);
    };
    e.currentFilter = e.settings.acquisitionFilter(int(plate.platform));
    if (kind == KV_KIND_DYNAMIC)
        f.validated = true;
    deleteVideoFiles();
    const SwitchGuard switches(kind);
    if (plate.capabilities().walkway)
        return createWalkway(plate, acq, weight, noDialog);

    // A dynamic acquisition is validated already: it reads one live image and goes on.
    Outcome outcome = Outcome::Done;
    liveLoop(plate, acq, outcome);
    const bool validated = f.validated;
    e.idle = true;
    if (outcome == Outcome::PlateFault) {
        stopPlate();
        return plateFault();
    }
    if (!validated) {
        stopPlate();
        return KV_CREATE_CANCELLED;
    }
    if (QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->beep();
    clearDrawing();

    switch (kind) {
    case KV_KIND_STATIC:
        outcome = readPlatform([&] { return readStatic(plate, acq); });
        if (outcome == Outcome::Done && (plate.capabilities().centresAcquisitions || e.settings.centreStatic))
            centreBoth(acq, 0);
        break;
    case KV_KIND_DYNAMIC: {
        if (!runDynamicDialog(plate, noDialog, true, videoAllowed)) {
            stopPlate();
            return KV_CREATE_DIALOG_CANCELLED;
        }
        const DynamicParams &p = *acquisitionWindows().dynamic;
        acq.video = p.video;
        e.idle = false;
        outcome = readPlatform([&] { return readDynamic(plate, acq, p.duration() * 1000, p.frequency(), p.imageCount()); });
        if (outcome == Outcome::Done && (plate.capabilities().centresAcquisitions || e.settings.centreDynamic)) {
            if (e.settings.rotation == 1 || e.settings.rotation == 2)
                turnQuarter(acq, imageRange(acq, 0), e.settings.rotation == 2);
            centreBoth(acq, 1);
            centreBoth(acq, 2);
        }
        break;
    }
    case KV_KIND_POSTURO_PLATE: {
        if (!runPosturoDialog(noDialog, videoAllowed)) {
            stopPlate();
            return KV_CREATE_DIALOG_CANCELLED;
        }
        const PosturoParams &p = *acquisitionWindows().posturo;
        acq.video = p.video;
        if (acq.video) {
            post(KV_MSG_VIDEO_START, 1, 0);
            post(KV_MSG_VIDEO_TIMING, 1, tickCount());
        }
        outcome = readPlatform([&] {
            return readPosturography(plate, acq, p.duration() * 1000, p.effectiveFrequency(), p.imageCount(),
                                     p.averaging());
        });
        if (outcome == Outcome::Done && plate.capabilities().centresAcquisitions)
            centreBoth(acq, 0);
        break;
    }
    default:
        acq.kind = KV_KIND_SINGLE_IMAGE;
        break;
    }
    stopPlate();

    // Stopped from the progress window, a recording has no data.
    if (outcome == Outcome::PlateFault)
        return plateFault();
    if (outcome != Outcome::Done || !acq.hasData)
        return KV_CREATE_NO_DATA;

    if (QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->beep();
    if (kind == KV_KIND_POSTURO_PLATE && videoResult && *videoResult == 200) {
        // Only the recording's maximum image is kept, as a static acquisition.
        const QByteArray maximum = QByteArray(reinterpret_cast<const char *>(acq.image(acq.imageCount).data()),
                                              acq.cellsPerImage);
        acq.kind = KV_KIND_STATIC;
        acq.imageCount = 1;
        acq.frequency = 0;
        acq.msPerImage = 0;
        acq.images = maximum;
    }
    if (videoResult)
        *videoResult = acq.video ? 1 : *videoResult;
    acq.weight = weight;
    const int32_t key = AcquisitionStore::savePressure(EngineTables::shared(), acq);
    refreshDerivedData(acq);
    if (kind == KV_KIND_DYNAMIC) {
        acq.markers = {};
        acq.countMarkers();
    }
    return key;
}

int32_t measureScanSpeed(Plate &plate)
{
    EngineState &e = engine();
    const PlatformCapabilities &capabilities = plate.capabilities();
    if (capabilities.selfPaced)
        return 100;
    if (capabilities.continuousMode) {
        if (!plate.open || startMeasuring(plate) != 1)
            return 0;
        clock().sleepFor(30ms);
    } else if (capabilities.driver == DriverFamily::InterfaceBox) {
        if (!openPlateDevice(plate))
            return 0;
    } else {
        return 0;
    }
    std::vector<uint8_t> image(plate.cellsPerImage);
    Clock &c = clock();
    const Clock::TimePoint start = c.now();
    int count = 0;
    while (c.now() - start < 500ms) {
        if (readPlateImages(plate, 1, image) < 0)
            break;
        ++count;
        processMessages();
    }
    if (capabilities.continuousMode)
        stopMeasuring(plate, e.settings.stopAcquiContinue);
    return 2 * count;
}

} // namespace karvel
