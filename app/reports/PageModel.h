#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace reports {

// One thing drawn on a page, placed in millimetres from its band's top left corner.
struct Element
{
    enum Kind { Text, Image, Rectangle, Line };
    Kind kind = Text;
    QRectF mm;              // a line runs from the top left corner to the bottom right one
    QString text;           // "%page%" and "%pages%" are replaced by the page's number and the count
    double points = 9;      // type size
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QImage image;
    bool keepAspect = true;
    QColor pen = Qt::black; // text, line and frame colour; transparent: no frame
    QColor fill = Qt::transparent;

    static Element label(const QRectF &mm, const QString &text, double points = 9, bool bold = false,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static Element picture(const QRectF &mm, const QImage &image, bool keepAspect = true);
    static Element box(const QRectF &mm, const QColor &fill, const QColor &pen = Qt::transparent);
    static Element line(const QPointF &fromMm, const QPointF &toMm, const QColor &pen = Qt::black);
};

// A horizontal strip of a page: its height and what it holds.
struct Band
{
    double height = 0;
    QList<Element> elements;

    void add(const Element &element) { elements << element; }
};

// A report: the header and footer of every page, and the bands of its body laid out one below
// the other, a band that does not fit going whole onto the next page.
struct Report
{
    QString title;
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 10;
    Band header, footer;
    QList<Band> body;

    // The page's size in millimetres, turned as the orientation says.
    QSizeF pageMm() const;
    // Room between the margins.
    double contentWidthMm() const { return pageMm().width() - 2 * marginMm; }
    double bodyHeightMm() const { return pageMm().height() - 2 * marginMm - header.height - footer.height; }

    // The pages, each the body bands it holds (by index), in order.
    QList<QList<int>> paginate() const;
};

} // namespace reports
