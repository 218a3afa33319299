#pragma once

#include "app/shell/data/Tables.h"
#include "app/shell/records/RecordLevel.h"

#include <optional>

namespace shell {

class TMesures;
struct StartupSettings;

// The patient page's fields as the user typed them.
struct PatientForm
{
    QString name, firstName, birth, birthPlace, sex, profession, address, postalCode, town, phoneWork, phoneHome, note,
        shoe, weight, height;
};

// The patient record level: the current patient and New, Modify, Validate, Cancel and Delete
// with their rules. Reads the patient again whenever another one becomes current.
class PatientLevel : public RecordLevel
{
    Q_OBJECT
public:
    PatientLevel(TF_Data &data, const StartupSettings &settings, RecordPrompts &prompts, QObject *parent = nullptr);

    const std::optional<Row> &row() const { return m_patient; }
    int key() const;
    // "NOM PRENOM", empty without a patient.
    QString fullName() const;

    // A blank patient in edit; Cancel brings the previous one back.
    void create();
    // False when the user keeps a patient of an external program as it is.
    bool modify();
    // Checks the typed fields, then writes the patient. Refused leaves the record in edit.
    Validation validate(const PatientForm &typed);
    void cancel();
    // With its examinations and measures, after the user confirms; never while one of its
    // measures is on display, nor when it holds measures of another program (`programName`
    // says which one refuses).
    bool remove(const TMesures &shown, const QString &programName);

    // The towns known for a postal code, and a town typed for one remembered.
    QStringList towns(const QString &postalCode) const;
    void rememberTown(const QString &postalCode, const QString &town);

    void reload() override;

private:
    // A patient an external program owns is modified only when the user insists.
    bool externalConfirmed();

    const StartupSettings &m_settings;
    std::optional<Row> m_patient;
    int m_previous = 0; // current before New
};

// The three format checks the patient and the examination share.
bool buildReadable(RecordPrompts &prompts, const QString &weight, const QString &shoe, const QString &height);

} // namespace shell
