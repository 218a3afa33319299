#pragma once

#include "app/reports/Composition.h"
#include "app/reports/LayoutParts.h"
#include "app/reports/ReportData.h"

#include <QColor>

namespace reports {

// A table of a block and its cells (column, row) printed in red.
struct BlockTable
{
    Table table;
    QList<QPoint> red;
};

// What a placed block shows on paper.
struct BlockContent
{
    int number = 0;
    int cell = 0;
    Shape shape = Shape::Cell;
    QString caption;
    QImage picture;          // pictures, curves, photos
    bool keepAspect = true;  // photos may be stretched to their cell
    QString text;            // notes; one line over the tables when there are some
    QList<BlockTable> tables; // results, set out in `tableColumns` columns, filled one after the other
    int tableColumns = 1;
    QStringList values;      // surface and pressures under a picture, with their units
};

// The composed page: the practice, the measure's heading lines (one per superposed measure, in
// its curve colour) and the blocks in their cells.
struct ComposedPage
{
    PracticeBlock practice;
    QList<std::pair<QString, QColor>> heading;
    QList<BlockContent> blocks;
};

// The cells' places on the page, in millimetres of the body, for a block's shape and first cell.
QRectF cellArea(Shape shape, int cell, double width);
// The room a block's picture has under its caption, in millimetres.
QSizeF pictureRoom(Shape shape);

// The pages one after the other, each on a sheet of its own.
Report composedReport(const QList<ComposedPage> &pages);

} // namespace reports
