#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// Spreadsheet workbooks as plain data: sheets of rows of cells, written as .xlsx files
// (libxlsxwriter) and read back from them (libzip), so that an export can add its columns to a
// workbook written before.
namespace exchange {

// A number, shown with `decimals` places (as stored when negative), a text, or nothing.
struct Cell
{
    QVariant value; // double or QString; invalid when empty
    int decimals = -1;

    static Cell number(double value, int decimals = -1) { return {value, decimals}; }
    static Cell text(const QString &text) { return {text, -1}; }
    bool empty() const { return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()); }
    bool isNumber() const { return value.typeId() == QMetaType::Double; }
    bool operator==(const Cell &) const = default;
};

struct Sheet
{
    QString name;
    QList<QList<Cell>> rows;
    QMap<int, double> widths; // column widths in characters, by column
    // Leading columns of captions: a block added to a sheet that holds them already leaves them out.
    int captionColumns = 0;

    // One past the last column holding a value.
    int usedColumns() const;
    const Cell &at(int row, int column) const;
    void set(int row, int column, const Cell &cell);
    // A row of cells after the last one.
    void append(const QList<Cell> &row) { rows.append(row); }
};

struct Workbook
{
    QList<Sheet> sheets;

    Sheet *find(const QString &name);
};

// A name a spreadsheet program accepts for a sheet: at most 31 characters, none of []:*?/\,
// not empty.
QString sheetName(const QString &wanted);

// A block of an export into the workbook: a new last sheet when none bears its name, else its
// columns after the last used column of that sheet, its caption columns left out.
void addBlock(Workbook &book, Sheet block);

// The sheets and values of a .xlsx file (formats other than column widths are not kept); nothing,
// with `error`, when it is not one.
std::optional<Workbook> readWorkbook(const QString &path, QString *error);

// Writes the workbook as a .xlsx file; an existing file of that name is replaced only once the
// new one is complete. False with `error` when it cannot be written.
bool writeWorkbook(const Workbook &book, const QString &path, QString *error);

} // namespace exchange
