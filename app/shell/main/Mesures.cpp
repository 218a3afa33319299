/*
 * Keeps the measures on display in four slots and moves each through its images. Slot numbers
 * start at 1 and slot() clamps them, so 0 reaches slot 1 and 5 reaches slot 4. A dynamic measure
 * fills a pair of slots whose image numbers move together, while a coupled one is stepped by
 * sample and its image is derived from that.
 */
#include "app/shell/main/Mesures.h"

#include <algorithm>

namespace shell {

QString acquisitionKind(const QString &type)
{
    if (type == QLatin1String("S"))
        return QStringLiteral("Statique");
    if (type == QLatin1String("D") || type == QLatin1String("T"))
        return QStringLiteral("Dynamique");
    if (type == QLatin1String("P"))
        return QStringLiteral("Posturologique");
    if (type == QLatin1String("C"))
        return QStringLiteral("Couplage");
    return QStringLiteral("unknow type");
}

// Trimming only decides whether the note is blank; a kept note retains its own spaces and line
// breaks.
QString noteText(const QVariant &value)
{
    const QString text = value.toString();
    return text.trimmed().isEmpty() ? QString() : text;
}

int TMesures::occupied() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](const MeasureSlot &s) { return s.occupied(); }));
}

// Keep first and last within 1..kSlots: slot() clamps, so n = 5 would test slot 4 yet return 5.
int TMesures::firstEmpty(int first, int last) const
{
    for (int n = first; n <= last; ++n)
        if (!slot(n).occupied())
            return n;
    return 0;
}

bool TMesures::holds(int level, int key) const
{
    return std::any_of(m_slots.begin(), m_slots.end(), [&](const MeasureSlot &s) {
        // Empty slots hold zero keys and would otherwise match a search for key 0.
        if (!s.occupied())
            return false;
        return (level == 0 ? s.patientKey : level == 1 ? s.examKey : s.measureKey) == key;
    });
}

void TMesures::ClearSlot(int n) { slot(n) = MeasureSlot{}; }

void TMesures::EmptySlot(int n)
{
    // The type is read before slot n is cleared, since clearing resets it to "S" and the partner
    // would be left filled.
    if (slot(n).type == QLatin1String("D") && slot(n).occupied())
        ClearSlot(partner(n));
    ClearSlot(n);
}

void TMesures::CopySlot(int to, int from) { slot(to) = slot(from); }

// `loaded` must not refer to the partner slot, which is cleared before the copy. Placing in slot 4
// gives slot 4 role 2 and slot 3 role 1.
void TMesures::place(int n, const MeasureSlot &loaded)
{
    if (loaded.type == QLatin1String("D"))
        ClearSlot(partner(n));
    slot(n) = loaded;
    if (loaded.type != QLatin1String("D"))
        return;
    const int other = partner(n);
    slot(other) = loaded;
    slot(other).patientNotes.clear();
    slot(other).examNotes.clear();
    slot(other).measureNotes.clear();
    // The odd slot of a pair carries the left foot.
    slot(n).footRole = n % 2 ? 1 : 2;
    slot(other).footRole = other % 2 ? 1 : 2;
}

// At 100 Hz an image spans 20 samples: sample 19 is in image 1 and sample 20 in image 2. With 200
// samples, the last one is lowered to 199 and stays in image 10, while position 201 gives image
// 11. Below 10 Hz each sample is its own image.
int TMesures::SampleToImage(int n) const
{
    const MeasureSlot &s = slot(n);
    const int a = s.frequency / 5;
    if (a <= 1)
        return s.sample;
    const int sample = s.sample == s.count ? s.sample - 1 : s.sample;
    return sample / a + 1;
}

void TMesures::setImage(int n, int image)
{
    MeasureSlot &s = slot(n);
    if (s.type == QLatin1String("S"))
        image = 1;
    s.image = image;
    if (s.type == QLatin1String("D") && slot(partner(n)).occupied())
        slot(partner(n)).image = image;
}

// `sample` is the target position, not an offset. With 200 samples, 0 wraps to 201 and 202 wraps
// to 1.
void TMesures::stepSample(int n, int sample)
{
    MeasureSlot &s = slot(n);
    const int last = s.count + 1;
    s.sample = sample < 1 ? last : (sample > last ? 1 : sample);
    s.image = SampleToImage(n);
}

void TMesures::FirstImage(int n)
{
    if (slot(n).type == QLatin1String("C"))
        return stepSample(n, 1);
    setImage(n, 1);
}

void TMesures::PreviousImage(int n)
{
    const MeasureSlot &s = slot(n);
    if (s.type == QLatin1String("C"))
        return stepSample(n, s.sample - 1);
    // Images form a ring of count + 1 positions: with 40 images, going back from 1 lands on 41,
    // the global image.
    setImage(n, s.image - 1 < 1 ? s.count + 1 : s.image - 1);
}

void TMesures::NextImage(int n)
{
    const MeasureSlot &s = slot(n);
    if (s.type == QLatin1String("C"))
        return stepSample(n, s.sample + 1);
    setImage(n, s.image + 1 > s.count + 1 ? 1 : s.image + 1);
}

void TMesures::GlobalImage(int n)
{
    if (slot(n).type == QLatin1String("C"))
        return stepSample(n, slot(n).count + 1);
    setImage(n, slot(n).count + 1);
}

int TMesures::animationInterval(int n, int speed) const
{
    const int frequency = slot(n).frequency;
    if (frequency <= 0)
        return 0;
    // Integer arithmetic: 5 Hz at speed 2 gives 200 - 130 = 70 ms; 50 Hz gives 20 - 130, raised to
    // 1 so that 0 keeps meaning "no frequency".
    return std::max(1, 1000 / frequency - 65 * speed);
}

int TMesures::firstHeld() const
{
    for (int n = 1; n <= kSlots; ++n)
        if (slot(n).occupied())
            return n;
    return 0;
}

std::array<int32_t, TMesures::kSlots> TMesures::posturoKeys() const
{
    std::array<int32_t, kSlots> keys{};
    for (int n = 1; n <= kSlots; ++n)
        keys[size_t(n - 1)] = slot(n).postKey;
    return keys;
}

} // namespace shell
