/*
 * Formats the texts shared by the layouts, giving an empty text for a missing date, value or sex
 * code so that callers can print the result unchecked.
 */
#include "app/reports/ReportTexts.h"

#include <QCoreApplication>

#include <cmath>

namespace reports {

QString tx(const QString &french)
{
    // A caption without a catalogue entry comes back in French.
    return QCoreApplication::translate("Soleva", french.toUtf8().constData());
}

QString ageText(const QDate &birth, const QDate &today)
{
    if (!birth.isValid() || !today.isValid())
        return {};
    // Born 15/06/1980 and seen on 14/06/2024: 44, less one, gives 43.
    int years = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    const QString unit = tx(QStringLiteral("ans"));
    if (years < 5 || years > 100)
        return QStringLiteral("# ") + unit;
    return QString::number(years) + QLatin1Char(' ') + unit;
}

QString listAgeText(const QDate &birth, const QDate &today)
{
    if (!birth.isValid() || !today.isValid())
        return {};
    // Born in December 2000, a patient is listed as 24 in January 2024, where ageText gives 23; no
    // age range applies here.
    return QString::number(today.year() - birth.year()) + QLatin1Char(' ') + tx(QStringLiteral("ans"));
}

QString withUnit(const QString &value, const QString &unit)
{
    const QString v = value.trimmed();
    return v.isEmpty() ? QString() : v + QLatin1Char(' ') + unit;
}

QString sexText(const QString &code)
{
    if (code.trimmed().isEmpty())
        return {};
    return tx(code.trimmed() == QLatin1String("M") ? QStringLiteral("Masculin") : QStringLiteral("Féminin"));
}

QString oneLine(const QString &text)
{
    QString line = text;
    // The pair goes first, so that a Windows line end leaves one space rather than two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.trimmed();
}

QString percentText(double value)
{
    // Halves round away from zero: 47.5 prints as "48 %".
    return QString::number(std::lround(value)) + QStringLiteral(" %");
}

QString footerText()
{
    return tx(QStringLiteral("Document établi par le praticien à partir des mesures enregistrées. Ne remplace pas un avis médical."));
}

} // namespace reports
