#pragma once

#include "engine/data/Acquisition.h"
#include "engine/display/ImageRenderer.h"
#include "engine/display/TraceRenderer.h"

#include <QImage>
#include <QSize>

namespace karvel {

// One pressure image to draw: which image of the acquisition (0-based position in the image
// stream), for which foot of a dynamic recording, in which draw kind and axes style.
struct DrawRequest
{
    int kind = KV_DRAW_NORMAL;
    int imageIndex = 0;
    int foot = 1;        // the display foot
    int axesStyle = 1;   // 1 still images and single recordings, 0 dynamic, 3 grid cells
    bool forFile = false;
};

// The engine-wide settings a drawing reads.
struct RenderSettings
{
    DrawOptions options;
    std::array<int, 3> isoPercent{75, 50, 30};
    uint8_t threshold = 0;
    // Kind 7: per sensor of the display foot 1 lateral, 2 medial.
    std::vector<uint8_t> sideClasses;
    double heightRatio = 0.5;
    bool tickMarks = true;
    bool captionCount = true;
    std::array<int, 3> gaitPhases{33, 33, 34};
    int dictionaryLanguage = 3;
    // Posturography: where the trace views stand, and the traces waiting for this image.
    TraceView traceView;
    std::shared_ptr<const TraceScene> pendingTrace;
};

// The settings of the engine as they stand, for a drawing of `acq` in `kind`.
RenderSettings currentRenderSettings(Acquisition &acq, int kind, int displayFoot);

// The scene of a drawing: the image (or time map) and what is drawn under and around it.
RenderScene buildScene(const Acquisition &acq, const DrawRequest &request, QSize size, const RenderSettings &settings);

// Draws one image into a new buffer of the target rectangle's size: the kind's routine, then
// the overlays (the rectangle's own coordinates place some of their texts) with a coupled
// acquisition's own trace, then the traces waiting for the image.
QImage renderPressureImage(const Acquisition &acq, const DrawRequest &request, const QRect &targetRect,
                           const RenderSettings &settings);
void renderPressureImage(QPainter &painter, const Acquisition &acq, const DrawRequest &request,
                         const QRect &targetRect, const RenderSettings &settings);

// Renders with print colours (grey levels for files with option 28) into an image of the
// rectangle's size; the palette is back to the user's colours on return.
QImage renderForPrint(Acquisition &acq, const DrawRequest &request, const QRect &rect, bool greyLevels);

// The draw options of a KV_DRAW_SENSORS drawing: a fixed set whatever the user chose.
DrawOptions sensorImageOptions(const DrawOptions &chosen, int kind);

} // namespace karvel
