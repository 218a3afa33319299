/*
 * Prints numbers through printf-style patterns that arrive as run-time strings and are checked
 * first.
 */
#include "app/shell/analysis/ValueFormat.h"

#include <QRegularExpression>

namespace shell {

QString formatValue(const QString &format, double value)
{
    // "%5.1f" passes; "%d", "%s" or "%5.1f mm" fall back to "%.1f".
    static const QRegularExpression single(QStringLiteral("^%[-+ 0#]{0,4}[0-9]{0,2}(\\.[0-9]{1,2})?f$"));
    const QString checked = single.match(format).hasMatch() ? format : QStringLiteral("%.1f");
    return QString::asprintf(checked.toLatin1().constData(), value);
}

QString formatRatio(const QString &format, double a, double b)
{
    return b == 0 ? QStringLiteral("#") : formatValue(format, a / b);
}

} // namespace shell
