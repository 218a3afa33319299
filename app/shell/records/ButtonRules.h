#pragma once

namespace shell {

// What the record buttons of the three levels depend on.
struct RecordState
{
    bool editing[3] = {false, false, false}; // patient, examination, measure note
    bool acquiring = false;
    bool testing = false;
    bool patientCurrent = false;
    bool examCurrent = false;
    bool examToday = false;
    bool acquisitionsAllowed = false;
    bool hasMeasures = false;
};

// The shared buttons of one level; `extra` covers the level's other buttons (prints, previous
// examinations, plate test).
struct LevelButtons
{
    bool create = false, search = false, modify = false, validate = false, cancel = false,
         remove = false, extra = false;
    bool operator==(const LevelButtons &) const = default;
};

// Level 0 patient, 1 examination, 2 measure.
LevelButtons levelButtons(int level, const RecordState &state);

// The acquisition panel: validate ("Acquisition"), cancel and pause.
struct AcquisitionPanel
{
    bool ok = false, cancel = false, pause = false;
    bool operator==(const AcquisitionPanel &) const = default;
};
AcquisitionPanel acquisitionPanel(const RecordState &state);

// A record is being edited or an acquisition runs: the tab cannot change, the window cannot close.
bool editLocked(const RecordState &state);

} // namespace shell
