/*
 * Turns the INI files into one EngineSettings value, and writes a small part of it back. Reading
 * gives each key a default, then derives the plate interface and the platform number from their
 * texts, reporting unknown ones as warnings without stopping. Three detection thresholds are kept
 * side by side, and the platform's capabilities decide which one a caller gets or changes.
 */
#include "engine/frame/EngineSettings.h"

#include "engine/data/PlatformTraits.h"
#include "platform/IniFile.h"

#include <cmath>

namespace karvel {

namespace {

const QString kConfig = QStringLiteral("CONFIG");
const QString kMain = QStringLiteral("Main");
const QString kPlate = QStringLiteral("PLATE");
const QString kStatic = QStringLiteral("STATIC");
const QString kDynamic = QStringLiteral("DYNAMIC");
const QString kPosturo = QStringLiteral("POSTURO");
const QString kIso = QStringLiteral("IsoPression");
const QString kPlatePosturo = QStringLiteral("PlatePosturo");
const QString kMultiplexer = QStringLiteral("LXM4848S");

// Decimal keys written by hand may use either separator.
double readReal(const platform::IniFile &ini, const QString &section, const QString &key, double def)
{
    QString text = ini.readString(section, key).trimmed();
    // A missing key gives the default, and so does text that is empty or not a number.
    if (!ini.hasKey(section, key))
        return def;
    // `1,5` becomes `1.5` and reads as 1.5, but `1.000,5` ends up with two points, fails to
    // convert and gives the default.
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : def;
}

uint8_t readByte(const platform::IniFile &ini, const QString &section, const QString &key, int def)
{
    // The cast keeps the low eight bits: 300 in the file reads as 44.
    return static_cast<uint8_t>(ini.readInt(section, key, def));
}

// A template so that the const getter and the setter share one mapping: it returns a reference to
// the field itself, const or not according to the settings passed in.
template <typename Settings>
auto &thresholdOf(Settings &s, FilterKey key)
{
    switch (key) {
    case FilterKey::Mat: return s.usbFilter;
    case FilterKey::Zgt: return s.zgtFilter;
    // Any other filter key uses the general threshold.
    default: return s.filter;
    }
}

// Case does not matter, but the word must match in full; anything else, empty text included, is
// Unknown.
PlateInterface interfaceFromText(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("ISA"))
        return PlateInterface::Isa;
    if (upper == QLatin1String("PCI"))
        return PlateInterface::Pci;
    if (upper == QLatin1String("USB"))
        return PlateInterface::Usb;
    return PlateInterface::Unknown;
}

} // namespace

uint8_t EngineSettings::filterForPlatform(int platformNumber) const
{
    return thresholdOf(*this, capabilitiesOf(platformNumber).filter);
}

// Changes only the threshold that filterForPlatform reads for the same platform; the other two
// stay as they are.
void EngineSettings::setFilterForPlatform(int platformNumber, uint8_t value)
{
    thresholdOf(*this, capabilitiesOf(platformNumber).filter) = value;
}

// Unlike filterForPlatform, this chooses between two thresholds only: a platform whose key is
// neither Mat nor Zgt gets zgtFilter here and the general filter there.
uint8_t EngineSettings::acquisitionFilter(int platformNumber) const
{
    return capabilitiesOf(platformNumber).filter == FilterKey::Mat ? usbFilter : zgtFilter;
}

