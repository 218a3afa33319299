#pragma once

#include <QString>

#include <array>

namespace shell {

// The third gait phase shown when the first or second is left: what remains of 100, or empty.
QString thirdPhaseText(const QString &first, const QString &second);

// The three phases sent to the engine when the settings close. Text that is not a whole number
// gives 33/33/34; a third phase beyond 100 is replaced by what remains, and a remainder below
// zero falls back to 33/33/34 as well.
std::array<int, 3> phasesForEngine(const QString &first, const QString &second, const QString &third);

} // namespace shell
