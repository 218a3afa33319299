/*
 * Turns composed pages into a printable report. Each page becomes two bands, a heading and a grid
 * of fixed height with two columns and three rows, in which each block is drawn at the place its
 * shape and first cell give. The cell geometry is shared with pictureRoom(), so a picture can be
 * prepared for the room it will be printed in. All measures are in millimetres, except font sizes.
 */
#include "app/reports/ComposedLayout.h"

#include "app/reports/LayoutParts.h"
#include "app/reports/ReportTexts.h"

namespace reports {

namespace {

constexpr double kGap = 3;
constexpr double kRowHeight = 70;
constexpr double kCaptionHeight = 5;
constexpr double kTableRow = 4.2;

QRectF insideOf(const QRectF &area) { return area.adjusted(1.5, 1, -1.5, -1); }

} // namespace

// Cells are numbered from left to right, then down, so cell 3 is the right one of the second row.
// With a width of 190 a column is 93.5 wide and cell 3 starts at 96.5, 73. Larger shapes grow
// right and down from their first cell and take in the gap between.
QRectF cellArea(Shape shape, int cell, double width)
{
    const double column = (width - kGap) / 2;
    const QRectF one((cell % 2) * (column + kGap), (cell / 2) * (kRowHeight + kGap), column, kRowHeight);
    switch (shape) {
    case Shape::Row: return one.adjusted(0, 0, column + kGap, 0);
    case Shape::Column: return one.adjusted(0, 0, 0, kRowHeight + kGap);
    case Shape::Square: return one.adjusted(0, 0, column + kGap, kRowHeight + kGap);
    case Shape::Cell: break;
    }
    return one;
}

// The size does not depend on the cell, so cell 0 stands for all. A single cell leaves 70 - 2 - 5
// = 63 in height.
QSizeF pictureRoom(Shape shape)
{
    const QRectF inside = insideOf(cellArea(shape, 0, Report().contentWidthMm()));
    return {inside.width(), inside.height() - kCaptionHeight};
}

namespace {

// Tables one under the other in `columns` columns, under a line of text when there is one.
void addTables(Band &grid, const BlockContent &b, const QRectF &room)
{
    double top = room.top();
    if (!b.text.isEmpty()) {
        grid.add(Element::label({room.left(), top, room.width(), kTableRow}, b.text, 7.5));
        top += kTableRow + 1;
    }
    const int columns = std::max(1, b.tableColumns);
    // Rounded up so that no table is left over: 5 tables in 2 columns give 3 and 2. Without tables
    // this is 0, but the loop that divides by it does not run.
    const qsizetype perColumn = (b.tables.size() + columns - 1) / columns;
    const double width = (room.width() - (columns - 1) * kGap) / columns;
    double rowTop = top;
    for (qsizetype i = 0; i < b.tables.size(); ++i) {
        if (i % perColumn == 0)
            rowTop = top;
        const double left = room.left() + double(i / perColumn) * (width + kGap);
        // Each band is a copy, because its elements are moved from the table's own origin to their
        // place in the grid.
        for (Band row : b.tables[i].table.bands(width, kTableRow, b.tables[i].red)) {
            for (Element &e : row.elements) {
                e.mm.translate(left, rowTop);
                // Caps the font to suit the low rows; smaller sizes are kept.
                e.points = std::min(e.points, 7.5);
                grid.add(e);
            }
            rowTop += row.height;
        }
        rowTop += 1.5;
    }
}

// A page's heading and its grid of cells.
QList<Band> composedBands(const ComposedPage &page, double w)
{
    Band heading;
    double y = 0;
    for (const auto &[line, colour] : page.heading) {
        Element e = Element::label({0, y, w, 5}, line, 9, true);
        e.pen = colour;
        heading.add(e);
        y += 5;
    }
    // Two heading lines give 12, none gives 2.
    heading.height = y + 2;

    Band grid;
    // The same for a page with few blocks or none: 3 x 70 + 2 x 3 = 216.
    grid.height = 3 * kRowHeight + 2 * kGap;
    for (const BlockContent &b : page.blocks) {
        const QRectF area = cellArea(b.shape, b.cell, w);
        grid.add(Element::box(area, Qt::transparent, QColor(200, 200, 200)));
        const QRectF inside = insideOf(area);
        double top = inside.top();
        if (!b.caption.isEmpty()) {
            grid.add(Element::label({inside.left(), top, inside.width(), kCaptionHeight}, b.caption, 8, true));
            top += kCaptionHeight;
        }
        const double valuesHeight = b.values.isEmpty() ? 0 : 4.5;
        // What remains between the caption and the values line. A single cell with both has 68 - 5
        // - 4.5 = 58.5.
        const QRectF room(inside.left(), top, inside.width(), inside.bottom() - top - valuesHeight);
        // One kind of content per block: a picture comes before tables, tables before text. Text
        // beside tables is not lost, as addTables() prints it above them.
        if (!b.picture.isNull())
            grid.add(Element::picture(room, b.picture, b.keepAspect));
        else if (!b.tables.isEmpty())
            addTables(grid, b, room);
        else if (!b.text.isEmpty())
            grid.add(Element::label(room, b.text, 8));
        if (!b.values.isEmpty())
            grid.add(Element::label({inside.left(), inside.bottom() - valuesHeight, inside.width(), valuesHeight},
                                    b.values.join(QStringLiteral("   ")), 7.5, false, Qt::AlignHCenter | Qt::AlignVCenter));
    }
    return {heading, grid};
}

} // namespace

Report composedReport(const QList<ComposedPage> &pages)
{
    // The practice block is taken from the first page and serves the whole report; without pages
    // an empty one is used.
    Report r = measureReport(QString(), pages.isEmpty() ? PracticeBlock{} : pages.front().practice);
    r.title = tx(QStringLiteral("Rapport"));
    const double w = r.contentWidthMm();
    for (const ComposedPage &page : pages)
        r.body << composedBands(page, w);
    return r;
}

} // namespace reports
