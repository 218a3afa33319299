/*
 * Moves the plate's port between the text of a settings box, a number with a device path, and the
 * INI file, and words plate answers and calibration coefficients for display. Number and path are
 * stored together, so going back from a device path to a plain number also overwrites the old path
 * with an empty one.
 */
#include "app/shell/settings/PosturoPort.h"

#include "app/shell/data/StartupSettings.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QRegularExpression>
#include <QStringList>

namespace shell {

namespace {

const QString kSection = QStringLiteral("PlatePosturo");

} // namespace

PosturoPort PosturoPort::fromShown(const QString &shown)
{
    const QString text = shown.trimmed();
    PosturoPort port;
    bool number = false;
    // The prefix is cut in any letter case, so "com3" parses as 3. When parsing fails the whole
    // text counts as a device path.
    port.number = (text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) ? text.mid(3) : text).toInt(&number);
    if (number)
        return port;
    port.number = 0;
    port.device = text;
    // Device n - 1 of its kind is port n.
    const QRegularExpressionMatch digits = QRegularExpression(QStringLiteral("(\\d+)$")).match(text);
    // "/dev/ttyACM2" ends in 2 and becomes port 3; a path without final digits keeps number 0.
    if (digits.hasMatch())
        port.number = digits.captured(1).toInt() + 1;
    return port;
}

PosturoPort PosturoPort::fromSettings()
{
    const platform::IniFile ini(karvelIniPath());
    return {ini.readInt(kSection, QStringLiteral("PortComm"), 0), ini.readString(kSection, QStringLiteral("PortDevice"))};
}

void PosturoPort::writeSettings() const
{
    platform::IniFile ini(karvelIniPath());
    ini.writeInt(kSection, QStringLiteral("PortComm"), number);
    ini.writeString(kSection, QStringLiteral("PortDevice"), device);
    ini.save();
}

// The path comes first because a port with a path has a number merely derived from it. Showing the
// path lets fromShown rebuild the same port.
QString PosturoPort::shown() const { return device.isEmpty() ? QString::number(number) : device; }

QString plateAnswerText(int result)
{
    switch (result) {
    case KV_POSTURO_PLATE_OK: return {};
    case KV_POSTURO_PLATE_LOADED:
        return QStringLiteral("Faire descendre le patient de la plate-forme et relancer l'application pour accéder "
                              "aux acquisitions !");
    case KV_POSTURO_PLATE_OVERFLOW:
    case KV_POSTURO_PLATE_NO_REPLY:
    case KV_POSTURO_PLATE_BAD_REPLY: return QStringLiteral("Erreur Réponse");
    case KV_POSTURO_PLATE_NOT_OPEN:
    case KV_POSTURO_PLATE_NOT_DETECTED: return QStringLiteral("Erreur Port Com");
    default: return QStringLiteral("Erreur inattendue");
    }
}

QString coefficientsText()
{
    const platform::IniFile ini(karvelIniPath());
    // On the plate the cells are left (0), right (1) and front (2).
    const struct
    {
        const char *side;
        int cell;
    } shown[] = {{"Gauche", 0}, {"Avant", 2}, {"Droite", 1}};
    QStringList parts;
    // The display order differs from the cell order, so each label carries its cell index.
    // Coefficients are stored in thousandths: 1250 shows as 1.25, and a missing key counts as
    // 1000, which shows as 1.
    for (const auto &s : shown)
        parts << InterfaceLanguage::text(QLatin1String(s.side)) + QStringLiteral(" : ")
                     + QString::number(ini.readInt(kSection, QStringLiteral("CCalibration%1").arg(s.cell), 1000) / 1000.0);
    return InterfaceLanguage::text(QStringLiteral("Coefficients de calibration")) + QStringLiteral("  ")
           + parts.join(QLatin1String("   "));
}

} // namespace shell
