#pragma once

#include "engine/compute/WalkwayAnalysis.h"
#include "engine/frame/DrawOptions.h"

#include <QSize>

#include <vector>

class QPainter;

namespace karvel {

class Palette;
struct TMesureItem;

// Everything the overlays of one walkway image read.
struct WalkOverlayContext
{
    const WalkResults *walk = nullptr;
    int32_t key = -1;
    int recordedImages = 0; // N
    int imageIndex = 0;     // the image drawn, N the global one
    int columns = 0;
    int rows = 0;
    double frequency = 0.0;
    double pitchX = 0.0;
    QSize size;
    double zoom = 100.0;
    int offsetX = 0;
    int offsetY = 0;
    bool tickMarks = true;
    bool captionCount = true;
    int dictionaryLanguage = 3;
    bool forFile = false;
    DrawOptions options;
    const std::vector<TMesureItem> *measures = nullptr;
};

// Gait lines of the walk and of each footprint, line of maxima, caption, maximum icon,
// measuring-tool items, phase marks with step and stride lengths, and foot axes with their
// angles, over a walkway image already drawn.
void drawWalkwayOverlays(QPainter &painter, const WalkOverlayContext &context, const Palette &palette);

// The same marks over the view of one footprint turned upright (KVDrawOVFoot): axes, caption
// with the image number counted from the footprint's first contact, and its gait line.
struct FootOverlayContext
{
    const WalkResults *walk = nullptr;
    int footprint = 0;
    int imageIndex = 0; // the image shown, N the global one
    int number = 0;     // its number in the footprint
    int recordedImages = 0;
    int rows = 0;
    double frequency = 0.0;
    QSize size;
    bool tickMarks = true;
    bool captionCount = true;
    int dictionaryLanguage = 3;
    DrawOptions options;
};
void drawFootViewOverlays(QPainter &painter, const FootOverlayContext &context, const Palette &palette);

} // namespace karvel
