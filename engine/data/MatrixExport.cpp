#include "engine/data/MatrixExport.h"

namespace karvel {

namespace {

uint8_t exported(uint8_t value, uint8_t threshold) { return value > threshold ? value : 0; }

} // namespace

QByteArray matrixText(const Acquisition &acq, ImageRange range, uint8_t threshold, int firstNumber)
{
    const int columns = acq.plate.columns;
    QByteArray out;
    for (int i = 0; i < range.count; ++i) {
        const auto image = acq.image(range.first + i);
        if (image.empty() || columns <= 0)
            continue;
        out += "Picture" + QByteArray::number(firstNumber + i) + "\r\n";
        for (size_t cell = 0; cell < image.size(); ++cell) {
            out += QByteArray::number(exported(image[cell], threshold)) + ',';
            if ((cell + 1) % size_t(columns) == 0)
                out += "\r\n";
        }
    }
    return out;
}

QByteArray matrixBytes(const Acquisition &acq, ImageRange range, uint8_t threshold)
{
    QByteArray out;
    for (int i = range.first; i < range.first + range.count; ++i) {
        for (uint8_t value : acq.image(i))
            out += char(exported(value, threshold));
    }
    return out;
}

} // namespace karvel
