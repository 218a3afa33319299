#pragma once

#include <QList>
#include <QRect>
#include <QSizeF>
#include <QPair>
#include <QString>

#include <cstdint>

namespace shell {

struct MeasureSlot;

// Draws a measure slot with the engine on the drawing target set last (KVInitDraw), with the
// colours of the settings and the main window's framing of the detailed view.
// Height over width of the picture of a measure (`type`, acquisition `key`): the engine spreads
// the sensor grid over the whole picture, so a picture of other proportions stretches the feet.
// `recordedAreaMm`: its plate area as recorded (empty when unknown: the walkway is then three
// times as long as wide, the wide posturography plate twice).
double pictureProportion(const QString &type, int key, const QSizeF &recordedAreaMm);
// The largest rectangle of those proportions centred in `box`.
QRect pictureBox(const QRect &box, double proportion);

class MeasurePainter
{
public:
    // Zoom of the centre-of-pressure drawing (1 = none) and its pan offsets.
    double zoom = 1;
    int offsetX = 0;
    int offsetY = 0;

    void resetFraming()
    {
        zoom = 1;
        offsetX = offsetY = 0;
    }
    // The colour legend as the settings have it ([Options] Sample).
    bool legendShown = true;

    // The screen colour shapes and the legend setting of the settings file.
    void loadColours(const QString &settingsFile);
    // The colour scale goes with the modes drawn in pressure colours (normal, duration x
    // pressure, contact duration), unless the legend is turned off.
    bool showsColourScale(const MeasureSlot &slot) const;
    // `splitRatio`: the fore/rear split line's height share; `lines`: the trace's "Lignes".
    void paint(const MeasureSlot &slot, double splitRatio, bool lines) const;
    // The colours, iso-pressure levels and overlays of `paint`, for a drawing into a file.
    void prepare(const MeasureSlot &slot, double splitRatio, bool lines) const;

private:
    QList<QPair<uint8_t, uint32_t>> m_colours;
};

} // namespace shell
