#pragma once

#include "engine/hardware/sequences/LiveImageSequence.h"

namespace karvel {

// Posturography on the pressure plate: the posturography dialog's duration, rate and averaging,
// the scans recorded at the plate's own rate and resampled to the image count. Asked with
// videoResult 200, only the recording's maximum image is kept, as a static acquisition.
class PosturoPlateSequence final : public LiveImageSequence
{
protected:
    Outcome record(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
    void beforeStore(Acquisition &acq, const SequenceRequest &request) override;
};

} // namespace karvel
