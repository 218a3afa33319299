/*
 * Runs a coupled acquisition from the live image to the two stored records. The user's validation
 * leads to the common recording; the plate is then stopped before the result is judged, so that
 * leaving without data or after a trial does not skip the stop. A recording worth keeping receives
 * its weight and request data before it is stored, and the sensor log follows under the
 * posturography key.
 */
#include "engine/hardware/sequences/CoupledSequence.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DrawTarget.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/hardware/PosturoRecording.h"
#include "engine/hardware/sequences/DrawSwitchGuard.h"
#include "engine/include/karvel.h"

namespace karvel {

namespace {

// The posturography record first (its key is the acquisition's VP), then the acquisition, in
// one transaction: the key, or -1 with nothing written.
int32_t storeCoupled(Acquisition &acq, const PosturoTiming &timing)
{
    QSqlDatabase db = EngineTables::shared();
    if (!db.transaction())
        return -1;
    acq.posturoKey = AcquisitionStore::savePosturo(db, acq, timing, false);
    // The pressure record is tried only with a positive posturography key, because it has to name
    // that record; a failure of either save, or of the commit, leads to the rollback.
    const int32_t key = acq.posturoKey > 0 ? AcquisitionStore::savePressure(db, acq) : -1;
    if (key > 0 && db.commit())
        return key;
    db.rollback();
    // The keys are reset because the rollback removed the rows they would name.
    acq.key = -1;
    acq.posturoKey = 0;
    engineLog(QStringLiteral("coupled acquisition not stored"));
    return -1;
}

} // namespace

int32_t CoupledSequence::run(Plate &plate, Acquisition &acq, const SequenceRequest &request)
{
    const DrawSwitchGuard switches(request.kind);
    const PosturoRequest &posturo = posturoRequest();
    EngineState &e = engine();
    Outcome live = Outcome::Done;
    if (posturo.pressureImages) {
        live = liveLoop(plate, acq);
    } else {
        clearDrawTarget(drawTarget());
        // The result can be ignored here, since the validated flag is tested below for both
        // branches.
        waitForValidation();
    }
    e.idle = true;
    if (live == Outcome::PlateFault || !acquisitionFlags().validated) {
        stopAfterAcquisition(plate);
        return live == Outcome::PlateFault ? reportPlateFault() : KV_CREATE_CANCELLED;
    }
    beep();
    clearDrawTarget(drawTarget());

    e.idle = false;
    const PosturoRecording recording = recordCoupled(plate, acq, posturo);
    e.idle = true;
    stopAfterAcquisition(plate);
    if (!recording.hasData)
        return KV_CREATE_NO_DATA;
    if (posturo.trial())
        return KV_CREATE_DIALOG_CANCELLED;

    acq.weight = request.weight;
    applyPosturoRequest(acq, posturo);
    const int32_t key = storeCoupled(acq, recording.timing);
    if (key <= 0)
        return KV_CREATE_NO_DATA;
    // Done only after the commit, when the posturography key names a record that exists.
    keepSensorLog(acq.posturoKey, recording.sensorLog);
    refreshDerivedData(acq);
    return key;
}

} // namespace karvel
