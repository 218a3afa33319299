#include "app/shell/settings/ScreenColours.h"

#include "platform/IniFile.h"

namespace shell {

QList<QPair<uint8_t, uint32_t>> screenColours(const QString &settingsFile, const QList<int> &wanted)
{
    QList<QPair<uint8_t, uint32_t>> colours;
    const platform::IniFile ini(settingsFile);
    const QString section = QStringLiteral("Couleurs");
    for (int slot : wanted) {
        const QString key = QStringLiteral("Shape%1").arg(slot);
        if (ini.hasKey(section, key))
            colours.append({uint8_t(slot), uint32_t(ini.readInt(section, key, 0))});
    }
    return colours;
}

} // namespace shell
