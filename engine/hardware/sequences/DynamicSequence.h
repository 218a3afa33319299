#pragma once

#include "engine/hardware/sequences/LiveImageSequence.h"

namespace karvel {

// A walk, one foot after the other: each foot's step is recorded from the moment it lands, with
// the dynamic dialog's duration and rate, replayed and confirmed by the user; the feet make the
// two halves of the acquisition. It needs no live image.
class DynamicSequence final : public LiveImageSequence
{
protected:
    bool validatedAtOnce() const override { return true; }
    Outcome record(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
    void afterStore(Acquisition &acq) override;
};

} // namespace karvel
