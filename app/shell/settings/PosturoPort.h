#pragma once

#include <QString>

namespace shell {

// Where KARVEL.INI [PlatePosturo] says the posturography plate is: its port number (PortComm)
// and, for a device the number does not name, its path (PortDevice).
struct PosturoPort
{
    int number = 0;
    QString device;

    // A port as the settings list it: "COM3" and "3" are port 3; a device path is that device,
    // its number the one that would name it ("/dev/ttyUSB0" is port 1).
    static PosturoPort fromShown(const QString &shown);
    static PosturoPort fromSettings();
    void writeSettings() const;
    // What the settings' port box shows for it.
    QString shown() const;
};

// What a calibration command of the posturography plate answered, as the settings say it:
// empty for success.
QString plateAnswerText(int result);

// "Gauche : x   Avant : y   Droite : z", the coefficients KARVEL.INI keeps for the left, front
// and right cells.
QString coefficientsText();

} // namespace shell
