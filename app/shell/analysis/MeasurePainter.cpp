/*
 * Draws a measure slot through the engine, with the colours and legend setting read by
 * loadColours. paint expects a drawing target to be set; it has prepare hand the colours, iso
 * levels and overlay options to the engine and then draws. The free functions work out the shape
 * and place of the picture.
 */
#include "app/shell/analysis/MeasurePainter.h"

#include "app/shell/main/Mesures.h"
#include "app/shell/settings/ScreenColours.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

namespace shell {

double pictureProportion(const QString &type, int key, const QSizeF &recordedAreaMm)
{
    // isEmpty holds when either side is zero or less, so the width divided by is above zero. A
    // recorded area 1500 wide and 500 high gives 1/3.
    if (!recordedAreaMm.isEmpty())
        return recordedAreaMm.height() / recordedAreaMm.width();
    if (type == QLatin1String("T"))
        return 1.0 / 3;
    if (type == QLatin1String("P") && KVSize(key) == 8192)
        return 0.5;
    return 1;
}

QRect pictureBox(const QRect &box, double proportion)
{
    // A box of 300 x 300 with proportion 0.5 gives a picture of 300 x 150, moved down by 75.
    const QSize size = QSizeF(1, proportion).scaled(box.size(), Qt::KeepAspectRatio).toSize();
    return QRect(box.topLeft() + QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size);
}

bool MeasurePainter::showsColourScale(const MeasureSlot &s) const
{
    return legendShown && s.occupied() && (s.mode == KV_DRAW_NORMAL || s.mode == KV_DRAW_PRESSURE_TIME || s.mode == KV_DRAW_CONTACT_TIME);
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
    prepare(s, splitRatio, lines);
    KVDraw(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode);
}

void MeasurePainter::prepare(const MeasureSlot &s, double splitRatio, bool lines) const
{
    KVSetOutilsDraw(0, splitRatio, nullptr, nullptr);
    for (const auto &[slot, colour] : m_colours)
        KVSetColor(slot, colour);
    if (s.mode == KV_DRAW_ISOPRESSURE)
        KVIsoSetPc(s.iso[0], s.iso[1], s.iso[2]);
    for (int code : {KV_OPT_LEFT_PATH, KV_OPT_RIGHT_PATH, KV_OPT_CENTRE_ICON, KV_OPT_LEFT_CENTRE_ICON, KV_OPT_RIGHT_CENTRE_ICON})
        KVConfig(code, 1);
    // Other types leave these two options as the engine has them.
    if (s.type == QLatin1String("P")) {
        KVConfig(KV_OPT_AXES, lines);
        KVConfig(KV_OPT_JOINED_POINTS, lines);
    }
}

} // namespace shell
