/*
 * Reads the patients into memory and answers the name searches from there. load() gives each entry
 * a folded key and sorts by it; nearest() and find() fold the typed text in the same way and
 * search by halves, which is right only while that order holds.
 */
#include "app/shell/search/PatientIndex.h"

#include <QSqlQuery>

#include <algorithm>

namespace shell {

namespace {

// Names that fold alike are ordered by key, so equal names keep the same order at each load.
bool before(const PatientIndex::Entry &a, const PatientIndex::Entry &b)
{
    if (const int c = a.folded.compare(b.folded))
        return c < 0;
    return a.key < b.key;
}

} // namespace

QString PatientIndex::fold(const QString &name)
{
    QString folded;
    folded.reserve(name.size());
    // Decomposition splits "É" into "E" and a combining accent; dropping the accent and folding
    // the case gives "e".
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

void PatientIndex::load(const QSqlDatabase &db, const QString &condition, const QVariantList &values)
{
    // Cleared first, so a failed query leaves an empty list, not the former one.
    m_entries.clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT PK_PAT, NOM, PRENOM, BIRTHDT, DATE_PAT FROM patient")
                  + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        return;
    while (query.next())
    {
        Entry e{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toDate(),
                query.value(4).toDate(), {}};
        // The separator sorts before every letter, so that "MARTIN Anne" comes before "MARTINEZ".
        e.folded = fold(e.nom) + QChar(1) + fold(e.prenom);
        m_entries.push_back(std::move(e));
    }
    // Sorted here rather than by the server, whose collation differs between engines.
    std::sort(m_entries.begin(), m_entries.end(), before);
}

int PatientIndex::rowOf(int key) const
{
    // A linear scan, since the entries are sorted by name and not by key.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry &e) { return e.key == key; });
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

int PatientIndex::nearest(const QString &text) const
{
    if (text.isEmpty() || m_entries.empty())
        return -1;
    const QString wanted = fold(text);
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), wanted,
                                     [](const Entry &e, const QString &t) { return e.folded.compare(t) < 0; });
    // A text beyond the last name gives the last row.
    return it == m_entries.end() ? size() - 1 : int(it - m_entries.begin());
}

int PatientIndex::find(const QString &text) const
{
    const int row = nearest(text);
    // Entries sharing a prefix are adjacent, so testing the first candidate is enough: "Marti"
    // stops at "martin", ahead of "martinez".
    return row >= 0 && m_entries[size_t(row)].folded.startsWith(fold(text)) ? row : -1;
}

} // namespace shell
