// Start-up, configuration, units and the database version check.

#include "engine/data/CurrentAcquisition.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/DatabaseVersion.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/Startup.h"
#include "engine/frame/Translation.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QLocale>

using namespace karvel;

namespace {

// New labels bring new factors: the current acquisition's pressures are computed in them.
void rebuildUnitLabels()
{
    EngineState &e = engine();
    // The old labels are copied before the assignment below overwrites the factor they are
    // compared with.
    const UnitLabels before = e.units;
    e.units = buildUnitLabels(e.settings.unitPressure, e.settings.measureSystem, e.units);
    // Results are recomputed only when the factor differs and data is loaded; a rebuild that
    // leaves the factor alone costs no computation.
    if (e.units.pressureFactor != before.pressureFactor && e.acquisition.hasData)
        recomputeResults(e.acquisition);
}

// The labels are rebuilt last, once the new language is in place. The same rebuild picks up a
// pressure unit or measure system set earlier, since it reads both from the settings.
void setLanguage(int dictionaryLanguage)
{
    engine().dictionaryLanguage = dictionaryLanguage;
    switchEngineLanguage(dictionaryLanguage);
    rebuildUnitLabels();
}

// The plate of the current acquisition decides whose threshold a new value replaces; with
// no acquisition loaded it is the configured plate.
int currentAcquisitionPlatform()
{
    // A negative key means that no acquisition is loaded; key 0 counts as loaded.
    const EngineState &e = engine();
    return e.acquisition.key >= 0 ? int(e.acquisition.plate.platform) : int(e.plate.platform);
}

} // namespace

