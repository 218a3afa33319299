#pragma once

#include "engine/display/PressureRendering.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace karvel {

struct RenderScene;

// The walkway overlays over an image of a walkway pass just drawn with `scene`.
void drawWalkwayImageOverlays(QPainter &painter, const Acquisition &acq, const DrawRequest &request,
                              const RenderSettings &settings, const RenderScene &scene);

// The pass as the thumbnails and the printout show it: its global image as sensor cells with
// the overlays on.
QImage renderWalkwayPass(Acquisition &acq, QSize size, bool forFile);

// One footprint of a pass, upright and enlarged (KVDrawOVFoot): image `imageIndex` (N the
// global image), numbered `number` in the footprint, in draw kind `kind`. A null image when
// kind 7 finds no gait line to split the footprint with.
QImage renderFootView(Acquisition &acq, int footprint, int imageIndex, int number, int kind, QSize size,
                      bool forFile);

} // namespace karvel
