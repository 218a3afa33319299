/*
 * Brings the engine up and takes it down again around the one shared EngineState. The shared
 * database opens first, because the configured plate is then looked up in it by name; settings,
 * plate, dialogs, posturography plate and step table follow. A missing plate is only noted in the
 * result and start-up goes on, while an exception ends it through shutDownEngine.
 */
#include "engine/frame/Startup.h"

#include "engine/data/StepTable.h"
#include "engine/display/MeasuringTool.h"
#include "engine/frame/Affinity.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/SuspendWatcher.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/PosturoPlate.h"
#include "engine/hardware/VendorLibrary.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <stdexcept>
#include <unistd.h>

namespace karvel {

namespace {

void log(const char *line) { engineLog(QString::fromLatin1(line)); }

// Asks for KARVEL.INI while it is missing. Cancel asks the host program to quit as soon as its
// event loop runs (the program has not started it yet when it calls KVInit); reading then goes
// on with the defaults.
void waitForIniFile(const QString &path)
{
    const QString text = QCoreApplication::translate(
        "Karvel", "Please find the file \"KARVEL.INI\" and place it in the \"KARVEL.DLL\" directory.");
    // Each pass builds a new IniFile, so a file put in place while the box is open is found after
    // OK.
    while (!platform::IniFile(path).exists()) {
        if (!userPrompt().askOkCancel(text)) {
            engineLog(QStringLiteral("KARVEL.INI missing: terminate requested"));
            // Queued, because quit() has no effect before exec() runs; the posted call waits for
            // the event loop.
            if (QCoreApplication::instance())
                QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
            return;
        }
    }
}

QString sensorFolderBase(const EngineState &e)
{
    // The empty test is needed besides exists(): QDir takes an empty path as the current
    // directory, which would pass.
    return e.aliasPath.isEmpty() || !QDir(e.aliasPath).exists() ? platform::AliasRegistry::defaultDataFolder()
                                                                 : e.aliasPath;
}

} // namespace

int32_t readIniAndOpenPlate()
{
    EngineState &e = engine();
    const QString path = karvelIniPath();
    waitForIniFile(path);
    const platform::IniFile karvelIni(path);
    const platform::IniFile solevaIni(e.hostFolder + QStringLiteral("/Soleva.INI"));
    QStringList warnings;
    e.settings = readEngineSettings(karvelIni, solevaIni, &warnings);
    for (const QString &warning : warnings)
        userPrompt().warn(warning);

    // Skipped for an unknown interface and for a platform number of 0 or below (-1 is an unknown
    // name). The plate is still looked up by name afterwards.
    if (e.settings.plateInterface != PlateInterface::Unknown && e.settings.platform > 0)
        bindPlateInterface(e.settings.plateInterface, e.settings.platform,
                           karvelIni.readString(QStringLiteral("PLATE"), QStringLiteral("UsbDriverVersion")));

    int32_t result = KV_INIT_PLATE_NOT_FOUND;
    Plate plate;
    if (loadPlateByName(EngineTables::shared(), e.settings.platformName, plate)) {
        // With KV_INIT_NO_PLATE the device is not touched and the result is a success, yet the
        // plate's description is loaded all the same.
        if ((e.initFlags & KV_INIT_NO_PLATE) || openPlateDevice(plate))
            result = KV_INIT_OK;
        // Copied even when the device did not open, so the engine knows which plate is configured
        // while the result stays KV_INIT_PLATE_NOT_FOUND.
        e.plate = plate;
    }
    // A starting value, set with or without a plate; createAcquisition replaces it with the
    // acquisition threshold before each recording.
    e.currentFilter = e.settings.filterForPlatform(e.settings.platform);

    if (e.settings.saveSensor)
        QDir().mkpath(sensorFolder());
    return result;
}

QString sensorFolder() { return sensorFolderBase(engine()) + QStringLiteral("/Sensor"); }

int32_t initialiseEngine(QObject *appWindow, const QString &alias, int32_t flags)
{
    EngineState &e = engine();
    // A process forked from the one in loadingProcess inherits this state but has another pid, so
    // it is turned away before it touches the shared connections or the plate.
    if (::getpid() != e.loadingProcess)
        return KV_INIT_WRONG_PROCESS;
    if (e.initialised)
        return KV_INIT_ALREADY_DONE;

    // 0 means that nothing has been decided yet. Later steps store a code only when they have
    // something to report, and the end of the start turns a remaining 0 into KV_INIT_OK. The catch
    // blocks also test for 0, so a plate code found earlier outlives a later exception.
    int32_t result = 0;
    // Known before the first message: KARVEL.INI may be asked for while the settings are read.
    e.initFlags = flags;
    try {
        restrictProcessAffinity();

        log("Create Main");
        QString error;
        if (!EngineTables::openShared(alias, &error))
            throw std::runtime_error(error.toStdString());

        log("Read ini file");
        const int32_t plateResult = readIniAndOpenPlate();
        if (plateResult != KV_INIT_OK)
            result = plateResult;

        log("init unit labels");
        // Needs the settings just read. Passing the present labels as the previous ones keeps them
        // for a unit number that is not known.
        e.units = buildUnitLabels(e.settings.unitPressure, e.settings.measureSystem, e.units);

        const bool posturoPlateMode = flags & KV_INIT_POSTURO_PLATE_MODE;
        e.acquisition.zoomPercent = 100.f;

        if (flags & KV_INIT_DYNAMIC_DIALOG) {
            log("create form : ParamDyn");
            createParamDialog(true, e.settings);
        }
        if (flags & KV_INIT_POSTURO_DIALOG) {
            log("create form : ParamPos");
            createParamDialog(false, e.settings);
        }
        // The recording threads start with each recording.
        log(posturoPlateMode ? "create AcqPosturo" : "create AcqCouplag");

        log("init table Posturo");

        // Either flag opens the posturography plate, and its outcome can replace the pressure
        // plate's. With -5 from the pressure plate and a successful opening here, the result
        // becomes 1 in posturo plate mode, but stays -5 when only KV_INIT_OPEN_POSTURO_PLATE is
        // set. A loaded or faulty posturography plate replaces the code in both cases.
        if (flags & (KV_INIT_OPEN_POSTURO_PLATE | KV_INIT_POSTURO_PLATE_MODE)) {
            log("Posturo Init");
            PosturoPlate &posturo = posturoPlate();
            posturo.configure(platform::IniFile(karvelIniPath()));
            posturo.detected = true;
            const int opened = initialisePosturoPlate(false);
            if (opened == KV_POSTURO_PLATE_LOADED)
                result = KV_INIT_POSTURO_LOADED;
            else if (opened != KV_POSTURO_PLATE_OK)
                result = KV_INIT_POSTURO_FAULT;
            else if (posturoPlateMode)
                result = KV_INIT_OK;
        }

        // The step table is emptied at each start, so steps last for one session only. storedPass
        // in the acquisition code relies on this to tell a step's key from a walkway pass's key.
        if (!posturoPlateMode) {
            const QString file = platform::homePath(QStringLiteral("Data")) + QStringLiteral("/tmpstep.sqlite");
            if (!EngineTables::openWorkstation(file, &error) || !StepTable::clear(EngineTables::workstation()))
                throw std::runtime_error(error.toStdString());
        }

        log("create form : MsgBox");
        if (!posturoPlateMode) {
            log("create form : ToolMes");
            createMeasuringTool();
        }
        log("create form : Progress");
        createProgressAndMessageBox();

        // The watcher is a child of the application object, so it cannot be made without one. The
        // test on the existing pointer avoids a second subscription to the same signal.
        if (!e.suspendWatcher && QCoreApplication::instance())
            e.suspendWatcher = new SuspendWatcher(QCoreApplication::instance());

        // Set after the steps that can fail, so a failed start does not answer
        // KV_INIT_ALREADY_DONE when it is tried again.
        e.initialised = true;
        e.appWindow = appWindow;
        if (result == 0)
            result = KV_INIT_OK;
    } catch (const std::exception &error) {
        engineFailure(QString::fromLocal8Bit(error.what()));
        log("Error code -3");
        if (result == 0)
            result = KV_INIT_EXCEPTION;
        // The start may have stopped at any step, so the shutdown runs here with perhaps only some
        // of the parts created.
        shutDownEngine();
    } catch (...) {
        log("Error code -3");
        if (result == 0)
            result = KV_INIT_EXCEPTION;
        shutDownEngine();
    }
    log("KVInit --- end");
    return result;
}

// Does not test initialised, because a failed start calls it too. The busy answer comes before
// anything is released, so the engine stays usable and the caller can try again once the
// acquisition has returned.
int32_t shutDownEngine()
{
    EngineState &e = engine();
    log("KVExit - start function");
    // An acquisition waiting in one of the engine's dialogs is idle, and still needs them.
    if (!e.idle || e.acquiring)
        return KV_EXIT_BUSY;
    e.initialised = false;
    delete e.suspendWatcher.data();
    destroyMeasuringTool();
    releaseAcquisitionWindows();
    closePlateDevice(e.plate);
    plateDevice().usb.reset();
    posturoPlate().close();
    posturoPlate().detected = false;
    EngineTables::closeAll();
    log("KVExit - end function");
    return KV_EXIT_OK;
}

} // namespace karvel
