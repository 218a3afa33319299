#include "engine/hardware/PlateDevice.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/SimulatedUsbPlate.h"
#include "engine/hardware/UsbPlate.h"
#include "engine/hardware/VendorLibrary.h"
#include "engine/hardware/WalkwayBlocks.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <set>

namespace karvel {

namespace {

using namespace std::chrono_literals;

bool onUsb(const Plate &plate) { return plate.capabilities().link == PlateLink::Usb; }

QString karvelIniPath() { return engine().hostFolder + QStringLiteral("/KARVEL.INI"); }

void readFiltersAndGhosts(Plate &plate)
{
    const platform::IniFile ini(karvelIniPath());
    PlateDevice &d = plateDevice();
    d.filters = readSensorFilterOptions(ini);
    plate.ghosts = d.filters.useGhost() && !d.filters.ghostTable.isEmpty()
                       ? buildGhostList(d.filters.ghostTable, plate.columns, plate.rows)
                       : std::vector<GhostCell>{};
}

bool openMultiplexer(Plate &plate)
{
    if (!plate.open) {
        if (!vendorLibraryBound() || !vendorEntries().muxTest || vendorEntries().muxTest() != 0)
            return false;
    }
    readFiltersAndGhosts(plate);
    plate.scanRate = plate.capabilities().scanRate;
    plate.open = true;
    return true;
}

bool openBox(Plate &plate)
{
    if (!plate.open) {
        if (!vendorLibraryBound() || !vendorEntries().initTessin || vendorEntries().initTessin(0) < 0)
            return false;
    }
    plate.open = true;
    return true;
}

bool openUsb(Plate &plate)
{
    PlateDevice &d = plateDevice();
    if (plate.open && d.usb && d.usb->isOpen())
        return true;
    if (!d.usb)
        d.usb = makeConfiguredUsbLink(platform::IniFile(karvelIniPath()), plate.capabilities());
    UsbPlate::OpenedPlate opened;
    int size = UsbPlate::open(*d.usb, d.diagonal, opened);
    if (size == -1) {
        clock().sleepFor(100ms);
        size = UsbPlate::open(*d.usb, d.diagonal, opened);
    }
    if (size < 0) {
        d.usb->close();
        return false;
    }
    d.configuration = opened.configuration;
    plate.open = true;
    const PlatformCapabilities &capabilities = plate.capabilities();
    if (size != capabilities.deviceGrid)
        return true; // the plates table's geometry stays; the plate stays open
    plate.columns = plate.rows = uint16_t(size);
    plate.cellsPerImage = uint16_t(size * size);
    plate.scanRate = capabilities.scanRate;
    plate.noiseByte = opened.configuration[3];
    if (capabilities.sensorFilters)
        readFiltersAndGhosts(plate);
    return true;
}

// Both pipes, the voltage tables, then the module count that makes the walkway's length.
bool openWalkway(Plate &plate)
{
    using namespace std::chrono_literals;
    PlateDevice &d = plateDevice();
    if (plate.open && d.usb && d.usb->isOpen())
        return true;
    if (!d.usb)
        d.usb = makeConfiguredUsbLink(platform::IniFile(karvelIniPath()), plate.capabilities());
    Clock &c = clock();
    std::array<uint8_t, 4> config{}, option{};
    bool ok = Walkway::open(*d.usb) == 1;
    if (ok) {
        c.sleepFor(200ms);
        d.walkway.voltages = Walkway::readVoltages(*d.usb);
        c.sleepFor(200ms);
        ok = UsbPlate::readMemory(*d.usb, 0, config);
    }
    // Without a module count there is no geometry; more modules than 16-bit images hold are refused.
    if (ok && (config[1] < 1 || config[1] > walkway::kMaxModules)) {
        engineLog(QStringLiteral("walkway: %1 modules reported").arg(config[1]));
        ok = false;
    }
    if (!ok) {
        d.usb->close();
        return false;
    }
    d.walkway.modules = config[1];
    d.walkway.configurationValue = config[3];
    std::copy(config.begin(), config.end(), d.configuration.begin());
    plate.columns = uint16_t(config[1] * walkway::kModuleSide);
    plate.rows = walkway::kModuleSide;
    plate.cellsPerImage = uint16_t(config[1] * walkway::kModuleCells);
    c.sleepFor(200ms);
    plate.walkwayOption = UsbPlate::readMemory(*d.usb, 32, option) && option[0] == 1;
    plate.open = true;
    return true;
}

// `clean` off gives the readings as the mat delivers them (the ghost table is built from them).
int readMultiplexerImage(Plate &plate, std::span<uint8_t> image, bool clean)
{
    const VendorEntries &v = vendorEntries();
    std::fill(image.begin(), image.end(), uint8_t(0));
    int32_t ready = 0;
    v.muxGetPictures(&ready);
    if (ready <= 0)
        return 1;
    const auto mask = positionerMask(plate.capabilities().positionerMask ? engine().settings.positioner : 0);
    const std::set<int> hidden(mask.begin(), mask.end());
    int32_t largest = 0;
    for (int r = 8; r <= 55; ++r) {
        for (int c = 8; c <= 55; ++c) {
            const int cell = (r - 8) * 48 + (c - 8);
            if (hidden.count(cell))
                continue;
            MuxValue value;
            v.muxGetWert(0, r, 63 - c, &value);
            image[size_t(cell)] = value.value;
            largest = std::max(largest, value.reading);
        }
    }
    if (!clean)
        return 1;
    if (largest < 10)
        std::fill(image.begin(), image.end(), uint8_t(0));
    cleanMultiplexerFrame(image, plateDevice().filters, plate.ghosts);
    return 1;
}

int readBoxImages(int count, std::span<uint8_t> out)
{
    const VendorEntries &v = vendorEntries();
    auto readOne = [&](uint8_t *buffer) {
        if (v.imageTessin4040(0, buffer) == -2) {
            v.initTessin(0);
            v.imageTessin4040(0, buffer);
        }
    };
    if (count <= 1) {
        readOne(out.data());
        return 1;
    }
    // Several images of the box make one: their per-cell mean.
    std::vector<uint8_t> images(size_t(count) * out.size());
    for (int k = 0; k < count; ++k)
        readOne(images.data() + size_t(k) * out.size());
    for (size_t cell = 0; cell < out.size(); ++cell) {
        int sum = 0;
        for (int k = 0; k < count; ++k)
            sum += images[size_t(k) * out.size() + cell];
        out[cell] = uint8_t(sum / count);
    }
    return 1;
}

int readUsbImages(Plate &plate, int count, std::span<uint8_t> out)
{
    PlateDevice &d = plateDevice();
    if (!d.usb || !d.usb->isOpen())
        return -1;
    const size_t cells = plate.cellsPerImage;
    switch (UsbPlate::readFrames(*d.usb, out.first(cells * size_t(count)))) {
    case 1: break;
    case 0: return kNothingDelivered;
    default: return -1;
    }
    const PlatformCapabilities &capabilities = plate.capabilities();
    UsbFrameCleaning cleaning;
    cleaning.seams = capabilities.seams;
    cleaning.positionerMask = capabilities.positionerMask;
    cleaning.columns = plate.columns;
    cleaning.rows = plate.rows;
    cleaning.noiseByte = plate.noiseByte;
    cleaning.diagonalCorrections = d.diagonal;
    if (capabilities.sensorFilters)
        cleaning.filters = d.filters;
    cleaning.ghosts = plate.ghosts;
    cleaning.positionerKind = engine().settings.positioner;
    for (int k = 0; k < count; ++k)
        cleanUsbFrame(out.subspan(size_t(k) * cells, cells), cleaning);
    return 1;
}

} // namespace

PlateDevice &plateDevice()
{
    static PlateDevice device;
    return device;
}

std::unique_ptr<UsbLink> makeConfiguredUsbLink(const platform::IniFile &ini, const PlatformCapabilities &plate)
{
    const QString section = QStringLiteral("PLATE");
    if (ini.readString(section, QStringLiteral("Device")).compare(QLatin1String("simulator"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SimulatedUsbPlate>(
            plate.deviceGrid, uint32_t(ini.readInt(section, QStringLiteral("SimulatorSeed"), 1)),
            plate.walkway ? ini.readInt(section, QStringLiteral("WalkwayModules"), 3) : 0);
    auto number = [&](const char *key, int def) {
        bool ok = false;
        const int v = ini.readString(section, QLatin1String(key)).toInt(&ok, 0);
        return ok ? v : def;
    };
    LibusbSettings s;
    s.vendorId = uint16_t(number("UsbVendorId", 0));
    s.productId = uint16_t(number("UsbProductId", 0));
    s.dataEndpoint = uint8_t(number("UsbDataEndpoint", 0x82));
    s.infoEndpoint = uint8_t(number("UsbInfoEndpoint", 0x84));
    return makeLibusbLink(s);
}

SensorFilterOptions readSensorFilterOptions(const platform::IniFile &ini)
{
    const QString s = QStringLiteral("lxm4848s");
    SensorFilterOptions o;
    o.filtered = ini.readBool(s, QStringLiteral("Filtered"), false);
    if (o.filtered) {
        o.column = ini.readBool(s, QStringLiteral("fColonne"), false);
        o.firstColumn = ini.readBool(s, QStringLiteral("fColonneZgt"), false);
        o.diagonal = ini.readBool(s, QStringLiteral("fDiagonale"), false);
        o.ghost = ini.readBool(s, QStringLiteral("fGhost"), false);
    }
    o.ghostTable = ini.readString(s, QStringLiteral("GhostTable"));
    return o;
}

bool openPlateDevice(Plate &plate)
{
    switch (plate.capabilities().driver) {
    case DriverFamily::MultiplexerMat: return openMultiplexer(plate);
    case DriverFamily::InterfaceBox: return openBox(plate);
    case DriverFamily::UsbPlate: return openUsb(plate);
    case DriverFamily::Walkway: return openWalkway(plate);
    case DriverFamily::None: break;
    }
    return false; // the plates without a read path
}

void closePlateDevice(Plate &plate)
{
    if (plate.capabilities().continuousMode && plate.measuring)
        stopMeasuring(plate, true);
    if (onUsb(plate) && plateDevice().usb)
        plateDevice().usb->close();
    plate.open = false;
}

bool plateAnswers(const Plate &plate)
{
    const PlateDevice &d = plateDevice();
    return onUsb(plate) && plate.open && d.usb && UsbPlate::alive(*d.usb);
}

int readPlateImages(Plate &plate, int count, std::span<uint8_t> out)
{
    if (!plate.open)
        return -1;
    switch (plate.capabilities().driver) {
    case DriverFamily::MultiplexerMat: {
        if (!plate.measuring)
            return -3;
        for (int k = 0; k < count; ++k)
            readMultiplexerImage(plate, out.subspan(size_t(k) * plate.cellsPerImage, plate.cellsPerImage), true);
        return 1;
    }
    case DriverFamily::InterfaceBox: return readBoxImages(count, out.first(plate.cellsPerImage));
    case DriverFamily::UsbPlate: return readUsbImages(plate, std::clamp(count, 1, 4), out);
    default: return -1;
    }
}

int usbPlateVersion(const Plate &plate, bool fpga)
{
    const PlateDevice &d = plateDevice();
    std::array<uint8_t, 8> version{};
    if (!onUsb(plate) || !plate.open || !d.usb || !UsbPlate::readVersion(*d.usb, version))
        return -1;
    return fpga ? version[3] * 100 + version[2] : version[5] * 100 + version[4];
}

int startMeasuring(Plate &plate)
{
    if (plate.measuring)
        return 1;
    if (!plate.open || !vendorLibraryBound())
        return -1;
    const VendorEntries &v = vendorEntries();
    if (v.muxOpen() != 0)
        return -3;
    v.muxSetPictures(0);
    plate.measuring = true;
    v.muxMeasure();
    return 1;
}

int stopMeasuring(Plate &plate, bool stopAcquiContinue)
{
    if (!stopAcquiContinue)
        return 1;
    if (!plate.open || !vendorLibraryBound())
        return -1;
    if (!plate.measuring)
        return -3;
    plate.measuring = false;
    vendorEntries().muxClose();
    return 1;
}

int buildGhostTable(Plate &plate)
{
    if (!plate.capabilities().ghostTable || startMeasuring(plate) != 1)
        return KV_PLATE_NO_SUCH_MODE;
    std::vector<uint8_t> maximum(plate.cellsPerImage, 0), image(plate.cellsPerImage);
    for (int k = 0; k < 10; ++k) {
        if (k > 0)
            clock().sleepFor(100ms);
        QCoreApplication::processEvents();
        readMultiplexerImage(plate, image, false);
        for (size_t i = 0; i < image.size(); ++i)
            maximum[i] = std::max(maximum[i], image[i]);
    }
    stopMeasuring(plate, engine().settings.stopAcquiContinue);
    const SensorFilterOptions &f = plateDevice().filters;
    if (f.useColumn())
        columnFilter(maximum, 48, 48);
    if (f.useDiagonal())
        diagonalFilter(maximum);
    QStringList cells;
    for (size_t i = 0; i < maximum.size(); ++i)
        if (maximum[i] != 0)
            cells << QString::number(i);
    platform::IniFile ini(karvelIniPath());
    ini.writeString(QStringLiteral("lxm4848s"), QStringLiteral("GhostTable"), cells.join(u','));
    ini.save();
    return int(cells.size());
}

} // namespace karvel
