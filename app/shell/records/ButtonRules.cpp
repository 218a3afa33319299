/*
 * Each function derives its button flags from the RecordState alone and keeps nothing, so the
 * result holds only until the state changes.
 */
#include "app/shell/records/ButtonRules.h"

namespace shell {

LevelButtons levelButtons(int level, const RecordState &s)
{
    LevelButtons b;
    // A running acquisition outranks an open edit: every flag stays false.
    if (s.acquiring)
        return b;
    // The level indexes a three-element array, so it must be 0 to 2 despite the default case
    // below.
    if (s.editing[level]) {
        b.validate = b.cancel = true;
        return b;
    }
    switch (level) {
    case 0:
        b.create = b.search = true;
        b.modify = b.remove = b.extra = s.patientCurrent;
        break;
    case 1:
        b.create = s.patientCurrent;
        b.search = true;
        b.modify = b.remove = b.extra = s.examCurrent;
        break;
    default:
        b.create = s.examCurrent && s.examToday && s.acquisitionsAllowed;
        b.search = true;
        b.modify = b.remove = s.hasMeasures;
        b.extra = s.acquisitionsAllowed;
        break;
    }
    return b;
}

AcquisitionPanel acquisitionPanel(const RecordState &s)
{
    AcquisitionPanel p;
    p.cancel = p.pause = s.acquiring;
    // A plate test can be paused or cancelled, not validated.
    p.ok = s.acquiring && !s.testing;
    return p;
}

bool editLocked(const RecordState &s)
{
    return s.editing[0] || s.editing[1] || s.editing[2] || s.acquiring;
}

} // namespace shell
