/*
 * Builds an acquisition's bytes in memory, so that compute tests need no database. The constructor
 * fixes the context and a zeroed stream; tests load sensors with set and fill, then image and
 * results read that stream through the same context.
 */
#pragma once

#include "engine/compute/PressureResults.h"

#include <cstdint>
#include <vector>

// An acquisition's image stream built cell by cell, with square sensors of `pitch` mm.
struct TestAcquisition
{
    karvel::ResultsContext context;
    std::vector<uint8_t> stream;

    TestAcquisition(int kind, int recordedImages, int columns, int rows, double pitch = 10.0)
    {
        context.kind = kind;
        context.recordedImages = recordedImages;
        context.columns = columns;
        context.rows = rows;
        context.pitchX = context.pitchY = pitch;
        context.weight = 70.0;
        context.threshold = 5;
        // The size follows from the context, so its fields are filled in first. Global images come
        // after the recorded ones and stay zero until a test loads them.
        stream.assign(std::size_t(recordedImages + context.globalImageCount()) * context.cells(), 0);
    }

    void set(int image, int row, int column, uint8_t value)
    {
        stream[std::size_t(image) * context.cells() + row * context.columns + column] = value;
    }
    void fill(int image, int firstRow, int endRow, int firstColumn, int endColumn, uint8_t value)
    {
        for (int row = firstRow; row < endRow; ++row)
            for (int column = firstColumn; column < endColumn; ++column)
                set(image, row, column, value);
    }
    karvel::ImageGrid image(int index) const { return context.image(stream.data(), index); }
    karvel::AcquisitionResults results() const { return karvel::CalcResults(context, stream.data()); }
};
