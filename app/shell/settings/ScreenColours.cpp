/*
 * Reads colours from the [Couleurs] section and supplies defaults for keys the file lacks.
 * slotColour and zoneColour build a key, pass it through settingsColour and unpack the integer
 * into a QColor. screenColours reads the file directly and applies no defaults.
 */
#include "app/shell/settings/ScreenColours.h"

#include "app/shell/data/StartupSettings.h"

#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QRegularExpression>

namespace shell {

QList<QPair<uint8_t, uint32_t>> screenColours(const QString &settingsFile, const QList<int> &wanted)
{
    QList<QPair<uint8_t, uint32_t>> colours;
    const platform::IniFile ini(settingsFile);
    const QString section = QStringLiteral("Couleurs");
    for (int slot : wanted) {
        const QString key = QStringLiteral("Shape%1").arg(slot);
        // A slot without a key is left out, so the result can be shorter than the wanted list.
        if (ini.hasKey(section, key))
            colours.append({uint8_t(slot), uint32_t(ini.readInt(section, key, 0))});
    }
    return colours;
}

namespace {

// Red sits in the low byte and blue in the third, the reverse of the usual RGB order: pure blue
// (0, 0, 255) becomes 0xff0000.
constexpr uint32_t windowsColour(int red, int green, int blue) { return uint32_t(red | (green << 8) | (blue << 16)); }

uint32_t defaultColour(const QString &key)
{
    // Digits must follow the prefix directly, so "si12" takes palette colour 12 while "siLigne1"
    // goes on to the chart colours below.
    static const QRegularExpression slot(QStringLiteral("^(?:Shape|si)(\\d+)$"));
    if (const QRegularExpressionMatch m = slot.match(key); m.hasMatch())
        return KVGetColor(uint8_t(m.captured(1).toInt()));
    // Series and tools of the charts, and the seven zones: colours told apart at a glance.
    static const uint32_t series[] = {windowsColour(0, 0, 255), windowsColour(220, 0, 0), windowsColour(0, 150, 0),
                                      windowsColour(200, 0, 200)};
    static const uint32_t tools[] = {windowsColour(128, 0, 0), windowsColour(0, 0, 128), windowsColour(0, 110, 110),
                                     windowsColour(230, 120, 0)};
    static const uint32_t zones[] = {windowsColour(230, 25, 75), windowsColour(60, 180, 75), windowsColour(0, 130, 200),
                                     windowsColour(245, 130, 48), windowsColour(145, 30, 180), windowsColour(70, 200, 200),
                                     windowsColour(240, 50, 230)};
    static const QRegularExpression numbered(QStringLiteral("^(shLigne|siLigne|shOutil|siOutil|Zone)(\\d+)$"));
    const QRegularExpressionMatch m = numbered.match(key);
    if (!m.hasMatch())
        return 0;
    // Keys count from 1 and the arrays from 0: "Zone3" reads zones[2]. A key ending in 0 gives -1,
    // which the range checks turn away.
    const int n = m.captured(2).toInt() - 1;
    const QString kind = m.captured(1);
    // Matching the ending gives the screen (sh) and print (si) keys of one series the same
    // default.
    if (kind.endsWith(QLatin1String("Ligne")) && n >= 0 && n < 4)
        return series[n];
    if (kind.endsWith(QLatin1String("Outil")) && n >= 0 && n < 4)
        return tools[n];
    if (kind == QLatin1String("Zone") && n >= 0 && n < 7)
        return zones[n];
    return 0;
}

} // namespace

uint32_t settingsColour(const QString &settingsFile, const QString &key)
{
    const platform::IniFile ini(settingsFile);
    const QString section = QStringLiteral("Couleurs");
    // Testing for the key, not its value, lets a stored 0 stand as black instead of being replaced
    // by the default.
    return ini.hasKey(section, key) ? uint32_t(ini.readInt(section, key, 0)) : defaultColour(key);
}

namespace {

QColor settingsQColor(const QString &key)
{
    const uint32_t c = settingsColour(settingsPath(), key);
    // Undoes windowsColour: 0xc88200 gives red 0, green 130 and blue 200.
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

} // namespace

QColor slotColour(int n, bool paper)
{
    return settingsQColor((paper ? QStringLiteral("siLigne%1") : QStringLiteral("shLigne%1")).arg(n));
}

QColor zoneColour(int n) { return settingsQColor(QStringLiteral("Zone%1").arg(n)); }

} // namespace shell
