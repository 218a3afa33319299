/*
 * Lays the non-white part of an image on a white A4 page at a fixed physical scale. nonWhiteBox
 * finds the part worth placing, and trueScalePage converts it from image pixels to millimetres and
 * then to page pixels. printerResolution supplies a resolution that can be passed to it.
 */
#include "engine/display/TrueScalePage.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace karvel {

namespace {

constexpr double kPageWidthMm = 210.0;
constexpr double kPageHeightMm = 297.0;
constexpr double kImageWidthMm = 400.0;
constexpr double kMmPerInch = 25.4;

// Expects 32-bit pixels, as each line is read as QRgb. The box starts inside out, so `right` still
// at -1 means that no pixel differed from white.
QRect nonWhiteBox(const QImage &image)
{
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1).intersected(image.rect());
}

} // namespace

QImage trueScalePage(const QImage &source, int dotsPerInchX, int dotsPerInchY)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // At 600 dpi this gives 794 by 1123 pixels.
    const QSize page(int(std::nearbyint(kPageWidthMm / kMmPerInch * 0.16 * dotsPerInchX)),
                     int(std::nearbyint(kPageHeightMm / kMmPerInch * 0.16 * dotsPerInchY)));
    QImage out(page, QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect box = nonWhiteBox(image);
    if (box.isEmpty() || image.width() == 0)
        return out;
    const double pagePixelsPerMmX = page.width() / kPageWidthMm;
    const double pagePixelsPerMmY = page.height() / kPageHeightMm;
    const double mmPerImagePixel = kImageWidthMm / image.width();
    // Example: in an image 800 pixels wide a pixel is 0.5 mm, so a box 200 pixels wide is 100 mm,
    // about 378 pixels on a 794-pixel page. The image's width sets the scale in both directions.
    const QSizeF scaled(box.width() * mmPerImagePixel * pagePixelsPerMmX, box.height() * mmPerImagePixel * pagePixelsPerMmY);
    const QRectF target(QPointF((page.width() - scaled.width()) / 2, (page.height() - scaled.height()) / 2), scaled);
    QPainter painter(&out);
    painter.drawImage(target, image, box);
    return out;
}

QSize printerResolution()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {600, 600};
    QPrinter printer(info, QPrinter::HighResolution);
    return {printer.logicalDpiX(), printer.logicalDpiY()};
}

} // namespace karvel
