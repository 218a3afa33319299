#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace shell {

// The screen colours the settings file gives the engine's palette slots ([Couleurs]
// "Shape<slot>", Windows colour integers), for those of `wanted` it holds.
QList<QPair<uint8_t, uint32_t>> screenColours(const QString &settingsFile, const QList<int> &wanted);

// The colour of a [Couleurs] key (Windows colour integer): the settings file's, else what the key
// stands for by default: the engine palette's for a palette slot ("Shape<n>", print "si<n>"), a
// distinct chart colour of our own for the series, tools and zones.
uint32_t settingsColour(const QString &settingsFile, const QString &key);

// The curve colour of measure slot n: on screen [Couleurs] shLigne<n>, on paper siLigne<n>.
QColor slotColour(int n, bool paper = true);
// The colour of zone n (1..7) of the seven-zone analysis: [Couleurs] Zone<n>.
QColor zoneColour(int n);

} // namespace shell
