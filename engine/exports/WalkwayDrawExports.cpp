// Drawings of walkway passes: the pass, one footprint upright, the phase chart.

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"
#include "engine/display/PhaseChart.h"
#include "engine/display/PictureFiles.h"
#include "engine/display/WalkwayDrawing.h"
#include "engine/display/WalkwayGeometry.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/include/karvel.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace karvel;

namespace {

// Loads `id` as the current acquisition and brings its walk analysis up to date (the
// threshold or the pressure unit may have changed since): KV_WALK_DRAWN, or why not.
int32_t usePass(int32_t id)
{
    // From here on `id` is the current acquisition, even if the kind test below turns it away.
    if (useAcquisition(id) < 0)
        return KV_WALK_DRAW_NOT_LOADED;
    Acquisition &acq = currentAcquisition();
    if (acq.kind != KV_KIND_WALKWAY)
        return KV_WALK_DRAW_NOT_WALKWAY;
    const WalkwayInput now = walkwayInput(acq);
    // The stored results are reused only when they belong to this acquisition and were made with
    // the present threshold and pressure factor. A change of any one of the three runs the
    // analysis again, so a drawing never mixes old footprints with new settings.
    if (acq.walk.key != acq.key || acq.walk.threshold != now.threshold || acq.walk.pressureFactor != now.pressureFactor)
        analyseWalk(acq);
    return KV_WALK_DRAWN;
}

void copyToClipboard(const QImage &image)
{
    if (QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setImage(image);
}

} // namespace

extern "C" {

// The two unnamed integers are ignored. The picture takes its size from the draw target in both
// modes, so a target must be set even when the pass goes to a file.
int32_t KVDrawWalkOV(int32_t id, int32_t, int32_t, uint8_t toFile)
{
    return guarded("KVDrawWalkOV", int32_t(KV_WALK_DRAW_NOT_WALKWAY), [&]() -> int32_t {
        const DrawTarget &target = drawTarget();
        if (!target.isSet())
            return KV_WALK_DRAW_NO_TARGET;
        if (const int32_t loaded = usePass(id); loaded != KV_WALK_DRAWN) {
            // Only an `id` that cannot be loaded clears the target; an acquisition of another kind
            // leaves it as it was.
            if (loaded == KV_WALK_DRAW_NOT_LOADED)
                clearDrawTarget(target);
            return loaded;
        }
        Acquisition &acq = currentAcquisition();
        // Exactly 1 selects the file; any other value, 2 as well as 0, draws on the target.
        if (toFile != 1) {
            deliverToTarget(target, renderWalkwayPass(acq, target.rect.size(), false));
            return KV_WALK_DRAWN;
        }
        // The guard must stand before the switch to print colours and live until the picture is
        // rendered, because the palette is shared with the drawings on screen.
        PaletteGuard saved;
        palette().usePrintColours();
        // An empty result from savePrivatePicture means that nothing was written.
        if (savePrivatePicture(renderWalkwayPass(acq, target.rect.size(), true), QStringLiteral("_system.bmp")).isEmpty()) {
            engineLog(QStringLiteral("Draw Error : %1 %2").arg(id).arg(acq.imageCount));
            return KV_WALK_DRAW_NOT_WALKWAY;
        }
        return KV_WALK_DRAWN;
    });
}

// All arguments are checked before anything is drawn, in a fixed order: mode, target, pass,
// footprint, image. The footprint can be checked only after usePass, because its range comes from
// the analysis.
int32_t KVDrawOVFoot(int32_t id, int32_t image, int32_t footprint, int32_t kind, int32_t exportMode)
{
    return guarded("KVDrawOVFoot", int32_t(KV_WALK_DRAW_NOT_WALKWAY), [&]() -> int32_t {
        // The mode constants are taken as one unbroken range, which lets the code after the
        // clipboard case treat whatever is left as a file.
        if (exportMode < KV_WALK_TO_WINDOW || exportMode > KV_WALK_TO_PRINT_FILE)
            return KV_WALK_DRAW_REFUSED;
        const DrawTarget &target = drawTarget();
        const bool onTarget = exportMode == KV_WALK_TO_WINDOW;
        if (onTarget && !target.isSet())
            return KV_WALK_DRAW_NO_TARGET;
        if (const int32_t loaded = usePass(id); loaded != KV_WALK_DRAWN)
            return loaded;
        Acquisition &acq = currentAcquisition();
        if (footprint < 0 || footprint >= acq.walk.count)
            return KV_WALK_DRAW_REFUSED;
        // The check works on a copy, so the number passed on to footViewImage and renderFootView
        // is still the one the caller gave.
        int checked = image;
        if (!checkImageNumber(acq, checked, "KVDrawOVFoot"))
            return KV_WALK_DRAW_REFUSED;
        // The image asked for may have no view for this footprint; the result is then empty and
        // the call is refused. Otherwise renderFootView gets both the index found and the original
        // number.
        const auto index = footViewImage(acq.walk.footprints[size_t(footprint)], image, acq.imageCount);
        if (!index)
            return KV_WALK_DRAW_REFUSED;
        if (onTarget) {
            // A null picture is refused before delivery, so the target is not touched.
            const QImage view = renderFootView(acq, footprint, *index, image, kind, target.rect.size(), false);
            if (view.isNull())
                return KV_WALK_DRAW_REFUSED;
            deliverToTarget(target, view);
            return KV_WALK_DRAWN;
        }
        PaletteGuard saved;
        palette().usePrintColours();
        // Clipboard and file pictures have no window to take a size from, hence the fixed 400 by
        // 400; the draw target is not consulted.
        const QImage view = renderFootView(acq, footprint, *index, image, kind, QSize(400, 400), true);
        if (view.isNull())
            return KV_WALK_DRAW_REFUSED;
        if (exportMode == KV_WALK_TO_CLIPBOARD) {
            copyToClipboard(view);
            return KV_WALK_DRAWN;
        }
        // Reached by each mode that is neither window nor clipboard.
        return savePrivatePicture(view, QStringLiteral("_system.bmp")).isEmpty() ? KV_WALK_DRAW_NOT_WRITTEN
                                                                                   : KV_WALK_DRAWN;
    });
}

int32_t KVDisplayOVPhases(void *window, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t id,
                          int32_t mode)
{
    return guarded("KVDisplayOVPhases", int32_t(KV_WALK_DRAW_NOT_WALKWAY), [&]() -> int32_t {
        if (mode != KV_WALK_TO_WINDOW && mode != KV_WALK_TO_FILE)
            return KV_WALK_DRAW_NOT_LOADED;
        // Right and bottom are exclusive edges: left 10 and right 210 give a width of 200, while
        // left 10 and right 10 give 0, which makes the rectangle empty and the call end with no
        // target.
        const QRect rect(left, top, right - left, bottom - top);
        auto *widget = static_cast<QWidget *>(window);
        // A file needs no window, but it still needs the rectangle, which sets the size of the
        // chart.
        if (rect.isEmpty() || (mode == KV_WALK_TO_WINDOW && !widget))
            return KV_WALK_DRAW_NO_TARGET;
        if (const int32_t loaded = usePass(id); loaded != KV_WALK_DRAWN)
            return loaded;
        const Acquisition &acq = currentAcquisition();
        const QImage chart = renderPhaseChart(acq.walk, acq.imageCount, acq.frequency, rect.size(),
                                              engine().dictionaryLanguage, palette());
        if (mode == KV_WALK_TO_FILE)
            return savePrivatePicture(chart, QStringLiteral("_bGraph.bmp")).isEmpty() ? KV_WALK_DRAW_NOT_WRITTEN
                                                                                        : KV_WALK_DRAWN;
        presentOnWindow(widget, rect, chart);
        return KV_WALK_DRAWN;
    });
}

} // extern "C"
