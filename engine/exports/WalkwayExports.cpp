// The walking-track analysis of walkway passes.

#include "engine/compute/CentreCoordinates.h"
#include "engine/compute/WalkwayAnalysis.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/EngineLog.h"
#include "engine/hardware/Acquire.h"
#include "engine/include/karvel.h"

#include <algorithm>
#include <cstring>

using namespace karvel;

namespace {

// The current walkway's analysis after loading `id`, or nothing.
const WalkResults *analysedWalk(int32_t id)
{
    if (useAcquisition(id) < 0)
        return nullptr;
    Acquisition &acq = currentAcquisition();
    if (acq.kind != KV_KIND_WALKWAY)
        return nullptr;
    if (acq.walk.key != acq.key)
        analyseWalk(acq);
    // The pointer leads into the current acquisition, so it must be used before another one is
    // loaded.
    return &acq.walk;
}

// A list into the caller's buffer: never more than `capacity` values.
void copyList(const std::vector<float> &list, float *values, int32_t capacity, int32_t *count)
{
    // The count is the full length, not the number copied: a list of 12 with a capacity of 6
    // writes 6 values and reports 12. A caller can pass null `values` first to learn the size it
    // needs.
    if (count)
        *count = int32_t(list.size());
    // Capacity is tested for being positive before the cast, since a negative one would become a
    // huge size_t and lift the limit.
    if (values && capacity > 0)
        std::copy_n(list.begin(), std::min<size_t>(list.size(), size_t(capacity)), values);
}

// The first footprint of a foot, -1 when the walk has none.
int firstFootprintOf(const WalkResults &walk, uint8_t foot)
{
    for (int k = 0; k < walk.count; ++k)
        if (walk.footprints[k].foot == foot)
            return k;
    return -1;
}

} // namespace

extern "C" {

// Loads and analyses the pass if needed, lets walkList pick the values for the selector, then
// copies what fits. The code returned is walkList's own, and the values are copied whatever it is.
int32_t KVResultOV(int32_t id, int32_t selector, int32_t footprint, float *values, int32_t capacity, int32_t *count)
{
    return guarded("KVResultOV", int32_t(KV_WALK_NOT_ANALYSED), [&]() -> int32_t {
        // Cleared first, so a pass that cannot be analysed leaves a count of 0 instead of an old
        // value.
        if (count)
            *count = 0;
        const WalkResults *walk = analysedWalk(id);
        if (!walk)
            return KV_WALK_NOT_ANALYSED;
        const WalkList list = walkList(*walk, selector, footprint);
        // These two lists are logged in groups of six values: 12 values print 2.
        if (selector == KV_WALK_DIFFERENCES || selector == KV_WALK_RATIOS)
            debugOutput(QStringLiteral("nb mes %1").arg(list.values.size() / 6));
        copyList(list.values, values, capacity, count);
        return list.result;
    });
}

// Either output may be null; neither is written when there is no analysis.
int32_t KVGetSummaryOVCalculation(int32_t id, uint8_t *firstFoot, int32_t *footprints)
{
    return guarded("KVGetSummaryOVCalculation", int32_t(KV_WALK_NOT_ANALYSED), [&]() -> int32_t {
        const WalkResults *walk = analysedWalk(id);
        if (!walk)
            return KV_WALK_NOT_ANALYSED;
        if (firstFoot)
            *firstFoot = walk->firstFoot;
        if (footprints)
            *footprints = walk->count;
        return KV_WALK_OK;
    });
}

// The first argument is ignored: the call works on whatever acquisition is current, and passes
// that one's own key to analysedWalk. `x` and `y` are written only when the result is KV_WALK_OK,
// and each may be null.
int32_t KVGetCgCoordOV(int32_t, int32_t image, int32_t footprint, float *x, float *y)
{
    return guarded("KVGetCgCoordOV", int32_t(KV_WALK_NOT_ANALYSED), [&]() -> int32_t {
        const Acquisition &acq = currentAcquisition();
        const WalkResults *walk = analysedWalk(acq.key);
        if (!walk)
            return KV_WALK_NOT_ANALYSED;
        // The upper bound is inclusive: with 50 images, 0 to 50 pass this test, and the next one
        // decides whether results exist for that number.
        if (image < 0 || image > acq.imageCount) {
            engineLog(QStringLiteral("numImg > nbImages"));
            return KV_WALK_NOT_ANALYSED;
        }
        // Keeps the index into `images` below within its bounds.
        if (image >= int(walk->images.size())) {
            engineLog(QStringLiteral("GetCgCoord nb res < nb img"));
            return KV_WALK_NOT_ANALYSED;
        }
        if (footprint < 0 || footprint >= walk->count)
            return KV_WALK_NO_SUCH_FOOTPRINT;
        // Zones are indexed by footprint, which is why the footprint is checked against the walk's
        // count first.
        const ResultPoint &centre = walk->images[image].zones[footprint].centre;
        if (!centre.valid)
            return KV_WALK_NO_CENTRE;
        float cx = 0.f;
        float cy = 0.f;
        plateCoordinates(resultsContext(acq), centre, cx, cy);
        if (x)
            *x = cx;
        if (y)
            *y = cy;
        return KV_WALK_OK;
    });
}

// Records a new pass, analyses it and returns its key together with one list for each foot, taken
// from that foot's first footprint.
int32_t KVCreateWalkOV(uint8_t showDialog, double weight, float *left, int32_t leftCapacity, int32_t *leftCount,
                       float *right, int32_t rightCapacity, int32_t *rightCount)
{
    return guarded("KVCreateWalkOV", int32_t(KV_CREATE_NO_DATA), [&]() -> int32_t {
        // Both counts start at 0, so a failed recording or a foot without footprints reads as an
        // empty list.
        for (int32_t *count : {leftCount, rightCount})
            if (count)
                *count = 0;
        SequenceRequest request;
        request.kind = KV_KIND_WALKWAY;
        request.weight = weight;
        request.noDialog = showDialog == 0;
        const int32_t key = createAcquisition(request);
        // Zero and negative values are not keys; they go back to the caller unchanged.
        if (key <= 0)
            return key;
        // The new key is returned even when there is no analysis; the counts then stay 0.
        if (const WalkResults *walk = analysedWalk(key)) {
            const int l = firstFootprintOf(*walk, WalkFootLeft);
            const int r = firstFootprintOf(*walk, WalkFootRight);
            if (l >= 0)
                copyList(walkList(*walk, KV_WALK_PASS, l).values, left, leftCapacity, leftCount);
            if (r >= 0)
                copyList(walkList(*walk, KV_WALK_PASS, r).values, right, rightCapacity, rightCount);
        }
        return key;
    });
}

} // extern "C"
