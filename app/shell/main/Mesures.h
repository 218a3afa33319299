#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace shell {

// A note with at least one line of text, else nothing: empty notes are not carried by a slot.
QString noteText(const QVariant &value);

// The kind of a measure type as the search dialog and the exports name it (French, to be
// translated): a walkway pass is a dynamic measure there.
QString acquisitionKind(const QString &type);

// One display slot: the measure loaded there and how it is being shown. Key 0 is an empty slot.
struct MeasureSlot
{
    int key = 0;        // Mesure.FK_Dat, the engine's acquisition key
    int postKey = 0;    // Data.VP of a coupled measure
    QString type = QStringLiteral("S");
    int count = 1;      // images; samples for "C"
    int image = 1;      // count + 1 is the global image
    int sample = 1;     // coupled measures
    int mode = 1;       // the KV_DRAW_ kind: normal, iso-pressure, centres, duration x pressure, contact time
    int footRole = 0;   // 1 and 2 in a dynamic pair
    QString name, date, time, patientNotes, examNotes, measureNotes, protocol;
    int duration = 0;
    int frequency = 0;
    QString situation;
    int situationNumber = 0;
    int patientClass = 0;
    int normKey = 0;
    int patientKey = 0, examKey = 0, measureKey = 0;
    std::array<uint8_t, 3> iso{};
    bool shown = true;  // takes part in the posturography drawings and graphs

    bool occupied() const { return key > 0; }
};

// The four measure slots the views draw from, the current slot and the current page. Slots 1-2
// and 3-4 pair up for a dynamic measure, one foot in each.
class TMesures
{
public:
    static constexpr int kSlots = 4;

    MeasureSlot &slot(int n) { return m_slots[size_t(clamp(n) - 1)]; }
    const MeasureSlot &slot(int n) const { return m_slots[size_t(clamp(n) - 1)]; }
    MeasureSlot &currentSlot() { return slot(m_current); }
    const MeasureSlot &currentSlot() const { return slot(m_current); }

    int current() const { return m_current; }
    void setCurrent(int n) { m_current = clamp(n); }
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }

    // Counted from the slots themselves, so that pairs and reloads cannot make it drift.
    int occupied() const;
    static int partner(int n) { return n % 2 ? n + 1 : n - 1; }
    // The left-foot slot of the pair n belongs to.
    static int pairFirst(int n) { return n % 2 ? n : n - 1; }
    // First empty slot among first..last, or 0.
    int firstEmpty(int first, int last) const;
    // First occupied slot, or 0.
    int firstHeld() const;
    // True when one of the slots shows a record of that level (0 patient, 1 examination, 2 measure).
    bool holds(int level, int key) const;

    void ClearSlot(int n);
    // A dynamic measure leaves both slots of its pair.
    void EmptySlot(int n);
    void CopySlot(int to, int from);
    // Puts a loaded measure into slot n; a dynamic one also fills the partner slot as the other
    // foot, without the notes.
    void place(int n, const MeasureSlot &loaded);

    int SampleToImage(int n) const;
    void FirstImage(int n);
    void PreviousImage(int n);
    void NextImage(int n);
    void GlobalImage(int n);

    // Milliseconds between two animation steps at a speed position; 0 without a frequency.
    int animationInterval(int n, int speed) const;

    // The posturography keys of the slots, in slot order, as the engine takes them together.
    std::array<int32_t, kSlots> posturoKeys() const;

    // Measures to load next (examination key, measure key): a coupled protocol's new measures
    // or the coupled measures chosen in the search dialog.
    QList<QPair<int, int>> queued;

    QString previousType = QStringLiteral("S");

private:
    static int clamp(int n) { return n < 1 ? 1 : (n > kSlots ? kSlots : n); }
    void setImage(int n, int image);
    void stepSample(int n, int delta);

    std::array<MeasureSlot, kSlots> m_slots{};
    int m_current = 1;
    int m_page = 0;
};

} // namespace shell
