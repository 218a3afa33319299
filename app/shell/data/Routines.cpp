/*
 * Gathers independent helpers for the windows: combo lists, ages, decimal input, situation texts,
 * the log, screen captures, fonts and date formats. The only thing calls share is the log file in
 * the home folder: LogLine() writes only when that file exists, so StartLog() has to run first. A
 * failed query in these helpers does not throw; it leaves the list empty or the names out of the
 * text.
 */
#include "app/shell/data/Routines.h"

#include "app/shell/data/Tables.h"
#include "platform/HomeFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace shell {

void FillComboFromTable(QComboBox *combo, const QSqlDatabase &db, const QString &table)
{
    const TableDef &def = tableDef(table); // only the program's own tables
    combo->clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Table and column names cannot be bound as SQL values, so they are inserted from the table
    // definition. The combo is already cleared, so a failure leaves it empty.
    if (!query.exec(QStringLiteral("SELECT NOM FROM %1 ORDER BY %2").arg(def.name, def.key)))
        return;
    while (query.next())
        combo->addItem(query.value(0).toString());
}

int AgeInYears(const QDate &birth, const QDate &today)
{
    int years = today.year() - birth.year();
    // The birthday itself counts: for a birth on 15 June 2000, 14 June 2024 gives 23 and 15 June
    // gives 24. A birth on 29 February adds its year on 1 March in common years.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return years;
}

// Reads the text by the locale first, then retries with its first non-digit turned into the
// locale's decimal point. Under French rules "72.5" becomes "72,5" and gives 72.5. Only that one
// character is replaced, so text with further stray characters gives 0, as blank text does.
double ParseDecimal(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (ok)
        return value;
    QString retry = trimmed;
    for (qsizetype i = 0; i < retry.size(); ++i) {
        if (!retry[i].isDigit()) {
            retry.replace(i, 1, locale.decimalPoint());
            value = locale.toDouble(retry, &ok);
            return ok ? value : 0;
        }
    }
    return 0;
}

QString SituationText(const QSqlDatabase &db, const QString &situation, int stimulationKey)
{
    // The string is indexed up to position 6 below, so any other length gives an empty text.
    if (situation.size() != 7)
        return {};
    QString text = situation[0] == u'1' ? QStringLiteral("Yeux Fermés") : QStringLiteral("Yeux Ouverts");
    if (situation.mid(1) == QLatin1String("000000"))
        return text;
    QSqlQuery query(db);
    // The second SELECT supplies the table's first row when the key matches nothing; only the
    // first result is read.
    query.prepare(QStringLiteral("SELECT Nom1, Nom2, Nom3, Nom4, Nom5, Nom6 FROM stimulation "
                                 "WHERE PK_STIMU = ? UNION ALL "
                                 "SELECT * FROM (SELECT Nom1, Nom2, Nom3, Nom4, Nom5, Nom6 "
                                 "FROM stimulation ORDER BY PK_STIMU LIMIT 1) AS first_row"));
    query.addBindValue(stimulationKey);
    const bool found = query.exec() && query.next();
    text += QStringLiteral("\nAvec pour stimulation :");
    // Characters 1 to 6 switch on Nom1 to Nom6. "1010000" gives "Yeux Fermés" followed by Nom2
    // alone.
    for (int i = 1; i < 7; ++i)
        if (situation[i] == u'1')
            text += u' ' + (found ? query.value(i - 1).toString() : QString());
    return text;
}

namespace {

QString logPath() { return platform::homeFolder() + QStringLiteral("/_soleva.log"); }

} // namespace

void StartLog()
{
    QFile file(logPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void LogLine(const QString &text)
{
    QFile file(logPath());
    // Opening for append would create the file, hence the separate existence check. Deleting the
    // file stops the log until the next StartLog().
    if (!file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write(text.toUtf8() + '\n');
}

bool CaptureScreenRect(const QRect &rect, const QString &file)
{
    // The top-left corner picks the screen; a corner outside all screens falls back to the primary
    // one.
    QScreen *screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // grabWindow() with window 0 counts from the screen's own corner: on a screen starting at x =
    // 1920, a rectangle at x = 2000 is grabbed from 80.
    const QRect local = rect.translated(-screen->geometry().topLeft());
    const QPixmap picture = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height());
    // An empty file name sends the picture to the clipboard instead.
    if (file.isEmpty()) {
        QApplication::clipboard()->setPixmap(picture);
        return true;
    }
    return picture.save(file, "BMP");
}

QString interfaceFontFamily() { return QStringLiteral("Carlito"); }

void SetFormFonts(QWidget *form)
{
    const auto apply = [](QWidget *widget, int size) {
        QFont font = widget->font();
        font.setFamily(interfaceFontFamily());
        font.setPointSize(size);
        widget->setFont(font);
    };
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    // findChildren() returns descendants at every depth but not the form itself.
    widgets.prepend(form);
    for (QWidget *w : widgets) {
        // Tested first because both types are also QAbstractButton and would otherwise get the
        // smaller size of the second branch. Check boxes and radio buttons do take that one, and
        // widgets matching neither branch are not set here.
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w))
            apply(w, 11);
        else if (qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w) || qobject_cast<QLineEdit *>(w)
                 || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                 || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractButton *>(w)
                 || qobject_cast<QComboBox *>(w) || qobject_cast<QTabWidget *>(w))
            apply(w, 10);
    }
}

QString ShortDateFormat(const QString &regionalFormat, const QString &settingsFormat)
{
    // Only the first letter of the regional format decides, so "d.M.yy" gives "dd/MM/yyyy".
    // Anything else, such as a format starting with the year, falls through to the settings.
    const QChar first = regionalFormat.isEmpty() ? QChar() : regionalFormat[0].toLower();
    if (first == u'm')
        return QStringLiteral("MM/dd/yyyy");
    if (first == u'd')
        return QStringLiteral("dd/MM/yyyy");
    // Settings are written in the Windows notation, where "m" is the month.
    QString format = settingsFormat.isEmpty() ? QStringLiteral("mm/dd/yyyy") : settingsFormat;
    // Qt reads a small "m" as minutes, so "yyyy-mm-dd" has to become "yyyy-MM-dd".
    return format.replace(u'm', u'M');
}

} // namespace shell
