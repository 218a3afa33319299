#pragma once

#include "engine/data/Acquisition.h"
#include "engine/display/TraceRenderer.h"

#include <QImage>

class QPainter;

#include <array>
#include <optional>

namespace karvel {

// The acquisition's own trace, in the palette's path and tool colours: a posturography
// recording (KVDrawCG on the posturography plate) or a coupled acquisition under its image, its
// whole recording up to the view's frame.
TraceScene ownTraceScene(const Acquisition &acq, QSize size, const TraceView &view, const DrawOptions &options);

// What KVDrawMultiCG was given, copied when it was called: per slot the frame, the colours
// (Windows colours; below 1 the slot is not drawn) and the norm key.
struct MultiTraceRequest
{
    std::array<int, 8> frames{};
    std::array<uint32_t, 8> colours{};
    std::array<uint32_t, 8> toolColours{};
    std::optional<std::array<int32_t, 8>> normKeys;
};

// The analysis windows of the slots superimposed; grid and axes with the first one drawn, the
// caption and the feet with the slot holding the current acquisition's recording.
TraceScene multiTraceScene(const Acquisition &acq, QSize size, const TraceView &view, const MultiTraceRequest &request);

// Traces through the trace renderer onto a drawing, or on their own into a new image of the
// scene's size.
void paintTraces(QPainter &painter, const TraceScene &scene);
QImage renderTraces(const TraceScene &scene);

} // namespace karvel
