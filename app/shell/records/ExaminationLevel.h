#pragma once

#include "app/shell/data/Tables.h"
#include "app/shell/records/PatientLevel.h"

#include <QDate>

#include <optional>

namespace shell {

class TMesures;

// The examination record level: the current examination with its clinical row (Bilan), and New,
// Modify, Validate, Cancel and Delete with their rules. Reads the examination again whenever
// another one becomes current.
class ExaminationLevel : public RecordLevel
{
    Q_OBJECT
public:
    ExaminationLevel(TF_Data &data, RecordPrompts &prompts, QObject *parent = nullptr);

    const std::optional<Row> &row() const { return m_exam; }
    const std::optional<Row> &bilan() const { return m_bilan; }
    QDate date() const;

    // A new examination of today for the patient, with the patient's build, written at once and
    // in edit; Cancel deletes it again.
    bool create(const Row &patient);
    void modify();
    // Checks the build and the prescription date (as typed, dd/MM/yyyy), then writes the
    // examination and its clinical row. A new examination passes its build on to the patient; a
    // modified one to the acquisitions on display.
    Validation validate(const Row &typed, const Row &bilan, const TMesures &shown);
    void cancel();
    // With its measures, after the user confirms; not while one of its measures is on display,
    // nor when it holds measures of another program (`programName` says which one refuses).
    bool remove(const TMesures &shown, const QString &programName);

    void reload() override;

private:
    std::optional<Row> m_exam;
    std::optional<Row> m_bilan;
};

} // namespace shell
