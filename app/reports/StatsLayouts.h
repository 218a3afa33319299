#pragma once

#include "app/reports/PageModel.h"
#include "app/reports/ReportData.h"
#include "app/stats/Statistics.h"

namespace reports {

// The printouts of the statistics and of the patient lists.

// The room the chart takes on the page, in millimetres: the picture is drawn for it.
QSizeF statisticsChartMm();
// "Statistiques : " and the subject: the three counters, then the chart.
Report statisticsChart(const PracticeBlock &practice, stats::Subject subject, const stats::Counters &counters, const QImage &chart);
// The subject's counts as a list: the item under the subject's name, the patients counted.
Report statisticsList(const PracticeBlock &practice, stats::Subject subject, const QList<stats::Count> &counts);
// Patients by correspondent, pathology or profession: each group's name (a correspondent's
// identification, address and telephone under it), then its patients with their birth dates.
Report patientsByGroup(const PracticeBlock &practice, stats::Grouping grouping, const QList<stats::ListedPatient> &lines);

} // namespace reports
