/*
 * Holds spreadsheet sheets in memory, joins blocks of columns into them, and reads and writes them
 * as .xlsx files. Reading opens the file as a zip archive, finds each sheet's member through the
 * workbook's relations and parses its XML, with the shared texts loaded beforehand because cells
 * refer to them by index. Writing goes through libxlsxwriter into a temporary file that takes the
 * target's name only once complete. Both directions report a failure by putting the path in
 * `error`.
 */
#include "app/exchange/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace exchange {

namespace {

// What Sheet::at returns a reference to for a position outside the sheet.
const Cell kEmpty;

// "BC12" as (row 11, column 54); (-1, -1) when it is no cell reference.
std::pair<int, int> cellPosition(QStringView reference)
{
    int column = 0, i = 0;
    while (i < reference.size() && reference[i].isLetter())
        column = column * 26 + (reference[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    if (column == 0 || !ok || row < 1)
        return {-1, -1};
    return {row - 1, column - 1};
}

// A member of the archive, whole; nothing when it is not there.
std::optional<QByteArray> member(zip_t *archive, const char *name)
{
    zip_stat_t st;
    // The size must be known, as the buffer is allocated from it, and may not exceed 256 MiB.
    if (zip_stat(archive, name, ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > (quint64(256) << 20))
        return std::nullopt;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name, ZIP_FL_NOCASE), zip_fclose);
    if (!file)
        return std::nullopt;
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    // A short read counts as no member, so callers never parse a truncated one.
    if (zip_fread(file.get(), bytes.data(), st.size) != zip_int64_t(st.size))
        return std::nullopt;
    return bytes;
}

// The texts of <si> entries, runs joined.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Each entry gets its string even when it has no text, since cells refer to entries by
        // position; skipping an empty one would shift the texts after it.
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            strings << QString();
        else if (r.isStartElement() && r.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += r.readElementText();
    }
    return strings;
}

// Walks the elements in document order. A `c` element sets the position and type that the value
// element after it uses, so `at` and `type` carry over from one turn of the loop to the next.
void readSheet(const QByteArray &xml, const QStringList &strings, Sheet &sheet)
{
    QXmlStreamReader r(xml);
    std::pair<int, int> at{-1, -1};
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto attributes = r.attributes();
        if (r.name() == QLatin1String("col")) {
            // Column numbers start at 1 in the file and at 0 in `widths`.
            const int first = attributes.value(QLatin1String("min")).toInt(), last = attributes.value(QLatin1String("max")).toInt();
            // Stored with the padding of the cell's margins: 5 pixels of 7 a character.
            const double width = std::round(attributes.value(QLatin1String("width")).toDouble() * 7 - 5) / 7;
            // One entry may span the sheet's full 16384 columns; only the first 64 are kept.
            for (int c = first; c <= last && c <= 64; ++c)
                sheet.widths[c - 1] = width;
        } else if (r.name() == QLatin1String("c")) {
            at = cellPosition(attributes.value(QLatin1String("r")));
            type = attributes.value(QLatin1String("t")).toString();
        } else if ((r.name() == QLatin1String("v") || r.name() == QLatin1String("t")) && at.first >= 0) {
            const QString text = r.readElementText();
            if (type == QLatin1String("s")) {
                // The value is an index into the shared texts; one outside the list leaves the
                // cell unset.
                const int index = text.toInt();
                if (index >= 0 && index < strings.size())
                    sheet.set(at.first, at.second, Cell::text(strings[index]));
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e")) {
                sheet.set(at.first, at.second, Cell::text(text));
            } else {
                // Remaining types are tried as numbers, so a boolean arrives as 1 or 0; what does
                // not parse is kept as text.
                bool ok = false;
                const double value = text.toDouble(&ok);
                sheet.set(at.first, at.second, ok ? Cell::number(value) : Cell::text(text));
            }
            // Marks the position as used, so a value element outside a cell is not written over
            // the last one.
            at = {-1, -1};
        }
    }
}

// A workbook being written; closed (and freed) whatever happens.
struct XlsxFile
{
    lxw_workbook *book;
    bool closed = false;
    explicit XlsxFile(const QByteArray &path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        book = workbook_new_opt(path.constData(), &options);
    }
    lxw_error close()
    {
        // Set before the call because workbook_close frees the book even when it fails; the
        // destructor must not close it again.
        closed = true;
        return book ? workbook_close(book) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    ~XlsxFile()
    {
        if (!closed && book)
            workbook_close(book);
    }
};

} // namespace

// Scans each row from its right end and stops at the widest column found so far. Cells that exist
// but are empty do not count: a row of five with only the second filled gives 2.
int Sheet::usedColumns() const
{
    int used = 0;
    for (const QList<Cell> &row : rows)
        for (int c = int(row.size()) - 1; c >= used; --c)
            if (!row[c].empty()) {
                used = c + 1;
                break;
            }
    return used;
}

const Cell &Sheet::at(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return kEmpty;
    return rows[row][column];
}

// Grows the sheet as needed, so cells may come in any order; rows end up with different lengths.
// Growing may move cells, which invalidates references obtained from at().
void Sheet::set(int row, int column, const Cell &cell)
{
    if (row < 0 || column < 0)
        return;
    while (rows.size() <= row)
        rows.append(QList<Cell>());
    QList<Cell> &r = rows[row];
    while (r.size() <= column)
        r.append(Cell{});
    r[column] = cell;
}

