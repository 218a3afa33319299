/*
 * Computes a result record for each image of an acquisition, then scales the pressures by the
 * largest load among the recorded images. That load is known only once the first pass has seen
 * them all, so calibration is a second pass over the finished records. Later queries either read
 * those records or scan one foot's half afresh and calibrate it with the same load.
 */
#include "engine/compute/PressureResults.h"

#include "engine/compute/Morphology.h"
#include "engine/compute/RegionStatistics.h"

#include <array>
#include <cmath>

namespace karvel {

TResults imageResults(const ResultsContext &context, const ImageGrid &image)
{
    // The two halves are scanned separately and merged, which yields both foot centres and the
    // whole-plate figures without a third scan. A foot's centre needs a load of only 1, the whole
    // plate's needs 2.
    const RegionStatistics left = scanRegion(image, context.footColumns(1), context.threshold);
    const RegionStatistics right = scanRegion(image, context.footColumns(2), context.threshold);
    TResults record = regionResults(context, combined(left, right));
    record.footCentre[0] = centreOfPressure(left, 1);
    record.footCentre[1] = centreOfPressure(right, 1);
    return record;
}

AcquisitionResults CalcResults(const ResultsContext &context, const uint8_t *images)
{
    AcquisitionResults results;
    const int count = context.recordCount();
    results.records.reserve(count);
    results.maxLoad = 0;
    const bool standingMorphology = context.kind == KV_KIND_STATIC && context.standingMorphology;
    for (int i = 0; i < count; ++i) {
        const ImageGrid image = context.image(images, i);
        TResults &record = results.records.emplace_back(imageResults(context, image));
        if (standingMorphology)
            addMorphology(record, context, image, MorphologyImage::Static);
        // Global images get records too but must not set the scale, hence the index test. The
        // strict comparison keeps the earliest image when loads are equal.
        if (i < context.recordedImages && record.loadA > results.maxLoad) {
            results.maxLoad = record.loadA;
            results.maxLoadImage = i + 1;
        }
    }

    const MorphologyImage globalKind =
        context.dynamic() ? MorphologyImage::DynamicGlobal : MorphologyImage::Global;
    if (context.dynamic()) {
        const int foot1 = context.globalImage(1);
        addMorphology(results.records[foot1], context, context.image(images, foot1), globalKind);
    }
    if (context.globalImageCount() > 0 && context.globalMorphology) {
        const int last = count - 1;
        addMorphology(results.records[last], context, context.image(images, last), globalKind);
    }
    // This load is a divisor in calibrated(), so an empty acquisition must not leave it at 0.
    results.maxLoad = std::max(results.maxLoad, 1);

    for (TResults &record : results.records) {
        if (!record.valid)
            continue;
        // The raw values are overwritten, so this must happen once per record; a second run would
        // scale them again.
        record.meanPressureA = results.calibrated(record.meanPressureA, context);
        record.maxPressureA = results.calibrated(record.maxPressureA, context);
    }
    return results;
}

int32_t resultValues(const ResultsContext &context, const AcquisitionResults &results,
                     const uint8_t *images, int imageIndex, int foot, TResultValues &values)
{
    values = {};
    if (imageIndex < 0 || imageIndex >= int(results.records.size()))
        return KV_RESULT_NONE;
    TResults record;
    double meanPressure = 0.0;
    // A stored record's mean is already calibrated, while a freshly scanned foot's is still raw.
    // Calibrating in the second branch only avoids scaling twice.
    if (foot == 0 || context.dynamic()) {
        record = results.records[imageIndex];
        meanPressure = record.meanPressureA;
    } else {
        record = regionResults(context, scanRegion(context.image(images, imageIndex),
                                                   context.footColumns(foot), context.threshold));
        meanPressure = results.calibrated(record.meanPressureA, context);
    }
    if (!record.valid)
        return KV_RESULT_NONE;
    values.surface = float(record.surfaceA * context.surfaceFactor);
    // The stored unit pressure stays raw even in a calibrated record, so the maximum is calibrated
    // here in both cases. Below four loaded sensors the unit pressure is 0, and so is this
    // maximum.
    values.maxPressure = float(results.calibrated(double(record.maxValue) * record.unitPressure, context));
    values.meanPressure = float(meanPressure);
    return KV_RESULT_OK;
}

} // namespace karvel
