/*
 * Locates single images inside one byte stream and sizes that stream as the recorded images
 * followed by the kind's maximum images, so kind and cellsPerImage must be set before
 * resizeImages.
 */
#include "engine/data/Acquisition.h"

#include "engine/include/karvel.h"

namespace karvel {

int maximumImageCount(int kind)
{
    switch (kind) {
    case KV_KIND_DYNAMIC: return 2;
    case KV_KIND_POSTURO_PLATE:
    case KV_KIND_COUPLED:
    case KV_KIND_WALKWAY: return 1;
    default: return 0;
    }
}

int Acquisition::storedImageCount() const { return imageCount + maximumImageCount(kind); }

std::span<uint8_t> Acquisition::image(int index)
{
    // The bytes present decide, not imageCount, so maximum images can be reached too: with 4096
    // cells, index 2 needs 12288 bytes. Resizing images invalidates the span.
    const qsizetype offset = qsizetype(index) * cellsPerImage;
    if (index < 0 || cellsPerImage == 0 || offset + cellsPerImage > images.size())
        return {};
    return {reinterpret_cast<uint8_t *>(images.data()) + offset, cellsPerImage};
}

std::span<const uint8_t> Acquisition::image(int index) const
{
    // constData keeps a shared byte array from being copied.
    const qsizetype offset = qsizetype(index) * cellsPerImage;
    if (index < 0 || cellsPerImage == 0 || offset + cellsPerImage > images.size())
        return {};
    return {reinterpret_cast<const uint8_t *>(images.constData()) + offset, cellsPerImage};
}

void Acquisition::resizeImages(int recordedImages)
{
    images.resize(qsizetype(recordedImages + maximumImageCount(kind)) * cellsPerImage, '\0');
}

void Acquisition::countMarkers()
{
    for (int foot = 0; foot < 2; ++foot) {
        int16_t count = 0;
        // The bound is tested before the read; markers 12, 30, 0, 45 count as 2.
        while (count < 4 && markers[size_t(foot * 4 + count)] > 0)
            ++count;
        markersSet[size_t(foot)] = count;
    }
}

void Acquisition::resetForLoad()
{
    key = -1;
    zoomPercent = 100.f;
    offsetX = 0;
    offsetY = 0;
}

} // namespace karvel
