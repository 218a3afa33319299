#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <vector>

namespace shell {

// The patient list of the search dialog, read once per opening and kept in name order, so that
// each keystroke of the search box is a lookup in memory.
class PatientIndex
{
public:
    struct Entry
    {
        int key = 0;
        QString nom, prenom;
        QDate birth;
        QDate created;
        QString folded; // surname and first name without case or accents, the sort key
    };

    // A name as the search compares it: "Émile" and "emile" are one name.
    static QString fold(const QString &name);

    // `condition` restricts the list (the user filter), with "?" for its values.
    void load(const QSqlDatabase &db, const QString &condition = {}, const QVariantList &values = {});

    int size() const { return int(m_entries.size()); }
    const Entry &at(int row) const { return m_entries[size_t(row)]; }
    int rowOf(int key) const;
    // The first patient whose surname is at or after `text`, ignoring case: the one whose name
    // starts with it when there is one. Case and accents do not count. -1 for an empty text or an empty list.
    int nearest(const QString &text) const;
    // The first row whose surname starts with `text` (folded), or -1 when none does.
    int find(const QString &text) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace shell
