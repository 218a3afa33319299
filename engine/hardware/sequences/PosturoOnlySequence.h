#pragma once

#include "engine/hardware/sequences/AcquisitionSequence.h"

namespace karvel {

// The posturography plate alone (KVCreateWinPost): it waits for the user to validate, records
// the plate's samples on the recording thread and stores them as a posturography record (its key
// is the result). The pressure plate is not used. A trial run ("TEST") stores nothing.
class PosturoOnlySequence final : public AcquisitionSequence
{
public:
    int32_t run(Plate &plate, Acquisition &acq, const SequenceRequest &request) override;
};

} // namespace karvel
