/*
 * Reads the posturography row linked to an acquisition and fills in the height and weight a
 * coupled measure needs. completeCoupledMeasure() gets the row from posturoRecordOf(), settles on
 * a height, and only then writes, in a single TF_Data transaction. The user is asked before that
 * transaction opens, so no database lock is held while waiting for an answer. Database errors
 * surface as DbError.
 */
#include "app/shell/data/PosturoRecord.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"

#include <QSqlError>
#include <QSqlQuery>

namespace shell {

namespace {

// Throws on failure, which is what makes inTransaction() roll back the statements before it.
void run(const TF_Data &data, const QString &table, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(data.db());
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw DbError(table, query.lastError().text(), false);
}

} // namespace

// Milliseconds times samples per second, divided by 1000 and rounded down: 30000 ms at 100 gives
// 3000. The product is formed in 64 bits because it can exceed an int.
int PosturoRecord::samples() const { return int(int64_t(durationMs) * frequency / 1000); }

// An empty string counts as 0, while a first character that is not a digit gives -1.
int PosturoRecord::situationNumber() const { return situation.isEmpty() ? 0 : situation.at(0).digitValue(); }

QString missingHeightText() { return QStringLiteral("La TAILLE du patient est obligatoire. Merci de renseigner ce champ."); }

std::optional<PosturoRecord> posturoRecordOf(const TF_Data &data, int acquisition)
{
    QSqlQuery query(data.db());
    query.prepare(QStringLiteral("SELECT p.ID_Acq, p.CodeType, p.Situation, p.FK_Stimu, p.FK_Norm, p.TypePatient, "
                                 "p.Duree, p.Frequence, p.Taille FROM data d JOIN posturo p ON p.ID_Acq = d.VP "
                                 "WHERE d.ID_Acq = ?"));
    query.addBindValue(acquisition);
    if (!query.exec())
        throw DbError(QStringLiteral("posturo"), query.lastError().text(), false);
    // No linked row is a normal outcome and gives nullopt; only a failed query throws.
    if (!query.next())
        return std::nullopt;
    PosturoRecord r;
    r.key = query.value(0).toInt();
    r.code = query.value(1).toString();
    r.situation = query.value(2).toString();
    r.stimulation = query.value(3).toInt();
    r.norm = query.value(4).toInt();
    r.patientClass = query.value(5).toInt();
    r.durationMs = query.value(6).toInt();
    r.frequency = query.value(7).toInt();
    r.height = query.value(8).toString().trimmed();
    return r;
}

// An empty result means either that no posturography row is linked or that no height was given;
// neither case writes anything. Must not be called inside another transaction, as it opens its
// own.
QString completeCoupledMeasure(TF_Data &data, int acquisition, int examination, const std::function<QString()> &ask)
{
    const auto record = posturoRecordOf(data, acquisition);
    if (!record)
        return {};
    const auto exam = data.table(QStringLiteral("examen")).find(examination);
    const int patientKey = exam ? exam->value(QStringLiteral("FK_Pat")).toInt() : 0;
    const auto patient = data.table(QStringLiteral("patient")).find(patientKey);
    const QString examHeight = exam ? exam->value(QStringLiteral("Taille")).toString().trimmed() : QString();
    const QString patientHeight = patient ? patient->value(QStringLiteral("TAILLE")).toString().trimmed() : QString();

    QString height = record->height;
    // `ask` runs only when all three stored heights are blank. With a blank row, "172" on the
    // examination and "170" on the patient, "172" is taken and written to the row, and the patient
    // keeps "170".
    if (height.isEmpty())
        height = !examHeight.isEmpty() ? examHeight : !patientHeight.isEmpty() ? patientHeight : ask().trimmed();
    if (height.isEmpty())
        return {};
    data.inTransaction([&] {
        if (record->height != height)
            run(data, QStringLiteral("posturo"), QStringLiteral("UPDATE posturo SET Taille = ? WHERE ID_Acq = ?"),
                {height.left(6), record->key});
        if (exam && examHeight.isEmpty())
            data.table(QStringLiteral("examen")).update(examination, {{QStringLiteral("Taille"), height}});
        if (patient && patientHeight.isEmpty())
            data.table(QStringLiteral("patient")).update(patientKey, {{QStringLiteral("TAILLE"), height}});
        // The engine's results weigh the patient from the acquisition row.
        if (exam) {
            const double weight = ParseDecimal(exam->value(QStringLiteral("Poids")).toString());
            // The weight is bound twice, as the new value and for the comparison that skips the
            // write when the row already agrees.
            run(data, QStringLiteral("data"), QStringLiteral("UPDATE data SET Poids = ? WHERE ID_Acq = ? AND Poids <> ?"),
                {weight, acquisition, weight});
        }
    });
    return height;
}

} // namespace shell
