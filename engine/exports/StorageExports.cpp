// Loading, rewriting and deleting stored acquisitions, and the record queries that load.

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSamples.h"
#include "engine/data/PosturoSlots.h"
#include "engine/display/DrawTarget.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

#include <cmath>
#include <cstring>

using namespace karvel;

extern "C" {

// Reads the stored record again even if this id is already current, so changes that were not saved
// are lost.
int32_t KVLoadData(int32_t id, uint8_t *buffer)
{
    return guarded("KVLoadData", int32_t(KV_LOAD_READ_ERROR), [&] {
        const int32_t result = reloadAcquisition(id);
        const Acquisition &acq = currentAcquisition();
        // Copies the recorded images without the maximum images behind them. For a dynamic
        // acquisition the buffer must hold both feet: 80 images of 2304 cells take 184320 bytes,
        // although KVNbImg answers 40.
        if (result >= 0 && buffer)
            std::memcpy(buffer, acq.images.constData(), size_t(acq.imageCount) * acq.cellsPerImage);
        return result;
    });
}

// Reads nothing from the database: the samples come from a slot that KVLoadMultiPost has filled.
// If no slot holds this id, the samples already current are used.
int32_t KVLoadDataPost(int32_t id, uint8_t *buffer)
{
    return guarded("KVLoadDataPost", int32_t(KV_POSTURO_WILD_VALUES), [&]() -> int32_t {
        Acquisition &acq = currentAcquisition();
        for (int slot = 0; slot < posturoSlotCount(); ++slot) {
            if (acq.channelKeys[size_t(slot)] == id) {
                acq.samples = acq.channels[size_t(slot)];
                break;
            }
        }
        const int kind = posturoSampleKind();
        // The check comes before the copy, so a recording with a wild value leaves the caller's
        // buffer untouched.
        if (const auto wild = findWildSample(acq.samples, kind)) {
            engineLog(QStringLiteral("Erreur KVLoadDataPost : %1 %2 %3")
                          .arg(wild->sample)
                          .arg(double(wild->x))
                          .arg(double(wild->y)));
            return KV_POSTURO_WILD_VALUES;
        }
        if (buffer) {
            // The caller sized its buffer from the recording's duration and frequency.
            const PosturoTiming &t = engine().posturoTiming;
            // At 40 readings a second, 30000 ms and two floats per sample, this is 1200 * 2 * 4 =
            // 9600 bytes. The smaller of this and the real size is copied, which stays within both
            // buffers.
            const qsizetype announced = qsizetype(int64_t(t.frequency) * t.durationMs / 1000) * floatsPerSample(kind) * 4;
            std::memcpy(buffer, acq.samples.constData(), size_t(std::min(announced, acq.samples.size())));
        }
        return KV_POSTURO_LOADED;
    });
}

// The array must hold one key for every slot, posturoSlotCount() in all, with 0 for a slot to be
// left empty.
int32_t KVLoadMultiPost(const int32_t *keys)
{
    return guarded("KVLoadMultiPost", int32_t(KV_FAILED), [&]() -> int32_t {
        if (!keys)
            return KV_FAILED;
        Acquisition &acq = currentAcquisition();
        for (int slot = 0; slot < posturoSlotCount(); ++slot) {
            const int32_t key = keys[slot];
            // A slot that already holds the wanted recording is not read again; an empty slot
            // asked to stay empty passes here too.
            if (key == acq.channelKeys[size_t(slot)])
                continue;
            if (key == 0) {
                emptySlot(acq, slot);
                continue;
            }
            // The first failed load ends the call. Earlier slots keep what they were just given,
            // and the draw target is cleared.
            if (!loadSlot(acq, slot, key)) {
                clearDrawTarget(drawTarget());
                return KV_FAILED;
            }
        }
        return KV_DONE;
    });
}

// Writes the images as they now stand in memory over the stored record, so KVLoadData will
// afterwards bring back the changed version.
int32_t KVSaveModif(void)
{
    return guarded("KVSaveModif", int32_t(KV_FAILED), [] {
        const Acquisition &acq = currentAcquisition();
        if (acq.key < 0 || !acq.hasData)
            return KV_FAILED;
        return AcquisitionStore::rewrite(EngineTables::shared(), acq) ? KV_DONE : KV_FAILED;
    });
}

bool KVSetTimeDyn(int32_t id, uint8_t foot, int32_t index, int32_t value)
{
    return guarded("KVSetTimeDyn", false, [&] {
        if (useAcquisition(id) < 0 || index < 1 || index > 4)
            return false;
        Acquisition &acq = currentAcquisition();
        // Foot 1 has markers 0 to 3 and any other foot number 4 to 7: index 3 of foot 2 is stored
        // at 4 + 3 - 1 = 6. The range check on the index above keeps this within the eight.
        acq.markers[size_t((foot == 1 ? 0 : 4) + index - 1)] = value;
        // The count follows the new value at once. The change in memory stays even if writing the
        // markers fails.
        acq.countMarkers();
        return AcquisitionStore::writeMarkers(EngineTables::shared(), acq.key, acq.markers);
    });
}

// Uses the same layout as KVSetTimeDyn, with four markers per foot; a null pointer skips its
// marker.
bool KVGetTimeDyn(int32_t id, uint8_t foot, int32_t *m1, int32_t *m2, int32_t *m3, int32_t *m4)
{
    return guarded("KVGetTimeDyn", false, [&] {
        if (useAcquisition(id) < 0)
            return false;
        const Acquisition &acq = currentAcquisition();
        const size_t first = foot == 1 ? 0 : 4;
        int32_t *out[] = {m1, m2, m3, m4};
        for (size_t i = 0; i < 4; ++i) {
            if (out[i])
                *out[i] = acq.markers[first + i];
        }
        return true;
    });
}

// The mode goes along with the id because the id alone does not tell a posturography recording
// from a pressure acquisition.
int32_t KVDelete(int32_t id)
{
    return guarded("KVDelete", int32_t(KV_FAILED), [&] {
        return AcquisitionStore::remove(EngineTables::shared(), id, posturoPlateMode());
    });
}

double KVGetDelaiImage(int32_t id)
{
    return guarded("KVGetDelaiImage", double(KV_FAILED), [&] {
        if (useAcquisition(id) < 0)
            return double(KV_FAILED);
        const Acquisition &acq = currentAcquisition();
        // The interval in milliseconds: 40 images a second give 25.0. Without a frequency it is
        // 0.0, which avoids the division.
        return acq.frequency > 0.f ? 1000.0 / acq.frequency : 0.0;
    });
}

int32_t KVGetTime(int32_t id, int32_t image)
{
    return guarded("KVGetTime", int32_t(KV_FAILED), [&]() -> int32_t {
        if (useAcquisition(id) < 0)
            return KV_FAILED;
        const Acquisition &acq = currentAcquisition();
        if (acq.kind == KV_KIND_STATIC || acq.frequency <= 0.f)
            return 0;
        // The images of a dynamic acquisition are shared between two feet, so the time of one foot
        // runs over half of them.
        const int count = acq.kind == KV_KIND_DYNAMIC ? acq.imageCount / 2 : acq.imageCount;
        // Numbers below 0 count as the start and numbers past the last image as the end, so the
        // time stays within the recording.
        const int clamped = std::clamp(image, 0, count);
        // Rounded once, after the multiplication, so that errors do not add up: at 30 images a
        // second, image 10 lies at 333 ms, where a rounded step of 33 ms would give 330.
        return int32_t(std::nearbyint(1000.0 / acq.frequency * clamped));
    });
}

// The address points into the current acquisition's own memory: the caller must not free it, and
// must ask again after another acquisition is loaded.
int32_t KVGetMatrix(int32_t id, int16_t image, uint8_t foot, const uint8_t **address)
{
    return guarded("KVGetMatrix", int32_t(KV_FAILED), [&]() -> int32_t {
        if (useAcquisition(id) < 0)
            return KV_FAILED;
        const Acquisition &acq = currentAcquisition();
        const int translated = translateImageNumber(acq, image, foot);
        if (address) {
            const auto cells = acq.image(translated - 1);
            *address = cells.empty() ? nullptr : cells.data();
        }
        // This number counts from 1, while the address belongs to position translated - 1. An
        // image without cells gives a null address beside it, so the caller must test the pointer
        // as well.
        return translated;
    });
}

} // extern "C"
