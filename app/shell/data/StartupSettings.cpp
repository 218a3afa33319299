/*
 * Takes the start-up values out of an INI file in the home folder and supplies the default
 * folders. readStartupSettings opens the file once and fills a plain struct key by key, giving
 * each read a fallback for a key that is not there. The two folder values go through withSlash, so
 * callers can append a file name directly.
 */
#include "app/shell/data/StartupSettings.h"

#include <QDir>

#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace shell {

namespace {

// Turns "C:\Video" into "C:/Video/"; a folder that already ends in a slash does not get a second
// one.
QString withSlash(QString folder)
{
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

QString settingsPath() { return platform::homeFolder() + QStringLiteral("/Soleva.INI"); }
QString karvelIniPath() { return platform::homeFolder() + QStringLiteral("/KARVEL.INI"); }

QString defaultVideoFolder() { return platform::homePath(QStringLiteral("Movies")); }
QString documentsFolder()
{
    const QString folder = platform::homePath(QStringLiteral("Documents"));
    // mkpath makes missing parents too and succeeds when the folder already exists, so repeated
    // calls do no harm.
    QDir().mkpath(folder);
    return folder;
}

QString defaultPostSeqFolder() { return platform::homePath(QStringLiteral("PostSeq")); }

int StartupSettings::hintMilliseconds() const
{
    // The product is taken in 64 bits: 3,000,000 seconds give 3,000,000,000, which an int cannot
    // hold, and the clamp brings that to 2,147,483,647. Negative settings become 0, and 5 gives
    // 5000.
    return int(std::clamp<int64_t>(int64_t(tempsEtiquette) * 1000, 0, std::numeric_limits<int>::max()));
}

QString missingSettingsText()
{
    return QStringLiteral("Fichier de configuration absent") + QStringLiteral(" Soleva.ini");
}

StartupSettings readStartupSettings()
{
    const platform::IniFile ini(settingsPath());
    StartupSettings s;
    s.fileFound = ini.exists();
    const QString main = QStringLiteral("Main"), options = QStringLiteral("Options");
    // The literal fallbacks repeat the initialisers of StartupSettings, so change both together.
    s.language = ini.readInt(main, QStringLiteral("Language"), 12);
    s.createAlias = ini.readBool(main, QStringLiteral("CreateAlias"), true);
    s.changeLanguage = ini.readBool(main, QStringLiteral("ChangeLanguage"), false);
    s.ageAdulte = ini.readInt(main, QStringLiteral("AgeAdulte"), 14);
    s.infoCnil = ini.readBool(main, QStringLiteral("InfoCnil"), false);
    s.tempsEtiquette = ini.readInt(main, QStringLiteral("TempsEtiquette"), 5);
    s.shortDate = ini.readString(main, QStringLiteral("ShortDate"), s.shortDate);
    s.saveActive = ini.readBool(options, QStringLiteral("SaveActive"), true);
    s.saveFreq = ini.readInt(options, QStringLiteral("SaveFreq"), 1);
    s.saveIndex = ini.readInt(options, QStringLiteral("SaveIndex"), 1);
    s.resultLight = ini.readBool(QStringLiteral("Posturo"), QStringLiteral("ResultLight"), false);
    s.phase1 = ini.readInt(options, QStringLiteral("Phase1"), 20);
    s.phase2 = ini.readInt(options, QStringLiteral("Phase2"), 60);
    s.phase3 = ini.readInt(options, QStringLiteral("Phase3"), 20);
    s.link = ini.readBool(options, QStringLiteral("Link"), false);
    s.videoFolder = withSlash(ini.readString(QStringLiteral("Video"), QStringLiteral("DefaultFolder"),
                                             defaultVideoFolder()));
    s.postSeqFolder = withSlash(ini.readString(QStringLiteral("PostSeq"), QStringLiteral("DefaultFolder"),
                                               defaultPostSeqFolder()));
    return s;
}

} // namespace shell
