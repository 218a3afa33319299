#pragma once

#include "app/shell/data/Tables.h"
#include "app/shell/records/RecordLevel.h"

#include <functional>
#include <optional>

namespace shell {

class TMesures;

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
    // "Test": the plate's live image, recorded as nothing.
    void test();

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
    std::optional<Row> m_measure;
    bool m_acquiring = false;
    bool m_testing = false;
};

} // namespace shell