// Two names stand for other platforms: `varelo` in any case gives `LXM4848S`. Other names come
// back as they were typed, so the caller has to settle their case.
QString resolvePlatformAlias(const QString &name)
{
    if (name.compare(QLatin1String("VARELO"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LXM4848S");
    if (name.compare(QLatin1String("VARELO2"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ZGT48LXM");
    return name;
}

// The file holds whole hundredths: the default 55 becomes 0.55. Dividing by 100.0 rather than 100
// matters, since integer division would give 0. The other fields of `s` are left alone, so the
// constants can be read again without a full load.
void readPostureConstants(const platform::IniFile &karvel, EngineSettings &s)
{
    s.cgHeight = karvel.readInt(kPosturo, QStringLiteral("CG_Taille"), 55) / 100.0;
    s.cfFoot = karvel.readInt(kPosturo, QStringLiteral("CF_Pied"), 40) / 100.0;
    s.footAxis = karvel.readInt(kPosturo, QStringLiteral("Axe_Pied"), 23) / 100.0;
}

// Always returns a complete set of settings. `warnings` may be null, in which case an unknown
// interface or platform shows only in the fields.
EngineSettings readEngineSettings(const platform::IniFile &karvel, const platform::IniFile &soleva,
                                  QStringList *warnings)
{
    EngineSettings s;
    s.unitPressure = karvel.readInt(kConfig, QStringLiteral("UnitPressure"), 0);
    s.measureSystem = karvel.readInt(kConfig, QStringLiteral("MesureSystem"), 0);
    s.positioner = karvel.readInt(kConfig, QStringLiteral("Positioneur"), 0);
    s.lastUser = karvel.readInt(kMain, QStringLiteral("LastUser"), 99);

    s.interfaceText = karvel.readString(kPlate, QStringLiteral("Interface"));
    // The default applies to the name as read, before aliases are resolved; the final name and
    // number are worked out further down.
    const QString name = karvel.readString(kPlate, QStringLiteral("NAME"), QStringLiteral("QOR38"));
    // All three thresholds are read whatever the platform, as the choice between them is made at
    // each request.
    s.filter = readByte(karvel, kPlate, QStringLiteral("Filter"), 30);
    s.usbFilter = readByte(karvel, kPlate, QStringLiteral("UsbFilter"), 5);
    s.zgtFilter = readByte(karvel, kPlate, QStringLiteral("zgtFilter"), 7);
    s.freqMin = karvel.readInt(kPlate, QStringLiteral("FreqMin"), 40);
    s.zgtDoubleScan = karvel.readInt(kPlate, QStringLiteral("zgt_dbl_scan"), 0);

    s.staticScans = karvel.readInt(kStatic, QStringLiteral("NBSCAN"), 10);

    // Durations may carry a fraction, so they go through readReal and accept a comma; the counts
    // and frequencies are whole numbers.
    s.dynDuration = readReal(karvel, kDynamic, QStringLiteral("Duration"), 1.0);
    s.dynMaxImages = karvel.readInt(kDynamic, QStringLiteral("NBImgMax"), 200);
    s.dynFreq = karvel.readInt(kDynamic, QStringLiteral("Freq"), 60);
    s.freqSlow = karvel.readInt(kDynamic, QStringLiteral("FreqSlow"), 30);
    s.freqNorm = karvel.readInt(kDynamic, QStringLiteral("FreqNorm"), 60);
    s.freqFast = karvel.readInt(kDynamic, QStringLiteral("FreqFast"), 80);
    s.freqRun = karvel.readInt(kDynamic, QStringLiteral("FreqRun"), 100);
    s.nbStart = karvel.readInt(kDynamic, QStringLiteral("NbStart"), 5);
    s.rotation = karvel.readInt(kDynamic, QStringLiteral("rotation"), 0);

    s.postDuration = readReal(karvel, kPosturo, QStringLiteral("Duration"), 51.2);
    s.postMaxImages = karvel.readInt(kPosturo, QStringLiteral("NBImgMax"), 512);
    s.postFreq = karvel.readInt(kPosturo, QStringLiteral("Freq"), 100);
    s.scanFactor = karvel.readInt(kPosturo, QStringLiteral("ScanFact"), 50);
    readPostureConstants(karvel, s);

    s.isoPercent[0] = karvel.readInt(kIso, QStringLiteral("PC1"), 75);
    s.isoPercent[1] = karvel.readInt(kIso, QStringLiteral("PC2"), 50);
    s.isoPercent[2] = karvel.readInt(kIso, QStringLiteral("PC3"), 30);

    s.portComm = karvel.readInt(kPlatePosturo, QStringLiteral("PortComm"), 0);
    s.freqAcq5Hz = karvel.readInt(kPlatePosturo, QStringLiteral("FreqAcq5Hz"), 45);
    s.freqAcq40Hz = karvel.readInt(kPlatePosturo, QStringLiteral("FreqAcq40Hz"), 25);
    s.visuRealTime = karvel.readBool(kPlatePosturo, QStringLiteral("VisuRealTime"), false);

    s.saveSensor = karvel.readBool(kMain, QStringLiteral("SaveSensor"), false);
    s.stopAcquiContinue = karvel.readBool(kMultiplexer, QStringLiteral("StopAcquiContinue"), true);

    // Unknown text is kept in interfaceText so that the warning can quote it.
    s.plateInterface = interfaceFromText(s.interfaceText);
    if (s.plateInterface == PlateInterface::Unknown && warnings)
        *warnings << QStringLiteral("Unknown Plate Interface - Interface inconnue : ") + s.interfaceText;
    // The alias is resolved first and the result put in upper case, so the number is looked up
    // from one spelling: `qor38` and `QOR38` give the same platform.
    s.platformName = resolvePlatformAlias(name).toUpper();
    s.platform = platformNumber(s.platformName);
    // A negative number marks a name that platformNumber does not know; it stays in the settings.
    if (s.platform < 0 && warnings)
        *warnings << QStringLiteral("Unknown Plateform - Plateforme inconnue");

    const QString options = QStringLiteral("Options");
    // Only the exact text `True` switches centring on; `true` or `1` leaves it off, as does a
    // missing key.
    s.centreDynamic = soleva.readString(options, QStringLiteral("cbCenterDyn_Checked"),
                                        QStringLiteral("False")) == QLatin1String("True");
    s.centreStatic = soleva.readString(options, QStringLiteral("cbCenterSta_Checked"),
                                       QStringLiteral("False")) == QLatin1String("True");
    return s;
}

// Saves only the values listed here; the other settings are read from the file but never written
// back by this function.
void writeEngineSettings(platform::IniFile &karvel, const EngineSettings &s)
{
    karvel.writeInt(QStringLiteral("Dynamic"), QStringLiteral("Freq"), s.dynFreq);
    // Stored as a whole number: 1.4 is written as 1. Under the default rounding mode a half goes
    // to the even neighbour, so 2.5 is written as 2.
    karvel.writeInt(kDynamic, QStringLiteral("Duration"), int(std::nearbyint(s.dynDuration)));
    karvel.writeInt(QStringLiteral("Config"), QStringLiteral("UnitPressure"), s.unitPressure);
    karvel.writeInt(QStringLiteral("Config"), QStringLiteral("MesureSystem"), s.measureSystem);
    karvel.writeInt(kMain, QStringLiteral("LastUser"), s.lastUser);
    karvel.writeInt(kPlate, QStringLiteral("Filter"), s.filter);
    karvel.writeInt(kPlate, QStringLiteral("UsbFilter"), s.usbFilter);
    karvel.writeInt(kPlate, QStringLiteral("zgtFilter"), s.zgtFilter);
}

} // namespace karvel
