#pragma once

#include "engine/data/PlatformTraits.h"
#include "engine/display/ResolutionDoubling.h"
#include "engine/frame/DrawOptions.h"

#include <QSize>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace karvel {

class Palette;
struct TraceScene;

// Everything one pressure-image drawing needs, gathered before any pixel is drawn: renderers
// compute nothing from the acquisition themselves.
struct RenderScene
{
    int kind = KV_DRAW_NORMAL;       // KV_DRAW_...
    ValueGrid image;                 // the image, or the time map of the time kinds
    std::optional<ValueGrid> global; // the foot's maximum image drawn underneath (option 18)
    std::vector<uint8_t> sideClasses; // lateral/medial kind: per sensor 1 lateral, 2 medial, 0 none
    LevelScale levels = LevelScale::Other; // of the acquisition's plate
    uint8_t threshold = 0;
    QSize size;                      // W x H of the buffer
    double zoom = 100.0;             // percent
    int offsetX = 0;                 // scroll offset of the zoom, pixels
    int offsetY = 0;
    std::array<int, 3> isoPercent{75, 50, 30};
    bool isoZoneEllipses = true;     // off for KV_DRAW_PRESSURE_CENTRES
    bool forFile = false;            // file or clipboard output
    // Display offset and scale of the posturography views.
    double posturoDx = 0.0;
    double posturoDy = 0.0;
    double posturoScale = 1.0;
    bool walkway = false;
    DrawOptions options;
    const TraceScene *trace = nullptr; // the centre-of-pressure traces of the trace renderer
};

// One renderer per draw kind, behind one interface. Each fills the whole buffer first.
class ImageRenderer
{
public:
    virtual ~ImageRenderer() = default;
    virtual void render(QPainter &painter, const RenderScene &scene, const Palette &palette) const = 0;
};

std::unique_ptr<ImageRenderer> rendererForKind(int kind);

// The contact-time (kind 6) or pressure-time (kind 5) map of a foot: per sensor the number of
// images at or above the threshold, times the global image's value for kind 5; scaled into
// 0..255 when it grows past a byte.
ValueGrid timeMap(const std::vector<const uint8_t *> &images, const ValueGrid *global, int columns, int rows,
                  uint8_t threshold, bool weightedByPressure);

int nearestInt(double x);

} // namespace karvel
