/*
 * Reads and edits posturography samples stored as little-endian floats in a byte array. The kind
 * fixes the layout, meaning the floats per sample and where the x, y pair starts, and the byte
 * offsets are derived from it.
 */
#include "engine/data/PosturoSamples.h"

#include "engine/include/karvel.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace karvel {

namespace {

void setValue(QByteArray &samples, qsizetype offset, float value)
{
    // Has no bounds check: the caller must pass an offset with four bytes behind it.
    qToLittleEndian(value, samples.data() + offset);
}

} // namespace

int floatsPerSample(int kind) { return kind == KV_KIND_COUPLED ? 8 : 2; }

int posturoPairIndex(int kind) { return kind == KV_KIND_COUPLED ? 6 : 0; }

int sampleCount(const QByteArray &samples, int kind)
{
    // Counts whole samples: a coupled one takes 32 bytes, so 100 bytes give 3.
    return int(samples.size() / (qsizetype(floatsPerSample(kind)) * 4));
}

float sampleValue(const QByteArray &samples, int kind, int sample, int value)
{
    // For a coupled recording, sample 2, value 6 starts at (2 * 8 + 6) * 4 = byte 88.
    const qsizetype offset = (qsizetype(sample) * floatsPerSample(kind) + value) * 4;
    if (offset < 0 || offset + 4 > samples.size())
        return 0.f;
    return qFromLittleEndian<float>(samples.constData() + offset);
}

void zeroOutOfRangeSamples(QByteArray &samples, int kind)
{
    const int count = sampleCount(samples, kind);
    const int first = posturoPairIndex(kind);
    for (int s = 0; s < count; ++s) {
        for (int v = first; v < first + 2; ++v) {
            // Each value is judged alone: an x of 250 becomes 0 while its y of 30 stays.
            if (std::fabs(sampleValue(samples, kind, s, v)) > 200.f)
                setValue(samples, (qsizetype(s) * floatsPerSample(kind) + v) * 4, 0.f);
        }
    }
}

std::optional<OutOfRangeSample> findWildSample(const QByteArray &samples, int kind)
{
    const int count = sampleCount(samples, kind);
    const int first = posturoPairIndex(kind);
    for (int s = 0; s < count; ++s) {
        const float x = sampleValue(samples, kind, s, first);
        const float y = sampleValue(samples, kind, s, first + 1);
        if (std::fabs(x) > 1000.f || std::fabs(y) > 1000.f)
            return OutOfRangeSample{s, x, y};
    }
    return std::nullopt;
}

} // namespace karvel
