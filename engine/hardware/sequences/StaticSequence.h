#pragma once

#include "engine/hardware/sequences/LiveImageSequence.h"

namespace karvel {

// A standing image: one image averaged over [STATIC] NBSCAN scans (one scan on a self-paced
// plate) once the live image is validated.
class StaticSequence final : public LiveImageSequence
{
protected:
    Outcome record(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
};

} // namespace karvel
