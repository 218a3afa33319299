/*
 * Builds the bands that the report layouts are stacked from, each a set of labels, pictures, boxes
 * and lines at fixed millimetre positions with a height set by hand. measureReport starts a report
 * by filling its header and footer and putting the title first in the body; callers then append
 * the other bands in reading order. Positions are relative to the band, so a band's height must
 * cover everything put in it. Texts of unknown length are measured first with QFontMetricsF, and
 * the height or caption width follows from the result.
 */
#include "app/reports/LayoutParts.h"

#include "app/reports/ReportTexts.h"

#include <QFont>
#include <QFontMetricsF>

namespace reports {

namespace {

constexpr double kHeaderHeight = 30;
constexpr double kFooterHeight = 9;
const QColor kRule(150, 150, 150);

// The logo takes 40 mm and a 4 mm gap, the date 40 mm on the right, and the texts share what is
// left: on a 190 mm width that is 106 mm with a logo and 150 mm without.
Band practiceHeader(const PracticeBlock &p, double width)
{
    Band b;
    b.height = kHeaderHeight;
    double left = 0;
    if (!p.logo.isNull()) {
        b.add(Element::picture({0, 0, 40, 24}, p.logo));
        left = 44;
    }
    const double textWidth = width - left - 40;
    b.add(Element::label({left, 0, textWidth, 10}, p.name, 12, true));
    b.add(Element::label({left, 10, textWidth, 5}, oneLine(p.address)));
    // Blank entries are left out before joining, so the separator only stands between two real
    // contacts.
    QStringList contact;
    if (!p.phone.trimmed().isEmpty())
        contact << tx(QStringLiteral("Tél. :")) + QLatin1Char(' ') + p.phone.trimmed();
    for (const QString &s : {p.mail, p.web})
        if (!s.trimmed().isEmpty())
            contact << s.trimmed();
    b.add(Element::label({left, 15, textWidth, 5}, contact.join(QStringLiteral("  -  ")), 8));
    b.add(Element::label({width - 40, 0, 40, 5}, p.today.toString(QStringLiteral("dd/MM/yyyy")), 9, false,
                        Qt::AlignRight | Qt::AlignTop));
    // The rule sits 3 mm above the band's bottom, which keeps the body clear of it.
    b.add(Element::line({0, kHeaderHeight - 3}, {width, kHeaderHeight - 3}, kRule));
    return b;
}

Band footerBand(double width)
{
    Band b;
    b.height = kFooterHeight;
    b.add(Element::line({0, 1}, {width, 1}, kRule));
    b.add(Element::label({0, 3, width - 30, 5}, footerText(), 7));
    // The page marks stay in the text as they are, since the page count is not known while the
    // band is built.
    b.add(Element::label({width - 30, 3, 30, 5}, tx(QStringLiteral("Page")) + QStringLiteral(" %page%/%pages%"), 7, false,
                        Qt::AlignRight | Qt::AlignTop));
    return b;
}

Band titleBand(const QString &title, double width)
{
    Band b;
    b.height = 12;
    b.add(Element::label({0, 1, width, 9}, title, 15, true, Qt::AlignHCenter | Qt::AlignVCenter));
    return b;
}

// Millimetres a text takes at a type size and width, measured with the font the renderer uses.
// Text is measured ten pixels a millimetre, in the labels' font.
constexpr double kPixelsPerMm = 10;

// Points become millimetres (25.4 / 72), then pixels at ten a millimetre: 9 points give 31.75, cut
// to 31 pixels. The floor of 1 keeps a tiny size from giving QFont a pixel size of zero, which it
// refuses.
QFontMetricsF metricsAt(double points, bool bold)
{
    QFont font;
    font.setPixelSize(std::max(1, int(points * 25.4 / 72.0 * kPixelsPerMm)));
    font.setBold(bold);
    return QFontMetricsF(font);
}

// The rectangle is as good as endless downwards, so only the width makes the text wrap and the
// height returned is that of all its lines.
double textHeight(const QString &text, double points, double width)
{
    const QRectF r = metricsAt(points, false).boundingRect(QRectF(0, 0, width * kPixelsPerMm, 1e6), Qt::TextWordWrap, text);
    return r.height() / kPixelsPerMm;
}

double textWidth(const QString &text, double points, bool bold)
{
    return metricsAt(points, bold).horizontalAdvance(text) / kPixelsPerMm;
}

} // namespace

Report measureReport(const QString &title, const PracticeBlock &practice, QPageLayout::Orientation orientation)
{
    Report r;
    r.title = title;
    r.orientation = orientation;
    // The width is asked once the orientation is set, and the header, footer and title are all
    // laid out on it.
    const double width = r.contentWidthMm();
    r.header = practiceHeader(practice, width);
    r.footer = footerBand(width);
    if (!title.isEmpty())
        r.body << titleBand(title, width);
    return r;
}

// Both columns advance 5 mm a row, so five rows end at 25 and the notes start at 26. Each note
// then pushes the closing rule down, and the band's height is known only at the end.
Band patientBand(const PatientBlock &p, double width, bool withMeasureNote)
{
    Band b;
    const double column = width / 2;
    const double caption = 30;
    const QList<std::pair<const char *, QString>> columns[2] = {
        {{"Nom :", p.name}, {"Age :", p.age}, {"Poids :", p.weight}, {"Taille :", p.height}, {"Pointure :", p.shoeSize}},
        {{"Date :", p.date}, {"Examen :", p.title}, {"Correspondant :", p.prescriber}, {"Pathologie :", p.pathology},
         {"Profession :", p.profession}}};
    double y[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        // Each column's captions as wide as their language needs ("Referring physician:").
        double captionWidth = caption;
        for (const auto &[label, value] : columns[c])
            captionWidth = std::max(captionWidth, textWidth(tx(QString::fromUtf8(label)), 9, true) + 2);
        for (const auto &[label, value] : columns[c]) {
            b.add(Element::label({c * column, y[c], captionWidth, 5}, tx(QString::fromUtf8(label)), 9, true));
            b.add(Element::label({c * column + captionWidth, y[c], column - captionWidth - 2, 5}, value));
            y[c] += 5;
        }
    }
    double top = std::max(y[0], y[1]) + 1;
    // A blank note takes no room at all; otherwise it takes its measured height, at least one 5 mm
    // line, and 1 mm of space.
    auto note = [&](const char *label, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        const double h = std::max(5.0, textHeight(text, 9, width - caption));
        b.add(Element::label({0, top, caption, 5}, tx(QString::fromUtf8(label)), 9, true));
        b.add(Element::label({caption, top, width - caption, h}, text.trimmed()));
        top += h + 1;
    };
    note("Note examen :", p.examNote);
    if (withMeasureNote)
        note("Note mesure :", p.measureNote);
    b.add(Element::line({0, top + 1}, {width, top + 1}, kRule));
    b.height = top + 3;
    return b;
}

Band noteBand(const QString &caption, const QString &text, double width)
{
    Band b;
    b.add(Element::label({0, 0, width, 5}, caption, 9, true));
    const double h = std::max(5.0, textHeight(text, 9, width));
    b.add(Element::label({0, 5, width, h}, text));
    b.height = 5 + h + 2;
    return b;
}

Band gap(double height)
{
    Band b;
    b.height = height;
    return b;
}

// The box keeps 1 mm free above and below, hence the 2 mm added to the height. The message fills
// the same box as the picture would, so a missing picture does not shift what follows.
Band pictureBand(const QImage &picture, double width, double boxWidth, double boxHeight, bool failed)
{
    Band b;
    b.height = boxHeight + 2;
    const QRectF box((width - boxWidth) / 2, 1, boxWidth, boxHeight);
    if (failed || picture.isNull())
        b.add(Element::label(box, tx(QStringLiteral("Image non disponible")), 10, false, Qt::AlignCenter));
    else
        b.add(Element::picture(box, picture));
    return b;
}

Band keyBand(const PictureKey &key)
{
    Band b;
    b.height = 8;
    // x is the next free position: each item drawn moves it on by its own width and a gap, so
    // items left out leave no hole.
    double x = 0;
    if (!key.colourScale.isNull()) {
        b.add(Element::label({x, 1, 4, 5}, QStringLiteral("-"), 10, true, Qt::AlignCenter));
        b.add(Element::picture({x + 5, 1, 70, 5}, key.colourScale, false));
        b.add(Element::label({x + 76, 1, 4, 5}, QStringLiteral("+"), 10, true, Qt::AlignCenter));
        x += 86;
    }
    // A level at zero or below is skipped but the others keep their number: 70, 0, 30 gives "1 :
    // 70 %" and "3 : 30 %" side by side.
    for (size_t k = 0; k < key.isoPercent.size(); ++k) {
        if (key.isoPercent[k] <= 0)
            continue;
        b.add(Element::box({x, 1.5, 4, 4}, key.isoColours[k], Qt::black));
        b.add(Element::label({x + 5, 1, 20, 5}, QStringLiteral("%1 : %2 %").arg(k + 1).arg(key.isoPercent[k])));
        x += 26;
    }
    const std::pair<const std::optional<QColor> &, const char *> lines[] = {{key.gaitLine, "GaitLine"}, {key.maxLine, "MaxLine"}};
    for (const auto &[colour, name] : lines) {
        if (!colour)
            continue;
        b.add(Element::box({x, 1.5, 4, 4}, *colour, Qt::black));
        b.add(Element::label({x + 5, 1, 25, 5}, QString::fromLatin1(name)));
        x += 30;
    }
    // Nothing was drawn, so the band gives back its 8 mm.
    if (x == 0)
        b.height = 0;
    return b;
}

// Shares are relative and need not add up to 1: with 2.2, 1, 1, 1 on 190 mm the first column gets
// about 80.4 mm and the others 36.5. Their sum must not be zero.
QList<Band> Table::bands(double width, double rowHeight, const QList<QPoint> &red) const
{
    double total = 0;
    for (double s : shares)
        total += s;
    auto line = [&](const QStringList &cells, bool bold, int row) {
        Band b;
        b.height = rowHeight;
        double x = 0;
        // Stops at the shorter of the two lists: a short row leaves its right side blank, and
        // cells without a share are dropped.
        for (int c = 0; c < cells.size() && c < shares.size(); ++c) {
            const double w = width * shares[c] / total;
            Element cell = Element::label({x + 1, 0, w - 2, rowHeight}, cells[c], 9, bold,
                                          (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
            if (red.contains(QPoint(c, row)))
                cell.pen = Qt::red;
            b.add(cell);
            x += w;
        }
        b.add(Element::line({0, rowHeight}, {width, rowHeight}, QColor(210, 210, 210)));
        return b;
    };
    QList<Band> out;
    if (!header.isEmpty()) {
        // The header goes as row -1, so that the rows of `red` count from 0 at the first row of
        // values.
        Band h = line(header, true, -1);
        // The background is put ahead of the header's texts in the element list, not after them.
        h.elements.prepend(Element::box({0, 0, width, rowHeight}, QColor(235, 240, 248)));
        out << h;
    }
    for (int r = 0; r < rows.size(); ++r)
        out << line(rows[r], false, r);
    return out;
}

} // namespace reports
