/*
 * Loads stored measures into the slots through the engine and keeps the current record, the
 * animation and the draw options in step with them. readSlot() gathers a measure's data,
 * loadMeasure() adds the checks and messages and fills one slot, and loadCurrentMeasure() picks
 * the slot or slots to use. The engine holds one set of posturography recordings for all the
 * slots, which loadPosturographySet() sends anew. refresh() comes last in a change: it moves the
 * current record to the current slot and tells the pages.
 */
#include "app/shell/main/SlotDisplay.h"

#include "app/shell/EngineText.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/analysis/Navigation.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/PosturoRecord.h"
#include "app/shell/data/Routines.h"
#include "app/shell/records/RecordPrompts.h"
#include "engine/include/karvel.h"

#include <QTimer>

namespace shell {

SlotDisplay::SlotDisplay(TF_Data &data, RecordPrompts &prompts, QObject *parent)
    : QObject(parent)
    , m_data(data)
    , m_prompts(prompts)
    , m_animation(new QTimer(this))
{
    // A tick is only passed on as a signal; the images move when a receiver calls advance().
    connect(m_animation, &QTimer::timeout, this, &SlotDisplay::ticked);
}

// Follows the keys from measure to examination to patient. A missing examination or patient leaves
// its texts empty and does not fail the read; the measure itself, its acquisition and, for type C,
// its posturography recording are required.
std::optional<MeasureSlot> readSlot(const TF_Data &data, int measureKey, int *loaded)
{
    *loaded = 0;
    const auto measure = data.table(QStringLiteral("mesure")).find(measureKey);
    if (!measure)
        return std::nullopt;
    const auto exam = data.table(QStringLiteral("examen")).find(measure->value(QStringLiteral("FK_Exa")).toInt());
    const int patientKey = exam ? exam->value(QStringLiteral("FK_Pat")).toInt() : 0;
    const auto patient = data.table(QStringLiteral("patient")).find(patientKey);
    MeasureSlot s;
    s.type = measure->value(QStringLiteral("Type")).toString();
    const int key = measure->value(QStringLiteral("FK_Dat")).toInt();
    *loaded = KVLoadData(key, nullptr);
    if (*loaded < 0)
        return std::nullopt;
    s.key = key;
    s.count = std::max(1, KVNbImg(key));
    s.duration = KVGetTime(key, s.count);
    s.frequency = KVGetFreq(key);
    // Worked out from the engine's image count, before a type C measure replaces count with its
    // samples. Type S starts on image 1, the others one past the last: 41 for 40 images.
    s.image = s.type == QLatin1String("S") ? 1 : s.count + 1;
    if (s.type == QLatin1String("C")) {
        // Slots count a coupled measure in samples of its posturography recording.
        const auto post = posturoRecordOf(data, key);
        // The engine did load the acquisition; its answer is replaced so that the caller learns it
        // is the recording that is missing.
        if (!post) {
            *loaded = KV_LOAD_POSTURO_MISSING;
            return std::nullopt;
        }
        s.postKey = post->key;
        s.count = std::max(1, post->samples());
        s.duration = post->durationMs;
        s.frequency = post->frequency;
        s.sample = s.count + 1;
        s.protocol = post->code;
        s.situation = SituationText(data.db(), post->situation, post->stimulation);
        s.situationNumber = post->situationNumber();
        s.patientClass = post->patientClass;
        s.normKey = post->norm;
    }
    s.footRole = s.type == QLatin1String("D") ? 1 : 0;
    s.name = patient ? patient->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ')
                           + patient->value(QStringLiteral("PRENOM")).toString()
                     : QString();
    s.date = exam ? exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate) : QString();
    s.time = measure->value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm"));
    s.patientNotes = noteText(patient ? patient->value(QStringLiteral("NOTE")) : QVariant());
    s.examNotes = noteText(exam ? exam->value(QStringLiteral("Note")) : QVariant());
    s.measureNotes = noteText(measure->value(QStringLiteral("Note")));
    s.patientKey = patientKey;
    s.examKey = exam ? measure->value(QStringLiteral("FK_Exa")).toInt() : 0;
    s.measureKey = measureKey;
    KVIsoGetPc(&s.iso[0], &s.iso[1], &s.iso[2]);
    return s;
}

