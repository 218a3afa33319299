#pragma once

#include "engine/hardware/sequences/LiveImageSequence.h"

namespace karvel {

// The live image at the moment the user validates is the acquisition.
class SingleImageSequence final : public LiveImageSequence
{
protected:
    Outcome record(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
};

} // namespace karvel
