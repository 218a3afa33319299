#pragma once

#include "app/shell/analysis/PosturoGraphs.h"
#include "engine/include/karvel.h"

#include <array>
#include <optional>
#include <vector>

namespace shell {

struct MeasureSlot;

// What the engine gives the posturography views for a measure in the slots: its graph series
// of the analysis window, its indices and spectral values, its band energies and main peaks.
namespace posturo {

struct Streams
{
    std::vector<float> first, second;
};
// A KV_GRAPH_ graph of the recording `key` from the KV_REF_ origin; empty when the engine has
// none.
Streams graph(int key, int kind, int reference);
// Samples in the analysis window.
int windowSamples(int key);

struct Results
{
    TPostIndices indices{};
    TPostSpectrum spectrum{};
};
std::optional<Results> results(int key, int reference);

struct Spectra
{
    graphs::BandTable x, y;
    QList<graphs::Peak> peaksX, peaksY;
};
// The band table of both spectra and their main peaks, with the settings' band limits.
std::optional<Spectra> spectra(const MeasureSlot &slot, int reference, const std::array<QString, 4> &limits);

// "NAME - date - time - 51.200s - 40Hz" then the situation on the next line.
QString caption(const MeasureSlot &slot);

} // namespace posturo
} // namespace shell
