#pragma once

#include "engine/data/Plate.h"
#include "engine/hardware/sequences/AcquisitionSequence.h"

#include <cstdint>

namespace karvel {

// KVCreate: the sequence of the measure kind (or the walkway's pass) on the configured plate;
// the new key or a KV_CREATE_... result. A coupled acquisition takes the parameters of
// posturoRequest().
int32_t createAcquisition(const SequenceRequest &request);

// KVCreateWinPost: a recording of the posturography plate alone, with the parameters of
// posturoRequest(): the posturography record's key, or a KV_CREATE_ result.
int32_t createPosturoRecording(const SequenceRequest &request);

// One foot's step into the temporary step table (KVCreateStepDyn): the step key, or
// KV_STEP_FAILED (also while another acquisition runs).
int32_t createStep(const SequenceRequest &request);
// Edits, loads or assembles temporary steps (KVModifyStepDyn); KV_ACQUISITION_RUNNING while an
// acquisition runs. Storing as a walking track a walkway pass, which was stored when it was
// recorded, answers its own key.
int32_t modifyStep(int action, int32_t step, int32_t second);

} // namespace karvel
