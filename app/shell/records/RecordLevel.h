#pragma once

#include <QObject>

#include <functional>

namespace shell {

class RecordPrompts;
class TF_Data;

// A date field ("99/99/9999") holds nothing but its separators.
bool dateBlank(const QString &typed);

// How a validation ended.
enum class Validation { Refused, Saved, Created };

// What the three record levels share: the current record read again when it changes, the edit
// state, and deletions that ask first and say what failed.
class RecordLevel : public QObject
{
    Q_OBJECT
public:
    bool editing() const { return m_editing; }
    bool creating() const { return m_creating; }
    // Reads the current record again (also after another level wrote to it).
    virtual void reload() = 0;

signals:
    // The record shown is another one, or the same one read again.
    void changed();
    void editingChanged(bool editing);

protected:
    RecordLevel(TF_Data &data, RecordPrompts &prompts, QObject *parent);

    void setEditing(bool on);
    // Runs the writes of a validation: Refused with the database's message when they fail, else
    // the record leaves edit, Created or Saved.
    Validation validated(const std::function<void()> &write);
    // Asks `question`, then runs `erase`; false when the user declines or the database fails
    // (said).
    bool confirmedDelete(const QString &question, const std::function<void()> &erase);
    // True, with the message, when a record on display would lose its rows.
    bool shownRefused(bool shown);
    // True, with the message, when another program's measures would go: `programName` refuses.
    bool foreignRefused(bool foreign, const QString &programName);

    TF_Data &m_data;
    RecordPrompts &m_prompts;
    bool m_editing = false;
    bool m_creating = false;
};

} // namespace shell
