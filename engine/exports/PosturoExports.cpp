// Posturography results: stabilometry of pressure-plate recordings, and the indices, spectra and
// graphs of the recordings held in the slots.

#include "engine/compute/PosturoGraphs.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSlots.h"
#include "engine/display/DrawTarget.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

#include <cmath>
#include <cstring>

using namespace karvel;

namespace {

// Lets a caller find zeros, not old values, when an export fails after this call. The raw memset
// suits plain C records only; a null pointer is skipped.
template <typename T>
void zero(T *record)
{
    if (record)
        std::memset(record, 0, sizeof(T));
}

// Loads a pressure-plate recording: KV_POST_OK, or the failure to answer.
int32_t usePressureRecording(int32_t id)
{
    // A negative id is refused before the load is tried.
    if (id < 0 || useRecording(id) < 0)
        return KV_POST_NO_RECORDING;
    // No cells per image means that the recording holds no pressure images. It has become the
    // current acquisition all the same, even though KV_POST_WRONG_KIND is answered.
    return currentAcquisition().cellsPerImage == 0 ? int32_t(KV_POST_WRONG_KIND) : int32_t(KV_POST_OK);
}

// What the slot calculations need from one slot. selectWindow fills it only when it answers
// KV_POST_OK, so the callers return on any other code before reading it.
struct SlotWindow
{
    SwayTrace trace;
    PosturoOrigin origin;
    PosturoSubject subject;
};

// The analysis window of the slot holding `key` with the origin of `reference`: KV_POST_OK or
// the failure to answer.
int32_t selectWindow(int32_t key, int32_t reference, SlotWindow &out)
{
    // Nothing is loaded here: the key must already sit in a slot of the current acquisition, as
    // KVSetFilterPost arranges.
    const Acquisition &acq = currentAcquisition();
    const auto slot = slotHolding(acq, key);
    if (!slot)
        return KV_POST_NO_RECORDING;
    // The subject is the one stored for this slot, not the acquisition's own, since the slots can
    // hold different recordings.
    const PosturoSubject &subject = acq.channelSubjects[size_t(*slot)];
    const auto origin = originFor(acq, subject, reference);
    if (!origin)
        return KV_POST_REFUSED;
    out = {windowTrace(acq, *slot), *origin, subject};
    return KV_POST_OK;
}

// Rounds to the nearest second, halves to the even one in the default rounding mode: 2.5 gives 2
// and 3.5 gives 4. Negative times become 0, and so do NaN and both infinities; 100000 becomes
// 86400.
int wholeSeconds(float seconds)
{
    // Past a day of recording every time is the same end.
    return int(std::nearbyint(std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, 86400.0) : 0.0));
}

} // namespace

