/*
 * Draws a paginated report on a paged device and, with a PDF writer as that device, saves it to a
 * file. render sets the page layout, asks the report for its pages and walks down each one in
 * millimetres, adding up band heights. PagePainter shifts each element by its band's origin and
 * converts the result to device dots. The PDF goes through a save file that is committed only once
 * drawing has succeeded.
 */
#include "app/reports/ReportRenderer.h"

#include <QSaveFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

namespace {

class PagePainter
{
public:
    PagePainter(QPainter &painter, double dotsPerMm)
        : m_painter(painter)
        , m_scale(dotsPerMm)
    {
    }

    void draw(const Band &band, QPointF originMm, int page, int pages) const
    {
        for (const Element &e : band.elements)
            draw(e, originMm, page, pages);
    }

private:
    QRectF toDevice(const QRectF &mm, QPointF originMm) const
    {
        return QRectF((mm.left() + originMm.x()) * m_scale, (mm.top() + originMm.y()) * m_scale, mm.width() * m_scale,
                      mm.height() * m_scale);
    }

    void draw(const Element &e, QPointF originMm, int page, int pages) const
    {
        const QRectF r = toDevice(e.mm, originMm);
        switch (e.kind) {
        case Element::Text: {
            // Only the family comes from the painter's current font; size and weight are set for
            // each text, so nothing carries over from the label before. At 300 dpi, 9 points make
            // 3.175 mm or 37.5 dots, cut to 37, and the floor of 1 keeps the pixel size valid for
            // Qt.
            QFont font = m_painter.font();
            // Points are 1/72 inch whatever the device.
            font.setPixelSize(std::max(1, int(e.points * 25.4 / 72.0 * m_scale)));
            font.setBold(e.bold);
            m_painter.setFont(font);
            m_painter.setPen(e.pen);
            QString text = e.text;
            // "%page%" does not match inside "%pages%", so the first replacement leaves the second
            // marker intact.
            text.replace(QLatin1String("%page%"), QString::number(page)).replace(QLatin1String("%pages%"), QString::number(pages));
            m_painter.drawText(r, int(e.alignment) | Qt::TextWordWrap, text);
            break;
        }
        case Element::Image: {
            if (e.image.isNull())
                break;
            QRectF target = r;
            if (e.keepAspect) {
                // A 400 x 200 image in a 100 x 100 box becomes 100 x 50, centred with 25 free
                // above and below.
                const QSizeF fitted = QSizeF(e.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
            }
            // Scaled once to the pixels the page gives it: no larger picture goes into the file.
            const QSize pixels = target.size().toSize();
            // Only an image wider than its target is reduced; a smaller one is stretched by the
            // painter. The target already has the wanted proportions, hence IgnoreAspectRatio.
            const QImage scaled = e.image.size().width() > pixels.width() && pixels.width() > 0
                                      ? e.image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      : e.image;
            m_painter.drawImage(target, scaled);
            break;
        }
        case Element::Rectangle:
            m_painter.setPen(e.pen.alpha() == 0 ? QPen(Qt::NoPen) : QPen(e.pen, 0.2 * m_scale));
            m_painter.setBrush(e.fill);
            m_painter.drawRect(r);
            break;
        case Element::Line:
            m_painter.setPen(QPen(e.pen, 0.3 * m_scale));
            m_painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
    }

    QPainter &m_painter;
    double m_scale;
};

} // namespace

bool render(const Report &report, QPagedPaintDevice &device)
{
    // Device margins are zero because the report's own margin is added to the positions below. The
    // layout is set before the painter begins so that it applies to the first page.
    const QPageLayout layout(report.paper, report.orientation, QMarginsF());
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF pageMm = report.pageMm();
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const PagePainter pages(painter, dotsPerMm);
    const QList<QList<int>> content = report.paginate();
    for (int p = 0; p < content.size(); ++p) {
        // The device already has its first page once painting begins, so breaks go only between
        // pages.
        if (p > 0)
            device.newPage();
        const double left = report.marginMm;
        double top = report.marginMm;
        pages.draw(report.header, {left, top}, p + 1, int(content.size()));
        top += report.header.height;
        for (int index : content[p]) {
            pages.draw(report.body[index], {left, top}, p + 1, int(content.size()));
            top += report.body[index].height;
        }
        // Placed from the bottom edge, the footer stays put however full the page is.
        pages.draw(report.footer, {left, pageMm.height() - report.marginMm - report.footer.height}, p + 1, int(content.size()));
    }
    return painter.end();
}

bool writePdf(const Report &report, const QString &file)
{
    // The file is replaced only by a whole document: a failure leaves what was there.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block destroys the writer before the file it writes to is committed.
        QPdfWriter pdf(&out);
        pdf.setResolution(300);
        pdf.setTitle(report.title);
        pdf.setCreator(QStringLiteral("Soleva"));
        if (!render(report, pdf)) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

} // namespace reports
