/*
 * Handles the deletion of a row in one of four reference tables while other records still point to
 * it. The mode selects table and column names through tableOf, and the key given at construction
 * names the row. count(), referrers() and alternatives() only read, to inform the user's choice;
 * apply() then redirects the references and deletes the row in one transaction. Table and column
 * names are pasted into the SQL from constants, since placeholders can stand only for values,
 * while keys are bound.
 */
#include "app/shell/lists/Reassignment.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace shell {

namespace {

// The table a mode's rows live in, and what points to them.
struct Table
{
    const char *table, *key, *name;
    const char *referrer, *field; // the main referring table and field
};

const Table &tableOf(Reassignment::Mode mode)
{
    // Indexed by the mode's value, so the entries must stay in the order of the enum: 0 pathology,
    // 1 correspondent, 2 profession, 3 norm.
    static const Table tables[] = {{"path", "PK_PTH", "NOM", "examen", "FK_PTH"},
                                   {"pres", "PK_PRE", "NOM", "examen", "FK_PRE"},
                                   {"prof", "PK_PRO", "Nom", "patient", "FK_PRO"},
                                   {"norme", "PK_NORME", "NOM", "posturo", "FK_Norm"}};
    return tables[mode];
}

// Binds the values to the ? marks in order and throws DbError on failure, so callers need no test
// of their own. The query returned stands before its first row: next() must be called before
// reading.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw DbError(QString(), query.lastError().text(), false);
    return query;
}

} // namespace

Reassignment::Reassignment(TF_Data &data, Mode mode, int key)
    : m_data(data)
    , m_mode(mode)
    , m_key(key)
{
}

int Reassignment::count() const
{
    const Table &t = tableOf(m_mode);
    QSqlQuery query = run(m_data.db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(t.referrer), QLatin1String(t.field)),
                          {m_key});
    int n = query.next() ? query.value(0).toInt() : 0;
    // A protocol counts once however many of its measures name the norm, because the four tests
    // are joined by OR. Three recordings and one protocol using the norm for measures 1 and 2 give
    // 4.
    if (m_mode == Norm) {
        // The protocols name norms for their measures as well.
        QSqlQuery protocols = run(m_data.db(), QStringLiteral("SELECT COUNT(*) FROM type WHERE FK_NORM_1 = ? OR FK_NORM_2 = ? "
                                                              "OR FK_NORM_3 = ? OR FK_NORM_4 = ?"),
                                  {m_key, m_key, m_key, m_key});
        n += protocols.next() ? protocols.value(0).toInt() : 0;
    }
    return n;
}

std::vector<Reassignment::Referrer> Reassignment::referrers() const
{
    // Each statement yields four columns in the same order, so one loop can read them all; the
    // profession fills the last two with NULL. DISTINCT merges lines with equal names, date and
    // title, so the list can be shorter than count().
    QString sql;
    switch (m_mode) {
    case Pathology:
    case Correspondent:
        // The two modes differ only in the examen column they test, FK_PTH or FK_PRE.
        sql = QStringLiteral("SELECT DISTINCT patient.NOM, patient.PRENOM, examen.DATE_EXA, examen.Intitule "
                             "FROM examen INNER JOIN patient ON examen.FK_Pat = patient.PK_PAT WHERE examen.%1 = ? "
                             "ORDER BY patient.NOM, patient.PRENOM, examen.DATE_EXA")
                  .arg(QLatin1String(tableOf(m_mode).field));
        break;
    case Profession:
        sql = QStringLiteral("SELECT patient.NOM, patient.PRENOM, NULL, NULL FROM patient WHERE patient.FK_PRO = ? "
                             "ORDER BY patient.NOM, patient.PRENOM");
        break;
    case Norm:
        // A measure reaches its posturography recording through its acquisition row.
        sql = QStringLiteral("SELECT DISTINCT patient.NOM, patient.PRENOM, examen.DATE_EXA, examen.Intitule "
                             "FROM patient INNER JOIN examen ON patient.PK_PAT = examen.FK_Pat "
                             "INNER JOIN mesure ON examen.PK_Exa = mesure.FK_Exa INNER JOIN data ON mesure.FK_Dat = data.ID_Acq "
                             "INNER JOIN posturo ON data.VP = posturo.ID_Acq WHERE data.TypeAcq = 4 AND posturo.FK_Norm = ? "
                             "ORDER BY patient.NOM, patient.PRENOM, examen.DATE_EXA");
        break;
    }
    std::vector<Referrer> rows;
    QSqlQuery query = run(m_data.db(), sql, {m_key});
    while (query.next())
        rows.push_back({query.value(0).toString(), query.value(1).toString(),
                        query.value(2).isNull() ? QString() : query.value(2).toDate().toString(kDate), query.value(3).toString()});
    return rows;
}

std::vector<std::pair<int, QString>> Reassignment::alternatives() const
{
    const Table &t = tableOf(m_mode);
    std::vector<std::pair<int, QString>> rows;
    // The row itself is left out, so it cannot be offered as its own replacement. Leaving the
    // referrers without any row is not in this list either; apply() takes 0 for that.
    QSqlQuery query = run(m_data.db(), QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 <> ? ORDER BY %2")
                                           .arg(QLatin1String(t.key), QLatin1String(t.name), QLatin1String(t.table)),
                          {m_key});
    while (query.next())
        rows.emplace_back(query.value(0).toInt(), query.value(1).toString());
    return rows;
}

bool Reassignment::apply(int replacement, QString *error)
{
    const Table &t = tableOf(m_mode);
    try {
        m_data.inTransaction([&] {
            // The replacement is bound first and the old key second, following SET and WHERE. For
            // pathology 7 replaced by 3, this sets FK_PTH to 3 in the examen rows where it was 7.
            // A replacement of 0 is stored as 0, not as NULL.
            run(m_data.db(), QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(t.referrer), QLatin1String(t.field)),
                {replacement, m_key});
            // One update per column, since a protocol may name the norm for some measures and
            // another norm for the rest, which must not change.
            if (m_mode == Norm)
                for (int n = 1; n <= 4; ++n)
                    run(m_data.db(), QStringLiteral("UPDATE type SET FK_NORM_%1 = ? WHERE FK_NORM_%1 = ?").arg(n), {replacement, m_key});
            // Comes last, once the updates have moved the references away from the row.
            run(m_data.db(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.key)), {m_key});
        });
    } catch (const DbError &e) {
        // The caller may pass a null `error` and rely on the result alone.
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

} // namespace shell
