// The measuring tool: the program forwards the mouse of its drawing window.

#include "engine/display/DrawTarget.h"
#include "engine/display/MeasuringTool.h"
#include "engine/exports/ExportGuard.h"
#include "engine/include/karvel.h"

using namespace karvel;

extern "C" {

// `window` must have been a QWidget pointer when it became void *. Like the other exports here,
// this one asks for the tool anew and does nothing when there is none.
void KVMesureInit(void *window, int32_t)
{
    guardedVoid("KVMesureInit", [&] {
        if (TfmToolMes *tool = measuringTool()) {
            tool->setTarget(static_cast<QWidget *>(window));
            // The rectangle is read from the draw target at this call, so the target has to be set
            // beforehand.
            tool->setDrawingRect(drawTarget().rect);
        }
    });
}

void KVMesureShow(bool reset)
{
    guardedVoid("KVMesureShow", [&] {
        if (TfmToolMes *tool = measuringTool())
            tool->showTool(reset);
    });
}

void KVMesureHide(void)
{
    guardedVoid("KVMesureHide", [] {
        if (TfmToolMes *tool = measuringTool())
            tool->hideTool();
    });
}

void KVMesureClear(void)
{
    guardedVoid("KVMesureClear", [] {
        if (TfmToolMes *tool = measuringTool())
            tool->clearAll();
    });
}

// The answer is 0 without a tool and after an exception, otherwise the tool's own click result cut
// to 16 bits. The unsigned coordinates cannot express a point left of or above the window.
uint16_t KVMesureSet(uint16_t x, uint16_t y)
{
    return guarded("KVMesureSet", uint16_t(0), [&] {
        TfmToolMes *tool = measuringTool();
        return tool ? uint16_t(tool->click(QPoint(x, y))) : uint16_t(0);
    });
}

void KVMesureMove(uint16_t x, uint16_t y)
{
    guardedVoid("KVMesureMove", [&] {
        if (TfmToolMes *tool = measuringTool())
            tool->cursorMoved(QPoint(x, y));
    });
}

} // extern "C"
