/*
 * Gives the unit texts that go with the engine's measurement system and pressure unit. lengths()
 * supplies the eight texts that depend on the system, and forSystem() adds the pressure, which is
 * chosen separately.
 */
#include "app/shell/main/Units.h"

#include "engine/include/karvel.h"

namespace shell {

Units Units::forSystem(int system, int pressureUnit)
{
    Units u = lengths(system);
    const QString pressures[] = {QStringLiteral("g/cm²"), QStringLiteral("kPa"), QStringLiteral("psi")};
    // An index outside 0 to 2 keeps the field's default, g/cm², which lengths() leaves alone.
    if (pressureUnit >= 0 && pressureUnit < 3)
        u.pressure = pressures[pressureUnit];
    return u;
}

Units Units::ofEngine() { return forSystem(KVGetMesureSystem(), KVGetUnitPressure()); }

QString Units::captioned(const QString &caption, const QString &unit)
{
    // A figure without a unit (a count, a name) reads without empty brackets.
    return unit.isEmpty() ? caption : caption + QStringLiteral(" (") + unit + QLatin1Char(')');
}

Units Units::lengths(int system)
{
    switch (system) {
    case 1:
        // The texts fill the fields by position, from area to reciprocal, so the lists must follow
        // the order of the declaration.
        return {QStringLiteral("in²"), QStringLiteral("in"), QStringLiteral("in²"), QStringLiteral("in/s"),
                QStringLiteral("lb"), QStringLiteral("ft"), QStringLiteral("x10in"), QStringLiteral("1/in")};
    // Differs from the default only in weight and height.
    case 2:
        return {QStringLiteral("cm²"), QStringLiteral("mm"), QStringLiteral("mm²"), QStringLiteral("mm/s"),
                QStringLiteral("lb"), QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("1/mm")};
    default:
        return {QStringLiteral("cm²"), QStringLiteral("mm"), QStringLiteral("mm²"), QStringLiteral("mm/s"),
                QStringLiteral("kg"), QStringLiteral("cm"), QStringLiteral("cm"), QStringLiteral("1/mm")};
    }
}

} // namespace shell
