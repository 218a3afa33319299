#include "app/shell/analysis/ResultTexts.h"

#include "app/shell/EngineText.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/main/Mesures.h"
#include "engine/include/karvel.h"

namespace shell {

std::array<QString, 3> resultTexts(const MeasureSlot &s, int foot)
{
    TResultValues r{};
    if (!s.occupied() || KVResult(s.key, int16_t(s.image), uint8_t(foot), &r) != 1)
        return {};
    const QString surfaceFormat = engineText(KVGetSurfFormat);
    const QString pressureFormat = engineText(KVGetPressureFormat);
    return {formatValue(surfaceFormat, r.surface), formatValue(pressureFormat, r.maxPressure),
            formatValue(pressureFormat, r.meanPressure)};
}

} // namespace shell
