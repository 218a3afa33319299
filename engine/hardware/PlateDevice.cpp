/*
 * Holds the single driver and the single USB link through which the engine reaches its plate.
 * Opening picks the driver from the family in the plate's description and replaces it only when
 * that family changes; closing goes through the driver held at that moment. The USB link is made
 * at first demand, from the INI file, unless one has already been put in place. Both live in one
 * shared PlateDevice.
 */
#include "engine/hardware/PlateDevice.h"

#include "engine/frame/Engine.h"
#include "engine/hardware/SimulatedUsbPlate.h"
#include "engine/hardware/drivers/InterfaceBoxDriver.h"
#include "engine/hardware/drivers/MultiplexerMatDriver.h"
#include "engine/hardware/drivers/UsbPlateDriver.h"
#include "engine/hardware/drivers/WalkwayDriver.h"
#include "platform/IniFile.h"

namespace karvel {

namespace {

// The plates without a read path: nothing opens, nothing is read.
class NoDeviceDriver final : public PlateDriver
{
public:
    bool open(Plate &) override { return false; }
    void close(Plate &plate) override { plate.open = false; }
    bool alive(const Plate &) override { return false; }
    // The -1 counts as a plate fault, so a recording ends at once instead of waiting for a foot.
    int readImages(Plate &, int, std::span<uint8_t>) override { return -1; }
    int scanSpeed(Plate &) override { return 0; }
};

std::unique_ptr<PlateDriver> makeDriver(DriverFamily family)
{
    switch (family) {
    case DriverFamily::MultiplexerMat: return std::make_unique<MultiplexerMatDriver>();
    case DriverFamily::InterfaceBox: return std::make_unique<InterfaceBoxDriver>();
    case DriverFamily::UsbPlate: return std::make_unique<UsbPlateDriver>();
    case DriverFamily::Walkway: return std::make_unique<WalkwayDriver>();
    // Falls through to the driver below, so the result is not null for this family either.
    case DriverFamily::None: break;
    }
    return std::make_unique<NoDeviceDriver>();
}

SensorFilterOptions readSensorFilterOptions(const platform::IniFile &ini)
{
    const QString s = QStringLiteral("lxm4848s");
    SensorFilterOptions o;
    o.filtered = ini.readBool(s, QStringLiteral("Filtered"), false);
    // The single filters count only under the main switch. The ghost table is read either way, and
    // loadSensorFilters() decides whether it is used.
    if (o.filtered) {
        o.column = ini.readBool(s, QStringLiteral("fColonne"), false);
        o.firstColumn = ini.readBool(s, QStringLiteral("fColonneZgt"), false);
        o.diagonal = ini.readBool(s, QStringLiteral("fDiagonale"), false);
        o.ghost = ini.readBool(s, QStringLiteral("fGhost"), false);
    }
    o.ghostTable = ini.readString(s, QStringLiteral("GhostTable"));
    return o;
}

} // namespace

PlateDevice &plateDevice()
{
    static PlateDevice device;
    return device;
}

PlateDriver &plateDriver()
{
    PlateDevice &d = plateDevice();
    // Before the first opening the family is None, so callers get the driver that reads nothing
    // rather than a null pointer.
    if (!d.driver)
        d.driver = makeDriver(d.family);
    return *d.driver;
}

bool openPlateDevice(Plate &plate)
{
    PlateDevice &d = plateDevice();
    const DriverFamily family = plate.capabilities().driver;
    // A driver keeps what it learnt of its device (the diagonal corrections) across openings.
    if (!d.driver || d.family != family) {
        // The assignment destroys the former driver: a reference obtained earlier from
        // plateDriver() must not be used after the family changes.
        d.driver = makeDriver(family);
        d.family = family;
    }
    return d.driver->open(plate);
}

void closePlateDevice(Plate &plate) { plateDriver().close(plate); }

std::unique_ptr<UsbLink> makeConfiguredUsbLink(const platform::IniFile &ini, const PlatformCapabilities &plate)
{
    const QString section = QStringLiteral("PLATE");
    if (ini.readString(section, QStringLiteral("Device")).compare(QLatin1String("simulator"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SimulatedUsbPlate>(
            plate.deviceGrid, uint32_t(ini.readInt(section, QStringLiteral("SimulatorSeed"), 1)),
            plate.walkway ? ini.readInt(section, QStringLiteral("WalkwayModules"), 3) : 0);
    // Base 0 follows the C prefixes: "0x82" and "130" give the same number, and "010" gives 8.
    // Missing or unreadable text gives the default.
    auto number = [&](const char *key, int def) {
        bool ok = false;
        const int v = ini.readString(section, QLatin1String(key)).toInt(&ok, 0);
        return ok ? v : def;
    };
    LibusbSettings s;
    // The casts keep the low bits only: an endpoint written 0x182 becomes 0x82.
    s.vendorId = uint16_t(number("UsbVendorId", 0));
    s.productId = uint16_t(number("UsbProductId", 0));
    s.dataEndpoint = uint8_t(number("UsbDataEndpoint", 0x82));
    s.infoEndpoint = uint8_t(number("UsbInfoEndpoint", 0x84));
    return makeLibusbLink(s);
}

UsbLink &plateUsbLink(const PlatformCapabilities &plate)
{
    std::unique_ptr<UsbLink> &usb = plateDevice().usb;
    // Once a link exists, neither a changed INI file nor another plate description replaces it.
    if (!usb)
        usb = makeConfiguredUsbLink(platform::IniFile(karvelIniPath()), plate);
    return *usb;
}

SensorFilterOptions loadSensorFilters(Plate &plate)
{
    const SensorFilterOptions filters = readSensorFilterOptions(platform::IniFile(karvelIniPath()));
    // The list is replaced in both cases, so switching the filter off also clears ghosts left from
    // an earlier load.
    plate.ghosts = filters.useGhost() && !filters.ghostTable.isEmpty()
                       ? buildGhostList(filters.ghostTable, plate.columns, plate.rows)
                       : std::vector<GhostCell>{};
    return filters;
}

} // namespace karvel
