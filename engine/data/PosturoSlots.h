#pragma once

#include "engine/compute/PosturoIndices.h"
#include "engine/compute/PosturoSpectra.h"
#include "engine/data/Acquisition.h"

#include <QSqlDatabase>

#include <optional>

namespace karvel {

// In posturography-plate mode (KV_INIT_POSTURO_PLATE_MODE) the engine serves a posturography
// plate alone: keys name its recordings and eight slots hold them side by side. Otherwise four
// slots hold the recordings of coupled acquisitions.
bool posturoPlateMode();
int posturoSlotCount();
// The kind whose sample layout the recordings have: KV_KIND_POSTURO_ONLY or KV_KIND_COUPLED.
int posturoSampleKind();

// What the program sets before it asks for indices and graphs: the analysis window in whole
// seconds (both 0 when the engine starts) and the spectrum's mode and window.
struct PosturoAnalysis
{
    int startSecond = 0;
    int endSecond = 0;
    SpectrumSettings spectrum;
};
PosturoAnalysis &posturoAnalysis();

// Makes `key` the current acquisition when it is not: a posturography recording in
// posturography-plate mode, a pressure acquisition otherwise. Its image (or sample) count, or a
// negative load result.
int32_t useRecording(int32_t key);

// The slot (0-based) holding `key`; nothing for 0 or a key no slot holds.
std::optional<int> slotHolding(const Acquisition &acq, int32_t key);
// Loads a recording into a slot (0-based), its samples raw; false when it cannot be loaded.
bool loadSlot(Acquisition &acq, int slot, int32_t key);
void emptySlot(Acquisition &acq, int slot);

// The pair of values from `valueIndex` on (x, y) of samples [first, first + count) of a stream,
// clamped to it.
SwayTrace samplePairs(const QByteArray &samples, int kind, int valueIndex, qsizetype first, qsizetype count,
                      double frequency);
// The analysed pair: the posturography plate's centre, in mm.
SwayTrace samplesTrace(const QByteArray &samples, int kind, qsizetype first, qsizetype count, double frequency);
// A posturography recording, or a coupled acquisition, carries the posturography plate's
// samples; their centres are numbered by sample, not by image.
bool holdsPosturoSamples(const Acquisition &acq);
// A slot's samples inside the analysis window.
SwayTrace windowTrace(const Acquisition &acq, int slot);

// Filters the analysed pair of a slot's samples, reading them from a copy; false when the
// slot's frequency has no such filter (the samples stay raw).
bool filterSlot(Acquisition &acq, int slot, int filter);

// The whole-image centre of pressure of each recorded image of a pressure acquisition, in mm
// from the plate centre.
std::vector<PlateCentre> imageCentres(const Acquisition &acq);

// The engine's posture constants, and the origin a reference code gives for a subject on the
// current plate (nothing for an unknown code).
PostureConstants postureConstants();
std::optional<PosturoOrigin> originFor(const Acquisition &acq, const PosturoSubject &subject, int reference);

// The mean-position limits of a posturography norm, mm from the origin; nothing when the norm
// is not there.
struct NormLimits
{
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};
std::optional<NormLimits> readNormLimits(const QSqlDatabase &db, int32_t key);

} // namespace karvel
