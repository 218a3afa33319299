/*
 * Creates the single engine state on first use and writes closing lines to the log when it is
 * destroyed. Callers share the state by reference through engine().
 */
#include "engine/frame/Engine.h"

#include "engine/frame/EngineLog.h"
#include "platform/HomeFolder.h"

#include <unistd.h>

namespace karvel {

namespace {

// Holds the engine for the life of the library; its destructor runs at unload.
struct EngineHolder
{
    EngineState state;

    EngineHolder()
    {
        state.loadingProcess = ::getpid();
        state.hostFolder = platform::homeFolder();
        // The folder must be set before this call. It is passed as an argument because calling
        // engine() from here would re-enter the initialisation of the static holder.
        recreateEngineLog(state.hostFolder, QString::fromLatin1(kEngineVersionLine));
    }

    ~EngineHolder()
    {
        // The log path is still alive here: it is a static first built during the holder's
        // constructor, so it is destroyed after the holder.
        for (const char *line : {"00- finalization - PostComp", "01- finalization - Acquis",
                                 "02- finalization - Acqui", "03- finalization - Typedef",
                                 "04- finalization - Main", "05- finalization - TH_Posturo",
                                 "06- finalization - TH_Couplage", "07- finalization - Progress",
                                 "11- finalization - Color", "12- finalization - ToolMes",
                                 "13- finalization - Result", "14- finalization - Util",
                                 "17- finalization - RealList", "finalization - Plate"})
            engineLog(QString::fromLatin1(line));
    }
};

} // namespace

EngineState &engine()
{
    static EngineHolder holder;
    return holder.state;
}

QString karvelIniPath() { return engine().hostFolder + QStringLiteral("/KARVEL.INI"); }

} // namespace karvel
