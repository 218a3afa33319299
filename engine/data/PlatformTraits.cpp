/*
 * Holds the table that describes the platforms and answers from it by number, by name or as a set
 * of capability bits. A number is turned straight into a table position, so the row order carries
 * meaning and is checked at compile time. The descriptions are constants, so the references handed
 * out stay valid and can be shared without copying.
 */
#include "engine/data/PlatformTraits.h"

#include <array>

namespace karvel {

namespace {

// One row per platform, in number order; what a row leaves out has the default of
// PlatformCapabilities. The legacy plates behind the stub libraries keep their images as read.
constexpr std::array<PlatformCapabilities, 14> kPlatforms = {{
    {.platform = KV_PLATFORM_QOR38, .name = "QOR38",
     .link = PlateLink::VendorLibrary, .vendor = VendorFamily::Qor38,
     .normaliseImages = false, .levels = LevelScale::Qor},
    {.platform = KV_PLATFORM_QOR19, .name = "QOR19",
     .link = PlateLink::VendorLibrary,
     .normaliseImages = false},
    {.platform = KV_PLATFORM_PODO, .name = "PODO",
     .link = PlateLink::VendorLibrary, .vendor = VendorFamily::Tessin},
    {.platform = KV_PLATFORM_PODOPCI, .name = "PODOPCI",
     .link = PlateLink::VendorLibrary, .vendor = VendorFamily::Tessin,
     .levels = LevelScale::Qor},
    {.platform = KV_PLATFORM_QOR38PCI, .name = "QOR38PCI",
     .link = PlateLink::VendorLibrary, .vendor = VendorFamily::Qor38,
     .normaliseImages = false, .levels = LevelScale::Qor},
    {.platform = KV_PLATFORM_QOR19PCI, .name = "QOR19PCI",
     .link = PlateLink::VendorLibrary,
     .normaliseImages = false},
    {.platform = KV_PLATFORM_LXM4848S, .name = "LXM4848S",
     .driver = DriverFamily::MultiplexerMat, .link = PlateLink::VendorLibrary, .vendor = VendorFamily::Multiplexer,
     .scanRate = 150, .filter = FilterKey::Mat,
     .sensorFilters = true, .positionerMask = true,
     .continuousMode = true, .ghostTable = true, .stepRecording = true},
    {.platform = KV_PLATFORM_ZEL40, .name = "ZEL40",
     .driver = DriverFamily::InterfaceBox, .link = PlateLink::VendorLibrary, .vendor = VendorFamily::Tessin,
     .levels = LevelScale::Qor,
     .averagesScans = true, .footOnAnyLoad = true, .walkTypes = false, .centresAcquisitions = true},
    {.platform = KV_PLATFORM_ZGT48LXM, .name = "ZGT48LXM",
     .driver = DriverFamily::UsbPlate, .link = PlateLink::Usb,
     .grid = GridSource::Device, .deviceGrid = 48, .scanRate = 220, .filter = FilterKey::Zgt,
     .seams = SeamRule::Zgt48, .sensorFilters = true, .positionerMask = true,
     .stepRecording = true, .selfPaced = true},
    {.platform = KV_PLATFORM_TRACK64, .name = "TRACK64",
     .filter = FilterKey::Zgt, .levels = LevelScale::Track},
    {.platform = KV_PLATFORM_ZGT40PCB, .name = "ZGT40PCB",
     .driver = DriverFamily::UsbPlate, .link = PlateLink::Usb,
     .grid = GridSource::Device, .deviceGrid = 40, .scanRate = 220, .filter = FilterKey::Zgt,
     .levels = LevelScale::Zgt, .seams = SeamRule::Zgt40,
     .stepRecording = true, .selfPaced = true},
    {.platform = KV_PLATFORM_ORVANE, .name = "ORVANE",
     .driver = DriverFamily::Walkway, .link = PlateLink::Usb,
     .grid = GridSource::Device, .filter = FilterKey::Zgt,
     .levels = LevelScale::Track,
     .walkway = true, .globalMorphology = false},
    {.platform = KV_PLATFORM_TRACK128, .name = "TRACK128",
     .filter = FilterKey::Zgt, .levels = LevelScale::Track,
     .globalMorphology = false, .posturoHalfTurn = true},
    {.platform = KV_PLATFORM_ZGT64PCB, .name = "ZGT64PCB",
     .driver = DriverFamily::UsbPlate, .link = PlateLink::Usb,
     .grid = GridSource::Device, .deviceGrid = 64, .scanRate = 220, .filter = FilterKey::Zgt,
     .levels = LevelScale::Zgt, .seams = SeamRule::Zgt64,
     .stepRecording = true, .selfPaced = true},
}};

// Checks that the row at index i describes platform i + 1, so a moved or repeated row stops the
// build. A row missing at the end would leave a default entry with platform 0, which fails the
// check too.
constexpr bool numberedInOrder()
{
    for (size_t i = 0; i < kPlatforms.size(); ++i)
        if (kPlatforms[i].platform != int(i) + 1)
            return false;
    return true;
}
static_assert(numberedInOrder(), "the table is indexed by platform number");

// Stands in for numbers outside the table, so capabilitiesOf can return a reference in every case.
// Its platform 0 is what callers such as loadPlateByNumber test for.
constexpr PlatformCapabilities kUnknown{};

} // namespace

const PlatformCapabilities &capabilitiesOf(int platform)
{
    // The check comes before the subtraction because the index is unsigned: 0 would turn into a
    // huge position. Platform 9 reads entry 8.
    if (platform < 1 || platform > int(kPlatforms.size()))
        return kUnknown;
    return kPlatforms[size_t(platform - 1)];
}

int32_t capabilityBits(const PlatformCapabilities &c)
{
    int32_t bits = 0;
    // Sets a bit when its condition holds and never clears one, so the order of the calls below
    // does not matter.
    auto add = [&bits](bool on, int32_t bit) {
        if (on)
            bits |= bit;
    };
    // Having a driver decides this bit, not having a link: QOR38 names a vendor library but no
    // driver, so it does not get it. ZGT48LXM ends up with the acquisition, step recording and USB
    // versions bits.
    add(c.driver != DriverFamily::None, KV_CAP_ACQUISITION);
    add(c.walkway, KV_CAP_WALKWAY);
    add(c.stepRecording, KV_CAP_STEP_RECORDING);
    add(c.continuousMode, KV_CAP_CONTINUOUS_MODE);
    add(c.ghostTable, KV_CAP_GHOST_TABLE);
    add(c.link == PlateLink::Usb, KV_CAP_USB_VERSIONS);
    add(c.posturoHalfTurn, KV_CAP_POSTURO_HALF_TURN);
    return bits;
}

int platformNumber(const QString &name)
{
    // Just the argument is upper-cased, so the names in the table must be written in capitals to
    // be found. With the spaces trimmed, " zgt48lxm " gives 9.
    const QString upper = name.trimmed().toUpper();
    for (const PlatformCapabilities &c : kPlatforms) {
        if (upper == QLatin1String(c.name))
            return c.platform;
    }
    return -1;
}

// Needs no range check of its own, since an unknown number reaches the default description, whose
// name is empty.
QString platformName(int number) { return QString::fromLatin1(capabilitiesOf(number).name); }

} // namespace karvel
