/*
 * Fixes the order of a measure taken from the live image and leaves the recording itself to the
 * derived class. The live loop ends by validation, stop or plate fault; only a validated one goes
 * on to record, and only a result with data is stored. The hooks around the save let a kind adjust
 * the acquisition before it is written and after.
 */
#include "engine/hardware/sequences/LiveImageSequence.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DrawTarget.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineTables.h"
#include "engine/hardware/sequences/DrawSwitchGuard.h"
#include "engine/include/karvel.h"

namespace karvel {

int32_t LiveImageSequence::run(Plate &plate, Acquisition &acq, const SequenceRequest &request)
{
    const DrawSwitchGuard switches(request.kind);
    AcquisitionFlags &flags = acquisitionFlags();
    if (validatedAtOnce())
        flags.validated = true;
    const Outcome live = liveLoop(plate, acq);
    engine().idle = true;
    if (live == Outcome::PlateFault || !flags.validated) {
        stopAfterAcquisition(plate);
        return live == Outcome::PlateFault ? reportPlateFault() : KV_CREATE_CANCELLED;
    }
    beep();
    clearDrawTarget(drawTarget());

    const Outcome recorded = record(plate, acq, request);
    // Stopped before the outcome is examined, so each return below leaves the plate already dealt
    // with.
    stopAfterAcquisition(plate);
    // Stopped from the progress window, a recording has no data.
    switch (recorded) {
    case Outcome::Cancelled: return KV_CREATE_DIALOG_CANCELLED;
    case Outcome::PlateFault: return reportPlateFault();
    default:
        if (recorded != Outcome::Done || !acq.hasData)
            return KV_CREATE_NO_DATA;
    }

    beep();
    beforeStore(acq, request);
    // With video the caller gets 1; otherwise the value it passed in, such as 200, stays.
    if (request.videoResult)
        *request.videoResult = acq.video ? 1 : *request.videoResult;
    acq.weight = request.weight;
    const int32_t key = AcquisitionStore::savePressure(EngineTables::shared(), acq);
    refreshDerivedData(acq);
    // Comes last, so that what a kind changes here reaches neither the saved record nor the
    // derived data.
    afterStore(acq);
    return key;
}

} // namespace karvel
