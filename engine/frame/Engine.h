#pragma once

#include "engine/data/Acquisition.h"
#include "engine/data/AcquisitionStore.h"
#include "engine/data/Plate.h"
#include "engine/frame/DrawOptions.h"
#include "engine/frame/EngineSettings.h"
#include "engine/frame/Units.h"

#include <QPointer>
#include <QString>

#include <sys/types.h>

namespace karvel {

class SuspendWatcher;

inline constexpr const char *kEngineVersionLine = "Karvel V5.8";
inline constexpr double kEngineVersion = 5.8;

// The process-wide engine: one set of settings, one current plate, one current acquisition.
// It comes into being at the first call into the library (the library-load steps run then, so
// the program can choose its home folder from its command line first) and logs its unload
// lines when the library is unloaded.
struct EngineState
{
    QString hostFolder;
    bool idle = true;
    bool acquiring = false; // from the start of an acquisition to its return
    bool initialised = false;
    pid_t loadingProcess = 0;
    int initFlags = 0;
    QPointer<QObject> appWindow;
    QPointer<QObject> drawingWindow;

    EngineSettings settings;
    uint8_t currentFilter = 30;
    int dictionaryLanguage = 1;
    UnitLabels units;
    int gaitPhases[3] = {33, 33, 34};
    DrawOptions drawOptions;
    DrawOptions savedDrawOptions;
    bool reopenPlate = false;
    QString aliasPath;

    Plate plate; // the plate KARVEL.INI configures
    Acquisition acquisition;
    PosturoTiming posturoTiming; // of the recorder a loaded posturography recording sets

    QPointer<SuspendWatcher> suspendWatcher;
};

EngineState &engine();

// KARVEL.INI of the home folder.
QString karvelIniPath();

} // namespace karvel
