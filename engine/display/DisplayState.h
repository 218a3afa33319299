#pragma once

#include "engine/display/TraceRenderer.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>

namespace karvel {

// What the drawings keep between calls besides the draw options.
struct DisplayState
{
    bool tickMarks = true;     // ticks on the dynamic centre-of-pressure path
    bool captionCount = true;  // "/N" after the image number of the caption
    double heightRatio = 0.5;  // the horizontal ratio line and the fore/rear split
    uint8_t posturoSwitches = 0; // the eight switches of the posturography views
    QImage leftPicture;        // foot silhouettes of the posturography views
    QImage rightPicture;
    TraceView traceView;       // offset, scale, reference and frame of the trace views
    // Traces drawn under the next image of the acquisition `pendingTraceKey` (coupled
    // recordings); dropped when the drawing window is named again.
    std::shared_ptr<const TraceScene> pendingTrace;
    int32_t pendingTraceKey = -1;
};

DisplayState &displayState();

} // namespace karvel
