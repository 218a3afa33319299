#pragma once

#include "app/stats/Statistics.h"

#include <QDate>
#include <QList>

#include <optional>

namespace shell {
class CurrentRecord;
class TF_Data;
} // namespace shell

// The statistics, lists and mailing selections read from the database, every value bound. The
// counting is done by the database itself (distinct patients per item), so no work table is
// needed. Failures throw shell::DbError.

namespace stats {

// The user whose records alone count, when "Filtrer les données par utilisateur" is ticked.
std::optional<int> restrictedUser(const shell::CurrentRecord &current);

// Patients, examinations and measures (the program's own: not those of another program sharing
// the database); with a user, the patients, examinations and measures that user created.
Counters counters(const shell::TF_Data &data, std::optional<int> user);

// Patients per item of a subject, in the order of the items: a patient counts once under each
// pathology or correspondent of their examinations, however many examinations name it. With a
// user, that user's patients alone.
QList<Count> counts(const shell::TF_Data &data, Subject subject, Population population, std::optional<int> user);

// Rewrites the stored shoe sizes of the patients (of the user) that normalisedShoeSize changes,
// all in one transaction; how many were rewritten.
int normaliseShoeSizes(shell::TF_Data &data, std::optional<int> user);

// The lines of a patient list, by group then patient; with a user, that user's patients alone.
QList<ListedPatient> patientList(const shell::TF_Data &data, Grouping grouping, std::optional<int> user);

// Whose addresses a mailing writes.
struct MailingCriteria
{
    enum Kind { AllPatients, ByPathology, ByCorrespondent } kind = AllPatients;
    int key = 0; // the pathology's or the correspondent's
    // Only patients with an examination between these two days, both included.
    std::optional<std::pair<QDate, QDate>> period;
};
// Each chosen patient once, by name; with a user, that user's patients alone.
QList<Address> mailingAddresses(const shell::TF_Data &data, const MailingCriteria &criteria, std::optional<int> user);

// The names of a reference table (path, pres) with their keys, in table order; a
// correspondent's first name follows the name.
QList<std::pair<int, QString>> referenceNames(const shell::TF_Data &data, const QString &table);

} // namespace stats
