#pragma once

#include "engine/data/Acquisition.h"
#include "engine/data/ImageProcessing.h"

#include <QByteArray>

#include <cstdint>

namespace karvel {

// Images written for an external program. Cells not above the threshold are written as 0.
// Text: per image a line "Picture<n>" (n counted from `firstNumber`), then one line per row,
// each cell followed by ",". Bytes: the cells, image after image, without separators.
QByteArray matrixText(const Acquisition &acq, ImageRange range, uint8_t threshold, int firstNumber);
QByteArray matrixBytes(const Acquisition &acq, ImageRange range, uint8_t threshold);

} // namespace karvel
