/*
 * Draws a scale of coloured cells with percentage labels, on a given painter or into a BMP file.
 * levelsFor picks the colours and their label table from the draw kind, and the number of colours
 * then fixes the cell size and the loop. The file version paints through the same drawing routine,
 * with print colours forced.
 */
#include "engine/display/ColourLegend.h"

#include "engine/display/Palette.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace karvel {

namespace {

constexpr std::array<const char *, 20> kLabels20 = {" 18", " 25", " 29", " 33", " 36", " 40", " 44",
                                                    " 48", " 51", " 55", " 59", " 63", " 67", " 75",
                                                    " 77", " 79", " 84", " 88", " 94", "100"};
constexpr std::array<const char *, 7> kLabels7 = {" 15", " 31", " 47", " 63", " 79", " 95", " 100"};

// With the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int nearest(double x) { return int(std::nearbyint(x)); }

// `labels` points into a constant table and carries no length: the table must have an entry for
// each colour but the last, which is not labelled.
struct Levels
{
    std::vector<QColor> colours;
    const char *const *labels;
};

Levels levelsFor(int kind, const Palette &palette)
{
    if (kind == 6)
        return {{QColor(160, 160, 255), QColor(120, 120, 255), QColor(80, 80, 255), QColor(40, 40, 255),
                 QColor(0, 0, 255), QColor(0, 0, 185), QColor(0, 0, 115)},
                kLabels7.data()};
    if (kind == 5)
        return {{QColor(255, 175, 175), QColor(255, 125, 125), QColor(255, 75, 75), QColor(255, 25, 25),
                 QColor(220, 25, 25), QColor(185, 25, 25), QColor(150, 25, 25)},
                kLabels7.data()};
    Levels levels{{}, kLabels20.data()};
    for (int slot = kFirstLevel; slot <= kLastLevel; ++slot)
        levels.colours.push_back(palette.colour(slot));
    return levels;
}

// A filled and outlined rectangle covering [left, right) x [top, bottom).
void fillCell(QPainter &painter, int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    // The outline adds one pixel to the width and height given to drawRect, hence the - 1: edges 0
    // and 10 paint pixels 0 to 9.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

} // namespace

void drawColourLegend(QPainter &painter, const QRect &area, const LegendStyle &style, const Palette &palette)
{
    const Levels levels = levelsFor(style.kind, palette);
    const int n = int(levels.colours.size());
    const int left = area.left();
    const int top = area.top();
    const int width = int16_t(area.width());
    const int height = int16_t(area.height());
    const bool horizontal = height < width;
    // The size stays fractional and each edge is rounded by itself, so errors do not add up. Seven
    // levels across 100 pixels from 0 have edges at 0, 14, 29, 43, 57, 71, 86 and 100. A square
    // area is drawn vertically.
    const double cell = (horizontal ? width : height) / double(n);

    painter.save();
    // The default font replaces the caller's, so labels do not depend on what was drawn before;
    // restore() gives the caller's settings back.
    painter.setFont(QFont());
    QColor textColour;
    if (style.transparent) {
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setBackground(Qt::white);
        textColour = style.kind == 1 ? Qt::black : Qt::white;
    } else {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(style.printMode ? QColor(Qt::white) : palette.colour(kBackground));
        textColour = style.printMode ? QColor(Qt::black) : palette.colour(kTexts);
    }
    const int descent = painter.fontMetrics().descent();

    for (int i = 0; i < n; ++i) {
        painter.setPen(QPen(levels.colours[size_t(i)], 0));
        painter.setBrush(levels.colours[size_t(i)]);
        int textX = 0;
        int textY = 0;
        if (horizontal) {
            fillCell(painter, left + nearest(i * cell), top, nearest(cell + i * cell + left), top + height);
            textX = left + nearest(i * cell);
            textY = top + height;
        } else {
            fillCell(painter, left, top + nearest(i * cell), left + width, nearest(cell + i * cell + top));
            textX = left;
            textY = nearest(top + i * cell + cell);
        }
        // Only kind 1 thins its labels: a step of 3 labels cells 0, 3, 6 and so on. For other
        // kinds a nonzero step labels each cell except the last.
        const bool labelled = style.labelStep != 0 && i < n - 1
                              && (style.kind != 1 || i % uint16_t(style.labelStep) == 0);
        if (labelled) {
            painter.setPen(textColour);
            const QString text = (QString::fromLatin1(levels.labels[i]) + QStringLiteral(" %")).left(5);
            // Texts stand on their bottom-left corner.
            painter.drawText(QPoint(textX, textY - descent), text);
        }
    }
    painter.restore();
}

bool writeColourLegend(const QRect &area, const LegendStyle &style, const Palette &palette, const QString &file)
{
    if (area.right() < 1 || area.bottom() < 1)
        return false;
    // The area's offset stays as a white margin: an area at (10, 5) of 100 x 20 makes an image of
    // 110 x 25.
    QImage image(area.left() + area.width(), area.top() + area.height(), QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        LegendStyle printed = style;
        printed.printMode = true;
        drawColourLegend(painter, area, printed, palette);
    }
    return image.save(file, "BMP");
}

} // namespace karvel
