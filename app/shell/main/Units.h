#pragma once

#include <QString>

namespace shell {

// Texts of the units of the engine's measurement system and pressure unit.
struct Units
{
    QString area, length, smallArea, speed, weight, height, length2, reciprocal;
    QString pressure = QStringLiteral("g/cm²");
    static Units forSystem(int system, int pressureUnit = 0);
    // The engine's own choice.
    static Units ofEngine();

    // "caption (unit)", the way values carry their unit beside them.
    static QString captioned(const QString &caption, const QString &unit);

private:
    static Units lengths(int system);
};

} // namespace shell
