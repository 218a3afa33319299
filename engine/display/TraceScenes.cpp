/*
 * Builds the scenes that the trace renderer draws and runs that renderer on them. Both builders
 * start from sceneFrame, which fixes the geometry, view and switches, and then add one layer per
 * recording through layerOf; the frame has to come first because layerOf reads the scene's
 * switches. The mode, display state, engine options and palette are shared state read at the time
 * of the call, so a finished scene keeps the values it was built with. paintTraces and
 * renderTraces then draw it without going back to the acquisition.
 */
#include "engine/display/TraceScenes.h"

#include "engine/data/PosturoSamples.h"
#include "engine/data/PosturoSlots.h"
#include "engine/display/DisplayState.h"
#include "engine/display/Palette.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineTables.h"

#include <QPainter>

namespace karvel {

namespace {

// What every trace drawing of `acq` shares: the geometry of the mode, the view, the switches
// and options, the foot pictures.
TraceScene sceneFrame(const Acquisition &acq, QSize size, const TraceView &view, const DrawOptions &options)
{
    const DisplayState &d = displayState();
    TraceScene scene;
    scene.size = size;
    scene.platformMode = posturoPlateMode();
    scene.view = view;
    scene.columns = acq.plate.columns;
    scene.rows = acq.plate.columns > 0 ? acq.cellsPerImage / acq.plate.columns : 0;
    // platformMode is set above because the platform geometry depends on the mode. A plate without
    // columns passes a width of 0 mm.
    placePlatform(scene, acq.plate.columns * double(acq.plate.pitchX));
    scene.lengthFactor = engine().units.lengthFactor;
    scene.switches = d.posturoSwitches;
    scene.options = options;
    scene.captionCount = d.captionCount;
    scene.leftFoot = d.leftPicture;
    scene.rightFoot = d.rightPicture;
    return scene;
}

// Takes the first `count` points; the caller keeps `count` within the trace, as there is no bounds
// check here.
std::vector<QPointF> pointsOf(const SwayTrace &trace, int count)
{
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(trace.x[size_t(i)], trace.y[size_t(i)]);
    return points;
}

// Samples [first, first + count) of a stream, drawn up to the `last` of them.
TraceLayer layerOf(const TraceScene &scene, const QByteArray &samples, qsizetype first, qsizetype count, int last,
                   double frequency)
{
    const int kind = posturoSampleKind();
    const SwayTrace window = samplesTrace(samples, kind, first, count, frequency);
    TraceLayer layer;
    layer.sampleCount = int(window.size());
    layer.last = last;
    layer.frequency = frequency;
    // `last` is an index, so the count is one more: with 100 samples, -1 draws none, 9 draws 10
    // and 250 draws 100.
    const int drawn = std::clamp(last + 1, 0, layer.sampleCount);
    layer.platform = pointsOf(window, drawn);
    if (kind == KV_KIND_COUPLED) {
        // The three pairs begin at values 0, 2 and 4 of a sample. They start at the same `first`
        // and have the same length as the platform path, so one index means one moment in every
        // path.
        for (int pair = 0; pair < 3; ++pair)
            layer.plate[size_t(pair)] = pointsOf(samplePairs(samples, kind, 2 * pair, first, drawn, frequency), drawn);
    }
    // The ellipse and the mean come from the whole window, not from the part drawn, so they stay
    // the same while the frame advances.
    if (layer.sampleCount > 0 && (scene.switches & (KV_TRACE_ELLIPSE | KV_TRACE_MAIN_AXIS))) {
        const TPostIndices indices = platformIndices(window, {}, {}, {}, 1.0);
        layer.ellipse = PredictionEllipse{indices.ellipseAxis1, indices.ellipseAxis2, indices.ellipseOrientation, 0.0};
        layer.mean = {indices.meanX, indices.meanY};
    }
    return layer;
}

} // namespace

TraceScene ownTraceScene(const Acquisition &acq, QSize size, const TraceView &view, const DrawOptions &options)
{
    TraceScene scene = sceneFrame(acq, size, view, options);
    TraceLayer layer = layerOf(scene, acq.samples, 0, sampleCount(acq.samples, posturoSampleKind()), view.frameIndex,
                               acq.frequency);
    layer.colour = palette().colour(kGaitLine);
    layer.toolColour = palette().colour(kHighlight);
    layer.caption = options.isOn(KV_OPT_CAPTION);
    layer.grid = scene.switches & KV_TRACE_GRID;
    layer.axes = scene.switches & KV_TRACE_AXES;
    layer.feet = scene.platformMode && (scene.switches & KV_TRACE_FEET);
    layer.shoeSize = acq.subject.shoeSize;
    scene.layers.push_back(std::move(layer));
    return scene;
}

TraceScene multiTraceScene(const Acquisition &acq, QSize size, const TraceView &view, const MultiTraceRequest &request)
{
    TraceScene scene = sceneFrame(acq, size, view, engine().drawOptions);
    // The recording that gets the caption and the feet is found by key: the acquisition's own on
    // the posturography plate, the linked posturography key when coupled.
    const int32_t current = scene.platformMode ? acq.key : acq.posturoKey;
    const PosturoAnalysis &window = posturoAnalysis();
    for (int slot = 0; slot < posturoSlotCount(); ++slot) {
        const size_t s = size_t(slot);
        const int frequency = acq.channelFrequencies[s];
        // A slot needs a colour, samples and a frequency. Skipped slots leave no empty layer, so a
        // layer's position in the scene can differ from its slot number.
        if (request.colours[s] < 1 || acq.channels[s].isEmpty() || frequency <= 0)
            continue;
        // The window is in seconds and becomes samples at the slot's own frequency: seconds 5 to
        // 15 at 40 Hz give first 200 and count 400. Frames count from 1 at the window's start, so
        // frame 1 draws one sample and frame 0 none.
        TraceLayer layer = layerOf(scene, acq.channels[s], qsizetype(window.startSecond) * frequency,
                                   qsizetype(window.endSecond - window.startSecond) * frequency, request.frames[s] - 1,
                                   frequency);
        layer.colour = toQColor(request.colours[s]);
        layer.toolColour = toQColor(request.toolColours[s]);
        const bool currentSlot = acq.channelKeys[s] == current;
        layer.caption = currentSlot;
        layer.feet = currentSlot && scene.platformMode && (scene.switches & KV_TRACE_FEET);
        // Grid and axes once, under the first trace.
        layer.grid = scene.layers.empty() && (scene.switches & KV_TRACE_GRID);
        // Tested before the push_back below, so it picks the first slot actually drawn, which need
        // not be slot 0.
        layer.axes = scene.layers.empty() && (scene.switches & KV_TRACE_AXES);
        layer.shoeSize = acq.channelSubjects[s].shoeSize;
        if (request.normKeys && (*request.normKeys)[s] >= 1 && (scene.switches & KV_TRACE_NORM)) {
            if (const auto n = readNormLimits(EngineTables::shared(), (*request.normKeys)[s]))
                layer.norm = QRectF(QPointF(n->minX, n->minY), QPointF(n->maxX, n->maxY));
        }
        scene.layers.push_back(std::move(layer));
    }
    return scene;
}

void paintTraces(QPainter &painter, const TraceScene &scene)
{
    RenderScene host;
    host.size = scene.size;
    // The host scene only points at the caller's scene, which has to live until render returns.
    host.trace = &scene;
    TraceRenderer().render(painter, host, palette());
}

QImage renderTraces(const TraceScene &scene)
{
    // The pixels of a new QImage are undefined until painted, so fillBackground must be on for a
    // scene drawn this way; both builders leave it at its default, true.
    QImage image(scene.size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    paintTraces(painter, scene);
    return image;
}

} // namespace karvel
