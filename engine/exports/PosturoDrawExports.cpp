// Posturography drawing: the trace views and the comparison window.

#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSamples.h"
#include "engine/data/PosturoSlots.h"
#include "engine/data/RecordHeaders.h"
#include "engine/display/DisplayState.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/PictureFiles.h"
#include "engine/display/PostCompWindow.h"
#include "engine/display/TraceScenes.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>

using namespace karvel;

namespace {

// Both limits are themselves accepted as scales.
constexpr float kSmallestScale = 0.01f;
constexpr float kLargestScale = 100.f;

// Loads the acquisition of a trace view: KV_TRACE_DRAWN, or KV_TRACE_NOT_LOADED with the window
// cleared.
int32_t loadTraced(int32_t id)
{
    // A successful call also makes the recording the current acquisition, which the callers then
    // fetch with currentAcquisition().
    if (useRecording(id) >= 0)
        return KV_TRACE_DRAWN;
    // Clearing keeps the picture of an earlier recording from standing in for the one that failed
    // to load.
    clearDrawTarget(drawTarget());
    return KV_TRACE_NOT_LOADED;
}

// Sets the view's offset, scale and origin for the current acquisition: KV_TRACE_DRAWN, or
// KV_TRACE_REFUSED for an unknown reference or a scale out of reason (nothing changes).
int32_t setView(int16_t dx, int16_t dy, float scale, uint8_t reference, uint8_t exportMode)
{
    const Acquisition &acq = currentAcquisition();
    const auto origin = originFor(acq, acq.subject, reference);
    // The range test is written as a negated "inside", so a NaN scale is refused too: every
    // comparison with NaN is false. Both tests come before the first write, which is what leaves
    // the view unchanged on refusal.
    if (!origin || !(scale >= kSmallestScale && scale <= kLargestScale))
        return KV_TRACE_REFUSED;
    TraceView &view = displayState().traceView;
    view.dx = dx;
    view.dy = dy;
    view.scale = scale;
    view.reference = reference;
    view.originY = origin->y;
    // The centring shift of a coupled acquisition's plate places the plate-centre reference.
    const bool plateCentre = reference == KV_REF_PLATE_CENTRE && !posturoPlateMode();
    // The empty point matters as much as the shift: it wipes the centring left by an earlier call
    // with the plate-centre reference.
    view.centring = plateCentre ? QPointF(acq.centreShiftX, acq.centreShiftY) : QPointF();
    view.exportMode = exportMode;
    return KV_TRACE_DRAWN;
}

// Renders once, then sends the picture where the view's export mode says. A null picture is
// dropped, so no file, clipboard or window is touched.
void output(const TraceScene &scene)
{
    const QImage picture = renderTraces(scene);
    if (picture.isNull())
        return;
    switch (scene.view.exportMode) {
    case KV_TRACE_TO_FILE:
    case KV_TRACE_TO_FILE_TRUE_SCALE: savePrivatePicture(picture, QStringLiteral("_system.bmp")); break;
    case KV_TRACE_TO_CLIPBOARD:
        if (QGuiApplication::clipboard())
            QGuiApplication::clipboard()->setImage(picture);
        break;
    // Any mode not named above, unknown numbers included, draws in the target window.
    default: deliverToTarget(drawTarget(), picture); break;
    }
}

// The sample (or image) number of KVDrawCG: samples of posturography data, images otherwise.
bool acceptsFrame(const Acquisition &acq, int image)
{
    // Numbers start at 1: with 1000 samples, 1 to 1000 pass, while 0 and 1001 are refused.
    if (holdsPosturoSamples(acq))
        return image >= 1 && image <= sampleCount(acq.samples, posturoSampleKind());
    return checkImageNumber(acq, image, "KVDrawCG");
}

// A posturography on the pressure plate, by its record's kind.
bool comparable(int32_t id)
{
    // Only the header is read, so a recording of the wrong kind is turned away without loading it.
    // A missing header with no error text gives false and records no failure.
    QString error;
    const auto header = readDataHeader(EngineTables::shared(), id, &error);
    if (!error.isEmpty())
        engineFailure(error);
    return header && header->kind == KV_KIND_POSTURO_PLATE;
}

// The caller's array must hold posturoSlotCount() values, which may not exceed 8. Entries past
// that count stay zero through the empty initialiser.
template <typename T>
std::array<T, 8> slotsOf(const T *values)
{
    std::array<T, 8> copy{};
    std::copy_n(values, posturoSlotCount(), copy.begin());
    return copy;
}

} // namespace

