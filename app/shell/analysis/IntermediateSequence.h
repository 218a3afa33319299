#pragma once

#include "app/shell/data/Tables.h"

#include <QString>

#include <array>
#include <optional>

namespace shell {

class TF_Data;

// Images first..last (1-based, within one foot); first 0 while none is chosen.
struct ImageSpan
{
    int first = 0;
    int last = 0;

    bool isSet() const { return first > 0; }
    bool contains(int image) const { return isSet() && image >= first && image <= last; }
    bool operator==(const ImageSpan &) const = default;
};

// Index 0 the left foot, 1 the right foot.
using FeetSpans = std::array<ImageSpan, 2>;

// The images of each foot chosen on a mosaic for a sequence cut from the measure.
class SequenceSelection
{
public:
    // A drag from one image to another, in either direction; foot 1 left, 2 right.
    void select(int foot, int from, int to);
    const ImageSpan &span(int foot) const { return m_spans[foot == 2 ? 1 : 0]; }
    bool any() const { return m_spans[0].isSet() || m_spans[1].isSet(); }
    // Both feet, a foot left unset taking the other's images; nothing while neither is set.
    std::optional<FeetSpans> completed() const;

private:
    FeetSpans m_spans;
};

// The engine's 0-based bounds: left first, left last, right first, right last.
std::array<int, 4> engineBounds(const FeetSpans &feet);

// The source note followed by "Extrait de <time> : Img <smallest first> à <largest last>".
QString extractNote(const QString &sourceNote, const QString &sourceTime, const FeetSpans &feet);

// What the engine answers for a new sequence: its acquisition key, images and milliseconds.
struct SequenceAnswer
{
    int key = 0;
    int count = 0;
    int durationMs = 0;
};

// Appends the measure row of a sequence cut from the measure `source` for the current
// examination and user; its key.
int appendIntermediateMeasure(TF_Data &data, const Row &source, const FeetSpans &feet, const SequenceAnswer &answer);

} // namespace shell