extern "C" {

// `appWindow` must have been a QObject pointer when it was turned into void *, because static_cast
// checks nothing. A null alias falls back to "KVBASE", and the first argument is ignored.
int32_t KVInit(int32_t, void *appWindow, const char *alias, int32_t flags)
{
    // The type of the failure value decides the return type of guarded, hence the cast of the
    // constant to int32_t.
    return guarded("KVInit", int32_t(KV_INIT_EXCEPTION), [&] {
        return initialiseEngine(static_cast<QObject *>(appWindow),
                                QString::fromUtf8(alias ? alias : "KVBASE"), flags);
    });
}

int32_t KVExit(void)
{
    return guarded("KVExit", int32_t(KV_EXIT_BUSY), [] { return shutDownEngine(); });
}

int32_t KVGetVersion(char *text, int32_t size)
{
    return guarded("KVGetVersion", int32_t(0), [&] {
        // QLocale() is the default locale, so the decimal sign follows it: 3.5 would read "3.50"
        // or "3,50".
        return copyText(QLocale().toString(kEngineVersion, 'f', 2), text, size);
    });
}

// A null buffer or a size of 0 writes nothing and still returns the length in bytes, so a caller
// can ask first and then allocate that length plus one for the NUL.
int32_t KVGetLastError(char *text, int32_t size)
{
    return guarded("KVGetLastError", int32_t(0), [&] { return copyText(lastEngineFailure(), text, size); });
}

// Maps the program's language id to a dictionary first, whereas KV_CONF_LANGUAGE in
// KVSetConfiguration passes its value on as the dictionary number itself.
bool KVTranslate(int32_t languageId)
{
    return guarded("KVTranslate", true, [&] {
        setLanguage(dictionaryLanguageFor(languageId));
        return true;
    });
}

int32_t KVConfig(int32_t code, int32_t value)
{
    return guarded("KVConfig", int32_t(KV_CONFIG_UNKNOWN_CODE), [&] {
        // Only the low 16 bits select the option: code 0x10005 sets option 5. A false from set()
        // means the option was not accepted.
        return engine().drawOptions.set(code & 0xFFFF, value) ? KV_CONFIG_OK : KV_CONFIG_UNKNOWN_CODE;
    });
}

int32_t KVSetConfiguration(int32_t code, int32_t value)
{
    return guarded("KVSetConfiguration", int32_t(KV_CONFIG_UNKNOWN_CODE), [&]() -> int32_t {
        EngineState &e = engine();
        // Drawing options are a range of codes, so they are sorted out before the switch and left
        // to KVConfig, which has its own guard.
        if (code >= KV_OPT_FIRST && code <= KV_OPT_LAST)
            return KVConfig(code, value);
        switch (code) {
        case KV_CONF_LANGUAGE:
            setLanguage(value);
            return KV_CONFIG_OK;
        case KV_CONF_FILTER:
            // The value is cut to 8 bits, so 300 becomes 44. It is stored as the current filter
            // and under the acquisition's platform before the reload, which would otherwise work
            // with the old threshold.
            e.currentFilter = static_cast<uint8_t>(value);
            e.settings.setFilterForPlatform(currentAcquisitionPlatform(), e.currentFilter);
            if (e.acquisition.key >= 0)
                reloadAcquisition(e.acquisition.key); // the new threshold applies to its results
            return KV_CONFIG_OK;
        case KV_CONF_WALK_ZOOM:
            // A zoom outside 100 to 500 falls back to 100 instead of stopping at the nearer limit:
            // 600 gives 100, not 500.
            e.acquisition.zoomPercent = (value >= 100 && value <= 500) ? float(value) : 100.f;
            return KV_CONFIG_OK;
        case KV_CONF_DRAW_OFFSET:
            // One value carries both offsets, X in the high half and Y in the low: 0x000A0014
            // gives X = 10 and Y = 20. Each half is read as unsigned, so an offset lies between 0
            // and 65535.
            e.acquisition.offsetX = int((uint32_t(value) >> 16) & 0xFFFF);
            e.acquisition.offsetY = int(uint32_t(value) & 0xFFFF);
            return KV_CONFIG_OK;
        default:
            return KV_CONFIG_UNKNOWN_CODE;
        }
    });
}

int32_t KVGetConfiguration(int32_t code)
{
    return guarded("KVGetConfiguration", int32_t(KV_CONFIG_UNKNOWN_CODE), [&]() -> int32_t {
        switch (code) {
        case KV_CONF_VERSION:
            return KV_VERSION_NUMBER;
        case KV_CONF_FILTER:
            return engine().currentFilter;
        case KV_CONF_USB_VERSION_1:
        case KV_CONF_USB_VERSION_2:
            // Both codes share this call; the comparison yields true for the first version and
            // false for the second.
            return plateDriver().version(engine().plate, code == KV_CONF_USB_VERSION_1);
        case KV_CONF_PLATE_CAPABILITIES: {
            const EngineState &e = engine();
            const bool posturoPlateMode = e.initFlags & KV_INIT_POSTURO_PLATE_MODE;
            // The posturo plate mode bit comes from the flags of KVInit, not from the plate, so it
            // is added to the plate's own bits.
            return capabilityBits(e.plate.capabilities()) | (posturoPlateMode ? KV_CAP_POSTURO_PLATE_MODE : 0);
        }
        default:
            return KV_CONFIG_UNKNOWN_CODE;
        }
    });
}

// Takes the route of KVSetConfiguration, so it also stores the value for the platform and reloads
// the current acquisition. The result code is dropped.
void KVSetFilter(int32_t, uint8_t value) { KVSetConfiguration(KV_CONF_FILTER, value); }

uint8_t KVGetFilter(void)
{
    return guarded("KVGetFilter", uint8_t(0), [] { return engine().currentFilter; });
}

uint8_t KVGetUsbFilter(void) { return KVGetFilter(); }

uint8_t KVSaveConfig(void)
{
    return guarded("KVSaveConfig", uint8_t(0), [] {
        EngineState &e = engine();
        // The copy stays in the engine state; KVSaveIni writes the settings to the ini file and is
        // not handed these options.
        e.savedDrawOptions.copySavedBlockFrom(e.drawOptions);
        return uint8_t(KV_DONE);
    });
}

void KVRestoreConfig(void)
{
    guardedVoid("KVRestoreConfig", [] {
        EngineState &e = engine();
        // Without an earlier KVSaveConfig this brings back whatever the saved block held from the
        // start.
        e.drawOptions.copySavedBlockFrom(e.savedDrawOptions);
    });
}

void KVConfigConstPost(void)
{
    guardedVoid("KVConfigConstPost", [] {
        const platform::IniFile ini(karvelIniPath());
        // Without an ini file the constants already in the settings stay as they are.
        if (ini.exists())
            readPostureConstants(ini, engine().settings);
    });
}

void KVSaveIni(void)
{
    guardedVoid("KVSaveIni", [] {
        platform::IniFile ini(karvelIniPath());
        writeEngineSettings(ini, engine().settings);
        ini.save();
    });
}

int32_t KVGetUnitPressure(void)
{
    return guarded("KVGetUnitPressure", int32_t(0), [] { return int32_t(engine().settings.unitPressure); });
}

// Stores the unit only. The formats and the factor in `units` keep their old values until the
// labels are rebuilt, which among these exports happens on a language change.
void KVSetUnitPressure(int32_t unit)
{
    guardedVoid("KVSetUnitPressure", [&] { engine().settings.unitPressure = unit; });
}

int32_t KVGetMesureSystem(void)
{
    return guarded("KVGetMesureSystem", int32_t(0), [] { return int32_t(engine().settings.measureSystem); });
}

// As with the pressure unit, the labels do not follow until their next rebuild.
void KVSetMesureSystem(int32_t system)
{
    guardedVoid("KVSetMesureSystem", [&] { engine().settings.measureSystem = system; });
}

int32_t KVGetPressureFormat(char *text, int32_t size)
{
    return guarded("KVGetPressureFormat", int32_t(0),
                   [&] { return copyText(engine().units.pressureFormat, text, size); });
}

int32_t KVGetSurfFormat(char *text, int32_t size)
{
    return guarded("KVGetSurfFormat", int32_t(0),
                   [&] { return copyText(engine().units.surfaceFormat, text, size); });
}

int32_t KVGetPathFieldFormat(char *text, int32_t size)
{
    return guarded("KVGetPathFieldFormat", int32_t(0),
                   [&] { return copyText(engine().units.pathFormat, text, size); });
}

void KVSetPositioneur(int32_t kind)
{
    guardedVoid("KVSetPositioneur", [&] { engine().settings.positioner = kind; });
}

void KVSetLastUser(int32_t id)
{
    guardedVoid("KVSetLastUser", [&] { engine().settings.lastUser = id; });
}

int32_t KVGetLastUser(void)
{
    return guarded("KVGetLastUser", int32_t(0), [] { return int32_t(engine().settings.lastUser); });
}

// A null alias is passed on as an empty string, not as the default name KVInit uses. An exception
// answers KV_DB_NO_ALIAS.
int8_t KVCheckDBVersion(const char *alias, bool createAlias, int32_t requiredVersion)
{
    return guarded("KVCheckDBVersion", int8_t(KV_DB_NO_ALIAS), [&] {
        return checkDatabaseVersion(QString::fromUtf8(alias ? alias : ""), createAlias, requiredVersion);
    });
}

} // extern "C"
