#include "engine/hardware/sequences/SingleImageSequence.h"

#include "engine/include/karvel.h"

namespace karvel {

Outcome SingleImageSequence::record(Plate &, Acquisition &acq, const SequenceRequest &)
{
    acq.kind = KV_KIND_SINGLE_IMAGE;
    // The last live read may have delivered no frame.
    return acq.hasData ? Outcome::Done : Outcome::NoData;
}

} // namespace karvel