extern "C" {

int32_t KVResultPost(int32_t id, TPostResults *results)
{
    return guarded("KVResultPost", int32_t(KV_POST_NO_RECORDING), [&]() -> int32_t {
        zero(results);
        const int32_t loaded = usePressureRecording(id);
        if (loaded != KV_POST_OK)
            return loaded;
        const Acquisition &acq = currentAcquisition();
        // Computed even when `results` is null; the caller then learns only whether the recording
        // could be used.
        const TPostResults r = plateStabilometry(imageCentres(acq), acq.msPerImage, engine().units.lengthFactor);
        if (results)
            *results = r;
        return KV_POST_OK;
    });
}

int32_t KVInstabilitePost(int32_t id, float *values, int32_t capacity)
{
    return guarded("KVInstabilitePost", int32_t(KV_POST_NO_RECORDING), [&]() -> int32_t {
        const int32_t loaded = usePressureRecording(id);
        if (loaded != KV_POST_OK)
            return loaded;
        const Acquisition &acq = currentAcquisition();
        // Stricter than KVResultPost, which accepts any recording with pressure cells; here the
        // kind must be posturography on the plate.
        if (acq.kind != KV_KIND_POSTURO_PLATE)
            return KV_POST_WRONG_KIND;
        const std::vector<float> list = instabilityList(imageCentres(acq), acq.msPerImage, engine().units.lengthFactor);
        // A negative capacity counts as 0, because cast directly to size_t it would become a huge
        // number. With 12 values and a capacity of 10, 10 are written and 12 returned, so the
        // caller sees that some are left out.
        if (values)
            std::copy_n(list.begin(), std::min<size_t>(list.size(), size_t(std::max(capacity, 0))), values);
        return int32_t(list.size());
    });
}

int32_t KVCutPosturo(float start, float end)
{
    return guarded("KVCutPosturo", int32_t(0), [&] {
        PosturoAnalysis &a = posturoAnalysis();
        a.startSecond = wholeSeconds(start);
        a.endSecond = wholeSeconds(end);
        // The bounds may come in either order: 20.4 and 5 are stored as 5 and 20, and 20 is
        // returned.
        if (a.endSecond < a.startSecond)
            std::swap(a.startSecond, a.endSecond);
        return int32_t(a.endSecond);
    });
}

// `keys` must hold posturoSlotCount() entries, one per slot, where 0 empties the slot. The filter
// is checked before the loop, so a refused one changes no slot.
int32_t KVSetFilterPost(const int32_t *keys, int32_t filter)
{
    return guarded("KVSetFilterPost", int32_t(KV_POST_NO_RECORDING), [&]() -> int32_t {
        if (!keys)
            return KV_POST_NO_RECORDING;
        if (filter < KV_FILTER_NONE || filter > KV_FILTER_HIGH_PASS)
            return KV_POST_REFUSED;
        Acquisition &acq = currentAcquisition();
        bool unfiltered = false;
        for (int slot = 0; slot < posturoSlotCount(); ++slot) {
            if (keys[slot] == 0) {
                emptySlot(acq, slot);
                continue;
            }
            // A failed load ends the call at once: the slots before this one keep their new
            // contents and the later ones are not reached.
            if (!loadSlot(acq, slot, keys[slot])) {
                clearDrawTarget(drawTarget());
                return KV_POST_NO_RECORDING;
            }
            // A slot that cannot be filtered does not stop the loop. The remaining slots are still
            // loaded, and KV_POST_NOT_FILTERED at the end tells that at least one was left out.
            if (filter != KV_FILTER_NONE && !filterSlot(acq, slot, filter))
                unfiltered = true;
        }
        return unfiltered ? KV_POST_NOT_FILTERED : KV_POST_OK;
    });
}

int32_t KVSetParamFFT(uint8_t mode, uint8_t window)
{
    return guarded("KVSetParamFFT", int32_t(KV_POST_REFUSED), [&]() -> int32_t {
        // Both values are unsigned, so only the upper limits need a test. Mode and window are
        // stored together or not at all, and KVCalculPost and KVGraphPost use them from then on.
        if (mode > kLastSpectrumMode || window > kLastSpectrumWindow)
            return KV_POST_REFUSED;
        posturoAnalysis().spectrum = {mode, window};
        return KV_POST_OK;
    });
}

// Either record may be null, and only the ones given are computed. Both are zeroed before the slot
// is looked up, so an unknown key or reference leaves zeros in them.
int32_t KVCalculPost(int32_t key, int32_t reference, TPostIndices *indices, TPostSpectrum *spectrum)
{
    return guarded("KVCalculPost", int32_t(KV_POST_NO_RECORDING), [&]() -> int32_t {
        zero(indices);
        zero(spectrum);
        SlotWindow window;
        const int32_t selected = selectWindow(key, reference, window);
        if (selected != KV_POST_OK)
            return selected;
        const double lengthFactor = engine().units.lengthFactor;
        if (indices)
            *indices = platformIndices(window.trace, window.origin, window.subject, postureConstants(), lengthFactor);
        if (spectrum)
            *spectrum = spectralValues(window.trace, posturoAnalysis().spectrum, lengthFactor);
        return KV_POST_OK;
    });
}

// A null `first` or `second` skips that series. Asking with both null gives the length needed
// before the buffers are allocated.
int32_t KVGraphPost(int32_t key, int32_t graph, int32_t reference, float *first, float *second, int32_t capacity)
{
    return guarded("KVGraphPost", int32_t(KV_POST_NO_RECORDING), [&]() -> int32_t {
        if (graph < kStabilogram || graph > kLastPosturoGraph)
            return KV_POST_REFUSED;
        SlotWindow window;
        const int32_t selected = selectWindow(key, reference, window);
        if (selected != KV_POST_OK)
            return selected;
        const GraphSeries series = posturoGraph(graph, window.trace, window.origin.y, posturoAnalysis().spectrum,
                                                engine().units.lengthFactor);
        const size_t room = size_t(std::max(capacity, 0));
        // Each series is cut by its own length as well as by the capacity, so the two need not be
        // equally long. The returned count is that of the first series, before any cut.
        if (first)
            std::copy_n(series.first.begin(), std::min(series.first.size(), room), first);
        if (second)
            std::copy_n(series.second.begin(), std::min(series.second.size(), room), second);
        return int32_t(series.first.size());
    });
}

} // extern "C"
