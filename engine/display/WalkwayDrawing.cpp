/*
 * Draws walkway passes and single footprints by filling scenes and overlay contexts for the
 * renderers. A whole pass goes through the general pressure rendering with its overlays switched
 * on, while a footprint view cuts a square window around the foot, chooses the data for the draw
 * kind, renders it and then adds its own overlays. Image indexes run from 0 to N - 1 for the
 * recorded images, and N is the global image. Settings are read once per drawing, so picture and
 * overlays agree.
 */
#include "engine/display/WalkwayDrawing.h"

#include "engine/display/ImageRenderer.h"
#include "engine/display/MeasuringTool.h"
#include "engine/display/Palette.h"
#include "engine/display/WalkwayGeometry.h"
#include "engine/display/WalkwayOverlays.h"
#include "engine/frame/EngineLog.h"
#include "engine/include/karvel.h"

#include <QPainter>

namespace karvel {

namespace {

ImageGrid gridOf(const Acquisition &acq, int index)
{
    const int columns = acq.plate.columns;
    return {acq.image(index).data(), columns, columns > 0 ? acq.cellsPerImage / columns : 0};
}

// The result is a square of kFootWindow by kFootWindow values whatever the plate's size, which
// lets the time maps below combine windows cell by cell.
ValueGrid footGrid(const Acquisition &acq, const Footprint &footprint, int index)
{
    return {footWindow(gridOf(acq, index), footprint), kFootWindow, kFootWindow};
}

} // namespace

void drawWalkwayImageOverlays(QPainter &painter, const Acquisition &acq, const DrawRequest &request,
                              const RenderSettings &settings, const RenderScene &scene)
{
    WalkOverlayContext x;
    x.walk = &acq.walk;
    x.key = acq.key;
    x.recordedImages = acq.imageCount;
    x.imageIndex = request.imageIndex;
    x.columns = acq.plate.columns;
    x.rows = x.columns > 0 ? acq.cellsPerImage / x.columns : 0;
    x.frequency = acq.frequency;
    x.pitchX = acq.plate.pitchX;
    x.size = scene.size;
    // Zoom, offsets and options come from the scene just drawn rather than from the settings, so
    // that the marks land on the same cells as the picture.
    x.zoom = scene.zoom;
    x.offsetX = scene.offsetX;
    x.offsetY = scene.offsetY;
    x.tickMarks = settings.tickMarks;
    x.captionCount = settings.captionCount;
    x.dictionaryLanguage = settings.dictionaryLanguage;
    x.forFile = request.forFile;
    x.options = scene.options;
    if (const TfmToolMes *tool = measuringTool())
        x.measures = &tool->items();
    drawWalkwayOverlays(painter, x, palette());
}

QImage renderWalkwayPass(Acquisition &acq, QSize size, bool forFile)
{
    DrawRequest request;
    request.kind = KV_DRAW_SENSORS;
    request.imageIndex = acq.imageCount;
    request.forFile = forFile;
    RenderSettings settings = currentRenderSettings(acq, request.kind, 1);
    // The overlays are turned on for this pass even when the current option is off.
    settings.options.set(KV_OPT_OVERLAYS, 1);
    return renderPressureImage(acq, request, QRect(QPoint(0, 0), size), settings);
}

QImage renderFootView(Acquisition &acq, int footprint, int imageIndex, int number, int kind, QSize size,
                      bool forFile)
{
    const WalkResults &walk = acq.walk;
    // `footprint` must be a valid index into the pass's footprints; it is used here unchecked.
    const Footprint &f = walk.footprints[size_t(footprint)];
    // The settings are those of the normal kind for every view; what differs by kind is set on the
    // scene below.
    const RenderSettings settings = currentRenderSettings(acq, KV_DRAW_NORMAL, 1);
    RenderScene scene;
    scene.kind = kind;
    scene.levels = acq.plate.capabilities().levels;
    scene.threshold = settings.threshold;
    scene.size = size;
    scene.isoPercent = settings.isoPercent;
    scene.isoZoneEllipses = kind != KV_DRAW_PRESSURE_CENTRES;
    scene.forFile = forFile;
    scene.options = settings.options;
    const int n = acq.imageCount;
    switch (kind) {
    case KV_DRAW_LATERAL_MEDIAL: {
        // The side classes are found before any image is created, so a failure returns a null
        // image instead of an empty background. On success the view loads its cells exactly as the
        // normal kind does.
        auto sides = footViewSides(walk, footprint);
        if (!sides) {
            engineLog(QStringLiteral(" wtDrawNormal : enable to extract GaitLine"));
            return {};
        }
        scene.sideClasses = std::move(*sides);
        [[fallthrough]];
    }
    case KV_DRAW_NORMAL:
        scene.image = footGrid(acq, f, imageIndex);
        // The global image goes underneath a recorded image only; when the global image itself is
        // shown there is nothing to add.
        if (scene.options.isOn(KV_OPT_GLOBAL_UNDERLAY) && imageIndex < n)
            scene.global = footGrid(acq, f, n);
        break;
    case KV_DRAW_PRESSURE_CENTRES:
        // The centres view shares the cell loading of the isopressure view, but without its
        // numbers and contours.
        scene.options.set(KV_OPT_ISO_NUMBERS, 0);
        scene.options.set(KV_OPT_ISO_CONTOUR, 0);
        [[fallthrough]];
    case KV_DRAW_ISOPRESSURE:
        scene.image = footGrid(acq, f, imageIndex);
        break;
    case KV_DRAW_PRESSURE_TIME:
    case KV_DRAW_CONTACT_TIME: {
        std::vector<ValueGrid> windows;
        // The end is excluded and both ends are clamped to the recording: first 3 and end 8 use
        // images 3 to 7, and a first image of -1 starts at 0.
        for (int i = std::max(f.firstImage, 0); i < std::min(f.endImage, n); ++i)
            windows.push_back(footGrid(acq, f, i));
        // The pointers are taken in a second loop, once `windows` has stopped growing, because
        // growth moves its elements. `windows` must also outlive the timeMap call.
        std::vector<const uint8_t *> images;
        for (const ValueGrid &w : windows)
            images.push_back(w.values.data());
        const ValueGrid global = footGrid(acq, f, n);
        scene.image = timeMap(images, &global, kFootWindow, kFootWindow, settings.threshold,
                              kind == KV_DRAW_PRESSURE_TIME);
        break;
    }
    default:
        break;
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(palette().colour(kBackground));
    const auto renderer = rendererForKind(kind);
    // A kind that the switch doesn't handle leaves the scene's image empty and ends here with the
    // plain background.
    if (!renderer || scene.image.values.empty())
        return image;
    QPainter painter(&image);
    renderer->render(painter, scene, palette());
    // Overlays belong to the two kinds that show the foot's cells directly; the other kinds return
    // the rendered picture as it is.
    if ((kind == KV_DRAW_NORMAL || kind == KV_DRAW_LATERAL_MEDIAL) && scene.options.isOn(KV_OPT_OVERLAYS)) {
        FootOverlayContext x;
        x.walk = &walk;
        x.footprint = footprint;
        x.imageIndex = imageIndex;
        x.number = number;
        x.recordedImages = n;
        x.rows = acq.plate.columns > 0 ? acq.cellsPerImage / acq.plate.columns : 0;
        x.frequency = acq.frequency;
        x.size = size;
        x.tickMarks = settings.tickMarks;
        x.captionCount = settings.captionCount;
        x.dictionaryLanguage = settings.dictionaryLanguage;
        x.options = scene.options;
        drawFootViewOverlays(painter, x, palette());
    }
    return image;
}

} // namespace karvel
