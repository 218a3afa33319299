#pragma once

#include <QByteArray>

#include <optional>

namespace karvel {

// Posturography samples: little-endian 32-bit reals, x then y of the posturography plate's
// centre of pressure (2 per sample), or, for a coupled recording, 8 per sample of which the last
// two are the posturography plate's.
int floatsPerSample(int kind);
// The value at which the posturography plate's x starts within a sample (its y follows).
int posturoPairIndex(int kind);
int sampleCount(const QByteArray &samples, int kind);
float sampleValue(const QByteArray &samples, int kind, int sample, int value);

// Values of the posturography plate outside -200..200 mm are read as 0.
void zeroOutOfRangeSamples(QByteArray &samples, int kind);

struct OutOfRangeSample
{
    int sample = 0; // 0-based
    float x = 0.f;
    float y = 0.f;
};
// The first sample whose posturography x or y exceeds 1000 in magnitude.
std::optional<OutOfRangeSample> findWildSample(const QByteArray &samples, int kind);

} // namespace karvel