int SlotDisplay::loadSlot(int n, int key)
{
    // The key only decides between emptying and loading. The measure loaded is the current
    // record's, so the current record must be set first.
    if (key <= 0) {
        m_mesures.EmptySlot(n);
        return 0;
    }
    return loadMeasure(n, m_data.current().measure());
}

// The checks all come before place(), so a failed load leaves slot n as it was.
int SlotDisplay::loadMeasure(int n, int measureKey)
{
    const auto measure = m_data.table(QStringLiteral("mesure")).find(measureKey);
    if (!measure)
        return 0;
    if (measure->value(QStringLiteral("Type")).toString() == QLatin1String("C")) {
        // The height is settled before anything is loaded; an empty one ends the load here.
        const QString height = completeCoupledMeasure(m_data, measure->value(QStringLiteral("FK_Dat")).toInt(),
                                                      measure->value(QStringLiteral("FK_Exa")).toInt(),
                                                      [this] { return m_prompts.input(missingHeightText()); });
        if (height.isEmpty()) {
            m_prompts.message(missingHeightText());
            return -3;
        }
    }
    int loaded = 0;
    const auto s = readSlot(m_data, measureKey, &loaded);
    // Tested before the empty result: readSlot() returns nothing both for a failed load and for a
    // measure that is not stored, and only the number tells them apart. The other way round, a
    // failure would pass without a message as 0.
    if (loaded < 0) {
        // The engine's reason, when it has one, says what the number cannot.
        const QString reason = engineText(KVGetLastError);
        m_prompts.message(QStringLiteral("Erreur LoadData : ") + QString::number(loaded) + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        return -1;
    }
    if (!s)
        return 0;
    if (s->type == QLatin1String("C")) {
        if (const int checked = KVLoadDataPost(s->postKey, nullptr); checked < 0) {
            m_prompts.message(QStringLiteral("Erreur LoadDataPost : ") + QString::number(checked));
            return -2;
        }
    }
    m_mesures.place(n, *s);
    if (s->type == QLatin1String("C")) {
        // SampleToImage() works on slot n, so it has to follow place(); its result replaces the
        // image chosen by readSlot().
        m_mesures.slot(n).image = m_mesures.SampleToImage(n);
        loadPosturographySet();
    }
    return 1;
}

void SlotDisplay::loadPosturographySet()
{
    const auto keys = m_mesures.posturoKeys();
    // The engine's set loads afresh with the filter; a recording without one stays raw.
    const int32_t done = KVSetFilterPost(keys.data(), m_switches.posturoFilter);
    if (done == KV_POST_NO_RECORDING)
        m_prompts.message(QStringLiteral("Erreur LoadDataPost : ") + QString::number(done));
    // Follows each load of the set, because the default window depends on the recordings now in
    // the slots.
    applyPosturoWindow();
}

void SlotDisplay::setPosturoWindow(const std::optional<std::pair<double, double>> &window)
{
    m_posturoWindow = window;
    applyPosturoWindow();
}

void SlotDisplay::applyPosturoWindow() const
{
    if (m_posturoWindow) {
        KVCutPosturo(float(m_posturoWindow->first), float(m_posturoWindow->second));
        return;
    }
    // The engine's window is whole seconds: the longest recording's last second, begun, ends it.
    int end = 0;
    // The division rounds up: 51200 ms gives (51200 + 999) / 1000 = 52 seconds, while 30000 ms
    // stays 30. Without any recording the window is 0 to 0.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (const MeasureSlot &s = m_mesures.slot(n); s.occupied() && s.postKey > 0)
            end = std::max(end, (s.duration + 999) / 1000);
    KVCutPosturo(0, float(end));
}

void SlotDisplay::unloadSlots(bool all)
{
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (all || n == m_mesures.current())
            m_mesures.EmptySlot(n);
    // Looked up after the emptying, so that the slot just emptied is not found again; with none
    // held, slot 1 becomes current.
    const int held = m_mesures.firstHeld();
    m_mesures.setCurrent(held > 0 ? held : 1);
    loadPosturographySet();
    refresh();
}

void SlotDisplay::setPosturoFilter(int filter)
{
    m_switches.posturoFilter = filter;
    loadPosturographySet();
}

void SlotDisplay::loadCoupledMeasures(int current)
{
    // Coupled measures sit beside each other; measures of another kind leave.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (m_mesures.slot(n).occupied() && m_mesures.slot(n).type != QLatin1String("C"))
            m_mesures.EmptySlot(n);
    QList<int> measures;
    for (const auto &[exam, measure] : std::as_const(m_mesures.queued))
        measures << measure;
    // The queue is used up here, even if the slots run out below, so a later load does not bring
    // the same measures again.
    m_mesures.queued.clear();
    if (measures.isEmpty())
        measures << current;
    for (int measure : std::as_const(measures)) {
        bool shown = false;
        // A measure already on display is passed over rather than shown twice.
        for (int n = 1; n <= TMesures::kSlots && !shown; ++n)
            shown = m_mesures.slot(n).measureKey == measure;
        if (shown)
            continue;
        const int n = m_mesures.firstEmpty(1, TMesures::kSlots);
        if (n == 0)
            break;
        // A measure that fails leaves its slot free for the next one; the last one loaded ends as
        // the current slot.
        if (loadMeasure(n, measure) > 0)
            m_mesures.setCurrent(n);
    }
}

// Tries three ways in order: coupled measures side by side, then a slot beside the others if the
// page asks for it, else all slots cleared and slot 1 filled. Without a stored current measure the
// last way applies and leaves the slots cleared.
void SlotDisplay::loadCurrentMeasure()
{
    const int measureKey = m_data.current().measure();
    const auto measure = measureKey > 0 ? m_data.table(QStringLiteral("mesure")).find(measureKey) : std::nullopt;
    if (measure && measure->value(QStringLiteral("Type")).toString() == QLatin1String("C")) {
        loadCoupledMeasures(measureKey);
    } else if (measure && loadsBeside && loadsBeside()) {
        // Beside the others: a dynamic measure takes a free pair (else the second pair), any other
        // measure the first free slot of the first three (else the last one).
        if (measure->value(QStringLiteral("Type")).toString() == QLatin1String("D")) {
            // Slot 1 needs both halves of the pair free. With only slot 2 held, firstEmpty(1, 2)
            // is still 1 but firstEmpty(2, 2) is not 2, so the measure goes to slot 3.
            m_mesures.setCurrent(m_mesures.firstEmpty(1, 2) == 1 && m_mesures.firstEmpty(2, 2) == 2 ? 1 : 3);
        } else {
            const int free = m_mesures.firstEmpty(1, TMesures::kSlots - 1);
            m_mesures.setCurrent(free > 0 ? free : TMesures::kSlots);
        }
        loadSlot(m_mesures.current(), measure->value(QStringLiteral("FK_Dat")).toInt());
    } else {
        for (int n = 1; n <= TMesures::kSlots; ++n)
            m_mesures.ClearSlot(n);
        m_mesures.setCurrent(1);
        if (measure)
            loadSlot(1, measure->value(QStringLiteral("FK_Dat")).toInt());
    }
    // Read after the load, since the branches above may have changed the current slot and its
    // type.
    const QString type = m_mesures.currentSlot().type;
    m_painter.resetFraming();
    m_switches.gaitLine = type == QLatin1String("D") || type == QLatin1String("T");
    m_switches.maxLine = false;
    m_switches.phase = false;
    sendLineSwitches();
    m_mesures.previousType = type;
    refresh();
}

void SlotDisplay::refresh()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    CurrentRecord &c = m_data.current();
    // An empty slot leaves the record alone. The keys are set from the patient down to the
    // measure, and those already right are not set again.
    if (s.occupied() && c.measure() != s.measureKey) {
        if (c.patient() != s.patientKey)
            c.setPatient(s.patientKey);
        if (c.examination() != s.examKey)
            c.setExamination(s.examKey);
        c.setMeasure(s.measureKey);
    }
    // A QTimer at 0 would fire without pause, so an interval of 0 or less leaves the old one in
    // place.
    if (const int ms = interval(); ms > 0)
        m_animation->setInterval(ms);
    emit refreshed();
}

