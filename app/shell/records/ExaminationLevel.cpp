/*
 * Keeps the current examination and its clinical row in memory and carries an edit of them from
 * start to end. The key in CurrentRecord leads: its change signal runs reload, which reads both
 * rows again and emits changed. A new examination is written before it is edited, so validate and
 * cancel always work on a stored row. m_creating tells them which edit they end: it decides
 * whether cancel deletes the row and where validate passes the build on.
 */
#include "app/shell/records/ExaminationLevel.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/records/RecordPrompts.h"

namespace shell {

ExaminationLevel::ExaminationLevel(TF_Data &data, RecordPrompts &prompts, QObject *parent)
    : RecordLevel(data, prompts, parent)
{
    connect(&m_data.current(), &CurrentRecord::examinationChanged, this, &ExaminationLevel::reload);
    reload();
}

QDate ExaminationLevel::date() const { return m_exam ? m_exam->value(QStringLiteral("DATE_EXA")).toDate() : QDate(); }

void ExaminationLevel::reload()
{
    const int key = m_data.current().examination();
    m_exam = key > 0 ? m_data.table(QStringLiteral("examen")).find(key) : std::nullopt;
    // Emptied first, or an examination without a clinical row would keep showing the one of the
    // examination before it.
    m_bilan.reset();
    if (m_exam) {
        const QList<Row> rows = m_data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {key});
        if (!rows.isEmpty())
            m_bilan = rows.front();
    }
    emit changed();
}

bool ExaminationLevel::create(const Row &patient)
{
    CurrentRecord &c = m_data.current();
    const Row exam{{QStringLiteral("FK_Pat"), c.patient()},
                   {QStringLiteral("DATE_EXA"), QDate::currentDate()},
                   {QStringLiteral("Poids"), patient.value(QStringLiteral("POIDS"))},
                   {QStringLiteral("Taille"), patient.value(QStringLiteral("TAILLE"))},
                   {QStringLiteral("Pointure"), patient.value(QStringLiteral("POINTURE"))},
                   {QStringLiteral("Classe"), patient.value(QStringLiteral("CLASSE"))},
                   {QStringLiteral("FK_USE"), c.user()}};
    try {
        const int key = m_data.table(QStringLiteral("examen")).insert(exam);
        m_data.ensureBilan(key);
        m_creating = true;
        // The change signal is tied to reload, so the new rows are read before the edit opens.
        c.setExamination(key);
    } catch (const DbError &e) {
        m_prompts.message(e.message());
        return false;
    }
    setEditing(true);
    return true;
}

void ExaminationLevel::modify()
{
    const int key = m_data.current().examination();
    // Examinations from before the clinical examination existed get their row now.
    m_data.ensureBilan(key);
    // Validating a new examination leaves this flag set. Without the reset, cancelling a later
    // modification would delete the whole examination.
    m_creating = false;
    setEditing(true);
}

Validation ExaminationLevel::validate(const Row &typed, const Row &bilan, const TMesures &shown)
{
    if (!buildReadable(m_prompts, typed.value(QStringLiteral("Poids")).toString(), typed.value(QStringLiteral("Pointure")).toString(),
                       typed.value(QStringLiteral("Taille")).toString()))
        return Validation::Refused;
    Row exam = typed;
    const QString prescribed = typed.value(QStringLiteral("PRESCDT")).toString();
    const QDate prescription = QDate::fromString(prescribed, kDate);
    // A blank date is accepted and goes on as an invalid QDate. Something like 31/02/2024 is
    // neither blank nor valid, so it is refused before anything is written.
    if (!dateBlank(prescribed) && !prescription.isValid()) {
        m_prompts.message(QStringLiteral("Date de prescription incorrecte : ") + prescribed);
        return Validation::Refused;
    }
    exam.insert(QStringLiteral("PRESCDT"), prescription);
    CurrentRecord &c = m_data.current();
    const int key = c.examination();
    const Validation outcome = validated([&] {
        Row clinical = bilan;
        // Looked up in the table rather than taken from m_bilan, because modify() may have added
        // the row since the last reload.
        const QList<Row> bilans = m_data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {key});
        if (bilans.isEmpty()) {
            clinical.insert(QStringLiteral("FK_EXA"), key);
            m_data.table(QStringLiteral("bilan")).insert(clinical);
        } else {
            m_data.table(QStringLiteral("bilan")).update(bilans.front().value(QStringLiteral("PK_BIL")).toInt(), clinical);
        }
        m_data.table(QStringLiteral("examen")).update(key, exam);
        // The reverse of the copy made in create(): the patient gets back the build as corrected
        // during the edit. Modifying an older examination leaves the patient's own build alone.
        if (m_creating) {
            m_data.table(QStringLiteral("patient")).update(c.patient(), {{QStringLiteral("POIDS"), exam.value(QStringLiteral("Poids"))},
                                                                         {QStringLiteral("TAILLE"), exam.value(QStringLiteral("Taille"))},
                                                                         {QStringLiteral("POINTURE"), exam.value(QStringLiteral("Pointure"))},
                                                                         {QStringLiteral("CLASSE"), exam.value(QStringLiteral("Classe"))}});
        } else {
            // The acquisitions on display carry the examination's build.
            QList<int> acquisitions;
            // Slots count from 1. One acquisition can fill several slots, so its key is collected
            // once.
            for (int n = 1; n <= TMesures::kSlots; ++n) {
                const MeasureSlot &s = shown.slot(n);
                if (s.occupied() && s.examKey == key && !acquisitions.contains(s.key))
                    acquisitions << s.key;
            }
            m_data.setAcquisitionsBuild(acquisitions, ParseDecimal(exam.value(QStringLiteral("Poids")).toString()),
                                        exam.value(QStringLiteral("Classe")).toInt(), exam.value(QStringLiteral("Pointure")).toString(),
                                        exam.value(QStringLiteral("Taille")).toString());
        }
    });
    if (outcome != Validation::Refused)
        reload();
    return outcome;
}

void ExaminationLevel::cancel()
{
    setEditing(false);
    if (m_creating) {
        // Cleared ahead of the delete, so it is down even when the delete throws.
        m_creating = false;
        try {
            m_data.deleteExamen(m_data.current().examination());
        } catch (const DbError &e) {
            m_prompts.message(e.message());
        }
    }
    // An abandoned edit has not written its typed values, so reading the rows again restores the
    // stored ones.
    reload();
}

bool ExaminationLevel::remove(const TMesures &shown, const QString &programName)
{
    const int key = m_data.current().examination();
    if (key == 0)
        return false;
    // The order matters: the user is asked to confirm only when neither foreign measures nor a
    // measure on display already refuse the deletion.
    return !foreignRefused(m_data.foreignMeasures(1, key) > 0, programName)
           && !shownRefused(shown.holds(1, key))
           && confirmedDelete(QStringLiteral("Voulez-vous supprimer cet examen et les mesures associées ?"),
                              [&] { m_data.deleteExamen(key); });
}

} // namespace shell
