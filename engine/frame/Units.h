#pragma once

#include <QString>

namespace karvel {

// Labels, factors and printf formats of the results as the program shows them. Inside the
// engine pressures are g/cm², lengths mm and surfaces cm²; the factors convert for display.
struct UnitLabels
{
    QString pressureLabel = QStringLiteral("g/cm²");
    double pressureFactor = 1.0;
    QString pressureFormat = QStringLiteral("%5.0f");

    QString surfaceLabel = QStringLiteral("cm²");
    double surfaceFactor = 1.0;
    QString surfaceFormat = QStringLiteral("%5.0f");
    double lengthFactor = 1.0;
    QString pathFormat = QStringLiteral("%3.1f");
    QString speedLabel = QStringLiteral("mm/s");
    QString lengthLabel = QStringLiteral("mm");
    QString smallSurfaceLabel = QStringLiteral("mm²");
    QString scaleLabel = QStringLiteral("cm");

    bool operator==(const UnitLabels &) const = default;
};

// Pressure units 0 g/cm², 1 KPa, 2 psi; measurement systems 0 and 2 metric, 1 imperial. A
// value outside those leaves the matching items of `previous` as they were.
UnitLabels buildUnitLabels(int pressureUnit, int measureSystem, const UnitLabels &previous);

} // namespace karvel
