#pragma once

#include <QDate>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>

class QComboBox;
class QRect;
class QWidget;

namespace shell {

// Clears the combo box and adds the NOM of every row of a program table, in key order.
void FillComboFromTable(QComboBox *combo, const QSqlDatabase &db, const QString &table);

// Whole years; a birthday on 29 February falls on 1 March in other years.
int AgeInYears(const QDate &birth, const QDate &today = QDate::currentDate());

// Weights, heights and shoe sizes typed as text: blank is 0; a separator the locale does not
// use ("42,5" where the point is the separator) is read as the decimal separator.
double ParseDecimal(const QString &text, const QLocale &locale = QLocale());

// The text of a 7-character situation string: eyes state, then the stimulations switched on,
// named from the Stimulation row `stimulationKey` (the first row when there is none).
QString SituationText(const QSqlDatabase &db, const QString &situation, int stimulationKey);

// _soleva.log in the home folder: created empty at start-up, one line per event after that.
void StartLog();
void LogLine(const QString &text);

// Saves a screen area to a picture file, or to the clipboard when `file` is empty.
bool CaptureScreenRect(const QRect &rect, const QString &file);

// The interface font on every control of a window. Carlito has Calibri's metrics, so texts
// laid out for Calibri keep their width.
void SetFormFonts(QWidget *form);
QString interfaceFontFamily();

// Short date format (Qt notation) from the regional format, else from the settings file.
QString ShortDateFormat(const QString &regionalFormat, const QString &settingsFormat);

} // namespace shell
