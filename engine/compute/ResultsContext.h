#pragma once

#include "engine/include/karvel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace karvel {

// One image of an acquisition: a byte per sensor, row after row, row 0 at the top (the toes).
struct ImageGrid
{
    const uint8_t *cells = nullptr;
    int columns = 0;
    int rows = 0;

    int at(int row, int column) const { return cells[row * columns + column]; }
};

// A rectangle of cells, 0-based, end rows and columns excluded.
struct CellRange
{
    int firstRow = 0;
    int endRow = 0;
    int firstColumn = 0;
    int endColumn = 0;

    // Callers pass rectangles drawn for a 48 x 48 plate; everything is read inside the real one.
    CellRange clampedTo(int columns, int rows) const
    {
        return {std::clamp(firstRow, 0, rows), std::clamp(endRow, 0, rows),
                std::clamp(firstColumn, 0, columns), std::clamp(endColumn, 0, columns)};
    }
};

// What the results of an acquisition depend on besides its images.
//
// The image stream holds the N recorded images (image i at offset i x cells) and then the
// global (maximum) images: two for a dynamic recording, foot 1's at index N and foot 2's at
// N + 1, one at index N for posturography on the plate and coupled recordings, none otherwise.
// N counts every recorded image: for a dynamic recording it is the stored image count, both
// feet together, foot 1 owning images 0 .. N/2 - 1 and foot 2 images N/2 .. N - 1.
struct ResultsContext
{
    int kind = KV_KIND_STATIC;   // KV_KIND_*
    int recordedImages = 0;      // N
    int columns = 0;
    int rows = 0;
    double pitchX = 0.0;         // mm
    double pitchY = 0.0;         // mm
    double weight = 0.0;         // kg
    int threshold = 0;           // raw value at or below which a cell is empty
    double pressureFactor = 1.0; // kP
    double surfaceFactor = 1.0;  // kS
    double lengthFactor = 1.0;   // kL
    double frequency = 0.0;      // images per second
    // Foot morphology of standing images, and of the global image (the walkway's feet are
    // anywhere on it, and the long track plates have none).
    bool standingMorphology = true;
    bool globalMorphology = true;

    bool dynamic() const { return kind == KV_KIND_DYNAMIC; }
    int cells() const { return columns * rows; }
    ImageGrid image(const uint8_t *images, int index) const
    {
        return {images + static_cast<std::ptrdiff_t>(index) * cells(), columns, rows};
    }

    int globalImageCount() const
    {
        if (kind == KV_KIND_DYNAMIC)
            return 2;
        return kind == KV_KIND_POSTURO_PLATE || kind == KV_KIND_COUPLED ? 1 : 0;
    }
    // One record per recorded image and per global image; walkways have their own analysis.
    int recordCount() const { return kind == KV_KIND_WALKWAY ? 0 : recordedImages + globalImageCount(); }

    // Pressure (g/cm²) of one raw unit when the image carries the whole weight.
    double unitPressure() const { return weight * 1000.0 * 100.0 / (pitchX * pitchY); }

    // The global image of a foot, -1 for kinds that keep none.
    int globalImage(int foot) const
    {
        if (globalImageCount() == 0)
            return -1;
        return recordedImages + (dynamic() && foot == 2 ? 1 : 0);
    }
    // The image that stands for the whole foot: its global image, or the only image of a
    // static or single-image acquisition.
    int referenceImage(int foot) const { return std::max(globalImage(foot), 0); }

    // The recorded images of a foot followed by its global image: foot 2 of a dynamic recording
    // is its second half, every other foot selector takes all recorded images.
    std::vector<int> footImages(int foot) const
    {
        int first = 0;
        int end = recordedImages;
        if (dynamic()) {
            const int half = recordedImages / 2;
            first = foot == 2 ? half : 0;
            end = foot == 2 ? recordedImages : half;
        }
        std::vector<int> indexes;
        for (int i = first; i < end; ++i)
            indexes.push_back(i);
        if (globalImage(foot) >= 0)
            indexes.push_back(globalImage(foot));
        return indexes;
    }

    // Foot 1 stands on the left half of the plate, foot 2 on the right; 0 means both.
    CellRange footColumns(int foot) const
    {
        const int half = columns / 2;
        return {0, rows, foot == 2 ? half : 0, foot == 1 ? half : columns};
    }
    // The fore/rear halves are taken square (columns / 2 rows each), inside the real rows.
    int squareHalfRows() const { return std::min(columns / 2, rows); }
};

} // namespace karvel