extern "C" {

// The steps depend on each other: the frame number and the view are both checked against the
// current acquisition, so the recording has to be loaded first. A refusal after that point leaves
// it loaded.
int32_t KVDrawCG(int32_t id, int16_t image, int16_t dx, int16_t dy, float scale, uint8_t reference, uint8_t exportMode)
{
    return guarded("KVDrawCG", int32_t(KV_TRACE_NOT_LOADED), [&]() -> int32_t {
        if (!drawTarget().isSet())
            return KV_TRACE_NO_TARGET;
        const int32_t loaded = loadTraced(id);
        if (loaded != KV_TRACE_DRAWN)
            return loaded;
        const Acquisition &acq = currentAcquisition();
        if (!acceptsFrame(acq, image))
            return KV_TRACE_SAMPLE_REFUSED;
        const int32_t set = setView(dx, dy, scale, reference, exportMode);
        if (set != KV_TRACE_DRAWN)
            return set;
        TraceView &view = displayState().traceView;
        // The caller counts from 1 and the view from 0: image 1 becomes index 0. setView does not
        // touch this field, so it is set here once the view is accepted.
        view.frameIndex = image - 1;
        // Outside posturo plate mode this call draws nothing itself; it only leaves the view set
        // and still answers KV_TRACE_DRAWN.
        if (posturoPlateMode())
            output(ownTraceScene(acq, drawTarget().rect.size(), view, engine().drawOptions));
        return KV_TRACE_DRAWN;
    });
}

int32_t KVDrawMultiCG(const int16_t *frames, const uint32_t *colours, const uint32_t *toolColours,
                      const int32_t *normKeys, int32_t id, int16_t dx, int16_t dy, float scale, uint8_t reference,
                      uint8_t exportMode)
{
    return guarded("KVDrawMultiCG", int32_t(KV_TRACE_NOT_LOADED), [&]() -> int32_t {
        if (!drawTarget().isSet())
            return KV_TRACE_NO_TARGET;
        if (!frames || !colours || !toolColours)
            return KV_TRACE_REFUSED;
        MultiTraceRequest request;
        const std::array<int16_t, 8> shortFrames = slotsOf(frames);
        // slotsOf keeps the 16-bit type of the caller's array; this second copy converts each
        // element to the request's type.
        std::copy(shortFrames.begin(), shortFrames.end(), request.frames.begin());
        request.colours = slotsOf(colours);
        request.toolColours = slotsOf(toolColours);
        // The norm keys are optional: with a null pointer the request keeps its default ones.
        if (normKeys)
            request.normKeys = slotsOf(normKeys);
        const int32_t loaded = loadTraced(id);
        if (loaded != KV_TRACE_DRAWN)
            return loaded;
        const int32_t set = setView(dx, dy, scale, reference, exportMode);
        if (set != KV_TRACE_DRAWN)
            return set;
        const Acquisition &acq = currentAcquisition();
        DisplayState &d = displayState();
        auto scene = std::make_shared<TraceScene>(multiTraceScene(acq, drawTarget().rect.size(), d.traceView, request));
        // With the feet shown, the traces are handed over through the display state instead of
        // being output now. The background is left unfilled so that it does not cover what lies
        // beneath, and the key records which acquisition the scene belongs to.
        if (!posturoPlateMode() && (d.posturoSwitches & KV_TRACE_FEET)) {
            scene->fillBackground = false;
            d.pendingTrace = scene;
            d.pendingTraceKey = acq.key;
            return KV_TRACE_DRAWN;
        }
        // A scene still waiting from an earlier call is dropped, so it cannot turn up after this
        // newer one is output.
        d.pendingTrace.reset();
        output(*scene);
        return KV_TRACE_DRAWN;
    });
}

int32_t KVPostComp(const char *closedCaption, const char *openCaption, int32_t closedId, int32_t openId)
{
    return guarded("KVPostComp", int32_t(KV_COMPARISON_REFUSED), [&]() -> int32_t {
        // exec() below runs an event loop, in which the program can call this export again while
        // the window is open; the flag turns that call away.
        static bool shown = false; // one comparison window at a time
        if (shown || !qobject_cast<QApplication *>(QCoreApplication::instance()) || posturoPlateMode())
            return KV_COMPARISON_REFUSED;
        // Both headers are checked before either recording is loaded, so a wrong kind costs
        // little.
        if (!comparable(closedId) || !comparable(openId))
            return KV_COMPARISON_REFUSED;
        // Loaded as separate acquisitions and then moved into the window, which holds its own pair
        // while the current acquisition is not used here.
        auto closed = loadSeparateAcquisition(closedId);
        auto open = loadSeparateAcquisition(openId);
        if (!closed || !open)
            return KV_COMPARISON_REFUSED;
        TfmPostComp window(QString::fromUtf8(closedCaption ? closedCaption : ""),
                           QString::fromUtf8(openCaption ? openCaption : ""), std::move(*closed), std::move(*open),
                           qobject_cast<QWidget *>(engine().appWindow.data()));
        shown = true;
        // The scope guard resets the flag even if exec() throws; otherwise every later comparison
        // would be refused.
        const auto closing = qScopeGuard([] { shown = false; });
        window.exec();
        return KV_COMPARISON_CLOSED;
    });
}

} // extern "C"
