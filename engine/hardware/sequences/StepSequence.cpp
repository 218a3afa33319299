/*
 * Records one foot, scales it by the series gain, finds which foot it is and saves it to the
 * workstation's step table. The work is strictly ordered: scaling changes the cells, so maximum
 * images and derived data are rebuilt before orientation, and derived data again after it. The
 * reported values and the saved images therefore both describe the scaled, oriented step.
 */
#include "engine/hardware/sequences/StepSequence.h"

#include "engine/data/CurrentAcquisition.h"
#include "engine/data/ImageProcessing.h"
#include "engine/data/StepTable.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineTables.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/sequences/DrawSwitchGuard.h"
#include "engine/include/karvel.h"

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

// Touches only the recorded images, so the maximum images are stale until rebuildMaximumImages()
// runs. Results are rounded and held to a byte: a cell of 200 with factor 1.5 would be 300 and
// becomes 255.
void scaleImages(Acquisition &acq, double factor)
{
    for (int k = 0; k < acq.imageCount; ++k)
        for (uint8_t &cell : acq.image(k))
            cell = uint8_t(std::clamp<long>(std::lround(cell * factor), 0, 255));
}

// Per image of the step: its loaded surface, mean pressure and force.
void reportValues(Acquisition &acq, int n, double *values, int capacity)
{
    const ResultsContext context = resultsContext(acq);
    const auto *images = reinterpret_cast<const uint8_t *>(acq.images.constData());
    // Capacity counts images, not doubles: image k fills values[3k] to values[3k + 2], so capacity
    // 10 needs 30 doubles. A null array skips the loop.
    for (int k = 0; k < std::min(n, capacity) && values; ++k) {
        TResultValues v{};
        resultValues(context, acq.results, images, k, 0, v);
        const TResults &r = acq.results.records[size_t(k)];
        const double load = r.loadA + r.loadB;
        values[3 * k] = v.surface;
        values[3 * k + 1] = v.meanPressure;
        values[3 * k + 2] =
            v.surface > 0 ? acq.pressureScale * load / v.surface * 1000.0 * engine().units.pressureFactor : 0.0;
    }
}

} // namespace

int32_t StepSequence::run(Plate &plate, Acquisition &acq, const SequenceRequest &request)
{
    EngineState &e = engine();
    acquisitionFlags().paused = false;
    // There is no live image to validate here, so the step counts as validated from the start.
    acquisitionFlags().validated = true;
    e.currentFilter = e.settings.acquisitionFilter(int(plate.platform));
    // The series' parameters are asked once, for its first step.
    if (!askDynamicParameters(!request.firstStep || request.noDialog, false, false, plate.capabilities().walkTypes)) {
        stopAfterAcquisition(plate);
        return KV_STEP_FAILED;
    }
    const DynamicParams *p = acquisitionWindows().dynamic.get();
    if (!p)
        return KV_STEP_FAILED;
    const DrawSwitchGuard switches(KV_KIND_DYNAMIC);
    const int n = p->imageCount();
    // Room for two feet of n images, as in any dynamic acquisition. The step is read as the left
    // foot into the first half, before its real side is known.
    prepareAcquisition(acq, plate, KV_KIND_DYNAMIC, 2 * n, p->frequency());
    acq.weight = request.weight;
    if (readPlatform([&] {
            return footRead(plate, acq, KV_FOOT_LEFT, p->duration() * 1000, p->frequency(), n, false, false,
                            acq.image(0).data());
        }) != Outcome::Done)
        return KV_STEP_FAILED;
    // Later steps reuse this gain, so the same object must serve the whole series for its steps to
    // share one scale.
    if (request.firstStep) {
        const int before = *std::max_element(acq.images.begin(), acq.images.end());
        m_gain = before > 0 ? 0.85 * 255.0 / before : 1.0;
    }
    scaleImages(acq, m_gain);
    rebuildMaximumImages(acq);
    refreshDerivedData(acq);
    const int side = orientStep(acq, e.currentFilter);
    refreshDerivedData(acq);
    if (request.stepFoot)
        *request.stepFoot = uint8_t(side);
    reportValues(acq, n, request.stepValues, request.stepCapacity);
    const int32_t key = StepTable::save(EngineTables::workstation(), acq.images, acq.imageCount, side);
    acq.key = key;
    acq.hasData = key > 0;
    return key;
}

} // namespace karvel
