/*
 * Waits for validation, records the posturography plate, then saves the samples and answers with
 * the new record's key. A cancelled wait, an empty recording and a trial each return before the
 * save, and the sensor log is kept only under a positive key.
 */
#include "engine/hardware/sequences/PosturoOnlySequence.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineTables.h"
#include "engine/hardware/PosturoRecording.h"
#include "engine/include/karvel.h"

namespace karvel {

int32_t PosturoOnlySequence::run(Plate &, Acquisition &acq, const SequenceRequest &)
{
    EngineState &e = engine();
    const PosturoRequest &posturo = posturoRequest();
    const bool validated = waitForValidation();
    e.idle = true;
    if (!validated)
        return KV_CREATE_CANCELLED;
    beep();

    // The flag is false for the recording alone and true again before every return.
    e.idle = false;
    const PosturoRecording recording = recordPosturoPlate(acq, posturo);
    e.idle = true;
    if (!recording.hasData || posturo.trial())
        return KV_CREATE_NO_DATA;
    applyPosturoRequest(acq, posturo);
    // In posturography-plate mode the engine's keys name these records: it becomes current.
    const bool plateMode = e.initFlags & KV_INIT_POSTURO_PLATE_MODE;
    const int32_t key = AcquisitionStore::savePosturo(EngineTables::shared(), acq, recording.timing, plateMode);
    if (key <= 0)
        return KV_CREATE_NO_DATA;
    keepSensorLog(key, recording.sensorLog);
    beep();
    return key;
}

} // namespace karvel
