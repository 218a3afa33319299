// Pressure results of the images of an acquisition.

#include "engine/compute/CentreCoordinates.h"
#include "engine/compute/LoadDistribution.h"
#include "engine/compute/MedialLateral.h"
#include "engine/compute/Morphology.h"
#include "engine/compute/RegionStatistics.h"
#include "engine/compute/TwelveZones.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSlots.h"
#include "engine/frame/Engine.h"
#include "engine/exports/ExportGuard.h"
#include "engine/include/karvel.h"

#include <cstring>

using namespace karvel;

namespace {

// Gives a pointer into the acquisition's own buffer, not a copy, so it must not be kept across a
// call that loads or changes the images.
const uint8_t *imagesOf(const Acquisition &acq) { return reinterpret_cast<const uint8_t *>(acq.images.constData()); }

// Loads the acquisition, checks the image number and gives its position in the stream, or
// KV_RESULT_NOT_LOADED or KV_RESULT_IMAGE_REFUSED.
int selectImage(int32_t id, int image, int foot, const char *function)
{
    // This may replace the current acquisition, so callers fetch their reference and their context
    // after selectImage, not before.
    if (useAcquisition(id) < 0)
        return KV_RESULT_NOT_LOADED;
    const Acquisition &acq = currentAcquisition();
    if (!checkImageNumber(acq, image, function))
        return KV_RESULT_IMAGE_REFUSED;
    // Image numbers count from 1 and positions from 0. Callers recognise a refusal by a negative
    // index, so both refusal codes must stay below zero.
    return translateImageNumber(acq, image, foot) - 1;
}

// Called before anything can fail, so that a refused request leaves zeros and not the caller's old
// values. It overwrites raw bytes, so T must be a plain record.
template <typename T>
void zero(T *record)
{
    if (record)
        std::memset(record, 0, sizeof(T));
}

// The pair holds the front share first and the rear share second; either output may be null.
void copyShares(const std::pair<TLoadShare, TLoadShare> &shares, TLoadShare *front, TLoadShare *rear)
{
    if (front)
        *front = shares.first;
    if (rear)
        *rear = shares.second;
}

// The posturography plate's centre at sample `image` (1-based), in the length unit.
int32_t posturoCentre(const Acquisition &acq, int image, float &x, float &y)
{
    const SwayTrace sample = samplesTrace(acq.samples, posturoSampleKind(), image - 1, 1, acq.frequency);
    // Leaves x and y untouched when there is no such sample; KVGetCgCoord has set them to 0
    // beforehand.
    if (image < 1 || sample.size() == 0)
        return KV_RESULT_NONE;
    x = float(sample.x[0] * engine().units.lengthFactor);
    y = float(sample.y[0] * engine().units.lengthFactor);
    return KV_RESULT_OK;
}

// KVGetCgCoord: the posturography plate's centre at a sample, or the pressure image's.
int32_t centreCoordinates(int32_t id, int image, int foot, float &x, float &y)
{
    if (useRecording(id) < 0)
        return KV_RESULT_NOT_LOADED;
    const Acquisition &acq = currentAcquisition();
    // Decided before selectImage, because for these recordings the number counts samples, not
    // images.
    if (holdsPosturoSamples(acq))
        return posturoCentre(acq, image, x, y);
    const int index = selectImage(id, image, foot, "KVGetCgCoord");
    if (index < 0)
        return index;
    if (acq.kind == KV_KIND_WALKWAY)
        return KV_RESULT_NOT_LOADED;
    return cgCoordinates(resultsContext(acq), acq.results, imagesOf(acq), index, foot, x, y);
}

// The foot whose global record the twelve zones and axis points read.
int displayFoot(const Acquisition &acq) { return acq.currentFoot == 2 ? 2 : 1; }

} // namespace

extern "C" {

// The values are computed into a local record, so the return code is the same whether or not the
// caller passes a place for them.
int32_t KVResult(int32_t id, int16_t image, uint8_t foot, TResultValues *values)
{
    return guarded("KVResult", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        zero(values);
        const int index = selectImage(id, image, foot, "KVResult");
        if (index < 0)
            return index;
        const Acquisition &acq = currentAcquisition();
        TResultValues out{};
        const int32_t result = resultValues(resultsContext(acq), acq.results, imagesOf(acq), index, foot, out);
        if (values)
            *values = out;
        return result;
    });
}

int32_t KVResultDet(int32_t id, int16_t image, uint8_t foot, TLoadShare *front, TLoadShare *rear)
{
    return guarded("KVResultDet", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        zero(front);
        zero(rear);
        const int index = selectImage(id, image, foot, "KVResultDet");
        if (index < 0)
            return index;
        const Acquisition &acq = currentAcquisition();
        const ResultsContext context = resultsContext(acq);
        // The plate is split at its middle row: 48 rows split at row 24, and an odd 47 at row 23,
        // since the division drops the half.
        copyShares(loadDistribution(context, imagesOf(acq), index, foot, context.rows / 2), front, rear);
        return KV_RESULT_OK;
    });
}

