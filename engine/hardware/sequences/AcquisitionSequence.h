#pragma once

#include "engine/data/Acquisition.h"
#include "engine/data/Plate.h"
#include "engine/hardware/PlateReading.h"

#include <cstdint>

namespace karvel {

// What the program asked for: KVCreate's parameters, or KVCreateStepDyn's.
struct SequenceRequest
{
    int kind = KV_KIND_STATIC;
    double weight = 0.0;
    bool noDialog = false;    // the parameters KVSetParamAcq set, without asking
    bool videoAllowed = false;
    uint16_t *videoResult = nullptr; // 200 keeps a posturography's maximum image only; 1 back with video
    // One foot's step: the first of a series sets its scale; the foot found and three values per
    // image go back.
    bool firstStep = false;
    uint8_t *stepFoot = nullptr;
    double *stepValues = nullptr;
    int stepCapacity = 0;
};

// How one kind of measure is made, from the plate open and the engine marked as acquiring to the
// stored record. One class per kind; KVCreate and KVCreateStepDyn choose it.
class AcquisitionSequence
{
public:
    virtual ~AcquisitionSequence() = default;
    // The stored key, or a KV_CREATE_ result (KV_STEP_FAILED for a step).
    virtual int32_t run(Plate &plate, Acquisition &acq, const SequenceRequest &request) = 0;
};

// A plate measuring for the acquisition stops again (unless KARVEL.INI keeps the mat measuring).
void stopAfterAcquisition(Plate &plate);
// The plate fault message; KV_CREATE_PLATE_FAULT.
int32_t reportPlateFault();
// The beep that tells the user the plate was read.
void beep();
// Keeps the program alive until the user validates (true) or stops; a pause holds the wait.
bool waitForValidation();

} // namespace karvel
