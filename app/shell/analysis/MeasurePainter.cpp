#include "app/shell/analysis/MeasurePainter.h"

#include "app/shell/main/Mesures.h"
#include "app/shell/settings/ScreenColours.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

namespace shell {

bool MeasurePainter::showsColourScale(const MeasureSlot &s) const
{
    return legendShown && s.occupied() && (s.mode == 1 || s.mode == 5 || s.mode == 6);
}

void MeasurePainter::loadColours(const QString &settingsFile)
{
    const platform::IniFile ini(settingsFile);
    legendShown = ini.readBool(QStringLiteral("Options"), QStringLiteral("Sample"), true);
    m_colours = screenColours(settingsFile, {0, 36, 21, 22, 23, 24, 25, 26, 31, 32, 33});
}

void MeasurePainter::paint(const MeasureSlot &s, double splitRatio, bool lines) const
{
    if (!s.occupied())
        return;
    KVSetOutilsDraw(0, splitRatio, nullptr, nullptr);
    for (const auto &[slot, colour] : m_colours)
        KVSetColor(slot, colour);
    if (s.mode == 2)
        KVIsoSetPc(s.iso[0], s.iso[1], s.iso[2]);
    for (int code : {10, 11, 5, 6, 7})
        KVConfig(code, 1);
    if (s.type == QLatin1String("P")) {
        KVConfig(17, lines);
        KVConfig(21, lines);
    }
    KVDraw(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode);
}

} // namespace shell
