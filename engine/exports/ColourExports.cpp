// The colour table and the colour legend.

#include "engine/display/ColourLegend.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"
#include "engine/exports/ExportGuard.h"
#include "engine/include/karvel.h"

#include <QPainter>

using namespace karvel;

namespace {

// Any nonzero `transparent` counts as true. The last field is false for every legend drawn from
// these exports.
LegendStyle legendStyle(uint16_t labelStep, uint8_t transparent, uint8_t kind)
{
    return {labelStep, transparent != 0, kind, false};
}

QRect legendArea(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Right and bottom are exclusive: edges 10 and 110 give a width of 100, covering pixels 10 to
    // 109.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

extern "C" {

void KVInitColors(void)
{
    guardedVoid("KVInitColors", [] { palette().setDefaults(); });
}

uint8_t KVSetColor(uint8_t index, uint32_t colour)
{
    // The result is the caller's own index, not the colour that was there before.
    return guarded("KVSetColor", index, [&] {
        palette().set(index, colour);
        return index;
    });
}

uint32_t KVGetColor(uint8_t index)
{
    return guarded("KVGetColor", uint32_t(0), [&] { return palette().get(index); });
}

void KVColorSampleDC(void *dc, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t labelStep,
                     uint8_t transparent, uint8_t kind)
{
    guardedVoid("KVColorSampleDC", [&] {
        // Despite its name, dc must point to a QPainter already begun on its device; a null or
        // inactive one draws nothing.
        auto *painter = static_cast<QPainter *>(dc);
        if (painter && painter->isActive())
            drawColourLegend(*painter, legendArea(left, top, right, bottom), legendStyle(labelStep, transparent, kind),
                             palette());
    });
}

void KVColorSample(void *window, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t labelStep,
                   uint8_t transparent, uint8_t kind)
{
    guardedVoid("KVColorSample", [&] {
        // The cast from void checks nothing, so the caller must have passed a QWidget pointer.
        auto *widget = static_cast<QWidget *>(window);
        const QRect area = legendArea(left, top, right, bottom);
        if (!widget || area.width() <= 0 || area.height() <= 0)
            return;
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(palette().colour(kBackground));
        {
            // The legend is drawn from the image's origin, and `area` places it on the window
            // afterwards. The inner block ends the painter before the image is presented.
            QPainter painter(&image);
            drawColourLegend(painter, QRect(QPoint(0, 0), area.size()), legendStyle(labelStep, transparent, kind),
                             palette());
        }
        presentOnWindow(widget, area, image);
    });
}

void KVColorSampleToFile(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t labelStep,
                         uint8_t transparent, uint8_t kind, const char *fileName)
{
    guardedVoid("KVColorSampleToFile", [&] {
        // Without a file name nothing is written, and the caller gets no sign of it.
        if (fileName)
            writeColourLegend(legendArea(left, top, right, bottom), legendStyle(labelStep, transparent, kind),
                              palette(), QString::fromUtf8(fileName));
    });
}

} // extern "C"