void SlotDisplay::navigate(int tag)
{
    stepImage(m_mesures, m_mesures.current(), tag);
    refresh();
}

void SlotDisplay::setDisplayMode(int mode)
{
    MeasureSlot &s = m_mesures.currentSlot();
    s.mode = mode;
    // Each slot keeps its own mode, so the other half of a dynamic pair has to be given it as
    // well. No redraw is asked for here.
    if (s.type == QLatin1String("D"))
        m_mesures.slot(TMesures::partner(m_mesures.current())).mode = mode;
    if (mode != KV_DRAW_PRESSURE_CENTRES)
        m_painter.resetFraming();
    if (mode == KV_DRAW_PRESSURE_TIME || mode == KV_DRAW_CONTACT_TIME)
        setAnimated(false);
}

void SlotDisplay::setAnimated(bool on)
{
    // A request that cannot be met, with an empty slot or no interval, becomes a stop, and the
    // signal carries the state reached rather than the one asked for.
    on = on && m_mesures.currentSlot().occupied() && interval() > 0;
    if (on) {
        m_animation->start(interval());
    } else {
        m_animation->stop();
        KVMesureHide();
    }
    emit animationChanged(on);
}

bool SlotDisplay::animated() const { return m_animation->isActive(); }

void SlotDisplay::setSpeed(int position)
{
    m_speed = position;
    if (const int ms = interval(); ms > 0)
        m_animation->setInterval(ms);
}

