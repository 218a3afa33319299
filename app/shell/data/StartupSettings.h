#pragma once

#include <QString>

namespace shell {

// The Soleva.INI values the program takes once at start-up, before any window.
struct StartupSettings
{
    bool fileFound = false;
    int language = 12;
    bool createAlias = true;
    bool changeLanguage = false;
    int ageAdulte = 14;
    bool infoCnil = false;
    int tempsEtiquette = 5;
    bool saveActive = true;
    int saveFreq = 1;
    int saveIndex = 1;
    bool resultLight = false;
    int phase1 = 20, phase2 = 60, phase3 = 20;
    bool link = false;
    QString videoFolder;   // with a trailing "/"
    QString postSeqFolder; // with a trailing "/"
    QString shortDate = QStringLiteral("mm/dd/yyyy");

    bool backupAtExit() const { return saveActive && saveIndex >= saveFreq; }
    // How long a hint stays shown; any number of seconds fits, the largest as long as Qt allows.
    int hintMilliseconds() const;
};

QString settingsPath();
// The engine's settings file, which the program reads and writes too.
QString karvelIniPath();
StartupSettings readStartupSettings();

// "Fichier de configuration absent Soleva.ini", shown when the file is missing.
QString missingSettingsText();

// Windows spellings of this system's defaults stand for folders of the home folder.
QString defaultVideoFolder();
// The home's documents folder, where files the practitioner keeps are proposed; made when missing.
QString documentsFolder();
QString defaultPostSeqFolder();

} // namespace shell
