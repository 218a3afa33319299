#include "engine/display/Overlays.h"

namespace karvel {

void drawOverlays(QPainter &, const OverlayContext &, const Palette &) {}

} // namespace karvel
