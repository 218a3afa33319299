#pragma once

#include "engine/data/Acquisition.h"
#include "engine/data/ImageProcessing.h"

#include <QByteArray>

#include <cstdint>
#include <span>
#include <vector>

namespace karvel {

// Images written for an external program. Cells not above the threshold are written as 0.
// Text: per image a line "Picture<n>" (n counted from `firstNumber`), then one line per row,
// each cell followed by ",". Bytes: the cells, image after image, without separators.
using MatrixImages = std::vector<std::span<const uint8_t>>;
QByteArray matrixText(const MatrixImages &images, int columns, uint8_t threshold, int firstNumber);
QByteArray matrixBytes(const MatrixImages &images, uint8_t threshold);
// The images of a range of the acquisition's stream.
MatrixImages matrixImages(const Acquisition &acq, ImageRange range);

} // namespace karvel
