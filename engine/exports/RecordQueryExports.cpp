// Record queries: what a view needs to know of a stored acquisition before it draws it.

#include "engine/data/PosturoSlots.h"
#include "engine/data/RecordHeaders.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

using namespace karvel;

namespace {

// A record the database could not read is a read error, not a missing record: its reason goes
// to the log and to KVGetLastError.
struct Read
{
    // Stays empty when the read itself went well, even if it found no record.
    QString error;
    // Has a meaning only after a header came back empty: no text means that the record does not
    // exist, a text means that the database could not read it.
    int32_t failure() const { return error.isEmpty() ? int32_t(KV_LOAD_NO_RECORD) : int32_t(KV_LOAD_READ_ERROR); }
};

// Hands the error text back through the caller's Read, so that the export can choose its code with
// failure() after the reason has been logged here.
std::optional<DataHeader> dataHeader(int32_t id, Read &read)
{
    auto header = readDataHeader(EngineTables::shared(), id, &read.error);
    if (!read.error.isEmpty())
        engineFailure(QStringLiteral("acquisition %1: %2").arg(id).arg(read.error));
    return header;
}

// The counterpart of dataHeader for posturography recordings, used when the engine is in
// posturography mode.
std::optional<PosturoHeader> posturoHeader(int32_t id, Read &read)
{
    auto header = readPosturoHeader(EngineTables::shared(), id, &read.error);
    if (!read.error.isEmpty())
        engineFailure(QStringLiteral("recording %1: %2").arg(id).arg(read.error));
    return header;
}

} // namespace

extern "C" {

// The same id is looked up among recordings or acquisitions according to the engine's mode. A
// recording holds samples and no cells, so an existing one answers 0.
int32_t KVSize(int32_t id)
{
    return guarded("KVSize", int32_t(KV_LOAD_NO_RECORD), [&]() -> int32_t {
        Read read;
        if (posturoPlateMode())
            return posturoHeader(id, read) ? 0 : read.failure();
        const auto header = dataHeader(id, read);
        return header ? header->cellsPerImage : read.failure();
    });
}

int32_t KVNbImg(int32_t id)
{
    return guarded("KVNbImg", int32_t(KV_LOAD_NO_RECORD), [&]() -> int32_t {
        Read read;
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id, read);
            // The product is taken in 64 bits because milliseconds times frequency can outgrow 32
            // bits. A recording of 30000 ms at 40 readings a second gives 1200; an incomplete last
            // reading is cut off.
            return header ? int32_t(int64_t(header->durationMs) * header->frequency / 1000) : read.failure();
        }
        const auto header = dataHeader(id, read);
        if (!header)
            return read.failure();
        // A dynamic record counts the images of both feet: 80 stored images are 40 for each foot.
        return header->kind == KV_KIND_DYNAMIC ? header->imageCount / 2 : header->imageCount;
    });
}

// The kind shares its return value with the two load codes, so the caller must compare with those
// before using it as a kind.
int32_t KVType(int32_t id)
{
    return guarded("KVType", int32_t(KV_LOAD_NO_RECORD), [&]() -> int32_t {
        Read read;
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id, read);
            return header ? header->kind : read.failure();
        }
        const auto header = dataHeader(id, read);
        return header ? header->kind : read.failure();
    });
}

// Has no error code: 0 stands for a missing record and for a failed read alike, and the reason for
// a failed read is found through the log.
int16_t KVGetFreq(int32_t id)
{
    return guarded("KVGetFreq", int16_t(0), [&]() -> int16_t {
        Read read;
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id, read);
            return header ? int16_t(header->frequency) : int16_t(0);
        }
        const auto header = dataHeader(id, read);
        return header ? int16_t(header->frequency) : int16_t(0);
    });
}

// The duration is in seconds, whereas the recording's header stores milliseconds: 1500 becomes
// 1.5.
double KVGetDuree(int32_t id)
{
    return guarded("KVGetDuree", double(KV_LOAD_NO_RECORD), [&]() -> double {
        Read read;
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id, read);
            return header ? header->durationMs / 1000.0 : double(read.failure());
        }
        const auto header = dataHeader(id, read);
        if (!header)
            return double(read.failure());
        // A still image has no duration, and the test for a zero frequency keeps the division
        // below defined.
        if (header->kind == KV_KIND_STATIC || header->frequency == 0)
            return 0.0;
        // The cast keeps the fraction: 50 images at 40 a second last 1.25 s.
        return double(header->imageCount) / header->frequency;
    });
}

int32_t KVSetPhasePas(int32_t first, int32_t second, int32_t third)
{
    return guarded("KVSetPhasePas", int32_t(KV_DONE), [&] {
        int *phases = engine().gaitPhases;
        phases[0] = first;
        phases[1] = second;
        // The third phase is kept only if the three add up to 100; otherwise it becomes the
        // remainder. 30, 40 and 50 make 120, so the third is stored as 30.
        phases[2] = first + second + third == 100 ? third : 100 - first - second;
        return int32_t(KV_DONE);
    });
}

} // extern "C"
