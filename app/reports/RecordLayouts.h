#pragma once

#include "app/reports/PageModel.h"
#include "app/reports/ReportData.h"

namespace reports {

// Printouts of the records themselves.

// "Fiche patient": the patient page's fields and note.
Report patientSheet(const PracticeBlock &practice, const PatientRecord &patient, const shell::Units &units);
// "Liste des patients ": one line per patient, in pages.
Report patientList(const PracticeBlock &practice, const QList<PatientRecord> &patients, const shell::Units &units);
// "Notes de l'examen": the examination and its clinical examination.
Report examinationSheet(const PracticeBlock &practice, const ExaminationRecord &exam);
// "Examens antérieurs": one block per examination.
Report previousExaminations(const PracticeBlock &practice, const QString &patientName, const QList<PastExamination> &exams);

} // namespace reports