// The pointer goes into `sheets` and is invalid once a sheet is appended. Case is ignored, as in
// Excel, where two names differing only by case clash.
Sheet *Workbook::find(const QString &name)
{
    for (Sheet &s : sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Applies Excel's rules for sheet names: none of []:*?/\, no apostrophe at either end, at most 31
// characters, not empty. "Pied/gauche" becomes "Pied-gauche".
QString sheetName(const QString &wanted)
{
    QString name = wanted.simplified();
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'-';
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    name = name.left(31);
    // Done after the cut to 31, which may itself leave an apostrophe at the end.
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("-") : name;
}

// A new name takes the block whole; a block whose name is already there goes to the right of that
// sheet's columns, row by row, without its caption columns. The name is cleaned before the search
// because the sheets added here are stored under their cleaned names.
void addBlock(Workbook &book, Sheet block)
{
    block.name = sheetName(block.name);
    Sheet *sheet = book.find(block.name);
    if (!sheet) {
        book.sheets.append(block);
        return;
    }
    // Taken once, before the first set() widens the sheet, so that all rows of the block start at
    // the same column. With 4 columns used and 1 caption column, the block's column 1 lands in 4 +
    // 1 - 1 = 4.
    const int first = sheet->usedColumns();
    for (int row = 0; row < block.rows.size(); ++row)
        for (int c = block.captionColumns; c < block.rows[row].size(); ++c)
            if (!block.rows[row][c].empty())
                sheet->set(row, first + c - block.captionColumns, block.rows[row][c]);
    for (auto w = block.widths.cbegin(); w != block.widths.cend(); ++w)
        if (w.key() >= block.captionColumns)
            sheet->widths[first + w.key() - block.captionColumns] = w.value();
}

// Returns either all sheets, in the workbook's order, or nothing: one unreadable sheet member
// fails the whole read. On success `error` is left as it was.
std::optional<Workbook> readWorkbook(const QString &path, QString *error)
{
    int code = 0;
    // The archive is only read, so it is discarded rather than closed with changes.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code),
                                                           zip_discard);
    const auto workbookXml = archive ? member(archive.get(), "xl/workbook.xml") : std::nullopt;
    const auto relations = archive ? member(archive.get(), "xl/_rels/workbook.xml.rels") : std::nullopt;
    if (!workbookXml || !relations) {
        *error = path;
        return std::nullopt;
    }
    QMap<QString, QString> targets; // relation id -> member name
    for (QXmlStreamReader r(*relations); !r.atEnd();)
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            // A target is relative to the xl folder unless it starts with a slash:
            // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" name the same member.
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets[r.attributes().value(QLatin1String("Id")).toString()] = target;
        }
    // May be absent without being an error, for instance in a workbook holding only numbers.
    const auto strings = member(archive.get(), "xl/sharedStrings.xml");
    const QStringList shared = strings ? sharedStrings(*strings) : QStringList();
    Workbook book;
    for (QXmlStreamReader r(*workbookXml); !r.atEnd();) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("sheet"))
            continue;
        Sheet sheet;
        sheet.name = r.attributes().value(QLatin1String("name")).toString();
        // The relation id is looked up by namespace, so the prefix the file gives it does not
        // matter.
        const QString id = r.attributes().value(QLatin1String("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                                                QLatin1String("id")).toString();
        const auto xml = member(archive.get(), targets.value(id).toUtf8().constData());
        if (!xml) {
            *error = path;
            return std::nullopt;
        }
        readSheet(*xml, shared, sheet);
        book.sheets.append(sheet);
    }
    if (book.sheets.isEmpty()) {
        *error = path;
        return std::nullopt;
    }
    return book;
}

// `error` holds the path from the start and is cleared only at the end, so each early return
// already reports it. On those returns `file` is destroyed before `part`, so the library has
// closed the temporary file by the time it is removed.
bool writeWorkbook(const Workbook &book, const QString &path, QString *error)
{
    *error = path;
    // Written beside the target under a name of its own, then put in its place.
    QTemporaryFile part(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".%1.XXXXXX")).arg(QFileInfo(path).fileName()));
    if (!part.open())
        return false;
    // Only the reserved name is needed: libxlsxwriter opens the path itself.
    part.close();
    XlsxFile file(QFile::encodeName(part.fileName()));
    if (!file.book)
        return false;
    QMap<int, lxw_format *> formats; // by decimals
    // Makes one format per number of decimals and reuses it: 2 gives "0.00", 0 gives "0". A
    // negative count means no format, so the number shows in the general one. The formats belong
    // to the workbook, which frees them on closing.
    const auto format = [&](int decimals) -> lxw_format * {
        if (decimals < 0)
            return nullptr;
        if (!formats.contains(decimals)) {
            lxw_format *f = workbook_add_format(file.book);
            const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(f, pattern.constData());
            formats[decimals] = f;
        }
        return formats[decimals];
    };
    for (const Sheet &sheet : book.sheets) {
        // The library returns null for a name it refuses, such as one already used in the book.
        lxw_worksheet *ws = workbook_add_worksheet(file.book, sheetName(sheet.name).toUtf8().constData());
        if (!ws)
            return false;
        for (auto w = sheet.widths.cbegin(); w != sheet.widths.cend(); ++w)
            worksheet_set_column(ws, lxw_col_t(w.key()), lxw_col_t(w.key()), w.value(), nullptr);
        for (int row = 0; row < sheet.rows.size(); ++row)
            for (int c = 0; c < sheet.rows[row].size(); ++c) {
                const Cell &cell = sheet.rows[row][c];
                if (cell.empty())
                    continue;
                if (cell.isNumber())
                    worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(c), cell.value.toDouble(), format(cell.decimals));
                else
                    worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(c), cell.value.toString().toUtf8().constData(), nullptr);
            }
    }
    // libxlsxwriter writes the file when closing, so write errors surface here, and the rename has
    // to wait for it.
    if (file.close() != LXW_NO_ERROR)
        return false;
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    // The file now bears the target's name, so the temporary object has nothing left to remove.
    part.setAutoRemove(false);
    error->clear();
    return true;
}

} // namespace exchange
