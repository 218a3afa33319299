/*
 * Reads scans from the plate and turns them into the images of an acquisition. For a step,
 * footRead() waits for load, lets recordScans() fill a buffer for a set time, then resamples the
 * scans held to the number of images wanted; single and live reads use the same low-level readers.
 * Results travel up as Outcome values, where a plate fault ends a recording but an empty read does
 * not. The loops process Qt events as they run and watch the shared idle flag, which is how a stop
 * reaches them.
 */
#include "engine/hardware/PlateReading.h"

#include "engine/data/CurrentAcquisition.h"
#include "engine/data/ImageProcessing.h"
#include "engine/compute/LoadDistribution.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/PressureRendering.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/VideoMessages.h"
#include "engine/include/karvel.h"
#include "engine/frame/Translation.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>

namespace karvel {

namespace {

using namespace std::chrono_literals;

bool selfPaced(const Plate &plate) { return plate.capabilities().selfPaced; }

// What a read's result means for the recording: a direct-USB plate that answered with short
// reads only delivered no scan this time but is still there.
Outcome outcomeOf(int rc)
{
    // Must come before the sign test: this code is negative too and would otherwise end the
    // recording as a fault.
    if (rc == kNothingDelivered)
        return Outcome::NoData;
    return rc < 0 ? Outcome::PlateFault : Outcome::Done;
}

void advanceProgress(int total, int64_t elapsedMs, int64_t durationMs)
{
    // Gives the share of the total by time: 200 ms of 1000 with a total of 50 gives 10. The
    // minimum of 1 shows movement from the first read. The duration cannot be zero here, because
    // recordScans() then skips its loop.
    if (TfmProgress *p = acquisitionWindows().progress)
        p->advance(std::max<int>(1, int(std::lround(double(total) * double(elapsedMs) / double(durationMs)))));
}

int countAbove(const uint8_t *image, int cells, uint8_t threshold)
{
    // The comparison is strict, so a threshold of 0 counts the cells with any load at all.
    return int(std::count_if(image, image + cells, [threshold](uint8_t v) { return v > threshold; }));
}

// The wait cursor of a foot read, given back however the read ends.
class Hourglass
{
public:
    // Override cursors need a QApplication; under a plain QCoreApplication the cast gives null and
    // the cursor is left alone.
    explicit Hourglass(bool wanted) : m_set(wanted && qobject_cast<QApplication *>(QCoreApplication::instance()))
    {
        if (m_set)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Hourglass() { release(); }
    void release()
    {
        // Runs twice when footRead() releases early and the destructor follows. Qt stacks override
        // cursors, so a second restore would take away one set by somebody else.
        if (m_set)
            QApplication::restoreOverrideCursor();
        m_set = false;
    }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    bool m_set;
};

} // namespace

AcquisitionFlags &acquisitionFlags()
{
    static AcquisitionFlags flags;
    return flags;
}

std::array<int32_t, 2> &lastFootPeriods()
{
    // Milliseconds per image of the last recording, indexed by foot - 1; -1 until that foot has
    // been recorded.
    static std::array<int32_t, 2> periods{-1, -1};
    return periods;
}

void processMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool stopRequested() { return engine().idle; }

void ScanBuffer::reset(int cellsPerScan, int capacityScans)
{
    // The capacity follows the plate's scan rate: a rate no device has is refused as memory
    // that cannot be had, before anything is asked of the allocator.
    if (cellsPerScan < 0 || capacityScans < 0 || int64_t(cellsPerScan) * capacityScans > kMaxScanBufferBytes)
        throw std::bad_alloc();
    cells = cellsPerScan;
    capacity = capacityScans;
    held = 0;
    // At least one byte is allocated, even for no cells or no capacity. The bytes are not
    // initialised, so only the first `held` scans have meaning.
    bytes.reset(new uint8_t[std::max<size_t>(1, size_t(cells) * size_t(capacity))]);
}

bool resampleScans(const ScanBuffer &scans, int count, uint8_t *out)
{
    if (scans.held <= 0 || count <= 0)
        return false;
    const double step = double(scans.held) / count;
    for (int k = 0; k < count; ++k) {
        // Takes the nearest scan, without blending: 100 scans for 40 images give a step of 2.5, so
        // image 1 comes from scan 3. With fewer scans than images some are repeated. The bound
        // matters there: 1 scan for 2 images rounds 0.5 up to scan 1, which does not exist, and is
        // brought back to 0.
        const int source = std::min(scans.held - 1, int(std::lround(k * step)));
        std::copy_n(scans.scan(source), scans.cells, out + size_t(k) * scans.cells);
    }
    return true;
}

int rawCapacity(const Plate &plate, int64_t durationMs)
{
    // Multiplied in 64 bits before dividing: 100 scans a second for 1500 ms make 150.
    return int(std::min<int64_t>(int64_t(plate.scanRate) * durationMs / 1000, std::numeric_limits<int>::max()));
}

// The self-paced plates deliver up to four scans per request, the others one per call.
Outcome readScans(Plate &plate, int count, uint8_t *out)
{
    if (selfPaced(plate))
        return outcomeOf(plateDriver().readImages(plate, count, {out, size_t(count) * plate.cellsPerImage}));
    for (int k = 0; k < count; ++k) {
        const Outcome read =
            outcomeOf(plateDriver().readImages(plate, 1, {out + size_t(k) * plate.cellsPerImage, plate.cellsPerImage}));
        // The first read that brings no scan ends the batch, and the rest of `out` keeps its
        // former content.
        if (read != Outcome::Done)
            return read;
    }
    return Outcome::Done;
}

// The interface box averages the scans itself. It averages 200 images at most; the count comes
// from KARVEL.INI and is bounded the same way for every plate.
Outcome readAveraged(Plate &plate, int scans, uint8_t *out)
{
    scans = std::min(scans, 200);
    // In this branch `out` has room for one image whatever the count, so reducing the scans to one
    // is left to the driver. A count of 0 or less still reads one scan.
    if (scans <= 1 || selfPaced(plate) || plate.capabilities().averagesScans)
        return outcomeOf(plateDriver().readImages(plate, std::max(1, scans), {out, plate.cellsPerImage}));
    std::vector<uint8_t> raw(size_t(scans) * plate.cellsPerImage);
    if (const Outcome read = readScans(plate, scans, raw.data()); read != Outcome::Done)
        return read;
    for (size_t cell = 0; cell < plate.cellsPerImage; ++cell) {
        int sum = 0;
        for (int k = 0; k < scans; ++k)
            sum += raw[size_t(k) * plate.cellsPerImage + cell];
        // The mean is cut, not rounded: 10, 11 and 11 give 10. It fits a byte, and the sum stays
        // at or below 200 × 255 = 51000.
        out[cell] = uint8_t(sum / scans);
    }
    return Outcome::Done;
}

Outcome recordScans(Plate &plate, ScanBuffer &scans, int perRead, int64_t durationMs, int pauseMs, int progressTotal,
                    bool averaged)
{
    Clock &c = clock();
    const Clock::TimePoint t0 = c.now();
    const Clock::TimePoint end = t0 + std::chrono::milliseconds(durationMs);
    int sinceMessages = 0;
    while (c.now() < end) {
        // A full buffer still waits out the duration, so the recording lasts as long as asked;
        // reading on would write past the end.
        if (scans.held >= scans.capacity) {
            c.sleepUntil(end);
            break;
        }
        // When averaging, `perRead` scans become one held scan. Otherwise the batch is cut to the
        // room left: with 148 of 150 held, a batch of 4 becomes 2.
        const int n = averaged ? 1 : std::min(perRead, scans.capacity - scans.held);
        const Outcome read = averaged ? readAveraged(plate, perRead, scans.scan(scans.held))
                                      : readScans(plate, n, scans.scan(scans.held));
        if (read == Outcome::PlateFault)
            return read;
        // An empty read leaves `held` alone, so the next read reuses the same place. It still
        // counts towards the 50 below, which keeps events flowing while the plate delivers
        // nothing.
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
        // A self-paced plate is read again without a pause.
        if (!selfPaced(plate) && pauseMs > 0)
            c.sleepFor(std::chrono::milliseconds(pauseMs));
    }
    return Outcome::Done;
}

void prepareAcquisition(Acquisition &acq, const Plate &plate, int kind, int imageCount, double frequency)
{
    acq.plate = plate.copyForAcquisition();
    acq.cellsPerImage = plate.cellsPerImage;
    acq.kind = uint8_t(kind);
    acq.imageCount = uint16_t(imageCount);
    acq.frequency = float(frequency);
    // 50 images a second give 20 ms; a frequency of 0, as for single images, gives 0 instead of a
    // division by zero.
    acq.msPerImage = frequency > 0 ? float(1000.0 / frequency) : 0.f;
    // Stays false until a read succeeds, so an early return from readSingle() leaves the
    // acquisition marked as empty. The video flag is not reset here, and footRead() and
    // completeRecording() rely on the caller's value.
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

void completeRecording(Acquisition &acq)
{
    acq.hasData = true;
    rebuildMaximumImages(acq);
    if (acq.video)
        acq.posturoKey = 1;
}

Outcome readSingle(Plate &plate, Acquisition &acq)
{
    prepareAcquisition(acq, plate, KV_KIND_SINGLE_IMAGE, 1, 0);
    if (const Outcome read = readScans(plate, 1, acq.image(0).data()); read != Outcome::Done)
        return read;
    normaliseWhenAsked(acq);
    acq.hasData = true;
    return Outcome::Done;
}

Outcome readLiveCentres(Plate &plate, int scans, double weight, LiveCentres &out)
{
    Acquisition live;
    // A throwaway acquisition gives the result functions the plate and weight they work from; the
    // caller's own acquisition is not touched.
    prepareAcquisition(live, plate, KV_KIND_STATIC, 1, 0);
    live.weight = weight;
    uint8_t *image = live.image(0).data();
    scans = std::clamp(scans, 1, 200);
    if (scans == 1 || plate.capabilities().averagesScans) {
        if (const Outcome read = readAveraged(plate, scans, image); read != Outcome::Done)
            return read;
    } else {
        // One scan at a time, whatever the plate delivers per request, then the mean per cell.
        std::vector<uint32_t> sums(plate.cellsPerImage, 0);
        for (int k = 0; k < scans; ++k) {
            // One failed or empty scan gives up the whole mean, and `out` is left as it was.
            if (const Outcome read = readScans(plate, 1, image); read != Outcome::Done)
                return read;
            for (size_t cell = 0; cell < sums.size(); ++cell)
                sums[cell] += image[cell];
        }
        for (size_t cell = 0; cell < sums.size(); ++cell)
            image[cell] = uint8_t(sums[cell] / uint32_t(scans));
    }
    const ResultsContext context = resultsContext(live);
    const TResults results = imageResults(context, context.image(image, 0));
    out.whole = results.centre;
    out.feet = {results.footCentre[0], results.footCentre[1]};
    for (int foot = 1; foot <= 2; ++foot) {
        // Feet are numbered from 1 here but stored from 0. The split at half the rows does not
        // show in the result, since front and rear are added to give the foot's share.
        const auto [front, rear] = loadDistribution(context, image, 0, foot, context.rows / 2);
        out.loadShares[size_t(foot - 1)] = double(front.shareOfTotal) + double(rear.shareOfTotal);
    }
    return Outcome::Done;
}

Outcome footRead(Plate &plate, Acquisition &acq, int foot, int durationMs, int frequency, int n, bool confirm,
                 bool progress, uint8_t *out)
{
    EngineState &e = engine();
    Clock &c = clock();
    const int perRead = selfPaced(plate) && e.settings.zgtDoubleScan == 1 ? 4 : 2;
    const int pauseMs = frequency > 0 ? durationMs / frequency : 0;
    ScanBuffer scans;
    // The floor of `perRead` leaves room for the landing scans: 100 scans a second for 10 ms would
    // give a capacity of 1, too small for the first read of 2.
    scans.reset(plate.cellsPerImage, std::max(perRead, rawCapacity(plate, durationMs)));
    engineLog(QStringLiteral("max acq speed %1 - nbscan %2").arg(scans.capacity).arg(perRead));
    Hourglass hourglass(progress);
    if (progress)
        showProgress(n);
    if (acq.video)
        postVideoStart(foot);

    // Each exit from here to the end of the recording goes through this, or the progress window
    // would stay up and a video would miss its end message.
    auto finish = [&](Outcome outcome) {
        if (acq.video)
            postVideoEnd();
        hideProgress();
        hourglass.release();
        return outcome;
    };

    // The foot is down once enough cells are loaded.
    const uint8_t threshold = plate.capabilities().footOnAnyLoad ? 0 : e.currentFilter;
    for (;;) {
        // Reads over the same first places until a foot lands; there is no time limit, only a stop
        // or a plate fault. An empty read proves nothing and the wait goes on.
        const Outcome read = readScans(plate, perRead, scans.scan(0));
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
        postVideoTiming(foot);
    const Clock::TimePoint t0 = c.now();
    const Outcome recorded = recordScans(plate, scans, perRead, durationMs, pauseMs, n, false);
    if (recorded != Outcome::Done)
        return finish(recorded);
    // 1000 ms spread over 40 images is stored as 25. This is the measured time, which starts after
    // the landing scans.
    lastFootPeriods()[size_t(foot - 1)] = int32_t(c.msSince(t0) / std::max(1, n));
    // The landing scans are already held, so this fails only when no images are asked for.
    if (!resampleScans(scans, n, out))
        return finish(Outcome::NoData);
    // Called for its clean-up alone: the cursor and progress window must be gone before the replay
    // and the question.
    finish(Outcome::Done);

    if (!confirm)
        return Outcome::Done;
    refreshDerivedData(acq);
    // The replay draws from `acq`, not from `out`, so `out` must be this foot's place in it: with
    // 40 images a step, foot 2 starts at image 40.
    const int first = (foot - 1) * n;
    for (int k = 0; k < n; ++k) {
        drawLiveImage(acq, first + k, foot);
        processMessages();
        c.sleepFor(2ms);
    }
    // The step's peak picture stays under the question: its last image is empty after toe-off.
    rebuildMaximumImages(acq);
    // The peak pictures follow the ordinary images: with 80 images, foot 1 has index 80 and foot 2
    // index 81. They must be rebuilt first, as above.
    drawLiveImage(acq, acq.imageCount + foot - 1, foot);
    if (EngineMessageBox *box = acquisitionWindows().messageBox)
        box->hide(); // no longer waiting for the foot
    processMessages();
    c.sleepFor(500ms);
    return userPrompt().askOkCancel(kt("Attention..."), kt("L'acquisition est-elle correcte ?")) ? Outcome::Done
                                                                                                 : Outcome::Refused;
}

Outcome liveLoop(Plate &plate, Acquisition &acq)
{
    EngineState &e = engine();
    AcquisitionFlags &f = acquisitionFlags();
    Clock &c = clock();
    Clock::TimePoint lastDrawn{};
    auto readLive = [&] { return readPlatform([&] { return readSingle(plate, acq); }); };
    // Read once before the loop, so that there is an outcome to return even when the flags already
    // end it.
    Outcome outcome = readLive();
    while (outcome != Outcome::PlateFault && !e.idle && !f.validated) {
        // Only a plate fault ends the loop; after an empty read it simply tries again.
        outcome = readLive();
        if (outcome == Outcome::PlateFault)
            break;
        // The live image is drawn about 25 times a second, whatever the plate's rate.
        if (outcome == Outcome::Done && c.now() - lastDrawn >= 40ms) {
            lastDrawn = c.now();
            refreshDerivedData(acq);
            drawLiveImage(acq, 0, 1);
        }
        // Nothing is read during a pause, so the last image stays in `acq`. Events are processed
        // here so that the interface can lift the pause or stop.
        while (f.paused && !e.idle) {
            processMessages();
            c.sleepFor(10ms);
        }
        processMessages();
    }
    // This is the last read's outcome: a stop and a validation look alike, and the caller has to
    // consult the flags to tell them apart.
    return outcome;
}

void drawLiveImage(Acquisition &acq, int index, int foot)
{
    const DrawTarget &target = drawTarget();
    // Without a target the image is not even rendered.
    if (!target.isSet())
        return;
    DrawRequest request;
    request.imageIndex = index;
    request.foot = foot;
    request.axesStyle = acq.kind == KV_KIND_DYNAMIC ? 0 : 1;
    deliverToTarget(target,
                    renderPressureImage(acq, request, target.rect, currentRenderSettings(acq, KV_DRAW_NORMAL, foot)));
}

void showProgress(int total)
{
    if (TfmProgress *p = acquisitionWindows().progress)
        p->start(total, false);
}

void hideProgress()
{
    if (TfmProgress *p = acquisitionWindows().progress)
        p->hide();
}

void reportReadFailure(bool outOfMemory)
{
    userPrompt().warn(outOfMemory ? QStringLiteral("enable to allocate space")
                                  : QStringLiteral("TAcqui.ReadPlatForm : unknown error"));
    hideProgress();
    if (EngineMessageBox *box = acquisitionWindows().messageBox)
        box->hide();
    // Makes stopRequested() true, so the loops that watch it end after the failure.
    engine().idle = true;
}

} // namespace karvel
