#pragma once

#include "engine/hardware/sequences/AcquisitionSequence.h"

namespace karvel {

// A coupled acquisition (KVCreateCouplage): the live image (a blank one without pressures) until
// the user validates, then the pressure plate and the posturography plate recorded together on
// the recording thread, stored as a pressure acquisition whose VP names its posturography
// record; both records are written together or not at all. A trial run ("TEST") is recorded
// and stored nowhere.
class CoupledSequence final : public AcquisitionSequence
{
public:
    int32_t run(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
};

} // namespace karvel
