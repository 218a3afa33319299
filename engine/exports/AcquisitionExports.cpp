// Acquisitions on the configured plate and the controls the program uses while they run.

#include "engine/data/CurrentAcquisition.h"
#include "engine/data/ImageProcessing.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/Acquire.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/PlateReading.h"
#include "engine/hardware/PosturoRecording.h"
#include "engine/include/karvel.h"

using namespace karvel;

extern "C" {

// Only packs the arguments into a SequenceRequest. videoResult is passed on as the caller's own
// pointer, so it must stay valid while createAcquisition runs.
int32_t KVCreate(uint8_t kind, double weight, uint16_t *videoResult, uint8_t noDialog, int32_t videoAllowed)
{
    return guarded("KVCreate", int32_t(KV_CREATE_NO_DATA), [&] {
        SequenceRequest request;
        request.kind = kind;
        request.weight = weight;
        request.videoResult = videoResult;
        request.noDialog = noDialog != 0;
        request.videoAllowed = videoAllowed != 0;
        return createAcquisition(request);
    });
}

namespace {

// The parameters of the next posturography recording, as KVCreateCouplage and KVCreateWinPost
// give them.
void askPosturo(int32_t duration, int32_t frequency, const char *codeType, const char *situation, int patientKind,
                int shoeSize, int height)
{
    // A reference to the shared request: what is written here stays there after the call, for the
    // recording that follows. pressureImages is not among these fields, and the coupled call sets
    // it itself.
    PosturoRequest &r = posturoRequest();
    r.durationMs = duration;
    r.frequency = frequency;
    r.codeType = QString::fromUtf8(codeType ? codeType : "");
    r.situation = QString::fromUtf8(situation ? situation : "");
    // Clears the whole subject first, so that fields not given below keep nothing from the
    // previous one.
    r.subject = {};
    r.subject.patientKind = patientKind;
    r.subject.shoeSize = shoeSize;
    r.subject.heightCm = height;
}

} // namespace

int32_t KVCreateCouplage(int32_t duration, int32_t frequency, const char *codeType, const char *situation,
                         uint8_t patientKind, uint16_t shoeSize, uint16_t height, double weight,
                         int32_t withoutPressure)
{
    return guarded("KVCreateCouplage", int32_t(KV_CREATE_NO_DATA), [&] {
        // Tested before askPosturo, which would otherwise overwrite the shared request under a
        // recording in progress. The cast is needed because all returns of a lambda without a
        // declared result type must have the same type.
        if (!engine().idle || engine().acquiring)
            return int32_t(KV_CREATE_BUSY);
        askPosturo(duration, frequency, codeType, situation, patientKind, shoeSize, height);
        // The argument is a negative switch: 0 asks for pressure images, any other value leaves
        // them out.
        posturoRequest().pressureImages = withoutPressure == 0;
        SequenceRequest request;
        request.kind = KV_KIND_COUPLED;
        request.weight = weight;
        request.noDialog = true;
        return createAcquisition(request);
    });
}

int32_t KVCreateWinPost(int32_t duration, int32_t frequency, const char *codeType, const char *situation,
                        uint8_t patientKind, uint16_t shoeSize, int32_t height)
{
    return guarded("KVCreateWinPost", int32_t(KV_CREATE_NO_DATA), [&] {
        // Same guard as in KVCreateCouplage, and for the same reason: the shared request must not
        // change during a recording.
        if (!engine().idle || engine().acquiring)
            return int32_t(KV_CREATE_BUSY);
        askPosturo(duration, frequency, codeType, situation, patientKind, shoeSize, height);
        // No weight is given, so the request keeps its default, and the recording starts through
        // createPosturoRecording instead of createAcquisition.
        SequenceRequest request;
        request.kind = KV_KIND_POSTURO_ONLY;
        return createPosturoRecording(request);
    });
}

int32_t KVPause(void)
{
    return guarded("KVPause", int32_t(KV_NOT_PAUSED), [] {
        // A reference, so the toggle acts on the shared flag. Each call flips it and returns the
        // new state: a second call in a row resumes, so a caller must not repeat the call to make
        // sure of a pause.
        bool &paused = acquisitionFlags().paused;
        paused = !paused;
        return int32_t(paused ? KV_PAUSED : KV_NOT_PAUSED);
    });
}

void KVCancel(void)
{
    // Sets the flag and returns at once, without waiting for anything to end. KVCreateCouplage and
    // KVCreateWinPost still answer KV_CREATE_BUSY after this for as long as `acquiring` is set.
    guardedVoid("KVCancel", [] { engine().idle = true; });
}

void KVValidate(void)
{
    // Only raises the flag; it is not lowered here.
    guardedVoid("KVValidate", [] { acquisitionFlags().validated = true; });
}

// Changes the parameters held by the acquisition windows. It is refused when the window for that
// kind has none, and for every kind other than dynamic, walkway and posturography plate.
int32_t KVSetParamAcq(uint8_t kind, int32_t duration, int32_t frequency)
{
    return guarded("KVSetParamAcq", int32_t(KV_PARAM_REFUSED), [&]() -> int32_t {
        AcquisitionWindows &w = acquisitionWindows();
        EngineSettings settings = engine().settings;
        if ((kind == KV_KIND_DYNAMIC || kind == KV_KIND_WALKWAY) && w.dynamic) {
            // The values are tried on a copy, and the live parameters are replaced only once they
            // pass, so a refused pair leaves the old one whole. A true result from accept means
            // refusal.
            DynamicParams candidate = *w.dynamic;
            candidate.setDirect(duration, frequency);
            if (candidate.accept(settings))
                return KV_PARAM_REFUSED;
            *w.dynamic = candidate;
            return KV_DONE;
        }
        if (kind == KV_KIND_POSTURO_PLATE && w.posturo) {
            PosturoParams candidate = *w.posturo;
            candidate.setDirect(duration, frequency);
            if (candidate.accept())
                return KV_PARAM_REFUSED;
            *w.posturo = candidate;
            return KV_DONE;
        }
        return KV_PARAM_REFUSED;
    });
}

// Always a dynamic recording. `foot` and `values` go into the request as the caller's pointers, so
// both must stay valid while createStep runs.
int32_t KVCreateStepDyn(uint8_t first, double weight, uint8_t *foot, double *values, int32_t capacity,
                        uint8_t noDialog)
{
    return guarded("KVCreateStepDyn", int32_t(KV_STEP_FAILED), [&] {
        SequenceRequest request;
        request.kind = KV_KIND_DYNAMIC;
        request.weight = weight;
        request.noDialog = noDialog != 0;
        request.firstStep = first != 0;
        request.stepFoot = foot;
        request.stepValues = values;
        request.stepCapacity = capacity;
        return createStep(request);
    });
}

int32_t KVModifyStepDyn(int32_t action, int32_t step, int32_t second)
{
    return guarded("KVModifyStepDyn", int32_t(KV_STEP_FAILED), [&] { return modifyStep(action, step, second); });
}

// A result of 0 can also mean that an acquisition was running and the plate was not asked.
int32_t KVScanSpeed(void)
{
    // Measuring would start and stop the mat under a running acquisition.
    return guarded("KVScanSpeed", int32_t(0),
                   [] { return acquisitionRunning() ? 0 : plateDriver().scanSpeed(engine().plate); });
}

int32_t KVStartAcqContinue(void)
{
    return guarded("KVStartAcqContinue", int32_t(KV_PLATE_NO_SUCH_MODE), []() -> int32_t {
        EngineState &e = engine();
        if (!e.plate.capabilities().continuousMode)
            return KV_PLATE_NO_SUCH_MODE;
        if (acquisitionRunning())
            return KV_ACQUISITION_RUNNING; // the running acquisition keeps its threshold
        // The driver reports success as exactly 1. The filter is replaced only after that, so a
        // failed start leaves the previous threshold in force.
        if (plateDriver().startMeasuring(e.plate) != 1)
            return KV_PLATE_FAULT;
        e.currentFilter = e.settings.acquisitionFilter(int(e.plate.platform));
        return KV_DONE;
    });
}

int32_t KVStopAcqContinue(void)
{
    return guarded("KVStopAcqContinue", int32_t(KV_PLATE_NO_SUCH_MODE), []() -> int32_t {
        EngineState &e = engine();
        if (!e.plate.capabilities().continuousMode)
            return KV_PLATE_NO_SUCH_MODE;
        if (acquisitionRunning())
            return KV_ACQUISITION_RUNNING;
        // A stop that fails gives the same code as a plate without continuous mode, so the caller
        // cannot tell the two apart.
        return plateDriver().stopMeasuring(e.plate, true) == 1 ? int32_t(KV_DONE) : int32_t(KV_PLATE_NO_SUCH_MODE);
    });
}

int32_t KVGetLastValidImgDyn(int32_t foot)
{
    return guarded("KVGetLastValidImgDyn", int32_t(KV_FAILED), [&]() -> int32_t {
        const Acquisition &acq = currentAcquisition();
        // Only the two foot codes of a dynamic recording have an answer; everything else fails
        // before an image is read.
        if (acq.kind != KV_KIND_DYNAMIC || (foot != KV_FOOT_LEFT && foot != KV_FOOT_RIGHT))
            return KV_FAILED;
        const uint8_t threshold = engine().currentFilter;
        const int last = lastValidImage(acq, foot, threshold);
        if (foot == KV_FOOT_LEFT || last > 1)
            return last;
        // Foot 2 counts within the foot, and 0 means none of its images is loaded.
        const auto first = acq.image(imageRange(acq, KV_FOOT_RIGHT).first);
        // Decides between 1 and 0 for the right foot when the search gave 1 or less. The first
        // right image counts as loaded if a value after its first byte exceeds the threshold; an
        // image of one byte or none gives 0.
        const bool loaded = first.size() > 1
                            && std::any_of(first.begin() + 1, first.end(), [&](uint8_t v) { return v > threshold; });
        return loaded ? 1 : 0;
    });
}

int32_t KVGetDureeImgDyn(int32_t *left, int32_t *right)
{
    return guarded("KVGetDureeImgDyn", int32_t(KV_FAILED), [&]() -> int32_t {
        // Both periods are written even when one is negative: with 20 and -1 the caller receives
        // both numbers and KV_FAILED. Either pointer may be null.
        const auto &periods = lastFootPeriods();
        if (left)
            *left = periods[0];
        if (right)
            *right = periods[1];
        return periods[0] < 0 || periods[1] < 0 ? KV_FAILED : KV_DONE;
    });
}

int32_t KVBuildGhostList(void)
{
    return guarded("KVBuildGhostList", int32_t(KV_PLATE_NO_SUCH_MODE), [] {
        // While an acquisition runs the plate is left alone, and the answer is the code used for a
        // missing mode.
        return acquisitionRunning() ? int32_t(KV_PLATE_NO_SUCH_MODE) : plateDriver().buildGhostTable(engine().plate);
    });
}

// Ignores its argument and always fails, without asking the plate.
int32_t KVScanCouplageSpeed(int32_t)
{
    return KV_FAILED;
}

} // extern "C"
