#pragma once

#include "engine/compute/ResultsContext.h"
#include "engine/data/Acquisition.h"
#include "engine/frame/DrawOptions.h"

#include <QRect>
#include <QSize>

#include <array>
#include <vector>

class QPainter;

namespace karvel {

class Palette;
struct TMesureItem;

// Everything the overlays of one pressure image read. The cell geometry is the one the image
// was drawn with.
struct OverlayContext
{
    const Acquisition *acquisition = nullptr;
    ResultsContext results;  // plate, weight, threshold and units of the acquisition
    int imageIndex = 0;      // the image drawn, 0-based position in the stream
    int displayFoot = 1;
    int axesStyle = 1;       // 0 none, 1 standing views, 3 grid cells
    QSize size;              // W x H of the buffer
    QRect targetRect;        // the drawing rectangle in the window (its left, right, bottom)
    double zoom = 100.0;
    int offsetX = 0;
    int offsetY = 0;
    double posturoDx = 0.0;  // posturography display offset and scale
    double posturoDy = 0.0;
    double posturoScale = 1.0;
    double heightRatio = 0.5;
    bool tickMarks = true;
    bool captionCount = true;
    std::array<int, 3> gaitPhases{33, 33, 34};
    int dictionaryLanguage = 3;
    uint8_t threshold = 0;
    bool forFile = false;    // print variants of the icons
    DrawOptions options;
    const std::vector<TMesureItem> *measures = nullptr; // the measuring tool's finished measures
};

// Axes, guide lines, heel lines, paths, caption, percentages, icons, morphology and gait phases
// over an image already drawn, in that order.
void drawOverlays(QPainter &painter, const OverlayContext &context, const Palette &palette);

} // namespace karvel
