#pragma once

#include "app/shell/records/ButtonRules.h"
#include "app/shell/records/ExaminationLevel.h"
#include "app/shell/records/MeasureLevel.h"
#include "app/shell/records/PatientLevel.h"

namespace shell {

// The three record levels the first tabs edit, and what their buttons depend on together.
class RecordLevels
{
public:
    RecordLevels(TF_Data &data, const StartupSettings &settings, RecordPrompts &prompts);

    PatientLevel patient;
    ExaminationLevel examination;
    MeasureLevel measure;
    // The engine started with a plate that can record.
    bool acquisitionsAllowed = false;

    RecordState state() const;
    // A record is edited or an acquisition runs.
    bool locked() const { return editLocked(state()); }
};

} // namespace shell
