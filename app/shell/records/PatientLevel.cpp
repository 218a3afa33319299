/*
 * Keeps a copy of the current patient's row and carries out the edit cycle around it. The create
 * and modify methods open an edit, then validate writes the typed form or cancel drops it. The key
 * itself lives in the shared current record, so a change of patient reaches this class through
 * patientChanged and reload. The m_creating flag decides between insert and update in validate,
 * and whether cancel goes back to the earlier patient.
 */
#include "app/shell/records/PatientLevel.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/records/RecordPrompts.h"

namespace shell {

namespace {

// Separators alone count as blank: " , " is blank, while "1,75" becomes "175" and is not.
bool blankNumber(const QString &text) { return text.trimmed().remove(QLatin1Char(',')).remove(QLatin1Char('.')).trimmed().isEmpty(); }

} // namespace

// Weight is optional, so a blank one passes, but a typed one must be above zero. Shoe size and
// height have no such exception. The first failure is reported and ends the checks, so the user
// sees one message at a time.
bool buildReadable(RecordPrompts &prompts, const QString &weight, const QString &shoe, const QString &height)
{
    if (!weight.trimmed().isEmpty() && ParseDecimal(weight) <= 0) {
        prompts.message(QStringLiteral("Format incorrect pour le poids du patient ... Corrigez S.V.P. !"));
        return false;
    }
    if (ParseDecimal(shoe) <= 0) {
        prompts.message(QStringLiteral("Format incorrect pour la pointure du patient ... Corrigez S.V.P. !"));
        return false;
    }
    if (ParseDecimal(height) <= 0) {
        prompts.message(QStringLiteral("Format incorrect pour la taille du patient ... Corrigez S.V.P. !"));
        return false;
    }
    return true;
}

// Settings are held by reference and must outlive this object. The direct reload picks up a
// patient that was already current before the connection was made.
PatientLevel::PatientLevel(TF_Data &data, const StartupSettings &settings, RecordPrompts &prompts, QObject *parent)
    : RecordLevel(data, prompts, parent)
    , m_settings(settings)
{
    connect(&m_data.current(), &CurrentRecord::patientChanged, this, &PatientLevel::reload);
    reload();
}

int PatientLevel::key() const { return m_patient ? m_patient->value(QStringLiteral("PK_PAT")).toInt() : 0; }

QString PatientLevel::fullName() const
{
    return m_patient ? m_patient->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ')
                           + m_patient->value(QStringLiteral("PRENOM")).toString()
                     : QString();
}

// Keys start at 1, so zero or less means no patient and skips the query. A key without a row also
// leaves m_patient empty.
void PatientLevel::reload()
{
    const int key = m_data.current().patient();
    m_patient = key > 0 ? m_data.table(QStringLiteral("patient")).find(key) : std::nullopt;
    emit changed();
}

// The || chain asks the question only when the link setting is on, a patient is loaded and its
// FLAG1 is 1. Otherwise it answers true in silence.
bool PatientLevel::externalConfirmed()
{
    return !m_settings.link || !m_patient || m_patient->value(QStringLiteral("FLAG1")).toInt() != 1
           || m_prompts.confirm(QStringLiteral("Ce patient est issu d'un logiciel externe! Souhaitez-vous quand même modifier ce patient ?"));
}

// Only the local row is emptied here, the shared current key stays. The key is noted in m_previous
// so that cancel can set it again.
void PatientLevel::create()
{
    m_previous = m_data.current().patient();
    m_creating = true;
    m_patient.reset();
    emit changed();
    setEditing(true);
}

bool PatientLevel::modify()
{
    if (!externalConfirmed())
        return false;
    m_creating = false;
    setEditing(true);
    return true;
}

Validation PatientLevel::validate(const PatientForm &typed)
{
    // Weight is left out of the mandatory fields on purpose of the rule in buildReadable, which
    // accepts it blank.
    if (typed.name.trimmed().isEmpty() || typed.firstName.trimmed().isEmpty() || blankNumber(typed.shoe)
        || blankNumber(typed.height) || dateBlank(typed.birth)) {
        m_prompts.message(QStringLiteral("Les champs en couleur sont obligatoires !"));
        return Validation::Refused;
    }
    // A date that does not exist, or is yet to come, would give a negative or absurd age.
    const QDate birth = QDate::fromString(typed.birth, kDate);
    if (!birth.isValid()) {
        m_prompts.message(QStringLiteral("Date de naissance incorrecte : ") + typed.birth);
        return Validation::Refused;
    }
    if (birth > QDate::currentDate()) {
        m_prompts.message(QStringLiteral("Date de naissance dans le futur : ") + typed.birth);
        return Validation::Refused;
    }
    if (!buildReadable(m_prompts, typed.weight, typed.shoe, typed.height))
        return Validation::Refused;
    // CLASSE is 1 only strictly above ageAdulte: with a limit of 15, an age of 15 gives 0 and 16
    // gives 1.
    Row row{{QStringLiteral("NOM"), typed.name.trimmed()},
            {QStringLiteral("PRENOM"), typed.firstName.trimmed()},
            {QStringLiteral("BIRTHDT"), birth},
            {QStringLiteral("BIRTHPLACE"), typed.birthPlace},
            {QStringLiteral("SEXE"), typed.sex},
            {QStringLiteral("ADRESSE"), typed.address},
            {QStringLiteral("CP"), typed.postalCode},
            {QStringLiteral("VILLE"), typed.town},
            {QStringLiteral("TELOFF"), typed.phoneWork},
            {QStringLiteral("TELPRV"), typed.phoneHome},
            {QStringLiteral("NOTE"), typed.note},
            {QStringLiteral("POINTURE"), typed.shoe.trimmed()},
            {QStringLiteral("POIDS"), typed.weight.trimmed()},
            {QStringLiteral("TAILLE"), typed.height.trimmed()},
            {QStringLiteral("CLASSE"), AgeInYears(birth) > m_settings.ageAdulte ? 1 : 0}};
    if (const auto profession = referenceKey(m_data, ReferenceList::prof(), typed.profession))
        row.insert(QStringLiteral("FK_PRO"), *profession);
    // The lambda captures key by reference, so after an insert it holds the new patient's key for
    // setPatient below.
    int key = m_data.current().patient();
    const Validation outcome = validated([&] {
        if (m_creating) {
            row.insert(QStringLiteral("FLAG"), QStringLiteral("A"));
            row.insert(QStringLiteral("DATE_PAT"), QDate::currentDate());
            row.insert(QStringLiteral("FK_USE"), m_data.current().user());
            key = m_data.table(QStringLiteral("patient")).insert(row);
        } else {
            // Only a FLAG of "V" turns into "M" on modification; with another value FLAG is not
            // part of the update.
            if (m_patient && m_patient->value(QStringLiteral("FLAG")).toString() == QLatin1String("V"))
                row.insert(QStringLiteral("FLAG"), QStringLiteral("M"));
            m_data.table(QStringLiteral("patient")).update(key, row);
        }
    });
    // The outcome has to tell the two cases apart, since validated has already cleared m_creating.
    if (outcome == Validation::Created)
        m_data.current().setPatient(key);
    else if (outcome == Validation::Saved)
        reload(); // the examination and measure on display stay current
    return outcome;
}

// After create the earlier key is set again. The explicit reload also covers a cancelled modify,
// where the key never moved, and refills the row that create emptied.
void PatientLevel::cancel()
{
    setEditing(false);
    if (m_creating)
        m_data.current().setPatient(m_previous);
    m_creating = false;
    reload();
}

// The order of the tests matters: the external question comes first, then the two refusals with
// their messages, and the final confirmation is asked only when none of them stopped the deletion.
// Level 0 in holds stands for the patient.
bool PatientLevel::remove(const TMesures &shown, const QString &programName)
{
    const int key = m_data.current().patient();
    if (key == 0 || !externalConfirmed())
        return false;
    return !foreignRefused(m_data.foreignMeasures(0, key) > 0, programName) && !shownRefused(shown.holds(0, key))
           && confirmedDelete(QStringLiteral("Voulez-vous supprimer ce patient, les examens et les mesures associés ?"),
                              [&] { m_data.deletePatient(key); });
}

QStringList PatientLevel::towns(const QString &postalCode) const { return m_data.recupListeVilles(postalCode.trimmed()); }

// Both texts are trimmed before the lookup, so stray spaces do not make a second entry. A pair
// already present is not inserted again, and a blank town is ignored.
void PatientLevel::rememberTown(const QString &postalCode, const QString &town)
{
    const QString cp = postalCode.trimmed();
    const QString name = town.trimmed();
    if (name.isEmpty())
        return;
    const Repository villes = m_data.table(QStringLiteral("ville"));
    if (villes.count(QStringLiteral("CP = ? AND NOM_Ville = ?"), {cp, name}) == 0)
        villes.insert({{QStringLiteral("CP"), cp}, {QStringLiteral("NOM_Ville"), name}});
}

} // namespace shell
