#pragma once

#include <QDate>
#include <QString>

namespace reports {

// Texts printed the same way on every layout. Captions are written in French and go through the
// program's catalogue.

// The catalogue's text for a French caption.
QString tx(const QString &french);

// Full years from the birth date to `today`, one less while this year's birthday is still to
// come (someone born on 29 February turns a year older on 1 March); "# ans" below 5 or above
// 100 years, where the date is surely mistyped; empty without a birth date.
QString ageText(const QDate &birth, const QDate &today);
// The patient list's age: the difference of the years.
QString listAgeText(const QDate &birth, const QDate &today);

// "72 kg": a value and its unit, nothing when there is no value.
QString withUnit(const QString &value, const QString &unit);
// "M" is "Masculin", anything else "Féminin"; nothing when unknown.
QString sexText(const QString &code);
// An address on one line.
QString oneLine(const QString &text);
// The percentage texts of the fore/rear shares, rounded.
QString percentText(double value);

// The line at the bottom of every page.
QString footerText();

} // namespace reports
