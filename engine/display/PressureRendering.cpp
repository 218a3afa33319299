/*
 * Turns one image of an acquisition into a finished drawing. currentRenderSettings gathers the
 * engine and display state, buildScene combines it with the request and the acquisition into a
 * RenderScene, and renderPressureImage hands that scene to the renderer of the draw kind before
 * laying overlays and traces over the result. The overlays reuse the scene's zoom, offsets and
 * options, so that they line up with the image below them. renderForPrint takes the same path with
 * the shared palette changed for the length of the call.
 */
#include "engine/display/PressureRendering.h"

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DisplayState.h"
#include "engine/display/MeasuringTool.h"
#include "engine/display/Overlays.h"
#include "engine/display/Palette.h"
#include "engine/display/TraceScenes.h"
#include "engine/display/WalkwayDrawing.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

#include <QPainter>

namespace karvel {

namespace {

// Copies the cells, so the grid no longer depends on the acquisition. An image without cells or a
// plate without columns gives an empty grid, which buildScene recognises by its empty values when
// it looks for a maximum image.
ValueGrid gridOf(const Acquisition &acq, int index)
{
    const auto cells = acq.image(index);
    const int columns = acq.plate.columns;
    const int rows = columns > 0 ? acq.cellsPerImage / columns : 0;
    if (cells.empty() || columns == 0)
        return {};
    return {std::vector<uint8_t>(cells.begin(), cells.end()), columns, rows};
}

// The maximum image of the foot an image belongs to.
int globalImageOf(const Acquisition &acq, int index)
{
    // The images of one foot fill the first half of a dynamic recording, those of the other the
    // second, and the two maximum images follow: of 10 images, 0 to 4 lead to image 10 and 5 to 9
    // to image 11. Other kinds get their index back unchanged.
    if (acq.kind == KV_KIND_DYNAMIC)
        return index > (acq.imageCount - 1) / 2 ? acq.imageCount + 1 : acq.imageCount;
    return index;
}

bool posturography(const Acquisition &acq)
{
    return acq.kind == KV_KIND_POSTURO_PLATE || acq.kind == KV_KIND_COUPLED;
}

// The overlays of an image, with the geometry it was drawn with.
void drawImageOverlays(QPainter &painter, const Acquisition &acq, const DrawRequest &request, const QRect &targetRect,
                       const RenderSettings &settings, const RenderScene &scene)
{
    OverlayContext overlay;
    overlay.acquisition = &acq;
    overlay.results = resultsContext(acq);
    overlay.imageIndex = request.imageIndex;
    overlay.displayFoot = request.foot;
    overlay.axesStyle = request.axesStyle;
    overlay.size = scene.size;
    overlay.targetRect = targetRect;
    // Taken from the scene and not from the settings: buildScene may have replaced the zoom or the
    // options, and the overlays must match what was drawn.
    overlay.zoom = scene.zoom;
    overlay.offsetX = scene.offsetX;
    overlay.offsetY = scene.offsetY;
    overlay.posturoDx = scene.posturoDx;
    overlay.posturoDy = scene.posturoDy;
    overlay.posturoScale = scene.posturoScale;
    overlay.heightRatio = settings.heightRatio;
    overlay.tickMarks = request.kind == KV_DRAW_SENSORS ? false : settings.tickMarks;
    overlay.captionCount = settings.captionCount;
    overlay.gaitPhases = settings.gaitPhases;
    overlay.dictionaryLanguage = settings.dictionaryLanguage;
    overlay.threshold = settings.threshold;
    overlay.forFile = request.forFile;
    overlay.options = scene.options;
    // The context only points at the tool's list, so it must not be kept beyond this drawing.
    if (const TfmToolMes *tool = measuringTool())
        overlay.measures = &tool->items();
    drawOverlays(painter, overlay, palette());
}

} // namespace

DrawOptions sensorImageOptions(const DrawOptions &chosen, int kind)
{
    // Codes not set below keep the chosen value. The loop must run before the branches, which
    // switch some of the codes it clears on again for certain kinds.
    DrawOptions o = chosen;
    o.set(KV_OPT_RESOLUTION_2, 0); // resolution factor 0
    o.set(KV_OPT_SQUARES, 1);
    o.set(KV_OPT_FILLED, 1);
    for (int code : {KV_OPT_HEEL_LINES, KV_OPT_GUIDE_LINES, KV_OPT_FORE_REAR_SHARES, KV_OPT_MEASURES,
                     KV_OPT_LEFT_CENTRE_ICON, KV_OPT_RIGHT_CENTRE_ICON, KV_OPT_MAXIMUM_ICON, KV_OPT_LEFT_PATH,
                     KV_OPT_RIGHT_PATH, KV_OPT_MAXIMA_LINE})
        o.set(code, 0);
    o.set(KV_OPT_CENTRE_ICON, 1);
    o.set(KV_OPT_GAIT_LINE, 1);
    if (oneImageKind(kind)) {
        o.set(KV_OPT_GAIT_LINE, 0);
        o.set(KV_OPT_LEFT_CENTRE_ICON, 1);
        o.set(KV_OPT_RIGHT_CENTRE_ICON, 1);
    } else if (kind == KV_KIND_POSTURO_PLATE || kind == KV_KIND_COUPLED) {
        o.set(KV_OPT_GAIT_LINE, 0);
        o.set(KV_OPT_LEFT_PATH, 1);
        o.set(KV_OPT_RIGHT_PATH, 1);
    }
    return o;
}

RenderScene buildScene(const Acquisition &acq, const DrawRequest &request, QSize size, const RenderSettings &settings)
{
    RenderScene scene;
    scene.kind = request.kind;
    scene.levels = acq.plate.capabilities().levels;
    scene.threshold = settings.threshold;
    scene.size = size;
    scene.walkway = acq.kind == KV_KIND_WALKWAY;
    // A zoom outside 100 to 500 percent counts as 100, which also gives an offset of 0 below.
    scene.zoom = acq.zoomPercent >= 100.f && acq.zoomPercent <= 500.f ? acq.zoomPercent : 100.0;
    if (scene.walkway) {
        scene.offsetX = acq.offsetX;
        scene.offsetY = acq.offsetY;
    } else {
        // A zoom of 150 gives an offset of 200 in both directions.
        scene.offsetX = nearestInt((scene.zoom - 100.0) * 4.0);
        scene.offsetY = scene.offsetX;
    }
    scene.isoPercent = settings.isoPercent;
    scene.isoZoneEllipses = request.kind != KV_DRAW_PRESSURE_CENTRES;
    scene.forFile = request.forFile;
    if (posturography(acq)) {
        scene.posturoDx = settings.traceView.dx;
        scene.posturoDy = settings.traceView.dy;
        scene.posturoScale = settings.traceView.scale;
    }
    scene.options = request.kind == KV_DRAW_SENSORS ? sensorImageOptions(settings.options, acq.kind) : settings.options;

    if (request.kind == KV_DRAW_PRESSURE_TIME || request.kind == KV_DRAW_CONTACT_TIME) {
        const int columns = acq.plate.columns;
        const int rows = columns > 0 ? acq.cellsPerImage / columns : 0;
        // The scene goes back with an empty image here: one-image kinds have no series to add up
        // over time, and without columns there are no rows.
        if (oneImageKind(acq.kind) || columns == 0)
            return scene;
        int first = 0;
        int end = acq.imageCount;
        if (acq.kind == KV_KIND_DYNAMIC) {
            // With 10 images, foot 2 takes 5 to 9 and other foot values take 0 to 4; the maximum
            // images lie past the end and stay out of the map.
            const int half = acq.imageCount / 2;
            first = request.foot == 2 ? half : 0;
            end = request.foot == 2 ? acq.imageCount : half;
        }
        std::vector<const uint8_t *> images;
        // Bare pointers, so the cells must stay in place until timeMap returns.
        for (int i = first; i < end; ++i)
            images.push_back(acq.image(i).data());
        const int globalIndex = acq.kind == KV_KIND_DYNAMIC ? acq.imageCount + (request.foot == 2 ? 1 : 0)
                                                            : acq.imageCount;
        const ValueGrid global = gridOf(acq, globalIndex);
        scene.image = timeMap(images, global.values.empty() ? nullptr : &global, columns, rows,
                              settings.threshold, request.kind == KV_DRAW_PRESSURE_TIME);
        return scene;
    }

    scene.image = gridOf(acq, request.imageIndex);
    // Maximum images start at imageCount, so the index test keeps them from getting an underlay
    // themselves.
    const bool underlayAllowed = (acq.kind == KV_KIND_DYNAMIC || acq.kind == KV_KIND_WALKWAY)
                                 && request.imageIndex < acq.imageCount;
    const bool cells = request.kind == KV_DRAW_SENSORS || request.kind == KV_DRAW_NORMAL
                       || request.kind == KV_DRAW_LATERAL_MEDIAL;
    if (scene.options.isOn(KV_OPT_GLOBAL_UNDERLAY) && underlayAllowed && cells)
        scene.global = gridOf(acq, globalImageOf(acq, request.imageIndex));
    if (request.kind == KV_DRAW_LATERAL_MEDIAL)
        scene.sideClasses = settings.sideClasses;
    return scene;
}

RenderSettings currentRenderSettings(Acquisition &acq, int kind, int displayFoot)
{
    const EngineState &e = engine();
    const DisplayState &d = displayState();
    RenderSettings s;
    s.options = e.drawOptions;
    std::copy(std::begin(e.settings.isoPercent), std::end(e.settings.isoPercent), s.isoPercent.begin());
    s.threshold = e.currentFilter;
    // Left empty for the other kinds, which do not read the classes in buildScene.
    if (kind == KV_DRAW_LATERAL_MEDIAL && acq.hasData)
        s.sideClasses = sensorSides(acq, displayFoot);
    s.heightRatio = d.heightRatio;
    s.tickMarks = d.tickMarks;
    s.captionCount = d.captionCount;
    std::copy(std::begin(e.gaitPhases), std::end(e.gaitPhases), s.gaitPhases.begin());
    s.dictionaryLanguage = e.dictionaryLanguage;
    s.traceView = d.traceView;
    // The key ties a waiting trace to its acquisition; without the test it would be drawn over the
    // image of another one.
    if (d.pendingTraceKey == acq.key && posturography(acq))
        s.pendingTrace = d.pendingTrace;
    return s;
}

void renderPressureImage(QPainter &painter, const Acquisition &acq, const DrawRequest &request,
                         const QRect &targetRect, const RenderSettings &settings)
{
    // A kind without a renderer leaves the painter untouched, overlays and traces included.
    const auto renderer = rendererForKind(request.kind);
    if (!renderer)
        return;
    const RenderScene scene = buildScene(acq, request, targetRect.size(), settings);
    renderer->render(painter, scene, palette());
    if (scene.options.isOn(KV_OPT_OVERLAYS) && scene.walkway) {
        drawWalkwayImageOverlays(painter, acq, request, settings, scene);
    } else if (scene.options.isOn(KV_OPT_OVERLAYS)) {
        drawImageOverlays(painter, acq, request, targetRect, settings, scene);
        // A waiting trace takes the place of the acquisition's own one, so the two are not drawn
        // over each other.
        if (acq.kind == KV_KIND_COUPLED && !settings.pendingTrace) {
            TraceScene own = ownTraceScene(acq, scene.size, settings.traceView, scene.options);
            // Filling the background would wipe out the image and overlays already painted.
            own.fillBackground = false;
            paintTraces(painter, own);
        }
    }
    // Drawn last and whatever the overlay option says.
    if (settings.pendingTrace)
        paintTraces(painter, *settings.pendingTrace);
}

QImage renderForPrint(Acquisition &acq, const DrawRequest &request, const QRect &rect, bool greyLevels)
{
    // Must exist before the palette is changed: its destructor puts the colours back on return,
    // after the image has been rendered.
    PaletteGuard saved;
    if (greyLevels)
        palette().useGreyLevels();
    palette().usePrintColours();
    DrawRequest printed = request;
    printed.forFile = true;
    return renderPressureImage(acq, printed, rect, currentRenderSettings(acq, request.kind, request.foot));
}

QImage renderPressureImage(const Acquisition &acq, const DrawRequest &request, const QRect &targetRect,
                           const RenderSettings &settings)
{
    QImage buffer(targetRect.size(), QImage::Format_RGB32);
    // An empty rectangle gives a null image, on which a painter cannot work.
    if (buffer.isNull())
        return buffer;
    QPainter painter(&buffer);
    renderPressureImage(painter, acq, request, targetRect, settings);
    return buffer;
}

} // namespace karvel
