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
#include "engine/hardware/UsbPlate.h"
#include "engine/hardware/WalkwayBlocks.h"
#include "engine/hardware/WalkwayProtocol.h"
#include "engine/hardware/sequences/DrawSwitchGuard.h"
#include "engine/include/karvel.h"

#include <QCoreApplication>

#include <chrono>
#include <limits>

namespace karvel {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("Karvel", text); }

// A block that does not hold together loses the pass: its images are gone from the device, and
// a pass with holes would give wrong contact times.
Outcome badWalkwayBlock()
{
    userPrompt().warn(tr("Données illisibles reçues du tapis de marche : l'acquisition est abandonnée."));
    return Outcome::NoData;
}

// The device records `n` images at `frequency` and hands them over in blocks that the engine
// asks for every 20 ms (Walkway.md). The pass is left in memory with its global image.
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
    switch (readWalkway(plate, acq, p->imageCount(), p->frequency())) {
    case Outcome::Done: break;
    case Outcome::PlateFault: return reportPlateFault();
    case Outcome::Stopped: return KV_CREATE_CANCELLED;
    default: return KV_CREATE_NO_DATA;
    }
    acq.weight = request.weight;
    const int32_t key = AcquisitionStore::savePressure(EngineTables::shared(), acq);
    refreshDerivedData(acq);
    return key;
}

} // namespace karvel
