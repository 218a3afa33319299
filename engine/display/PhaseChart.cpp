/*
 * Paints a walk's phase chart into a new image: background, four row bands, the bars computed by
 * phaseBars, then the row captions. The captions come last so that a bar starting at the left edge
 * cannot cover them. Colours come from the palette passed in, apart from the bars' own and the
 * fixed black and white pens.
 */
#include "engine/display/PhaseChart.h"

#include "engine/display/OverlayCanvas.h"
#include "engine/display/Palette.h"
#include "engine/display/WalkwayGeometry.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>
#include <QPainter>

namespace karvel {

QImage renderPhaseChart(const WalkResults &walk, int recordedImages, double frequency, QSize size,
                        int dictionaryLanguage, const Palette &palette)
{
    QImage image(size, QImage::Format_RGB32);
    // An empty size yields a null image, on which no painter could work.
    if (image.isNull())
        return image;
    image.fill(palette.colour(kBackground));
    if (int(walk.images.size()) != recordedImages + 1) {
        engineLog(QString::asprintf("display phases :  nb res %d, nb img %d", int(walk.images.size()), recordedImages));
        return image;
    }
    QPainter painter(&image);
    painter.setFont(overlayFont(dictionaryLanguage));
    painter.setPen(Qt::white);
    static const char *const rows[4] = {QT_TRANSLATE_NOOP("Karvel", "Pied gauche"),
                                        QT_TRANSLATE_NOOP("Karvel", "Pied droit"),
                                        QT_TRANSLATE_NOOP("Karvel", "Double Appui"),
                                        QT_TRANSLATE_NOOP("Karvel", "Simple Appui")};
    // drawText places the baseline at its point, so the ascent is added to turn a top edge into a
    // baseline.
    const int ascent = painter.fontMetrics().ascent();
    for (int row = 0; row < 4; ++row)
        painter.fillRect(QRect(0, kPhaseRows[row], size.width(), kPhaseRowHeight), palette.colour(kPositioner));
    for (const PhaseBar &bar : phaseBars(walk, recordedImages, frequency, size.width())) {
        painter.setPen(Qt::black);
        painter.setBrush(bar.colour);
        // The one-pixel outline extends the rectangle by one pixel downwards, hence the height
        // less one to stay inside the band.
        painter.drawRect(QRect(bar.left, bar.y, bar.right - bar.left, kPhaseRowHeight - 1));
        painter.setPen(Qt::white);
        painter.drawText(bar.textAt + QPoint(0, ascent), bar.text);
    }
    painter.setPen(Qt::white);
    for (int row = 0; row < 4; ++row)
        painter.drawText(QPoint(10, kPhaseRows[row] + 1 + ascent), kt(rows[row]));
    return image;
}

} // namespace karvel
