#pragma once

#include "engine/compute/ResultsContext.h"

#include <cstdint>
#include <vector>

namespace karvel {

// A result point: column x and row y, 0-based, in sensor units.
struct ResultPoint
{
    bool valid = false;
    float x = 0.f;
    float y = 0.f;
};

// Results of one image. Pressures are in g/cm² when computed and, once CalcResults has
// calibrated them, in the pressure unit; surfaces in cm².
struct TResults
{
    bool valid = false;
    ResultPoint centre;
    ResultPoint footCentre[2];
    ResultPoint maximum;
    uint8_t maxValue = 0;
    double maxPressureA = 0.0;
    double maxPressureB = 0.0;
    int32_t loadA = 0;
    int32_t loadB = 0;
    double meanPressureA = 0.0;
    double meanPressureB = 0.0;
    int32_t surfaceA = 0; // the sensor count itself below 4 sensors
    int32_t surfaceB = 0;
    float unitPressure = 0.f;
    ResultPoint forefootCentre[2];
    ResultPoint rearfootCentre[2];
    ResultPoint forefootMaximum[2];
    ResultPoint rearfootMaximum[2];
    ResultPoint medialForefoot[2];
    ResultPoint medialRearfoot[2];
    ResultPoint lateralForefoot[2];
    ResultPoint lateralRearfoot[2];
    int32_t toeRow = -1;
    uint8_t quadrantMaxima[4] = {}; // foot 1 upper, foot 2 upper, foot 1 lower, foot 2 lower
};

struct AcquisitionResults
{
    std::vector<TResults> records; // one per image of the stream, globals included
    int maxLoadImage = 0;          // 1-based recorded image carrying the largest load
    int32_t maxLoad = 1;           // Smax, at least 1

    // A raw pressure of the heaviest image's scale, in the pressure unit. Maxima and means of
    // every kind share it, so that no mean exceeds the maximum of the same region.
    double calibrated(double rawPressure, const ResultsContext &context) const
    {
        return rawPressure / maxLoad * context.pressureFactor;
    }
};

// Results of every image of an acquisition (none for a walkway), calibrated with the weight.
// The pressures depend on the pressure unit: compute again when it changes.
AcquisitionResults CalcResults(const ResultsContext &context, const uint8_t *images);

// The results of one image before calibration: whole-plate statistics and foot centres.
TResults imageResults(const ResultsContext &context, const ImageGrid &image);

// Total surface, maximum and mean pressure of image `imageIndex` (a position in the stream):
// foot 0, and every foot of a dynamic recording, read the image's record; feet 1 and 2 of the
// other kinds compute the left or right half now. 1, or -2 when there is no centre of pressure
// or the acquisition is a walkway; `values` is zeroed first.
int32_t resultValues(const ResultsContext &context, const AcquisitionResults &results,
                     const uint8_t *images, int imageIndex, int foot, TResultValues &values);

} // namespace karvel
