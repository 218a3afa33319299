/*
 * Asks for the parameters, then reads scans into a buffer for the whole duration and resamples
 * them into the acquisition's images. The read runs inside readPlatform, and centring follows only
 * a complete recording. beforeStore() works on that finished recording and may reduce it to one
 * image.
 */
#include "engine/hardware/sequences/PosturoPlateSequence.h"

#include "engine/data/ImageProcessing.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/VideoMessages.h"
#include "engine/include/karvel.h"

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

// `averaging` scans make one raw scan, except on a self-paced plate; the pause between reads
// spreads them over the duration.
Outcome readPosturography(Plate &plate, Acquisition &acq, int durationMs, int frequency, int n, int averaging)
{
    EngineState &e = engine();
    prepareAcquisition(acq, plate, KV_KIND_POSTURO_PLATE, n, frequency);
    const int v = plate.capabilities().selfPaced ? 1 : std::max(1, averaging);
    // Milliseconds between reads: 30 s for 150 images gives 30000 / 150 = 200, or 199 when several
    // scans are averaged. The max calls prevent a division by zero and a negative pause.
    const int pauseMs = std::max(0, int(std::lround(double(durationMs) / std::max(1, n))) - (v > 1 ? 1 : 0));
    ScanBuffer scans;
    scans.reset(plate.cellsPerImage, std::max(1, rawCapacity(plate, durationMs)));
    e.idle = false;
    showProgress(n);
    const Outcome recorded = recordScans(plate, scans, v, durationMs, pauseMs, n, true);
    // The video end and the hiding of the progress window come before the outcome is tested, so a
    // stopped or failed recording ends both too.
    if (acq.video)
        postVideoEnd();
    hideProgress();
    if (recorded != Outcome::Done)
        return recorded;
    if (!resampleScans(scans, n, acq.image(0).data()))
        return Outcome::NoData;
    e.idle = true;
    normaliseWhenAsked(acq);
    completeRecording(acq);
    return Outcome::Done;
}

} // namespace

Outcome PosturoPlateSequence::record(Plate &plate, Acquisition &acq, const SequenceRequest &request)
{
    if (!askPosturoParameters(request.noDialog, request.videoAllowed))
        return Outcome::Cancelled;
    const PosturoParams *p = acquisitionWindows().posturo.get();
    if (!p)
        return Outcome::NoData;
    acq.video = p->video;
    if (acq.video) {
        postVideoStart(kPosturoVideoFoot);
        postVideoTiming(kPosturoVideoFoot);
    }
    const Outcome outcome = readPlatform([&] {
        return readPosturography(plate, acq, p->duration() * 1000, p->effectiveFrequency(), p->imageCount(),
                                 p->averaging());
    });
    if (outcome == Outcome::Done && plate.capabilities().centresAcquisitions)
        centreBoth(acq, 0, engine().currentFilter);
    return outcome;
}

void PosturoPlateSequence::beforeStore(Acquisition &acq, const SequenceRequest &request)
{
    if (!request.videoResult || *request.videoResult != 200)
        return;
    // The maximum image follows the recorded ones: with 150 images it is index 150. Its bytes are
    // copied out before imageCount and images are overwritten, as that index would no longer find
    // it.
    const QByteArray maximum =
        QByteArray(reinterpret_cast<const char *>(acq.image(acq.imageCount).data()), acq.cellsPerImage);
    acq.kind = KV_KIND_STATIC;
    acq.imageCount = 1;
    acq.frequency = 0;
    acq.msPerImage = 0;
    acq.images = maximum;
}

} // namespace karvel
