#pragma once

#include "engine/frame/EngineSettings.h"

#include <QString>

#include <cstdint>

namespace karvel {

// The cell reading of the multiplexer mat: the byte first, the reading used for the noise test
// at offset 4.
struct MuxValue
{
    uint8_t value = 0;
    uint8_t pad[3] = {};
    int32_t reading = 0;
};

// Entry points of the vendor plate libraries, resolved by name. Every one the bound family
// needs is resolved, or nothing is bound.
struct VendorEntries
{
    // multiplexer mat
    int32_t (*muxTest)() = nullptr;
    int32_t (*muxOpen)() = nullptr;
    int32_t (*muxMeasure)() = nullptr;
    int32_t (*muxClose)() = nullptr;
    int32_t (*muxSetPictures)(int32_t) = nullptr;
    int32_t (*muxGetPictures)(int32_t *) = nullptr;
    int32_t (*muxGetWert)(int32_t, int32_t, int32_t, MuxValue *) = nullptr;
    // interface boxes
    int32_t (*initTessin)(int32_t) = nullptr;
    int32_t (*imageTessin)(int32_t, uint8_t *) = nullptr;
    int32_t (*imageTessin4040)(int32_t, uint8_t *) = nullptr;
    // the oldest stub family: resolved, never called (no platform of it can be opened)
    void *initQor38 = nullptr;
    void *voltageQor38 = nullptr;
    void *imageQor38 = nullptr;
};

// Binding results.
inline constexpr int kBindOk = 1;
inline constexpr int kBindUnknownInterface = -1;
inline constexpr int kBindStubMissing = -2;
inline constexpr int kBindBoxMissing = -3;
inline constexpr int kBindMuxMissing = -4;

// Loads the library the interface and platform call for, from the home folder's plugin folder
// (lib<Name>.so), and resolves its entry points; shows the failure message. Binds once per
// process. `usbDriverVersion` chooses between the two interface-box libraries.
int bindPlateInterface(PlateInterface kind, int platform, const QString &usbDriverVersion);
const VendorEntries &vendorEntries();
bool vendorLibraryBound();
// Unloads the library (library unload and tests).
void unbindPlateInterface();

// The plugin folder and the absolute path of the library named `name` ("ZelmuxUSB").
QString pluginFolder();
QString pluginPath(const QString &name);

} // namespace karvel
