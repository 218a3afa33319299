#pragma once

#include "engine/compute/WalkwayAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A walkway pass drawn footprint by footprint: each footprint is a block of cells present in
// every image of its contact, and the global image is the maximum of the recorded ones.
struct SyntheticWalkway
{
    struct Print
    {
        int firstRow;
        int endRow;
        int firstColumn;
        int endColumn;
        int firstImage;
        int endImage;
        uint8_t value = 100;
    };

    int columns = 200;
    int rows = 20;
    int images = 60;
    double periodMs = 10.0;
    double pitch = 10.0;
    double pressureFactor = 1.0;
    std::vector<Print> prints;
    std::vector<uint8_t> stream;

    karvel::WalkwayInput input()
    {
        stream.assign(size_t(images + 1) * columns * rows, 0);
        const size_t cells = size_t(columns) * rows;
        for (const Print &p : prints)
            for (int i = p.firstImage; i < p.endImage; ++i)
                for (int r = p.firstRow; r < p.endRow; ++r)
                    for (int c = p.firstColumn; c < p.endColumn; ++c) {
                        stream[i * cells + r * columns + c] = p.value;
                        uint8_t &global = stream[images * cells + r * columns + c];
                        global = std::max(global, p.value);
                    }
        karvel::WalkwayInput in;
        in.images = stream.data();
        in.columns = columns;
        in.rows = rows;
        in.recordedImages = images;
        in.periodMs = periodMs;
        in.pitchX = in.pitchY = pitch;
        in.weight = 70.0;
        in.threshold = 5;
        in.pressureFactor = pressureFactor;
        return in;
    }
    karvel::WalkResults analyse() { return karvel::analyseWalkway(input()); }
};

// Left footprints in rows 2..7, right ones in rows 12..17 of a 20-row track.
inline SyntheticWalkway::Print leftPrint(int firstColumn, int firstImage, int endImage)
{
    return {2, 8, firstColumn, firstColumn + 26, firstImage, endImage};
}
inline SyntheticWalkway::Print rightPrint(int firstColumn, int firstImage, int endImage)
{
    return {12, 18, firstColumn, firstColumn + 26, firstImage, endImage};
}
