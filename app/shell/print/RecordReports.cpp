/*
 * Builds the printouts of patients and examinations by reading their rows, converting them into
 * plain records and handing these to the page layouts together with the practice's heading. It
 * only gathers data; layout and printing happen elsewhere. A missing patient or examination does
 * not stop a report, which is then made from blank fields.
 */
#include "app/shell/print/RecordReports.h"

#include "app/reports/RecordLayouts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/print/ReportSources.h"

namespace shell {

reports::Report patientSheetReport(const TF_Data &data, int patientKey, const Units &units)
{
    const auto patient = data.table(QStringLiteral("patient")).find(patientKey);
    return reports::patientSheet(practiceBlock(data), patient ? patientRecord(data, *patient) : reports::PatientRecord{}, units);
}

reports::Report patientListReport(TF_Data &data, const Units &units)
{
    QList<reports::PatientRecord> patients;
    const CurrentRecord &c = data.current();
    // The condition and its values belong together, the values filling the condition's
    // placeholders, so both must come from the same current record.
    for (const Row &p : data.table(QStringLiteral("patient")).select(c.patientCondition(), c.patientValues(), QStringLiteral("NOM, PRENOM")))
        patients << patientRecord(data, p);
    return reports::patientList(practiceBlock(data), patients, units);
}

reports::Report examinationReport(const TF_Data &data, int examinationKey)
{
    return reports::examinationSheet(practiceBlock(data), examinationRecord(data, examinationKey));
}

reports::Report previousExaminationsReport(const TF_Data &data, int patientKey)
{
    const auto patient = data.table(QStringLiteral("patient")).find(patientKey);
    const QString name = patient ? (patient->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ')
                                    + patient->value(QStringLiteral("PRENOM")).toString()).trimmed()
                                 : QString();
    return reports::previousExaminations(practiceBlock(data), name, pastExaminations(data, patientKey));
}

} // namespace shell
