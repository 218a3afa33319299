/*
 * Records a walk as two equal halves of one acquisition, left foot first. The parameters are asked
 * for, both feet are read inside readPlatform, and the result is turned and centred where the
 * plate or the settings call for it. Normalising, trimming and completing wait until both feet are
 * accepted, as they work on the whole acquisition. Storing is left to the base class, which calls
 * afterStore once the record is saved.
 */
#include "engine/hardware/sequences/DynamicSequence.h"

#include "engine/data/ImageProcessing.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/include/karvel.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>

#include <algorithm>

namespace karvel {

namespace {

// Both feet, each asked for in the engine's message box until the user accepts its step.
Outcome readDynamic(Plate &plate, Acquisition &acq, int durationMs, int frequency, int n)
{
    EngineState &e = engine();
    // Foot 1 fills images 0 to n - 1 and foot 2 images n to 2n - 1: with n = 50, foot 2 starts at
    // image 50.
    prepareAcquisition(acq, plate, KV_KIND_DYNAMIC, 2 * n, frequency);
    e.idle = false;
    const char *waits[2] = {QT_TRANSLATE_NOOP("Karvel", "Attente pied gauche"),
                            QT_TRANSLATE_NOOP("Karvel", "Attente pied droit")};
    for (int foot = 1; foot <= 2; ++foot) {
        for (;;) {
            if (EngineMessageBox *box = acquisitionWindows().messageBox)
                box->showText(kt(waits[foot - 1]));
            // A refused step is recorded again over the same half, so that half is emptied first
            // and nothing of the earlier try remains.
            std::fill_n(acq.image((foot - 1) * n).data(), size_t(n) * acq.cellsPerImage, uint8_t(0));
            const Outcome outcome =
                footRead(plate, acq, foot, durationMs, frequency, n, true, true, acq.image((foot - 1) * n).data());
            if (EngineMessageBox *box = acquisitionWindows().messageBox)
                box->hide();
            if (outcome == Outcome::Done)
                break;
            // Refused alone repeats the foot; any other result but Done ends the acquisition, even
            // if the first foot was already accepted.
            if (outcome != Outcome::Refused)
                return outcome;
        }
    }
    if (acq.video) {
        acq.markers[0] = lastFootPeriods()[0];
        acq.markers[4] = lastFootPeriods()[1];
    }
    acq.footPeriodsMs = lastFootPeriods();
    e.idle = true;
    normaliseWhenAsked(acq);
    trimDynamic(acq, e.currentFilter);
    completeRecording(acq);
    return Outcome::Done;
}

} // namespace

Outcome DynamicSequence::record(Plate &plate, Acquisition &acq, const SequenceRequest &request)
{
    EngineState &e = engine();
    if (!askDynamicParameters(request.noDialog, true, request.videoAllowed, plate.capabilities().walkTypes))
        return Outcome::Cancelled;
    const DynamicParams *p = acquisitionWindows().dynamic.get();
    if (!p)
        return Outcome::NoData;
    acq.video = p->video;
    e.idle = false;
    // The duration is multiplied by 1000 because readDynamic takes milliseconds: 2 becomes 2000.
    const Outcome outcome =
        readPlatform([&] { return readDynamic(plate, acq, p->duration() * 1000, p->frequency(), p->imageCount()); });
    if (outcome == Outcome::Done && (plate.capabilities().centresAcquisitions || e.settings.centreDynamic)) {
        // Turning comes before centring, so the feet are centred in their final orientation.
        // Rotation values other than 1 and 2 leave the images as they are.
        if (e.settings.rotation == 1 || e.settings.rotation == 2)
            turnQuarter(acq, imageRange(acq, 0), e.settings.rotation == 2);
        centreBoth(acq, KV_FOOT_LEFT, e.currentFilter);
        centreBoth(acq, KV_FOOT_RIGHT, e.currentFilter);
    }
    return outcome;
}

// Phases are marked on the stored acquisition by the program.
void DynamicSequence::afterStore(Acquisition &acq)
{
    // By now the record has been saved, so clearing the markers changes the acquisition in memory,
    // not what was just written.
    acq.markers = {};
    acq.countMarkers();
}

} // namespace karvel
