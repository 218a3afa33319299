#pragma once

#include "engine/hardware/sequences/AcquisitionSequence.h"

namespace karvel {

// One foot's step of a step-by-step dynamic acquisition, into the temporary step table: recorded
// from the moment it lands, without live image, replay or confirmation, scaled by the gain the
// first step of the series set, turned to the foot it is. The steps are later assembled into
// dynamic acquisitions.
class StepSequence final : public AcquisitionSequence
{
public:
    int32_t run(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;

private:
    double m_gain = 1.0; // of the series
};

} // namespace karvel
