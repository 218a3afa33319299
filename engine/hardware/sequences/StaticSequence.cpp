/*
 * Reads one averaged image from the plate inside readPlatform, then centres it when the plate or
 * the settings ask for it. A failed read returns its own outcome, with neither normalising nor
 * centring.
 */
#include "engine/hardware/sequences/StaticSequence.h"

#include "engine/data/ImageProcessing.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

namespace karvel {

namespace {

Outcome readStatic(Plate &plate, Acquisition &acq)
{
    prepareAcquisition(acq, plate, KV_KIND_STATIC, 1, 0);
    const int scans = plate.capabilities().selfPaced ? 1 : engine().settings.staticScans;
    if (const Outcome read = readAveraged(plate, scans, acq.image(0).data()); read != Outcome::Done)
        return read;
    normaliseWhenAsked(acq);
    // Set only once the averaged read has succeeded and image 0 holds the measured cells.
    acq.hasData = true;
    return Outcome::Done;
}

} // namespace

Outcome StaticSequence::record(Plate &plate, Acquisition &acq, const SequenceRequest &)
{
    const EngineState &e = engine();
    const Outcome outcome = readPlatform([&] { return readStatic(plate, acq); });
    if (outcome == Outcome::Done && (plate.capabilities().centresAcquisitions || e.settings.centreStatic))
        centreBoth(acq, 0, e.currentFilter);
    return outcome;
}

} // namespace karvel