// The timer runs on with its signals blocked, so animated() stays true while no tick gets out.
void SlotDisplay::holdAnimation(bool held) { m_animation->blockSignals(held); }

int SlotDisplay::interval() const { return m_mesures.animationInterval(m_mesures.current(), m_speed); }

namespace {

// The slots that step: each measure once, a dynamic pair through its first slot.
QList<int> steppingSlots(const TMesures &m)
{
    QList<int> stepping;
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        const MeasureSlot &s = m.slot(n);
        // With a dynamic pair in slots 1 and 2 and another measure in 3, the list is 1, 3. A
        // dynamic measure in an even slot still steps by itself when the slot before it is empty.
        if (s.occupied() && !(s.type == QLatin1String("D") && n % 2 == 0 && m.slot(n - 1).occupied()))
            stepping << n;
    }
    return stepping;
}

} // namespace

void SlotDisplay::navigateAll(int tag)
{
    for (int n : steppingSlots(m_mesures))
        stepImage(m_mesures, n, tag);
    // One refresh after all the slots have moved, so the pages see them together.
    refresh();
}

// Only moves the images; it emits none of this class's signals, so the caller has to get the pages
// redrawn.
void SlotDisplay::advance(bool allSlots)
{
    if (!allSlots) {
        m_mesures.NextImage(m_mesures.current());
        return;
    }
    for (int n : steppingSlots(m_mesures))
        m_mesures.NextImage(n);
}

QString SlotDisplay::slotTitle(int n) const
{
    const MeasureSlot &s = m_mesures.slot(n);
    if (!s.occupied())
        return {};
    return s.name + QStringLiteral(" - ") + s.date + QStringLiteral(" - ") + s.time;
}

void SlotDisplay::sendLineSwitches() const
{
    // switches() lets callers change these fields directly, and storing them alone sends nothing
    // to the engine.
    KVConfig(KV_OPT_GAIT_LINE, m_switches.gaitLine);
    KVConfig(KV_OPT_MAXIMA_LINE, m_switches.maxLine);
    KVConfig(KV_OPT_GAIT_PHASES, m_switches.phase);
}

void SlotDisplay::setForeRearShares(bool on)
{
    m_switches.foreRearShares = on;
    KVConfig(KV_OPT_FORE_REAR_SHARES, on);
}

} // namespace shell
