#pragma once

#include <QString>

namespace karvel {

// The platform number keys everything plate-specific. Names compare upper-cased.
int platformNumber(const QString &name); // 1..14, or -1 for an unknown name
QString platformName(int number);        // empty for an unknown number

// Platforms the engine has a read path for: the multiplexer mat (7), the interface box (8),
// the direct-USB plates (9, 11, 14) and the walkway (12).
bool isOpenablePlatform(int number);

} // namespace karvel
