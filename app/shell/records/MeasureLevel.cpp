/*
 * Records measures through the engine and keeps the table of measures in step with its recordings.
 * The three recording methods first obtain an engine key and then give it to storeMeasure, which
 * writes the row or deletes the recording. They then set the examination and, after it, the new
 * measure in CurrentRecord, whose change signal runs reload. The plate test also calls the engine
 * but stores no row. Editing the note and deleting act on the current measure and also update the
 * display slots handed in by the caller.
 */
#include "app/shell/records/MeasureLevel.h"

#include "app/shell/EnginePlate.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/CoupledProtocol.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/shell/records/RecordPrompts.h"
#include "engine/include/karvel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <cmath>

namespace shell {

namespace {

// The measure type letter of what the engine recorded.
QString typeOf(int kind)
{
    // The plate decides the letter for every kind not named here, which is how recordMultiple gets
    // "T" or "D" from the dynamic kind.
    switch (kind) {
    case KV_KIND_STATIC: return QStringLiteral("S");
    case KV_KIND_POSTURO_PLATE: return QStringLiteral("P");
    default: return plateIsWalkway() ? QStringLiteral("T") : QStringLiteral("D");
    }
}

// Both feet of a dynamic measure turned heel to toe along their centre-of-pressure path, and
// centred.
void straightenFeet(int key)
{
    const int count = KVNbImg(key);
    for (uint8_t foot = 1; foot <= 2; ++foot) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        KVGetCgCoord(key, 1, foot, &x1, &y1);
        KVGetCgCoord(key, int16_t(count - 1), foot, &x2, &y2);
        // Only x decides the turn: a path from 12 to 30 turns left, one from 30 to 12 turns right,
        // and equal values turn right as well. The y values are fetched because the call delivers
        // both.
        if (x1 >= x2)
            KVRotateRight(foot);
        else
            KVRotateLeft(foot);
        KVCenter(key, foot);
    }
    // One save covers both feet, so it has to follow the loop.
    KVSaveModif();
}

} // namespace

MeasureLevel::MeasureLevel(TF_Data &data, RecordPrompts &prompts, QObject *parent)
    : RecordLevel(data, prompts, parent)
{
    connect(&m_data.current(), &CurrentRecord::measureChanged, this, &MeasureLevel::reload);
    reload();
}

void MeasureLevel::reload()
{
    const int key = m_data.current().measure();
    m_measure = key > 0 ? m_data.table(QStringLiteral("mesure")).find(key) : std::nullopt;
    emit changed();
}

void MeasureLevel::setAcquiring(bool on, bool testing)
{
    m_acquiring = on;
    // Testing cannot outlast the acquisition: with `on` false it is false whatever was passed.
    // Both flags are set before the signal, so a listener reads a matching pair.
    m_testing = on && testing;
    emit acquiringChanged(on);
}

bool MeasureLevel::acceptsNewMeasure()
{
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_data.current().examination());
    // Without a current examination the refusal is silent; only a wrong date brings a message.
    if (!exam)
        return false;
    if (exam->value(QStringLiteral("DATE_EXA")).toDate() != QDate::currentDate()) {
        m_prompts.message(QStringLiteral("L'examen et la mesure doivent être créés le même jour !"));
        return false;
    }
    return true;
}

double MeasureLevel::examinationWeight() const
{
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_data.current().examination());
    // Gives 0 when no examination is found, and that 0 is what the engine is then given as the
    // weight.
    return exam ? ParseDecimal(exam->value(QStringLiteral("Poids")).toString()) : 0;
}

int MeasureLevel::record(int kind, const std::function<QString()> &note, bool straighten)
{
    CurrentRecord &c = m_data.current();
    uint16_t video = 0;
    // Films beside acquisitions come with the video view: no device is offered yet.
    const int key = KVCreate(uint8_t(kind), examinationWeight(), &video, 0, 0);
    if (key <= 0) {
        // Results from 0 down to -49 are followed by a cancel, while -50 and below return without
        // one.
        if (key > -50)
            KVCancel();
        return 0;
    }
    // The note is asked for only here, after the engine call has returned, so it includes what was
    // typed during the recording.
    const int measureKey = storeMeasure(typeOf(kind), key, note());
    if (measureKey == 0)
        return 0;
    // Done before the measure becomes current, so whatever reacts to that change finds the feet
    // already turned.
    if (straighten && kind == KV_KIND_DYNAMIC && !plateIsWalkway())
        straightenFeet(key);
    c.setExamination(c.examination()); // its measure list now holds the new one
    c.setMeasure(measureKey);
    return measureKey;
}

