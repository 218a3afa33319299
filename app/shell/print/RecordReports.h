#pragma once

#include "app/reports/PageModel.h"

namespace shell {

class TF_Data;
struct Units;

// The printouts of the patient and examination pages, from the records as stored.
reports::Report patientSheetReport(const TF_Data &data, int patientKey, const Units &units);
// Every patient the patient page lists (the current user's alone when it is filtered).
reports::Report patientListReport(TF_Data &data, const Units &units);
reports::Report examinationReport(const TF_Data &data, int examinationKey);
reports::Report previousExaminationsReport(const TF_Data &data, int patientKey);

} // namespace shell
