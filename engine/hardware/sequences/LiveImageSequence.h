#pragma once

#include "engine/hardware/sequences/AcquisitionSequence.h"

namespace karvel {

// The measures taken from the live image: it runs until the user validates, then the kind
// records, and what it recorded is stored with the patient's weight.
class LiveImageSequence : public AcquisitionSequence
{
public:
    int32_t run(Plate &plate, Acquisition &acq, const SequenceRequest &request) final;

protected:
    // A kind that needs no live image is validated at once: one live image is read, no more.
    virtual bool validatedAtOnce() const { return false; }
    // Records once the live image is validated: Done with the images in `acq`, or how it ended.
    virtual Outcome record(Plate &plate, Acquisition &acq, const SequenceRequest &request) = 0;
    // Just before and just after the record is stored.
    virtual void beforeStore(Acquisition &, const SequenceRequest &) {}
    virtual void afterStore(Acquisition &) {}
};

} // namespace karvel
