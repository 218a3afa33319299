#pragma once

#include "engine/compute/PosturoIndices.h"
#include "engine/display/ImageRenderer.h"
#include "engine/frame/DrawOptions.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace karvel {

// Where the trace views stand, kept between calls for the image drawings that follow.
struct TraceView
{
    double dx = 0.0; // display offset, pixels
    double dy = 0.0;
    double scale = 1.0;
    int reference = 0;
    double originY = 0.0;     // mm of the platform's y where the reference lies
    QPointF centring;         // the plate's centring shift in sensor units (reference 4 only)
    int frameIndex = 0;       // the last sample drawn
    int exportMode = 0;       // KV_TRACE_TO_...
};

// One recording's trace: its samples up to the last one drawn. Platform points are mm on the
// posturography plate; plate points (coupled recordings) are sensor units of the pressure
// plate: its whole centre of pressure and those of foot 1 and foot 2. A point (0, 0) is no
// point.
struct TraceLayer
{
    std::vector<QPointF> platform;
    std::array<std::vector<QPointF>, 3> plate;
    int sampleCount = 0;   // n, the samples of the recording (or of its window)
    int last = -1;         // r, the last sample to draw
    double frequency = 0.0;
    QColor colour;         // the path
    QColor toolColour;     // the ellipse and its axis
    bool caption = false;
    bool grid = false;
    bool axes = false;
    bool feet = false;
    int shoeSize = 0;
    std::optional<QRectF> norm; // mean-position limits: x from left(), y from top() to bottom(), mm from the origin
    std::optional<PredictionEllipse> ellipse;
    QPointF mean;               // the ellipse's centre, mm on the platform
};

// Everything a trace drawing needs, gathered before the first pixel.
struct TraceScene
{
    QSize size;
    bool platformMode = true;    // the posturography plate alone; otherwise coupled to a pressure plate
    bool fillBackground = true;  // off under an image already drawn
    TraceView view;
    double platformWidth = 440.0; // Sx, mm across the drawing
    double originLine = 0.0;      // e, the pixel row of the platform's y = 0
    int columns = 0;              // of the pressure plate, coupled recordings
    int rows = 0;
    double lengthFactor = 1.0;
    uint8_t switches = 0;         // KV_TRACE_ bits of KVSetOutilsDraw
    DrawOptions options;
    bool captionCount = true;     // "/n" after the sample number
    QImage leftFoot;
    QImage rightFoot;
    std::vector<TraceLayer> layers;

    // Nothing can be placed without a size or a platform width.
    bool drawable() const;
    QPoint platformPoint(QPointF mm) const;
    QPoint platePoint(QPointF cells) const;
};

// The platform geometry of a drawing: Sx and e for the mode (a coupled drawing spans the
// pressure plate's width).
void placePlatform(TraceScene &scene, double plateWidthMm);

// Draws the layers, each over the last, in the order of the trace views: feet, grid, paths,
// norm, caption, zoom, axes, load cells, ellipse.
class TraceRenderer final : public ImageRenderer
{
public:
    void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const override;
};

void drawTraces(QPainter &painter, const TraceScene &scene, const Palette &palette);

} // namespace karvel
