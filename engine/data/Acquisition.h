#pragma once

#include "engine/compute/PosturoIndices.h"
#include "engine/compute/PressureResults.h"
#include "engine/compute/WalkwayAnalysis.h"
#include "engine/data/Plate.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace karvel {

// A static footprint and a single image both hold one image and no time.
inline bool oneImageKind(int kind) { return kind == KV_KIND_STATIC || kind == KV_KIND_SINGLE_IMAGE; }

// An acquisition in memory: a plate's images (and, for posturography, centre-of-pressure
// samples) with its frequency, the patient's weight and the phase markers. Image i (from 0) is
// at offset i × cellsPerImage of `images`; after the recorded images come the maximum images
// (two for a dynamic acquisition, one for kinds 2, 4 and 5).
struct Acquisition
{
    int32_t key = -1;
    uint8_t kind = 0;
    uint16_t currentImage = 0;
    uint8_t currentFoot = 0;
    uint16_t imageCount = 0;    // NbImages
    uint16_t cellsPerImage = 0; // DimImage
    int16_t maxLoadImage = 0;
    int32_t maxLoad = 1;
    float pressureScale = 0.f;
    double weight = 0.0;
    Plate plate;
    AcquisitionResults results; // one record per image of the stream
    WalkResults walk;           // the walking-track analysis of a walkway
    // Medial/lateral side of every sensor, per foot, computed on first use.
    std::array<std::vector<uint8_t>, 2> sides;
    std::array<int32_t, 8> markers{}; // I1..I4 foot 1, I5..I8 foot 2
    float msPerImage = 0.f;
    bool hasData = false;
    int32_t posturoKey = 0; // VP
    QByteArray images;
    QByteArray samples; // the main posturography recording
    std::array<int16_t, 2> markersSet{};
    float frequency = 0.f;
    QString codeType;
    QString situation;
    PosturoSubject subject; // of the main recording
    std::array<QByteArray, 8> channels;     // recordings loaded side by side, slots 1..8
    std::array<int32_t, 8> channelKeys{};
    std::array<int32_t, 8> channelFrequencies{};
    std::array<PosturoSubject, 8> channelSubjects{};
    bool video = false;
    std::array<int32_t, 2> footPeriodsMs{};
    float zoomPercent = 100.f;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    // Last shifts of a centring, in cells (negative: left or up).
    double centreShiftX = 0.0;
    double centreShiftY = 0.0;

    // Recorded images plus the maximum images that follow them.
    int storedImageCount() const;
    int recordedImagesPerFoot() const { return imageCount / 2; }
    // The bytes of image `index` (0-based position in the stream); empty when out of the stream.
    std::span<uint8_t> image(int index);
    std::span<const uint8_t> image(int index) const;
    // Makes room for the recorded and maximum images; new images are zero.
    void resizeImages(int recordedImages);

    // Counts the set markers of each foot, from the first until one is not positive.
    void countMarkers();
    // Empties the object as a load starts: key -1, drawing zoom and offsets reset.
    void resetForLoad();
};

// How many maximum images follow the recorded ones for a kind.
int maximumImageCount(int kind);

} // namespace karvel
