#pragma once

#include "app/shell/data/Tables.h"
#include "app/shell/records/RecordLevel.h"

#include <functional>
#include <optional>

namespace shell {

class TMesures;
struct Protocol;

// The measure record level: the current measure, new measures recorded through the engine, the
// plate test, the note's Modify, Validate and Cancel, and Delete. Reads the measure again
// whenever another one becomes current.
class MeasureLevel : public RecordLevel
{
    Q_OBJECT
public:
    MeasureLevel(TF_Data &data, RecordPrompts &prompts, QObject *parent = nullptr);

    const std::optional<Row> &row() const { return m_measure; }
    bool acquiring() const { return m_acquiring; }
    bool testing() const { return m_testing; }

    // An acquisition holds the window from the choice of its kind to its stored row.
    void setAcquiring(bool on, bool testing = false);

    // Measures are taken on the day of their examination; says so otherwise.
    bool acceptsNewMeasure();
    // Records a measure of `kind` (KV_KIND_...) with the engine and writes its row, which becomes
    // current: its key, or 0 when nothing was stored (the engine or this level said why). The
    // note is read once the recording ends, since it is typed meanwhile. A dynamic measure is
    // turned heel to toe when `straighten` is set.
    int record(int kind, const std::function<QString()> &note, bool straighten);
    // An acquisition a window of several steps or passes keeps, with the note of its row (empty:
    // the note typed meanwhile).
    struct Kept
    {
        int key;
        QString note;
    };
    // Records with such a window (`run`, given the examination's weight) and writes one row per
    // acquisition kept, in order, as a dynamic measure ("T" on the walkway); the last becomes
    // current. Its key, or 0 when nothing was kept.
    int recordMultiple(const std::function<QList<Kept>(double weight)> &run, const std::function<QString()> &note);
    // "Test": the plate's live image, recorded as nothing.
    void test();

    // The coupled measures of a protocol, one after the other: `situation` shows where the
    // patient stands before each, and a measure that is not stored ends the protocol. The new
    // measures' (examination, measure) keys, in order; the last becomes current.
    QList<QPair<int, int>> recordProtocol(const Protocol &protocol, const std::function<void(const QString &)> &situation,
                                          const std::function<QString()> &note);

    void modify();
    bool validate(const QString &note, TMesures &shown);
    void cancel();
    // After the user confirms; the slots showing it are emptied first. Measures of another
    // program (`programName` says which one refuses) stay.
    bool remove(TMesures &shown, const QString &programName);

    void reload() override;

signals:
    void acquiringChanged(bool acquiring);

private:
    // The row of a new measure of `type` on the engine's acquisition `key`: its key, or 0 when it
    // cannot be written (the acquisition then goes, and the user is told why).
    int storeMeasure(const QString &type, int key, const QString &note);
    // The examination's weight, which the engine records with.
    double examinationWeight() const;

    std::optional<Row> m_measure;
    bool m_acquiring = false;
    bool m_testing = false;
};

} // namespace shell
