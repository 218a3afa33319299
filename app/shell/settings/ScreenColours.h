#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace shell {

// The screen colours the settings file gives the engine's palette slots ([Couleurs]
// "Shape<slot>", Windows colour integers), for those of `wanted` it holds.
QList<QPair<uint8_t, uint32_t>> screenColours(const QString &settingsFile, const QList<int> &wanted);

} // namespace shell
