#pragma once

#include <QImage>

namespace karvel {

// An image on an A4 page at true scale: the image's full width stands for 400 mm, its
// non-white part (widened by one pixel) is centred on a page whose pixel size follows the
// printer's resolution (`dotsPerInchX`, `dotsPerInchY`) times 0.16.
QImage trueScalePage(const QImage &image, int dotsPerInchX, int dotsPerInchY);

// The default printer's resolution, or 600 dpi when there is no printer.
QSize printerResolution();

} // namespace karvel