int32_t KVResultRepart(int32_t id, int16_t image, uint8_t foot, float ratio, TLoadShare *front, TLoadShare *rear)
{
    return guarded("KVResultRepart", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        zero(front);
        zero(rear);
        const int index = selectImage(id, image, foot, "KVResultRepart");
        if (index < 0)
            return index;
        const Acquisition &acq = currentAcquisition();
        const ResultsContext context = resultsContext(acq);
        // The one difference from KVResultDet: the split row follows from the caller's ratio and
        // the number of rows.
        copyShares(loadDistribution(context, imagesOf(acq), index, foot, splitRowForRatio(context.rows, ratio)),
                   front, rear);
        return KV_RESULT_OK;
    });
}

// The first argument is ignored: the zone is read from the current acquisition, so the caller must
// have loaded it first. The return value is the number of records found, which may exceed the
// number copied.
int32_t KVResultZone(int32_t, int32_t foot, int32_t firstRow, int32_t firstColumn, int32_t rowCount,
                     int32_t columnCount, TResultValues *records, int32_t capacity)
{
    return guarded("KVResultZone", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        const Acquisition &acq = currentAcquisition();
        if (!acq.hasData)
            return KV_RESULT_NOT_LOADED;
        const auto values = zoneResults(resultsContext(acq), acq.results, imagesOf(acq), foot, firstRow, firstColumn,
                                        rowCount, columnCount);
        // A negative capacity is raised to 0 before the cast, as it would otherwise turn into a
        // huge size. Five records with a capacity of 3 copy three and still return 5.
        if (records)
            std::copy_n(values.begin(), std::min<size_t>(values.size(), size_t(std::max(capacity, 0))), records);
        return int32_t(values.size());
    });
}

// Which sensors count as lateral or medial depends on the foot, so the sides are worked out by
// sensorSides for the foot asked for and passed along with the rows.
int32_t KVResultMedial(int32_t id, int16_t image, uint8_t foot, int32_t firstRow, int32_t rowCount,
                       TSideValues *lateral, TSideValues *medial)
{
    return guarded("KVResultMedial", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        zero(lateral);
        zero(medial);
        const int index = selectImage(id, image, foot, "KVResultMedial");
        if (index < 0)
            return index;
        Acquisition &acq = currentAcquisition();
        const auto sides = medialLateral(resultsContext(acq), acq.results, imagesOf(acq), index, firstRow, rowCount,
                                         sensorSides(acq, foot));
        if (lateral)
            *lateral = sides.first;
        if (medial)
            *medial = sides.second;
        return KV_RESULT_OK;
    });
}

// Ignores its first four arguments: it reads the current acquisition and takes the foot from its
// currentFoot field. Unlike KVResultZone, it returns a result code and gives the number of records
// through count.
int32_t KVResultZoneExt(int32_t, int32_t, int32_t, int32_t, float p1, float o1, float p2, float o2, int32_t r10,
                        int32_t r7, int32_t r4, int32_t r1, int32_t rEnd, int32_t zone, TZoneValues *records,
                        int32_t capacity, int32_t *count)
{
    return guarded("KVResultZoneExt", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        // Set first, so that a refused call reports no records.
        if (count)
            *count = 0;
        const Acquisition &acq = currentAcquisition();
        if (!acq.hasData)
            return KV_RESULT_NOT_LOADED;
        // The values are matched to the fields by position, so their order here must follow the
        // declaration of TwelveZoneGeometry.
        const TwelveZoneGeometry geometry{p1, o1, p2, o2, r10, r7, r4, r1, rEnd};
        const TwelveZoneResult result =
            twelveZoneResults(resultsContext(acq), acq.results, imagesOf(acq), displayFoot(acq), geometry, zone);
        if (records)
            std::copy_n(result.records.begin(), std::min<size_t>(result.records.size(), size_t(std::max(capacity, 0))),
                        records);
        // The full number found, even when the capacity cut the copy short; a caller can pass null
        // records to learn the size it needs.
        if (count)
            *count = int32_t(result.records.size());
        return result.code;
    });
}

// Works through two local values that start at 0, so a failed call writes 0 to both outputs
// together with its code.
int32_t KVGetCgCoord(int32_t id, int16_t image, uint8_t foot, float *x, float *y)
{
    return guarded("KVGetCgCoord", int32_t(KV_RESULT_NOT_LOADED), [&]() -> int32_t {
        float cx = 0.f;
        float cy = 0.f;
        const int32_t result = centreCoordinates(id, image, foot, cx, cy);
        if (x)
            *x = cx;
        if (y)
            *y = cy;
        return result;
    });
}

// Each output is an array of two integers, x then y, and either may be null. Both are left
// untouched when the result is false.
bool KVGetAxisPoints(uint8_t kind, int32_t *first, int32_t *second)
{
    return guarded("KVGetAxisPoints", false, [&] {
        const Acquisition &acq = currentAcquisition();
        if (!acq.hasData)
            return false;
        const auto points = axisPoints(resultsContext(acq), acq.results, imagesOf(acq), displayFoot(acq), kind);
        if (!points)
            return false;
        if (first) {
            first[0] = points->first.x;
            first[1] = points->first.y;
        }
        if (second) {
            second[0] = points->second.x;
            second[1] = points->second.y;
        }
        return true;
    });
}

int32_t KVGetAxisCoeff(int32_t, int32_t, int32_t) { return 0; }

} // extern "C"
