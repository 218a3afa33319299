/*
 * Builds and runs the SQL behind the statistics, patient lists and mailings. Most functions
 * collect their conditions and bound values in a Where, append its text to a statement, and hand
 * text and values to rows(), which reads the whole result into memory or throws. The optional user
 * travels through as one more condition, and an empty one restricts nothing. Values are bound by
 * position, so the "?" in the finished text must come in the order in which their values were
 * added.
 */
#include "app/stats/StatsQueries.h"

#include "app/shell/data/DataModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace stats {

namespace {

// Conditions joined by AND, each with its "?" values.
struct Where
{
    QStringList conditions;
    QVariantList values;

    // Condition and values go in together, in the order of the "?" in the text: a subquery with
    // two "?" brings two values in one call. Returning the object lets a call be chained on a
    // temporary.
    Where &add(const QString &condition, const QVariantList &bound = {})
    {
        conditions << condition;
        values << bound;
        return *this;
    }
    // The text starts with its own space and is empty without conditions, so it can be put
    // straight after a table name or a join in either case.
    QString sql() const { return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")); }
};

// The patients a population and a user leave.
Where patients(Population population, std::optional<int> user)
{
    Where w;
    // An empty code means no condition on the sex. Columns are written with the table's name
    // because these conditions also go into joins, so a statement using them must have patient in
    // its FROM.
    if (const QString sex = sexCode(population); !sex.isEmpty())
        w.add(QStringLiteral("patient.SEXE = ?"), {sex});
    if (user)
        w.add(QStringLiteral("patient.FK_USE = ?"), {*user});
    return w;
}

QList<QVariantList> rows(const shell::TF_Data &data, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(data.db());
    // Rows are read once from first to last, so the driver need not keep those already passed. The
    // setting has to come before the query runs.
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    // A failed prepare skips exec, and both failures end in the same exception with the driver's
    // own text.
    ok = ok && query.exec();
    if (!ok)
        throw shell::DbError(QString(), query.lastError().text(), false);
    QList<QVariantList> result;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

// For statements that give one number: the first column of the first row, or 0 when there is no
// row.
int single(const shell::TF_Data &data, const QString &sql, const QVariantList &values)
{
    const QList<QVariantList> r = rows(data, sql, values);
    return r.isEmpty() ? 0 : r.front().value(0).toInt();
}

// The outer trim removes the separating space when one part is missing: "Martin" and an empty
// first name give "Martin", not "Martin ".
QString joined(const QVariant &first, const QVariant &second)
{
    return (first.toString().trimmed() + QLatin1Char(' ') + second.toString().trimmed()).trimmed();
}

// Patients per item of a reference table named by their examinations, each patient once per item.
QList<Count> perExaminationReference(const shell::TF_Data &data, const QString &table, const QString &key,
                                     const QString &reference, const QStringList &names, const Where &where)
{
    // Puts the table before each name: pres with NOM and PRENOM gives "pres.NOM, pres.PRENOM",
    // used below for selecting, grouping and sorting alike.
    const QString columns = table + QLatin1Char('.') + names.join(QStringLiteral(", ") + table + QLatin1Char('.'));
    // Grouping by the key as well as the names keeps two items of the same name apart, each with
    // its own count. DISTINCT on the patient makes three examinations of one patient for one
    // pathology count as 1.
    const QString sql = QStringLiteral("SELECT %1, COUNT(DISTINCT examen.FK_Pat) FROM examen"
                                       " INNER JOIN %2 ON examen.%3 = %2.%4"
                                       " INNER JOIN patient ON examen.FK_Pat = patient.PK_PAT%5"
                                       " GROUP BY %2.%4, %1 ORDER BY %1")
                            .arg(columns, table, reference, key, where.sql());
    QList<Count> counts;
    // The count is the last column whether one or two names precede it, hence back() and not a
    // fixed index.
    for (const QVariantList &r : rows(data, sql, where.values))
        counts << Count{names.size() > 1 ? joined(r[0], r[1]) : r[0].toString().trimmed(), r.back().toInt()};
    return counts;
}

QList<ShoeSize> shoeSizes(const shell::TF_Data &data, std::optional<int> user)
{
    const Where where = patients(Population::Total, user);
    QList<ShoeSize> sizes;
    // The sex is read along with the size because shoeSizeCounts receives the population and does
    // the counting in the program, not in SQL. A null in either column becomes an empty string.
    for (const QVariantList &r : rows(data, QStringLiteral("SELECT POINTURE, SEXE FROM patient") + where.sql(), where.values))
        sizes << ShoeSize{r[0].toString(), r[1].toString()};
    return sizes;
}

} // namespace

std::optional<int> restrictedUser(const shell::CurrentRecord &current)
{
    return current.userFilter() ? std::optional<int>(current.user()) : std::nullopt;
}

Counters counters(const shell::TF_Data &data, std::optional<int> user)
{
    // Where is taken by value, so the user's condition goes into this call's own copy. FK_USE
    // needs no table name here, as each statement reads a single table.
    const auto count = [&](const QString &table, Where where) {
        if (user)
            where.add(QStringLiteral("FK_USE = ?"), {*user});
        return single(data, QStringLiteral("SELECT COUNT(*) FROM ") + table + where.sql(), where.values);
    };
    return {count(QStringLiteral("patient"), {}), count(QStringLiteral("examen"), {}),
            count(QStringLiteral("mesure"), Where().add(QStringLiteral("COALESCE(Type, '') <> 'W'")))};
}

QList<Count> counts(const shell::TF_Data &data, Subject subject, Population population, std::optional<int> user)
{
    // For a subject that has no populations, the one asked for is ignored rather than giving a
    // partial count.
    if (!hasPopulations(subject))
        population = Population::Total;
    const Where where = patients(population, user);
    switch (subject) {
    case Subject::Pathologies:
        return perExaminationReference(data, QStringLiteral("path"), QStringLiteral("PK_PTH"), QStringLiteral("FK_PTH"),
                                       {QStringLiteral("NOM")}, where);
    case Subject::Correspondents:
        return perExaminationReference(data, QStringLiteral("pres"), QStringLiteral("PK_PRE"), QStringLiteral("FK_PRE"),
                                       {QStringLiteral("NOM"), QStringLiteral("PRENOM")}, where);
    case Subject::ShoeSizes:
        return shoeSizeCounts(shoeSizes(data, user), population);
    case Subject::Professions: {
        QList<Count> counts;
        // A patient row holds a single profession key, so COUNT(*) already counts patients and
        // needs no DISTINCT. The inner join leaves out patients without a profession.
        const QString sql = QStringLiteral("SELECT prof.Nom, COUNT(*) FROM patient INNER JOIN prof ON patient.FK_PRO = prof.PK_PRO")
                            + where.sql() + QStringLiteral(" GROUP BY prof.PK_PRO, prof.Nom ORDER BY prof.Nom");
        for (const QVariantList &r : rows(data, sql, where.values))
            counts << Count{r[0].toString().trimmed(), r[1].toInt()};
        return counts;
    }
    }
    return {};
}

int normaliseShoeSizes(shell::TF_Data &data, std::optional<int> user)
{
    const Where where = patients(Population::Total, user);
    int rewritten = 0;
    const shell::Repository patient = data.table(QStringLiteral("patient"));
    data.inTransaction([&] {
        // rows() has read everything before the first update, so no query is still open on the
        // table while it is being written.
        for (const QVariantList &r : rows(data, QStringLiteral("SELECT PK_PAT, POINTURE FROM patient") + where.sql(), where.values)) {
            const QString stored = r[1].toString();
            if (r[1].isNull() || stored.isEmpty())
                continue;
            const QString uniform = normalisedShoeSize(stored);
            // Sizes already in their uniform form are not written, so the returned number counts
            // real changes only.
            if (uniform == stored)
                continue;
            patient.update(r[0].toInt(), {{QStringLiteral("POINTURE"), uniform}});
            ++rewritten;
        }
    });
    return rewritten;
}

QList<ListedPatient> patientList(const shell::TF_Data &data, Grouping grouping, std::optional<int> user)
{
    const Where where = patients(Population::Total, user);
    const QString patientColumns = QStringLiteral("patient.NOM, patient.PRENOM, patient.BIRTHDT");
    const QString patientOrder = QStringLiteral("patient.NOM, patient.PRENOM, patient.BIRTHDT");
    QString sql;
    switch (grouping) {
    case Grouping::Correspondent:
        // DISTINCT gives one line for a patient examined several times for the same correspondent.
        // The key is selected last, though it is not read below: it keeps correspondents of the
        // same name apart and lets the sort use it. The patient's columns must stay at 2 to 4 and
        // the address and telephone at 5 to 9, as the loop reads them by index.
        sql = QStringLiteral("SELECT DISTINCT pres.NOM, pres.PRENOM, %1, pres.IDENT, pres.ADRESSE, pres.CP, pres.VILLE, pres.TEL, pres.PK_PRE"
                             " FROM pres INNER JOIN examen ON pres.PK_PRE = examen.FK_PRE"
                             " INNER JOIN patient ON examen.FK_Pat = patient.PK_PAT%2"
                             " ORDER BY pres.NOM, pres.PRENOM, pres.PK_PRE, %3");
        break;
    case Grouping::Pathology:
        sql = QStringLiteral("SELECT DISTINCT path.NOM, %1, path.PK_PTH FROM path INNER JOIN examen ON path.PK_PTH = examen.FK_PTH"
                             " INNER JOIN patient ON examen.FK_Pat = patient.PK_PAT%2"
                             " ORDER BY path.NOM, path.PK_PTH, %3");
        break;
    case Grouping::Profession:
        // No DISTINCT here: the profession comes from the patient's own row, so no examination can
        // repeat a line.
        sql = QStringLiteral("SELECT prof.Nom, %1, prof.PK_PRO FROM prof INNER JOIN patient ON prof.PK_PRO = patient.FK_PRO%2"
                             " ORDER BY prof.Nom, prof.PK_PRO, %3");
        break;
    }
    QList<ListedPatient> lines;
    for (const QVariantList &r : rows(data, sql.arg(patientColumns, where.sql(), patientOrder), where.values)) {
        ListedPatient l;
        const int at = grouping == Grouping::Correspondent ? 2 : 1; // where the patient's columns start
        l.group = at == 2 ? joined(r[0], r[1]) : r[0].toString().trimmed();
        l.patient = joined(r[at], r[at + 1]);
        l.birth = r[at + 2].toDate();
        if (grouping == Grouping::Correspondent)
            l.correspondent = {r[5].toString().trimmed(), r[6].toString().trimmed(), r[7].toString().trimmed(),
                               r[8].toString().trimmed(), r[9].toString().trimmed()};
        lines << l;
    }
    return lines;
}

QList<Address> mailingAddresses(const shell::TF_Data &data, const MailingCriteria &criteria, std::optional<int> user)
{
    // Period and key go into one subquery, so the same examination must meet both. A patient seen
    // for the pathology in March and for something else in June is not chosen for that pathology
    // with a period of June.
    Where examinations;
    if (criteria.period)
        examinations.add(QStringLiteral("DATE_EXA BETWEEN ? AND ?"), {criteria.period->first, criteria.period->second});
    if (criteria.kind == MailingCriteria::ByPathology)
        examinations.add(QStringLiteral("FK_PTH = ?"), {criteria.key});
    else if (criteria.kind == MailingCriteria::ByCorrespondent)
        examinations.add(QStringLiteral("FK_PRE = ?"), {criteria.key});
    Where where;
    // Without a criterion on examinations there is no subquery, and patients who were never
    // examined are included. IN, unlike a join, cannot repeat a patient. The subquery's values are
    // added before the user's, as their "?" come first.
    if (!examinations.conditions.isEmpty())
        where.add(QStringLiteral("PK_PAT IN (SELECT FK_Pat FROM examen") + examinations.sql() + QLatin1Char(')'), examinations.values);
    if (user)
        where.add(QStringLiteral("FK_USE = ?"), {*user});
    QList<Address> addresses;
    for (const QVariantList &r : rows(data, QStringLiteral("SELECT NOM, PRENOM, ADRESSE, CP, VILLE FROM patient") + where.sql()
                                                + QStringLiteral(" ORDER BY NOM, PRENOM, PK_PAT"),
                                      where.values))
        addresses << Address{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()};
    return addresses;
}

QList<std::pair<int, QString>> referenceNames(const shell::TF_Data &data, const QString &table)
{
    // Only pres has a first name to add. Other tables give NOM as stored, untrimmed.
    const bool pres = table == QLatin1String("pres");
    const shell::Repository repository = data.table(table);
    QList<std::pair<int, QString>> names;
    for (const shell::Row &r : repository.select())
        names << std::pair{r.value(repository.key()).toInt(),
                           pres ? joined(r.value(QStringLiteral("NOM")), r.value(QStringLiteral("PRENOM"))) : r.value(QStringLiteral("NOM")).toString()};
    return names;
}

} // namespace stats
