/*
 * Turns the engine's result for one image and foot into texts in the engine's own formats, and
 * builds the one-line summary from those same texts.
 */
#include "app/shell/analysis/ResultTexts.h"

#include "app/shell/i18n/InterfaceLanguage.h"

#include "app/shell/EngineText.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "engine/include/karvel.h"

namespace shell {

std::array<QString, 3> resultTexts(const MeasureSlot &s, int foot)
{
    TResultValues r{};
    // Only a return of 1 counts as a result. Otherwise three empty strings come back, which
    // resultLine() recognises.
    if (!s.occupied() || KVResult(s.key, int16_t(s.image), uint8_t(foot), &r) != 1)
        return {};
    const QString surfaceFormat = engineText(KVGetSurfFormat);
    const QString pressureFormat = engineText(KVGetPressureFormat);
    return {formatValue(surfaceFormat, r.surface), formatValue(pressureFormat, r.maxPressure),
            formatValue(pressureFormat, r.meanPressure)};
}

std::array<QString, 3> resultCaptions(const Units &units)
{
    return {Units::captioned(QStringLiteral("Surface"), units.area), Units::captioned(QStringLiteral("P.Max."), units.pressure),
            Units::captioned(QStringLiteral("P.Moy."), units.pressure)};
}

QString resultLine(const MeasureSlot &slot, int foot, const Units &units)
{
    const auto values = resultTexts(slot, foot);
    // Tests the formatted surface, not the raw one: 0.3 under a format without decimals reads "0"
    // and gives no line.
    if (values[0].isEmpty() || values[0].trimmed().toDouble() <= 0)
        return {};
    // %6 stands twice because both pressures share the one unit.
    return QStringLiteral("%1 : %2 %3   %4 : %5 %6   %7 : %8 %6")
        .arg(InterfaceLanguage::text(QStringLiteral("Surface")), values[0].trimmed(), units.area,
             InterfaceLanguage::text(QStringLiteral("P.Max.")), values[1].trimmed(), units.pressure,
             InterfaceLanguage::text(QStringLiteral("P.Moy.")), values[2].trimmed());
}

} // namespace shell
