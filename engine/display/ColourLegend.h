#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

class QPainter;

namespace karvel {

class Palette;

struct LegendStyle
{
    int labelStep = 0;       // 0: no labels
    bool transparent = false;
    int kind = 0;            // draw kind the legend goes with; 5 and 6 have seven levels
    bool printMode = false;  // white background and black text on an opaque legend
};

// The colour scale beside a pressure image, drawn into `area` (right and bottom edges
// excluded, as the rectangle rule of the practice's printers has it): horizontal when the area
// is wider than high, else vertical, lowest level first.
void drawColourLegend(QPainter &painter, const QRect &area, const LegendStyle &style, const Palette &palette);

// Draws the legend on a white image of right x bottom pixels and writes it as a BMP file,
// whatever the extension. False when nothing could be written.
bool writeColourLegend(const QRect &area, const LegendStyle &style, const Palette &palette, const QString &file);

} // namespace karvel
