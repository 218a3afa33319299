// Record queries: what a view needs to know of a stored acquisition before it draws it.

#include "engine/data/PosturoSlots.h"
#include "engine/data/RecordHeaders.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

using namespace karvel;

namespace {

std::optional<DataHeader> dataHeader(int32_t id) { return readDataHeader(EngineTables::shared(), id); }
std::optional<PosturoHeader> posturoHeader(int32_t id) { return readPosturoHeader(EngineTables::shared(), id); }

} // namespace

extern "C" {

int32_t KVSize(int32_t id)
{
    return guarded("KVSize", int32_t(KV_LOAD_NO_RECORD), [&]() -> int32_t {
        if (posturoPlateMode())
            return posturoHeader(id) ? 0 : KV_LOAD_NO_RECORD;
        const auto header = dataHeader(id);
        return header ? header->cellsPerImage : KV_LOAD_NO_RECORD;
    });
}

int32_t KVNbImg(int32_t id)
{
    return guarded("KVNbImg", int32_t(KV_LOAD_NO_RECORD), [&]() -> int32_t {
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id);
            return header ? int32_t(int64_t(header->durationMs) * header->frequency / 1000) : KV_LOAD_NO_RECORD;
        }
        const auto header = dataHeader(id);
        if (!header)
            return KV_LOAD_NO_RECORD;
        return header->kind == KV_KIND_DYNAMIC ? header->imageCount / 2 : header->imageCount;
    });
}

int32_t KVType(int32_t id)
{
    return guarded("KVType", int32_t(KV_LOAD_NO_RECORD), [&]() -> int32_t {
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id);
            return header ? header->kind : KV_LOAD_NO_RECORD;
        }
        const auto header = dataHeader(id);
        return header ? header->kind : KV_LOAD_NO_RECORD;
    });
}

int16_t KVGetFreq(int32_t id)
{
    return guarded("KVGetFreq", int16_t(0), [&]() -> int16_t {
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id);
            return header ? int16_t(header->frequency) : 0;
        }
        const auto header = dataHeader(id);
        return header ? int16_t(header->frequency) : 0;
    });
}

double KVGetDuree(int32_t id)
{
    return guarded("KVGetDuree", double(KV_LOAD_NO_RECORD), [&]() -> double {
        if (posturoPlateMode()) {
            const auto header = posturoHeader(id);
            return header ? header->durationMs / 1000.0 : double(KV_LOAD_NO_RECORD);
        }
        const auto header = dataHeader(id);
        if (!header)
            return KV_LOAD_NO_RECORD;
        if (header->kind == KV_KIND_STATIC || header->frequency == 0)
            return 0.0;
        return double(header->imageCount) / header->frequency;
    });
}

int32_t KVSetPhasePas(int32_t first, int32_t second, int32_t third)
{
    return guarded("KVSetPhasePas", int32_t(KV_DONE), [&] {
        int *phases = engine().gaitPhases;
        phases[0] = first;
        phases[1] = second;
        phases[2] = first + second + third == 100 ? third : 100 - first - second;
        return int32_t(KV_DONE);
    });
}

} // extern "C"
