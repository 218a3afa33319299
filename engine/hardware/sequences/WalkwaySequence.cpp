/*
 * Runs one walkway pass: the dialog gives the image count and rate, the driver is polled for
 * blocks, and the assembled pass is saved and analysed. Blocks are accepted only in unbroken
 * order, so the count received is also the next expected image number and the write position. A
 * pass is kept only when all its images have arrived; a fault, a damaged block or a stop discards
 * it, and run() turns each outcome into a result code.
 */
#include "engine/hardware/sequences/WalkwaySequence.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/drivers/WalkwayDriver.h"
#include "engine/hardware/sequences/DrawSwitchGuard.h"
#include "engine/include/karvel.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>

#include <chrono>
#include <limits>

namespace karvel {

namespace {

// A block that does not hold together loses the pass: its images are gone from the device, and
// a pass with holes would give wrong contact times.
Outcome badWalkwayBlock()
{
    userPrompt().warn(kt("Données illisibles reçues du tapis de marche : l'acquisition est abandonnée."));
    return Outcome::NoData;
}

// The device records `n` images at `frequency` and hands them over in blocks that the engine
// asks for every 20 ms (Walkway.md). The pass is left in memory with its global image.
Outcome readWalkway(WalkwayDriver &device, Plate &plate, Acquisition &acq, int n, int frequency)
{
    using namespace std::chrono_literals;
    Clock &c = clock();
    // Images are numbered in 16 bits on the wire and in the record; the pass must fit in memory.
    if (n < 1 || n > UINT16_MAX || int64_t(n + 1) * plate.cellsPerImage > std::numeric_limits<int>::max()) {
        // Refused before the device is started, so there is no pass to stop on this path.
        engineLog(QStringLiteral("walkway: %1 images refused").arg(n));
        return Outcome::NoData;
    }
    prepareAcquisition(acq, plate, KV_KIND_WALKWAY, n, frequency);
    if (!device.startPass(n, frequency)) {
        engineLog(QStringLiteral("erreur send param acqui"));
        return Outcome::PlateFault;
    }
    showProgress(n);
    // A QPointer turns null if the window is destroyed while messages are processed in the loop,
    // hence the test before each use.
    const QPointer<TfmProgress> progress = acquisitionWindows().progress;
    if (progress)
        progress->setState(kt("Acqui"));
    int received = 0;
    Clock::TimePoint lastImage = c.now(), nextPoll = c.now();
    Outcome outcome = Outcome::Done;
    while (received < n && outcome == Outcome::Done) {
        const WalkwayDriver::Poll poll = device.poll();
        using State = WalkwayDriver::Poll::State;
        if (poll.state == State::Gone || poll.state == State::Reset) {
            if (poll.state == State::Reset)
                engineLog(QStringLiteral("walkway: recording ended at %1 of %2 images").arg(received).arg(n));
            outcome = Outcome::PlateFault;
            break;
        }
        if (poll.state == State::Damaged) {
            outcome = badWalkwayBlock();
            break;
        }
        if (poll.state == State::Block) {
            const walkway::DecodedBlock &block = *poll.block;
            // The block must start at the next expected image and end within the pass. With 120 of
            // 150 images received, a block starting at 120 may hold 30 images; one of 31, or one
            // starting at 121, ends the pass before anything is copied.
            if (block.firstIndex != received || received + block.count() > n) {
                outcome = badWalkwayBlock();
                break;
            }
            std::copy(block.images.begin(), block.images.end(),
                      reinterpret_cast<uint8_t *>(acq.images.data()) + qsizetype(received) * acq.cellsPerImage);
            received += block.count();
            // Each good block restarts the 200 s limit on silence checked below.
            lastImage = c.now();
            if (progress)
                progress->advance(std::max(1, received));
        }
        // Pending events are handled before the stop test, so a stop they request takes effect in
        // this turn. It wins even when the last block has just arrived: the pass is then dropped.
        processMessages();
        if (stopRequested() || c.now() - lastImage > 200s)
            outcome = Outcome::Stopped;
        // The next time is counted from the planned one, not from now, so the work in a turn does
        // not stretch the 20 ms rhythm: after 7 ms of work, 13 ms remain to wait.
        nextPoll += 20ms;
        c.sleepUntil(nextPoll);
    }
    if (progress)
        progress->setState(kt("Arret"));
    // Every way out of the loop passes here, so the device is stopped and the progress window
    // hidden after faults and stops as well as after a full pass.
    device.stopPass();
    hideProgress();
    if (outcome != Outcome::Done)
        return outcome;
    engine().idle = true;
    completeRecording(acq);
    return Outcome::Done;
}

} // namespace

int32_t WalkwaySequence::run(Plate &plate, Acquisition &acq, const SequenceRequest &request)
{
    const DrawSwitchGuard switches(request.kind);
    if (!askDynamicParameters(request.noDialog, false, false, plate.capabilities().walkTypes))
        return KV_CREATE_DIALOG_CANCELLED;
    const DynamicParams *p = acquisitionWindows().dynamic.get();
    if (!p)
        return KV_CREATE_NO_DATA;
    // The cast gives null when the open driver is not a walkway's; that is reported as a plate
    // fault.
    auto *device = dynamic_cast<WalkwayDriver *>(&plateDriver());
    if (!device)
        return reportPlateFault();
    switch (readWalkway(*device, plate, acq, p->imageCount(), p->frequency())) {
    case Outcome::Done: break;
    case Outcome::PlateFault: return reportPlateFault();
    case Outcome::Stopped: return KV_CREATE_CANCELLED;
    default: return KV_CREATE_NO_DATA;
    }
    // Set before the save so that the weight is in the acquisition handed to the store.
    acq.weight = request.weight;
    const int32_t key = AcquisitionStore::savePressure(EngineTables::shared(), acq);
    // Done whatever key the store gave, so the pass in memory has its derived data even when the
    // save failed.
    refreshDerivedData(acq);
    return key;
}

} // namespace karvel
