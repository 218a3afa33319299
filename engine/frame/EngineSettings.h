#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {
class IniFile;
}

namespace karvel {

enum class PlateInterface { Unknown = -1, Isa = 0, Pci = 1, Usb = 2 };

// Everything KARVEL.INI (and the two centring options of Soleva.INI) configure, with the
// defaults that apply when a key is missing.
struct EngineSettings
{
    int unitPressure = 0;
    int measureSystem = 0;
    int positioner = 0;
    int lastUser = 99;

    QString interfaceText; // as written, for the unknown-interface message
    PlateInterface plateInterface = PlateInterface::Unknown;
    QString platformName = QStringLiteral("QOR38"); // after aliasing, upper case
    int platform = -1;                               // -1 when the name is unknown
    uint8_t filter = 30;
    uint8_t usbFilter = 5;
    uint8_t zgtFilter = 7;
    int freqMin = 40;
    int zgtDoubleScan = 0;

    int staticScans = 10;

    double dynDuration = 1.0;
    int dynMaxImages = 200;
    int dynFreq = 60;
    int freqSlow = 30;
    int freqNorm = 60;
    int freqFast = 80;
    int freqRun = 100;
    int nbStart = 5;
    int rotation = 0;

    double postDuration = 51.2;
    int postMaxImages = 512;
    int postFreq = 100;
    int scanFactor = 50;
    double cgHeight = 0.55;  // CG_Taille / 100
    double cfFoot = 0.40;    // CF_Pied / 100
    double footAxis = 0.23;  // Axe_Pied / 100

    int isoPercent[3] = {75, 50, 30};

    int portComm = 0;
    int freqAcq5Hz = 45;
    int freqAcq40Hz = 25;
    bool visuRealTime = false;

    bool saveSensor = false;
    bool stopAcquiContinue = true;

    bool centreDynamic = false; // Soleva.INI [Options] cbCenterDyn_Checked
    bool centreStatic = false;  // Soleva.INI [Options] cbCenterSta_Checked

    // The threshold that fits a platform (its FilterKey).
    uint8_t filterForPlatform(int platformNumber) const;
    // Stores `value` as the threshold of that platform's family.
    void setFilterForPlatform(int platformNumber, uint8_t value);
    // The threshold an acquisition on the plate runs with: the mat's own, else the ZGT one.
    uint8_t acquisitionFilter(int platformNumber) const;
};

// Reads every key. `warnings` receives the messages the user must see about the plate settings
// (unknown interface, unknown platform). `soleva` may be a file that does not exist.
EngineSettings readEngineSettings(const platform::IniFile &karvel, const platform::IniFile &soleva,
                                  QStringList *warnings);

// Re-reads the three posture constants, as KVConfigConstPost does.
void readPostureConstants(const platform::IniFile &karvel, EngineSettings &settings);

// Writes back what KVSaveIni keeps.
void writeEngineSettings(platform::IniFile &karvel, const EngineSettings &settings);

// "VARELO" and "VARELO2" (any case) are older names of two platforms.
QString resolvePlatformAlias(const QString &name);

} // namespace karvel
