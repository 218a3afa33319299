/*
 * Gives the acquisition sequences their common steps: stopping the plate, reporting a fault,
 * waiting for the user and beeping. The wait depends on engine().idle and the validated flag,
 * which change while messages are processed.
 */
#include "engine/hardware/sequences/AcquisitionSequence.h"

#include "engine/frame/Engine.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/include/karvel.h"
#include "engine/frame/Translation.h"

#include <QApplication>

namespace karvel {

void stopAfterAcquisition(Plate &plate) { plateDriver().stopMeasuring(plate, engine().settings.stopAcquiContinue); }

int32_t reportPlateFault()
{
    userPrompt().warn(kt("Plate-forme podo absente ou défectueuse !"));
    return KV_CREATE_PLATE_FAULT;
}

bool waitForValidation()
{
    const EngineState &e = engine();
    const AcquisitionFlags &flags = acquisitionFlags();
    // The 1 ms sleep keeps the wait from taking a whole processor core.
    while (!e.idle && !flags.validated) {
        processMessages();
        clock().sleepFor(std::chrono::milliseconds(1));
    }
    // A stop wins over a validation: with both set, the answer is false.
    return flags.validated && !e.idle;
}

void beep()
{
    if (QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->beep();
}

} // namespace karvel