int MeasureLevel::recordMultiple(const std::function<QList<Kept>(double weight)> &run, const std::function<QString()> &note)
{
    const QList<Kept> kept = run(examinationWeight());
    int measureKey = 0;
    // The last row written wins. If three acquisitions are kept and the third cannot be stored,
    // the second becomes current.
    for (const Kept &k : kept) {
        // A row that cannot be written says why; the others are written all the same.
        if (const int written = storeMeasure(typeOf(KV_KIND_DYNAMIC), k.key, k.note.isEmpty() ? note() : k.note))
            measureKey = written;
    }
    if (measureKey == 0)
        return 0;
    CurrentRecord &c = m_data.current();
    c.setExamination(c.examination());
    c.setMeasure(measureKey);
    return measureKey;
}

void MeasureLevel::test()
{
    setAcquiring(true, true);
    uint16_t video = 0;
    // The returned key is ignored and no row is written. The fixed 80 stands where record() passes
    // the examination's weight.
    KVCreate(KV_KIND_SINGLE_IMAGE, 80, &video, 0, 0);
    setAcquiring(false);
}

int MeasureLevel::storeMeasure(const QString &type, int key, const QString &note)
{
    const CurrentRecord &c = m_data.current();
    const int count = KVNbImg(key);
    // Also scales the duration of a coupled measure: a time of 3 at a rate of 50 is stored as 3 *
    // 50 / 5 = 30, where other types keep 3.
    const int frequency = KVGetFreq(key);
    // A coupled measure's images are kept at 5 per second of its recording's rate.
    const double duration = type == QLatin1String("C") ? double(KVGetTime(key, count)) * frequency / 5 : KVGetTime(key, count);
    // The row joins the engine's key to whichever examination is current now, so that must still
    // be the one the recording was made for.
    const Row measure{{QStringLiteral("Heure"), QTime::currentTime()},
                      {QStringLiteral("Note"), note},
                      {QStringLiteral("Type"), type},
                      {QStringLiteral("NbImage"), count},
                      {QStringLiteral("Duree"), duration},
                      {QStringLiteral("Frequence"), frequency},
                      {QStringLiteral("FK_Exa"), c.examination()},
                      {QStringLiteral("FK_Dat"), key},
                      {QStringLiteral("FK_USE"), c.user()},
                      {QStringLiteral("DIAGONALE"), false},
                      {QStringLiteral("FLAG1"), 0},
                      {QStringLiteral("FLAG2"), 0}};
    try {
        return m_data.table(QStringLiteral("mesure")).insert(measure);
    } catch (const DbError &e) {
        // A recording no measure points to could never be found again.
        KVDelete(key);
        m_prompts.message(e.message());
        return 0;
    }
}

