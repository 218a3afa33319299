#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace shell {

class TF_Data;

// A reference row still pointed to when the user deletes it: its referrers are moved to another
// row of the same table, or left without one, in the same transaction as the deletion.
class Reassignment
{
public:
    enum Mode { Pathology = 0, Correspondent = 1, Profession = 2, Norm = 3 };

    // A record that points to the row: the patient's names, and the examination's date and
    // title (empty for a profession).
    struct Referrer
    {
        QString name, firstName, date, title;
    };

    Reassignment(TF_Data &data, Mode mode, int key);

    Mode mode() const { return m_mode; }
    // How many records point to the row (patients, examinations, or recordings and protocols
    // for a norm).
    int count() const;
    std::vector<Referrer> referrers() const;
    // The other rows of the table a user may choose instead, as (key, name), by name.
    std::vector<std::pair<int, QString>> alternatives() const;

    // Points every referrer to `replacement` (0: to none) and deletes the row, all or nothing.
    // False with the database's text in `error`.
    bool apply(int replacement, QString *error);

private:
    TF_Data &m_data;
    Mode m_mode;
    int m_key;
};

} // namespace shell
