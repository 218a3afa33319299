#pragma once

#include "engine/include/karvel.h"

#include <QString>

#include <cstdint>

namespace karvel {

// How the engine reaches a plate's device.
enum class PlateLink { None, VendorLibrary, Usb };

// The driver that opens and reads a plate; None: the engine has no read path for it (its
// acquisitions still load and draw).
enum class DriverFamily { None, MultiplexerMat, InterfaceBox, UsbPlate, Walkway };

// The vendor library family an interface binds for the platform.
enum class VendorFamily { None, Multiplexer, Tessin, Qor38 };

// Where the grid comes from: the plates table, or the device once open (a direct-USB plate
// confirms its side, the walkway counts its modules).
enum class GridSource { Table, Device };

// The KARVEL.INI threshold that fits the plate: [PLATE] Filter, UsbFilter or zgtFilter.
enum class FilterKey { General, Mat, Zgt };

// The table that turns raw values into the colour scale's 20 levels.
enum class LevelScale { Qor, Track, Zgt, Other };

// The correction a direct-USB plate's frames need where its sensor boards meet.
enum class SeamRule { None, Zgt48, Zgt40, Zgt64 };

// What one platform is and can do. Nothing else in the engine compares platform numbers.
struct PlatformCapabilities
{
    int platform = 0; // 0 for a number outside the table
    const char *name = "";
    DriverFamily driver = DriverFamily::None;
    PlateLink link = PlateLink::None;
    VendorFamily vendor = VendorFamily::None;
    GridSource grid = GridSource::Table;
    int deviceGrid = 0;     // the side a direct-USB plate must report for its grid to count
    int scanRate = 100;     // scans per second once open
    bool normaliseImages = true; // new acquisitions scaled so that their largest cell is 255
    FilterKey filter = FilterKey::General;
    LevelScale levels = LevelScale::Other;
    SeamRule seams = SeamRule::None;
    bool sensorFilters = false;  // reads the [lxm4848s] filters and ghost list when it opens
    bool positionerMask = false; // a 48 x 48 grid a foot positioner can lie on
    // Starts measuring before it delivers images and may keep measuring between acquisitions.
    bool continuousMode = false;
    bool ghostTable = false;     // KVBuildGhostList builds its ghost table
    bool stepRecording = false;  // KVCreateStepDyn (a mat only while it measures)
    // Scans at its own rate into a queue: one scan makes a static image, no averaging over
    // scans, no pauses between reads.
    bool selfPaced = false;
    // The interface box: averages scans itself, counts any loaded cell as a landed foot, has no
    // walk types, and its acquisitions are centred.
    bool averagesScans = false;
    bool footOnAnyLoad = false;
    bool walkTypes = true;
    bool centresAcquisitions = false;
    // A row of 64 x 64 modules the patient walks over: its length comes from the device and
    // stays with each recording, the feet are anywhere on it (no standing foot morphology, heels
    // split at the centre of pressure).
    bool walkway = false;
    bool globalMorphology = true; // foot morphology of the global image
    bool posturoHalfTurn = false; // posturography acquisitions turn by half turns
};

// The description of `platform`; an empty one (no driver, platform 0) outside 1..14.
const PlatformCapabilities &capabilitiesOf(int platform);

// The KV_CAP_ bits the program reads of a platform.
int32_t capabilityBits(const PlatformCapabilities &capabilities);

// Platform numbers by name, names compared upper-cased: -1 for an unknown name, an empty name
// for an unknown number.
int platformNumber(const QString &name);
QString platformName(int number);

} // namespace karvel
