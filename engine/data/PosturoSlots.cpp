/*
 * Manages the posturography recordings held in an acquisition's slots: loading, finding, emptying
 * and filtering them, and cutting out traces for analysis. One init flag decides the number of
 * slots, the layout their samples are decoded with, and how useRecording treats a key. Loading
 * goes through AcquisitionStore, which fills the same Acquisition the other functions read. The
 * analysis window is shared state, so a change to it affects the next windowTrace of any slot.
 */
#include "engine/data/PosturoSlots.h"

#include "engine/compute/CentreCoordinates.h"
#include "engine/compute/PosturoFilters.h"
#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSamples.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

namespace karvel {

bool posturoPlateMode() { return engine().initFlags & KV_INIT_POSTURO_PLATE_MODE; }

int posturoSlotCount() { return posturoPlateMode() ? 8 : 4; }

int posturoSampleKind() { return posturoPlateMode() ? KV_KIND_POSTURO_ONLY : KV_KIND_COUPLED; }

PosturoAnalysis &posturoAnalysis()
{
    // Created on the first call and kept for the rest of the run; callers get a reference to this
    // one object, so their changes are seen everywhere.
    static PosturoAnalysis analysis;
    return analysis;
}

int32_t useRecording(int32_t key)
{
    if (!posturoPlateMode())
        return useAcquisition(key);
    EngineState &e = engine();
    Acquisition &acq = e.acquisition;
    // A recording already in place is returned at once, even while an acquisition runs. The test
    // for key >= 0 matters because a failed load leaves -1 as the key.
    if (acq.key == key && key >= 0 && acq.hasData)
        return acq.imageCount;
    // Must come before the reset below, which would otherwise wipe the acquisition being recorded.
    if (acquisitionRunning())
        return KV_ACQUISITION_RUNNING;
    // A recording has no images: nothing of a pressure acquisition loaded before stays.
    acq.resetForLoad();
    acq.hasData = false;
    acq.images.clear();
    acq.results = {};
    acq.cellsPerImage = 0;
    acq.plate = e.plate.copyForAcquisition();
    const int32_t result = AcquisitionStore::loadPosturo(EngineTables::shared(), key, acq, -1, e.posturoTiming, true);
    if (result < 0) {
        // The previous content is already gone here, so the key is dropped as well; the next call
        // with the same key then loads again instead of taking the early return.
        acq.key = -1;
        acq.hasData = false;
        return result;
    }
    return acq.imageCount;
}

std::optional<int> slotHolding(const Acquisition &acq, int32_t key)
{
    // emptySlot writes key 0, so 0 means no recording and cannot be searched for.
    if (key == 0)
        return std::nullopt;
    for (int slot = 0; slot < posturoSlotCount(); ++slot) {
        if (acq.channelKeys[size_t(slot)] == key && !acq.channels[size_t(slot)].isEmpty())
            return slot;
    }
    return std::nullopt;
}

bool loadSlot(Acquisition &acq, int slot, int32_t key)
{
    // Slots count from 0 here but the store is given slot + 1, so slot 0 is passed as 1.
    return AcquisitionStore::loadPosturo(EngineTables::shared(), key, acq, slot + 1, engine().posturoTiming,
                                         posturoPlateMode())
           >= 0;
}

void emptySlot(Acquisition &acq, int slot)
{
    const size_t s = size_t(slot);
    acq.channels[s].clear();
    acq.channelKeys[s] = 0;
    acq.channelFrequencies[s] = 0;
    acq.channelSubjects[s] = {};
}

SwayTrace samplePairs(const QByteArray &samples, int kind, int valueIndex, qsizetype first, qsizetype count,
                      double frequency)
{
    SwayTrace trace;
    trace.frequency = frequency;
    const qsizetype total = sampleCount(samples, kind);
    // Both ends are clamped to the samples present: of 100 samples, first 90 with count 50 gives
    // samples 90 to 99. A start past the end or a negative count gives an empty trace.
    const qsizetype from = std::clamp<qsizetype>(first, 0, total);
    const qsizetype end = std::clamp<qsizetype>(from + std::max<qsizetype>(count, 0), from, total);
    trace.x.reserve(size_t(end - from));
    trace.y.reserve(size_t(end - from));
    for (qsizetype s = from; s < end; ++s) {
        trace.x.push_back(sampleValue(samples, kind, int(s), valueIndex));
        trace.y.push_back(sampleValue(samples, kind, int(s), valueIndex + 1));
    }
    return trace;
}

SwayTrace samplesTrace(const QByteArray &samples, int kind, qsizetype first, qsizetype count, double frequency)
{
    return samplePairs(samples, kind, posturoPairIndex(kind), first, count, frequency);
}

bool holdsPosturoSamples(const Acquisition &acq)
{
    return (acq.kind == KV_KIND_POSTURO_ONLY || acq.kind == KV_KIND_COUPLED) && !acq.samples.isEmpty();
}

SwayTrace windowTrace(const Acquisition &acq, int slot)
{
    const PosturoAnalysis &a = posturoAnalysis();
    const qsizetype frequency = acq.channelFrequencies[size_t(slot)];
    // Seconds become sample positions through the slot's own frequency: 5 to 15 s at 100 Hz is
    // first 500, count 1000. An emptied slot has frequency 0, so its trace is empty.
    return samplesTrace(acq.channels[size_t(slot)], posturoSampleKind(), a.startSecond * frequency,
                        (a.endSecond - a.startSecond) * frequency, double(frequency));
}

bool filterSlot(Acquisition &acq, int slot, int filter)
{
    const auto coefficients = filterCoefficients(filter, acq.channelFrequencies[size_t(slot)]);
    if (!coefficients)
        return false;
    QByteArray &samples = acq.channels[size_t(slot)];
    const int kind = posturoSampleKind();
    // The whole slot is copied out before anything is written back, so the filter works on
    // unfiltered input. The frequency is 0 because just the x and y values are used.
    const SwayTrace raw = samplesTrace(samples, kind, 0, sampleCount(samples, kind), 0.0);
    const std::vector<double> x = applyFilter(raw.x, *coefficients, filter);
    const std::vector<double> y = applyFilter(raw.y, *coefficients, filter);
    const qsizetype stride = qsizetype(floatsPerSample(kind)) * 4;
    const qsizetype pair = qsizetype(posturoPairIndex(kind)) * 4;
    for (size_t s = 0; s < x.size(); ++s) {
        // Only the posturography pair is overwritten: in a coupled sample of 32 bytes that is
        // bytes 24 to 31, and the six values before it stay. The slot keeps the result, so a
        // second call filters samples that are already filtered.
        char *at = samples.data() + qsizetype(s) * stride + pair;
        qToLittleEndian(float(x[s]), at);
        qToLittleEndian(float(y[s]), at + 4);
    }
    return true;
}

std::vector<PlateCentre> imageCentres(const Acquisition &acq)
{
    ResultsContext context = resultsContext(acq);
    context.lengthFactor = 1.0;
    std::vector<PlateCentre> centres;
    // Stops at the shorter of the image count and the result records, so the list can be shorter
    // than the acquisition.
    for (int i = 0; i < acq.imageCount && i < int(acq.results.records.size()); ++i) {
        const ResultPoint &centre = acq.results.records[size_t(i)].centre;
        float x = 0.f;
        float y = 0.f;
        plateCoordinates(context, centre, x, y);
        // Invalid centres are added too, with their flag, so that entry i still belongs to image
        // i.
        centres.push_back({centre.valid, x, y});
    }
    return centres;
}

PostureConstants postureConstants()
{
    const EngineSettings &s = engine().settings;
    return {s.cgHeight, s.cfFoot, s.footAxis};
}

std::optional<PosturoOrigin> originFor(const Acquisition &acq, const PosturoSubject &subject, int reference)
{
    // The plate the platform stands on: the coupled acquisition's, else the configured one.
    const bool coupled = !posturoPlateMode() && acq.hasData;
    const Plate &plate = coupled ? acq.plate : engine().plate;
    // The centre shift belongs to the loaded acquisition, so the configured plate is used with a
    // shift of 0.
    const PlateFrame frame{plate.columns, plate.pitchX, plate.pitchY, coupled ? acq.centreShiftY : 0.0};
    return posturoOrigin(reference, subject.shoeSize, postureConstants(), frame);
}

std::optional<NormLimits> readNormLimits(const QSqlDatabase &db, int32_t key)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT XMoy_Min, XMoy_Max, YMoy_Min, YMoy_Max FROM norme WHERE PK_NORME = ?"));
    query.addBindValue(key);
    // A failed query and an unknown key look the same to the caller: no limits.
    if (!query.exec() || !query.next())
        return std::nullopt;
    return NormLimits{query.value(0).toDouble(), query.value(1).toDouble(), query.value(2).toDouble(),
                      query.value(3).toDouble()};
}

} // namespace karvel