QList<QPair<int, int>> MeasureLevel::recordProtocol(const Protocol &protocol,
                                                   const std::function<void(const QString &)> &situation,
                                                   const std::function<QString()> &note)
{
    CurrentRecord &c = m_data.current();
    const auto exam = m_data.table(QStringLiteral("examen")).find(c.examination());
    if (!exam)
        return {};
    const QString shoeSize = exam->value(QStringLiteral("Pointure")).toString().trimmed();
    const QString height = exam->value(QStringLiteral("Taille")).toString().trimmed();
    // Both values go to the engine with each recording, and an empty height would arrive there as
    // 0. Trimming makes a field of spaces count as empty.
    if (shoeSize.isEmpty() || height.isEmpty()) {
        m_prompts.message(QStringLiteral("Acquisition impossible ! Veuillez renseigner la POINTURE et la TAILLE du patient."));
        return {};
    }
    // No recording stays loaded in the engine's slots meanwhile; the trace takes the screen's colours.
    const int32_t none[TMesures::kSlots] = {};
    KVLoadMultiPost(none);
    for (const auto &[slot, colour] : screenColours(settingsPath(), {0, 21, 31}))
        KVSetColor(slot, colour);
    KVConfig(KV_OPT_POSTURO_SERIES, 1);

    const QList<Row> stimulations = m_data.table(QStringLiteral("stimulation")).select();
    // The last stimulation row serves the whole protocol, for the situation texts as well as the
    // recordings; 0 when the table is empty.
    const int stimulation = stimulations.isEmpty() ? 0 : stimulations.last().value(QStringLiteral("PK_STIMU")).toInt();
    QList<QPair<int, int>> recorded;
    for (int n = 0; n < protocol.situations.size(); ++n) {
        const QString code = protocol.situations[n];
        // Shown before the engine call, so the patient can take position first.
        situation(SituationText(m_data.db(), code, stimulation));
        // The two byte arrays are named variables because the engine receives bare pointers into
        // them, which must stay valid during the call.
        const QByteArray codeType = protocol.code.toUtf8();
        const QByteArray situationCode = code.toUtf8();
        // The protocol's "Pressions" says the pressure plate records too.
        const int key = KVCreateCouplage(int(std::lround(protocol.durationSeconds * 1000)), protocol.frequency,
                                         codeType.constData(), situationCode.constData(),
                                         uint8_t(exam->value(QStringLiteral("Classe")).toInt()),
                                         uint16_t(std::lround(ParseDecimal(shoeSize))), uint16_t(height.toInt()),
                                         ParseDecimal(exam->value(QStringLiteral("Poids")).toString()),
                                         protocol.pressures ? 0 : 1);
        // Stops the protocol but keeps what came before: if the third of five situations fails,
        // the first two stay stored and are returned.
        if (key < 1)
            break;
        const int measureKey = storeMeasure(QStringLiteral("C"), key, note());
        if (measureKey == 0)
            break;
        recorded << qMakePair(c.examination(), measureKey);
        // The recording's norm and the stimulation names its situation refers to.
        QSqlQuery posturo(m_data.db());
        // The engine's key does not name the posturo row directly: the data row with that key
        // holds, in VP, the ID_Acq to update.
        posturo.prepare(QStringLiteral("UPDATE posturo SET FK_Norm = ?, FK_Stimu = ? "
                                       "WHERE ID_Acq = (SELECT VP FROM data WHERE ID_Acq = ?)"));
        // Norms run parallel to the situations, so there must be an entry for every situation
        // index.
        posturo.addBindValue(protocol.norms[size_t(n)]);
        posturo.addBindValue(stimulation);
        posturo.addBindValue(key);
        // A failure here is only logged; the measure is already stored and the protocol goes on.
        if (!posturo.exec())
            LogLine(QStringLiteral("posturo ") + QString::number(key) + QStringLiteral(": ") + posturo.lastError().text());
    }
    // The current record moves once, after the loop, and also when the protocol was cut short.
    if (!recorded.isEmpty()) {
        c.setExamination(c.examination());
        c.setMeasure(recorded.last().second);
    }
    return recorded;
}

void MeasureLevel::modify() { setEditing(true); }

bool MeasureLevel::validate(const QString &note, TMesures &shown)
{
    const int key = m_data.current().measure();
    try {
        m_data.table(QStringLiteral("mesure")).update(key, {{QStringLiteral("Note"), note}});
    } catch (const DbError &e) {
        m_prompts.message(e.message());
        return false;
    }
    // Reached only once the note is written, so the display never gets a note the table refused.
    // The loop does not stop at the first match, since a measure can fill several slots; those
    // with footRole 2 keep their notes.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (shown.slot(n).measureKey == key && shown.slot(n).footRole != 2)
            shown.slot(n).measureNotes = noteText(note);
    setEditing(false);
    reload();
    return true;
}

void MeasureLevel::cancel()
{
    // The typed note reaches the table only in validate(), so reading the row again is enough to
    // drop it.
    setEditing(false);
    reload();
}

bool MeasureLevel::remove(TMesures &shown, const QString &programName)
{
    const int key = m_data.current().measure();
    if (key == 0)
        return false;
    // Type "W" marks a measure of the other program, which is refused before the user is asked
    // anything.
    return !foreignRefused(m_measure && m_measure->value(QStringLiteral("Type")).toString() == QLatin1String("W"), programName)
           && confirmedDelete(QStringLiteral("Voulez-vous supprimer cette mesure ?"), [&] {
        // Emptying the slots belongs to the confirmed action, so declining leaves the display as
        // it was. It comes before the delete so that no slot still points to a measure that is
        // gone.
        for (int n = 1; n <= TMesures::kSlots; ++n)
            if (shown.slot(n).measureKey == key)
                shown.EmptySlot(n);
        m_data.deleteMesure(key);
    });
}

} // namespace shell
