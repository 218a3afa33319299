#pragma once

#include "engine/hardware/sequences/AcquisitionSequence.h"

namespace karvel {

// One pass over the walkway, whatever kind the program asked for: the dynamic dialog's duration
// and rate, the images the device records and hands over block by block, stored as a walking
// track. Loading it back, like storing it here, runs the walking-track analysis.
class WalkwaySequence final : public AcquisitionSequence
{
public:
    int32_t run(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
};

} // namespace karvel
