/*
 * Turns the text of three phase boxes into percentages, once for display and once for the engine.
 */
#include "app/shell/settings/Phases.h"

namespace shell {

QString thirdPhaseText(const QString &first, const QString &second)
{
    const int rest = 100 - first.trimmed().toInt() - second.trimmed().toInt();
    return rest > 0 ? QString::number(rest) : QString();
}

std::array<int, 3> phasesForEngine(const QString &first, const QString &second, const QString &third)
{
    constexpr std::array<int, 3> fallback{33, 33, 34};
    bool ok1 = false, ok2 = false, ok3 = false;
    std::array<int, 3> p{first.trimmed().toInt(&ok1), second.trimmed().toInt(&ok2), third.trimmed().toInt(&ok3)};
    if (!ok1 || !ok2 || !ok3)
        return fallback;
    // Phases 60, 30 and 20 add up to 110, so the third becomes 10; 70, 50 and 20 leave -20 and
    // give the fallback.
    if (p[0] + p[1] + p[2] > 100)
        p[2] = 100 - p[0] - p[1];
    if (p[2] < 0)
        return fallback;
    return p;
}

} // namespace shell
