#include "engine/hardware/Acquire.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/ImageProcessing.h"
#include "engine/data/RecordHeaders.h"
#include "engine/data/StepTable.h"
#include "engine/display/DrawTarget.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/PlateReading.h"
#include "engine/hardware/VideoMessages.h"
#include "engine/hardware/sequences/CoupledSequence.h"
#include "engine/hardware/sequences/DynamicSequence.h"
#include "engine/hardware/sequences/PosturoOnlySequence.h"
#include "engine/hardware/sequences/PosturoPlateSequence.h"
#include "engine/hardware/sequences/SingleImageSequence.h"
#include "engine/hardware/sequences/StaticSequence.h"
#include "engine/hardware/sequences/StepSequence.h"
#include "engine/hardware/sequences/WalkwaySequence.h"
#include "engine/include/karvel.h"

namespace karvel {

namespace {

// From the start of an acquisition to its return: the loops run (not idle), and loads and edits
// of the current acquisition, which the acquisition fills, are refused.
class AcquisitionRun
{
public:
    AcquisitionRun()
    {
        engine().acquiring = true;
        engine().idle = false;
    }
    ~AcquisitionRun()
    {
        engine().acquiring = false;
        engine().idle = true;
    }
    AcquisitionRun(const AcquisitionRun &) = delete;
    AcquisitionRun &operator=(const AcquisitionRun &) = delete;
};

// The sequence KVCreate runs for a measure kind; the walkway records its pass whatever the kind,
// except a coupled one. nullptr for a kind KVCreate does not make, or a pass without a walkway.
AcquisitionSequence *sequenceFor(const Plate &plate, int kind)
{
    static CoupledSequence coupled;
    if (kind == KV_KIND_COUPLED)
        return &coupled;
    static StaticSequence standing;
    static DynamicSequence dynamic;
    static PosturoPlateSequence posturography;
    static SingleImageSequence single;
    static WalkwaySequence walkway;
    // KVCreateWalkOV asks for the pass by its own kind.
    if (kind == KV_KIND_WALKWAY)
        return plate.capabilities().walkway ? &walkway : nullptr;
    const struct
    {
        int kind;
        AcquisitionSequence *sequence;
    } table[] = {{KV_KIND_STATIC, &standing},
                 {KV_KIND_DYNAMIC, &dynamic},
                 {KV_KIND_POSTURO_PLATE, &posturography},
                 {KV_KIND_SINGLE_IMAGE, &single}};
    for (const auto &entry : table) {
        if (entry.kind == kind)
            return plate.capabilities().walkway ? &walkway : entry.sequence;
    }
    return nullptr;
}

// A USB plate that stopped answering, or a system that was suspended, is opened again.
bool reopenWhenNeeded(Plate &plate)
{
    EngineState &e = engine();
    if (plate.capabilities().link != PlateLink::Usb || (plateDriver().alive(plate) && !e.reopenPlate))
        return true;
    e.reopenPlate = false;
    closePlateDevice(plate);
    Plate fresh;
    if (!loadPlateByName(EngineTables::shared(), plate.name, fresh) || !openPlateDevice(fresh))
        return false;
    plate = fresh;
    return true;
}

// The current acquisition as a stored step: a dynamic acquisition of the step's images.
void loadAsStep(Acquisition &acq, const StepTable::Step &step)
{
    prepareAcquisition(acq, engine().plate, KV_KIND_DYNAMIC, step.imageCount, acq.frequency);
    acq.images = step.images;
    acq.resizeImages(step.imageCount);
    acq.currentFoot = uint8_t(step.foot);
    acq.hasData = true;
}

// A walkway pass is stored as it is recorded (KVCreateWalkOV): keeping it is answering its key.
// The step table is emptied at start-up and the walkway records no steps, so on a walkway
// station a key is never both a step and a pass.
int32_t storedPass(int32_t key)
{
    QString error;
    const auto header = readDataHeader(EngineTables::shared(), key, &error);
    if (!error.isEmpty())
        engineLog(QStringLiteral("pass %1: %2").arg(key).arg(error));
    return header && header->kind == KV_KIND_WALKWAY ? key : int32_t(KV_STEP_FAILED);
}

} // namespace

int32_t createAcquisition(const SequenceRequest &request)
{
    EngineState &e = engine();
    if (!e.idle || e.acquiring)
        return KV_CREATE_BUSY;
    Plate &plate = e.plate;
    AcquisitionSequence *sequence = sequenceFor(plate, request.kind);
    if (!sequence)
        return KV_CREATE_NO_DATA;
    if (!reopenWhenNeeded(plate))
        return reportPlateFault();
    if (!drawTarget().isSet())
        return KV_CREATE_NO_WINDOW;
    if (!plate.open)
        return reportPlateFault();

    const AcquisitionRun running;
    clearDrawTarget(drawTarget());
    acquisitionFlags() = {};
    Acquisition &acq = currentAcquisition();
    acq.video = false;
    if (plateDriver().startMeasuring(plate) != 1)
        return KV_CREATE_PLATE_FAULT;
    e.currentFilter = e.settings.acquisitionFilter(int(plate.platform));
    deleteVideoFiles();
    return sequence->run(plate, acq, request);
}

int32_t createPosturoRecording(const SequenceRequest &request)
{
    EngineState &e = engine();
    if (!e.idle || e.acquiring)
        return KV_CREATE_BUSY;
    if (!drawTarget().isSet())
        return KV_CREATE_NO_WINDOW;
    const AcquisitionRun running;
    acquisitionFlags() = {};
    static PosturoOnlySequence alone;
    return alone.run(e.plate, currentAcquisition(), request);
}

int32_t createStep(const SequenceRequest &request)
{
    EngineState &e = engine();
    Plate &plate = e.plate;
    const PlatformCapabilities &capabilities = plate.capabilities();
    // A mat records steps only while it measures.
    const bool supported = capabilities.stepRecording && (!capabilities.continuousMode || plate.measuring);
    if (!supported || !plate.open || !e.idle || e.acquiring)
        return KV_STEP_FAILED;
    const AcquisitionRun running;
    static StepSequence steps;
    return steps.run(plate, currentAcquisition(), request);
}

int32_t modifyStep(int action, int32_t step, int32_t second)
{
    if (acquisitionRunning())
        return KV_ACQUISITION_RUNNING;
    const QSqlDatabase table = EngineTables::workstation();
    const auto stored = table.isOpen() ? StepTable::load(table, step) : std::nullopt;
    if (!stored)
        return action == KV_STEP_STORE_TRACK ? storedPass(step) : KV_STEP_FAILED;
    EngineState &e = engine();
    Acquisition &acq = currentAcquisition();
    int32_t result = KV_DONE;
    switch (action) {
    case KV_STEP_DELETE:
        StepTable::remove(table, step);
        return KV_DONE;
    case KV_STEP_LEFT_TO_RIGHT:
    case KV_STEP_RIGHT_TO_LEFT:
        // The action names the foot the step must be on before it changes.
        if (stored->foot == action)
            StepTable::setFoot(table, step, 3 - action);
        return KV_DONE;
    case KV_STEP_LOAD:
        loadAsStep(acq, *stored);
        break;
    case KV_STEP_ASSEMBLE: {
        const auto other = StepTable::load(table, second);
        if (!other) {
            userPrompt().warn(QStringLiteral("Unable to find 2nd record\n\r Enregistrement 2 introuvable"));
            return KV_STEP_FAILED;
        }
        const int n = stored->imageCount / 2;
        const qsizetype half = qsizetype(n) * e.plate.cellsPerImage;
        loadAsStep(acq, {2 * n, 0, stored->images.left(half) + other->images.left(half)});
        trimDynamic(acq, e.currentFilter);
        normaliseWhenAsked(acq);
        rebuildMaximumImages(acq);
        result = AcquisitionStore::savePressure(EngineTables::shared(), acq);
        break;
    }
    case KV_STEP_STORE_TRACK:
        loadAsStep(acq, *stored);
        acq.kind = KV_KIND_WALKWAY;
        debugOutput(QStringLiteral("save idx %1").arg(step));
        result = AcquisitionStore::savePressure(EngineTables::shared(), acq);
        break;
    default:
        return KV_STEP_FAILED;
    }
    refreshDerivedData(acq);
    return result;
}

} // namespace karvel
