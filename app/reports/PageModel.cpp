/*
 * Builds the elements that layouts place in bands, and works out a report's paper size and its
 * split into pages, which the renderer then draws one by one.
 */
#include "app/reports/PageModel.h"

namespace reports {

Element Element::label(const QRectF &mm, const QString &text, double points, bool bold, Qt::Alignment alignment)
{
    Element e;
    e.kind = Text;
    e.mm = mm;
    e.text = text;
    e.points = points;
    e.bold = bold;
    e.alignment = alignment;
    return e;
}

Element Element::picture(const QRectF &mm, const QImage &image, bool keepAspect)
{
    Element e;
    e.kind = Image;
    e.mm = mm;
    e.image = image;
    e.keepAspect = keepAspect;
    return e;
}

Element Element::box(const QRectF &mm, const QColor &fill, const QColor &pen)
{
    Element e;
    e.kind = Rectangle;
    e.mm = mm;
    e.fill = fill;
    e.pen = pen;
    return e;
}

Element Element::line(const QPointF &fromMm, const QPointF &toMm, const QColor &pen)
{
    Element e;
    e.kind = Line;
    // The ends go in as corners without being normalised, so a line rising or running leftwards
    // keeps a negative height or width and still ends at toMm.
    e.mm = QRectF(fromMm, toMm);
    e.pen = pen;
    return e;
}

QSizeF Report::pageMm() const
{
    const QSizeF size = paper.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QList<QList<int>> Report::paginate() const
{
    const double room = bodyHeightMm();
    // Starting with one empty page gives an empty body a page for its header and footer. With 250
    // mm of room, three bands of 100 mm give {0, 1} and {2}.
    QList<QList<int>> pages{{}};
    double used = 0;
    for (int i = 0; i < body.size(); ++i) {
        // A band taller than a page still gets a page of its own rather than none.
        if (used > 0 && used + body[i].height > room) {
            pages.append(QList<int>());
            used = 0;
        }
        pages.last() << i;
        used += body[i].height;
    }
    return pages;
}

} // namespace reports
