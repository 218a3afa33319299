// The live views of the pressure plate's centre of pressure: nothing they show is stored.

#include "engine/display/ElectroStabilogram.h"
#include "engine/display/LiveCentreView.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/AppMessages.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/PlateReading.h"
#include "engine/include/karvel.h"

#include <QApplication>

using namespace karvel;

namespace {

// Shows a live window modally over the program's window and tells the program it closed: its
// modal result, KV_ACQUISITION_RUNNING while an acquisition runs, 0 without windows.
template <typename Window, typename... Arguments>
int32_t runLiveWindow(Arguments &&...arguments)
{
    EngineState &e = engine();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 0;
    if (!e.idle || e.acquiring)
        return KV_ACQUISITION_RUNNING;
    acquisitionFlags().paused = false;
    Window window(e.plate, std::forward<Arguments>(arguments)..., qobject_cast<QWidget *>(e.appWindow.data()));
    window.setWindowState(Qt::WindowMaximized);
    const int32_t result = window.exec();
    acquisitionFlags().paused = false;
    postToApplication(e.appWindow, KV_MSG_WINDOW_CLOSED, 0, 0);
    return result;
}

} // namespace

extern "C" {

int32_t KVElectroPosturo(uint16_t points)
{
    return guarded("KVElectroPosturo", int32_t(0), [&] { return runLiveWindow<TfmElectro>(int(points)); });
}

int32_t KVLive(int32_t)
{
    return guarded("KVLive", int32_t(0), [] { return runLiveWindow<TfmLive>(); });
}

} // extern "C"
