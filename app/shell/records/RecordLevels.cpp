/*
 * Builds the three record levels on the same data and prompts, and gathers their separate flags
 * into one snapshot for the button rules.
 */
#include "app/shell/records/RecordLevels.h"

#include <QDate>

namespace shell {

RecordLevels::RecordLevels(TF_Data &data, const StartupSettings &settings, RecordPrompts &prompts)
    : patient(data, settings, prompts)
    , examination(data, prompts)
    , measure(data, prompts)
{
}

RecordState RecordLevels::state() const
{
    // The editing indexes follow the order patient 0, examination 1, measure 2.
    RecordState s;
    s.editing[0] = patient.editing();
    s.editing[1] = examination.editing();
    s.editing[2] = measure.editing();
    s.acquiring = measure.acquiring();
    s.testing = measure.testing();
    s.patientCurrent = patient.row().has_value();
    s.examCurrent = examination.row().has_value();
    // Testing examCurrent first keeps the date from being read without an examination.
    s.examToday = s.examCurrent && examination.date() == QDate::currentDate();
    s.acquisitionsAllowed = acquisitionsAllowed;
    s.hasMeasures = measure.row().has_value();
    return s;
}

} // namespace shell
