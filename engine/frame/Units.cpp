/*
 * Chooses the labels, factors and printf formats for showing results. Pressure unit and
 * measurement system are handled independently on a copy of the previous set, so an unknown number
 * in one does not disturb the other. The factors multiply the engine's own values.
 */
#include "engine/frame/Units.h"

namespace karvel {

UnitLabels buildUnitLabels(int pressureUnit, int measureSystem, const UnitLabels &previous)
{
    UnitLabels u = previous;
    switch (pressureUnit) {
    case 0:
        u.pressureLabel = QStringLiteral("g/cm²");
        u.pressureFactor = 1.0;
        u.pressureFormat = QStringLiteral("%5.0f");
        break;
    case 1:
        u.pressureLabel = QStringLiteral("KPa");
        // 500 g/cm² × 0.09807 = 49.035, shown as 49.0.
        u.pressureFactor = 0.09807;
        u.pressureFormat = QStringLiteral("%4.1f");
        break;
    case 2:
        u.pressureLabel = QStringLiteral("psi");
        // 500 g/cm² × 0.01422 = 7.11, shown as 7.1 after padding to four characters.
        u.pressureFactor = 0.01422;
        u.pressureFormat = QStringLiteral("%4.1f");
        break;
    default:
        break;
    }
    switch (measureSystem) {
    case 0:
    case 2:
        u.surfaceLabel = QStringLiteral("cm²");
        u.surfaceFactor = 1.0;
        u.surfaceFormat = QStringLiteral("%5.0f");
        u.lengthFactor = 1.0;
        u.pathFormat = QStringLiteral("%3.1f");
        u.speedLabel = QStringLiteral("mm/s");
        u.lengthLabel = QStringLiteral("mm");
        u.smallSurfaceLabel = QStringLiteral("mm²");
        u.scaleLabel = QStringLiteral("cm");
        break;
    case 1:
        u.surfaceLabel = QStringLiteral("in²");
        // From cm²: 100 × 0.155 = 15.5, shown as 15.50.
        u.surfaceFactor = 0.155;
        u.surfaceFormat = QStringLiteral("%3.2f");
        // From mm: 254 × 0.03937 = 9.99998, which the path format rounds to 10.00.
        u.lengthFactor = 0.03937;
        u.pathFormat = QStringLiteral("%2.2f");
        u.speedLabel = QStringLiteral("in/s");
        u.lengthLabel = QStringLiteral("in");
        u.smallSurfaceLabel = QStringLiteral("in²");
        u.scaleLabel = QStringLiteral("x10in");
        break;
    default:
        break;
    }
    return u;
}

} // namespace karvel
