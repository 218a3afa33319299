/*
 * Turns pressure images into text or raw bytes for an external program. matrixImages collects
 * views of a range of an acquisition's images, and either writer passes the cells through the same
 * threshold. The views own no cells, so the image data they point at must outlive them.
 */
#include "engine/data/MatrixExport.h"

namespace karvel {

namespace {

uint8_t exported(uint8_t value, uint8_t threshold) { return value > threshold ? value : 0; }

} // namespace

QByteArray matrixText(const MatrixImages &images, int columns, uint8_t threshold, int firstNumber)
{
    QByteArray out;
    for (size_t i = 0; i < images.size(); ++i) {
        const auto image = images[i];
        if (image.empty() || columns <= 0)
            continue;
        // A skipped empty image still uses up its number: with `firstNumber` 1 and an empty second
        // image, the headings run Picture1, Picture3.
        out += "Picture" + QByteArray::number(firstNumber + int(i)) + "\r\n";
        for (size_t cell = 0; cell < image.size(); ++cell) {
            out += QByteArray::number(exported(image[cell], threshold)) + ',';
            if ((cell + 1) % size_t(columns) == 0)
                out += "\r\n";
        }
    }
    return out;
}

QByteArray matrixBytes(const MatrixImages &images, uint8_t threshold)
{
    QByteArray out;
    for (const auto image : images)
        for (uint8_t value : image)
            out += char(exported(value, threshold));
    return out;
}

MatrixImages matrixImages(const Acquisition &acq, ImageRange range)
{
    MatrixImages images;
    for (int i = range.first; i < range.first + range.count; ++i)
        images.push_back(acq.image(i));
    return images;
}

} // namespace karvel
