#pragma once

#include <QString>

namespace shell {

// A value in one of the engine's number formats ("%5.1f"). Anything but one real conversion is
// refused in favour of "%.1f", so that a format never reads arguments that are not there.
QString formatValue(const QString &format, double value);

// a / b in a format, "#" when b is 0.
QString formatRatio(const QString &format, double a, double b);

} // namespace shell
