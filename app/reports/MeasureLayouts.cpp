/*
 * Turns measured results and pictures into reports, one builder for each kind of analysis. Apart
 * from realSizeReport, the builders start from measureReport, which sets the header, footer and
 * title, then append bands to the body from top to bottom. Values become text before they reach a
 * Table, through row helpers shared by several reports, so the order of the cells in a row must
 * match the header and the shares given beside it. A missing result becomes an empty cell, while a
 * quotient that cannot be computed becomes "#". The builders keep no state between calls.
 */
#include "app/reports/MeasureLayouts.h"

#include "app/reports/LayoutParts.h"
#include "app/reports/ReportTexts.h"
#include "app/shell/analysis/ValueFormat.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

using shell::formatValue;
using shell::Units;

// The caption is translated before the unit is added, so the translations are looked up without
// units.
QString captioned(const char *caption, const QString &unit) { return Units::captioned(tx(QString::fromUtf8(caption)), unit); }

// The member pointer says which figure to read, so one function serves every row; without a result
// the cell is empty, which keeps the columns aligned.
QString value(const std::optional<FootResult> &r, double FootResult::*field, const QString &format)
{
    return r ? formatValue(format, (*r).*field) : QString();
}

// Surface and pressures, one column per result.
QList<QStringList> resultRows(const QList<std::optional<FootResult>> &results, const ValueStyle &style)
{
    const Units &u = style.units;
    // Each row ties its caption and unit to the field it reads and the format it prints with. A
    // new figure needs one more line here and nothing in the loop below.
    const std::pair<QString, std::pair<double FootResult::*, QString>> rows[] = {
        {captioned("Surface", u.area), {&FootResult::surface, style.surfaceFormat}},
        {captioned("P.Moy.", u.pressure), {&FootResult::meanPressure, style.pressureFormat}},
        {captioned("P.Max.", u.pressure), {&FootResult::maxPressure, style.pressureFormat}},
    };
    QList<QStringList> out;
    for (const auto &[caption, field] : rows) {
        QStringList row{caption};
        for (const auto &r : results)
            row << value(r, field.first, field.second);
        out << row;
    }
    return out;
}

// The fore/rear rows, each foot's thrust and the weight it bears, with both feet's totals.
QList<QStringList> splitRows(const FootMeasure &m)
{
    // The rows have a caption, one cell for each entry of m.splits in its order, then a total,
    // which matches the columns of feetHeader when the splits are left then right.
    const ValueStyle &s = m.style;
    QList<QStringList> out;
    // `percent` picks the format: percentText for thrusts and shares, the surface format
    // otherwise. `field` is a pointer to a member of FootSplit.
    auto splitRow = [&](const char *caption, const QString &unit, auto field, bool percent) {
        QStringList row{captioned(caption, unit)};
        for (const auto &split : m.splits)
            row << (!split ? QString() : percent ? percentText((*split).*field) : formatValue(s.surfaceFormat, (*split).*field));
        // These rows have no total; the blank cell fills the last column.
        row << QString();
        out << row;
    };
    splitRow("Avant-pied : surface", s.units.area, &FootSplit::frontSurface, false);
    splitRow("Avant-pied : poussée", QStringLiteral("%"), &FootSplit::frontThrust, true);
    splitRow("Avant-pied : répartition", QStringLiteral("%"), &FootSplit::frontShare, true);
    splitRow("Arrière-pied : surface", s.units.area, &FootSplit::rearSurface, false);
    splitRow("Arrière-pied : poussée", QStringLiteral("%"), &FootSplit::rearThrust, true);
    splitRow("Arrière-pied : répartition", QStringLiteral("%"), &FootSplit::rearShare, true);

    QStringList thrust{captioned("Poussée", QStringLiteral("%"))};
    QStringList weight{captioned("Poids", s.units.weight)};
    double totalThrust = 0, totalWeight = 0;
    // Tells a total of zero from no foot measured at all: in the second case the total cells stay
    // empty instead of showing 0.
    bool any = false;
    for (const auto &split : m.splits) {
        if (!split) {
            thrust << QString();
            weight << QString();
            continue;
        }
        any = true;
        // A foot's thrust is the sum of its two parts, in percent, and its weight that part of the
        // examination's weight: 22 and 28 give 50 %, hence 35 for a weight of 70.
        const double t = split->frontThrust + split->rearThrust;
        totalThrust += t;
        totalWeight += m.examinationWeight * t * 0.01;
        // The total weight adds up the unrounded values, so it can differ by one from the sum of
        // the rounded cells shown.
        thrust << percentText(t);
        weight << formatValue(QStringLiteral("%5.0f"), m.examinationWeight * t * 0.01);
    }
    thrust << (any ? percentText(totalThrust) : QString());
    weight << (any ? formatValue(QStringLiteral("%5.0f"), totalWeight) : QString());
    out << thrust;
    // Without the examination's weight there is no weight to share out.
    if (m.examinationWeight > 0)
        out << weight;
    return out;
}

// The rows under this header must give left, right and total in that order.
QStringList feetHeader()
{
    return {QString(), tx(QStringLiteral("Pied gauche")), tx(QStringLiteral("Pied droit")), tx(QStringLiteral("Total"))};
}

// The common page of the static, posturology and 3D reports, which differ in title and picture
// height. The picture takes the full width, and its failure is said in its box without stopping
// the values from being printed.
Report footReport(const QString &title, const FootMeasure &m, double pictureHeight)
{
    Report r = measureReport(title, m.practice);
    const double w = r.contentWidthMm();
    r.body << patientBand(m.patient, w, true);
    r.body << pictureBand(m.picture, w, w, pictureHeight, m.pictureFailed);
    r.body << keyBand(m.key);
    // The results are reordered for the header: index 1 is the left foot, 2 the right and 0 the
    // total.
    const Table values{feetHeader(),
                       resultRows({m.results[1], m.results[2], m.results[0]}, m.style) + splitRows(m),
                       {2.2, 1, 1, 1}};
    r.body << values.bands(w);
    return r;
}

} // namespace

Report staticReport(const FootMeasure &m)
{
    return footReport(tx(QStringLiteral("Analyse statique")), m, 105);
}

// The picture is given 60 mm instead of the 105 of the static report, which makes room for the
// second table.
Report posturoReport(const FootMeasure &m, const QList<ValueLine> &lines)
{
    Report r = footReport(tx(QStringLiteral("Analyse posturologique")), m, 60);
    const double w = r.contentWidthMm();
    r.body << gap(3);
    // Two columns of caption and value, to keep the page to one sheet.
    Table table{{tx(QStringLiteral("Stabilométrie")), QString(), QString(), QString()}, {}, {2.2, 1, 2.2, 1}};
    // Takes the lines two by two, filled across and then down. With an odd count the last row has
    // only two cells and the table leaves its right half blank: 5 lines make 3 rows.
    for (int i = 0; i < lines.size(); i += 2) {
        QStringList row{lines[i].caption, lines[i].value};
        if (i + 1 < lines.size())
            row << lines[i + 1].caption << lines[i + 1].value;
        table.rows << row;
    }
    r.body << table.bands(w, 5);
    return r;
}

Report surface3DReport(const FootMeasure &m)
{
    return footReport(tx(QStringLiteral("Analyse 3D")), m, 105);
}

Report mosaicReport(const PracticeBlock &practice, const PatientBlock &patient, const QImage &grid, const QList<ValueLine> &phases)
{
    Report r = measureReport(tx(QStringLiteral("Mosaïque")), practice);
    const double w = r.contentWidthMm();
    r.body << patientBand(patient, w, true);
    r.body << pictureBand(grid, w, w, 150, grid.isNull());
    // Without phases the table is left out altogether, header included.
    if (!phases.isEmpty()) {
        Table times{{tx(QStringLiteral("Phases du pas")), QString()}, {}, {1, 2}};
        for (const ValueLine &l : phases)
            times.rows << QStringList{l.caption, l.value};
        r.body << times.bands(w * 0.6);
    }
    return r;
}

// The order of the computation matters: the bands above and below the charts are built first,
// because the charts' height is what those bands leave of the first page's body.
Report graphReport(const QString &title, const PracticeBlock &practice, const PatientBlock &patient,
                   const QList<QImage> &charts, const QList<CurveCaption> &captions, const QList<Table> &tables,
                   QPageLayout::Orientation orientation)
{
    Report r = measureReport(title, practice, orientation);
    const double w = r.contentWidthMm();
    // The measure's own note is not shown here, only the examination's.
    r.body << patientBand(patient, w, false);
    for (const CurveCaption &c : captions) {
        Band line;
        line.height = 5;
        Element text = Element::label({0, 0, w, 5}, c.text, 9, true);
        text.pen = c.colour;
        line.add(text);
        r.body << line;
    }
    // Kept aside rather than added to the body, since the tables' height is needed before the
    // charts that precede them can be sized.
    QList<Band> below;
    for (const Table &t : tables)
        below << gap(3) << t.bands(w, 5);
    // The pictures share what the first page leaves beside the tables, so that a page of
    // pictures is not followed by a page of a few rows; a wide picture leaves the rest of its
    // box to the tables.
    const auto heightOf = [](const QList<Band> &bands) {
        double h = 0;
        for (const Band &b : bands)
            h += b.height;
        return h;
    };
    // The 4 mm a chart are the gap(2) before it and the 2 mm pictureBand adds around its box;
    // changing either means changing this figure.
    const double room = r.bodyHeightMm() - heightOf(r.body) - heightOf(below) - 4.0 * charts.size();
    // With two charts, 200 mm of room gives 100 each, held to 85; 90 mm gives 45 each, raised to
    // 60, and the content then exceeds the room. A single chart may reach 150. The divisor is at
    // least 1 so that a report without charts does not divide by zero.
    const double chartHeight = std::clamp(room / std::max<qsizetype>(1, charts.size()), 60.0, charts.size() > 1 ? 85.0 : 150.0);
    for (const QImage &chart : charts) {
        // The box shrinks to the height the picture has at full width: 800 x 200 pixels on 190 mm
        // needs 47.5 mm, which may be less than the 60 above. A null picture has no width to
        // divide by and keeps the whole height for its message.
        const double fitted = chart.isNull() ? chartHeight : std::min(chartHeight, w * chart.height() / chart.width());
        r.body << gap(2) << pictureBand(chart, w, w, fitted, chart.isNull());
    }
    r.body << below;
    return r;
}

namespace {

// The spatio-temporal rows with their values; gaps left out.
QList<QStringList> gaitRows(const QList<QStringList> &gait)
{
    QList<QStringList> rows;
    // value(0) gives an empty string for a row without cells, so such a row is dropped like one
    // without a caption.
    for (const QStringList &row : gait)
        if (!row.value(0).isEmpty())
            rows << row;
    return rows;
}

} // namespace

// The main picture always has its place, with a message when it failed, whereas the phases and
// forces pictures are optional and leave neither gap nor message when null.
Report walkwayReport(const FootMeasure &m, const WalkwayDetail &d)
{
    Report r = measureReport(tx(QStringLiteral("Analyse de la marche")), m.practice);
    const double w = r.contentWidthMm();
    r.body << patientBand(m.patient, w, true);
    r.body << pictureBand(m.picture, w, w, w / 3, m.pictureFailed);
    r.body << keyBand(m.key);
    if (!d.phases.isNull())
        r.body << gap(2) << pictureBand(d.phases, w, w, 22);
    if (!d.forces.isNull())
        r.body << gap(2) << pictureBand(d.forces, w, w, 62);
    // The first header cell stays empty, above the row captions.
    QStringList header{QString()};
    // Footprints are numbered from 1, each with the foot found at the same index of footprintFeet,
    // so the two lists must go together.
    for (size_t k = 0; k < d.footprints.size(); ++k)
        header << QStringLiteral("%1 : %2").arg(k + 1).arg(d.footprintFeet[k]);
    // The three columns are there even when fewer footprints have results; their cells are then
    // empty.
    const Table footprints{header, resultRows({d.footprints[0], d.footprints[1], d.footprints[2]}, m.style), {2.2, 1, 1, 1}};
    r.body << gap(3) << footprints.bands(w);
    const QList<QStringList> gait = gaitRows(d.gait);
    // Tested after the gaps are removed, so rows that are all gaps do not leave a header alone on
    // the page.
    if (!gait.isEmpty()) {
        const Table lines{{QString(), tx(QStringLiteral("Gauche")), tx(QStringLiteral("Droit"))}, gait, {2.2, 1, 1}};
        r.body << gap(3) << lines.bands(w * 0.7, 5);
    }
    return r;
}

// `foot` is 1 for the left and 2 for the right, the same numbering as the indexes of m.results; it
// picks both the caption and the column of values.
Report dynamicReport(const FootMeasure &m, int foot)
{
    Report r = measureReport(tx(QStringLiteral("Analyse dynamique")), m.practice);
    const double w = r.contentWidthMm();
    r.body << patientBand(m.patient, w, true);
    Band caption;
    caption.height = 7;
    caption.add(Element::label({0, 0, w, 7}, tx(foot == 2 ? QStringLiteral("Pied droit") : QStringLiteral("Pied gauche")), 11, true,
                              Qt::AlignHCenter | Qt::AlignVCenter));
    r.body << caption;
    r.body << pictureBand(m.picture, w, w, 115, m.pictureFailed);
    r.body << keyBand(m.key);
    // The empty header makes the table start directly with its values, as the caption above
    // already names the foot.
    const Table values{{}, resultRows({m.results[size_t(foot)]}, m.style), {2.2, 1}};
    r.body << values.bands(w * 0.6);
    return r;
}

namespace {

// Two pictures side by side, each under its caption.
Band picturePair(const std::array<QString, 2> &captions, const std::array<QImage, 2> &pictures, double width, double height)
{
    // The 7 mm are the caption's height, and the pictures start right under it. Each half is
    // handled alone, so one missing picture shows its message beside the other picture.
    Band pair;
    const double half = width / 2;
    pair.height = 7 + height;
    for (size_t f = 0; f < 2; ++f) {
        pair.add(Element::label({double(f) * half, 0, half, 7}, captions[f], 11, true, Qt::AlignHCenter | Qt::AlignVCenter));
        if (pictures[f].isNull())
            pair.add(Element::label({double(f) * half, 7, half - 2, height}, tx(QStringLiteral("Image non disponible")), 10, false, Qt::AlignCenter));
        else
            pair.add(Element::picture({double(f) * half + 1, 7, half - 2, height}, pictures[f]));
    }
    return pair;
}

} // namespace

// The results here are indexed 0 for the left foot and 1 for the right, unlike those of a
// FootMeasure, where 0 is the total. The pictures follow the same left, right order as their
// captions.
Report twoFeetReport(const TwoFeetMeasure &m)
{
    Report r = measureReport(tx(QStringLiteral("Dynamique - Analyse des 2 pieds")), m.practice);
    const double w = r.contentWidthMm();
    r.body << patientBand(m.patient, w, true);
    r.body << picturePair({tx(QStringLiteral("Pied gauche")), tx(QStringLiteral("Pied droit"))}, m.pictures, w, 120) << keyBand(m.key);
    const Table values{{QString(), tx(QStringLiteral("Pied gauche")), tx(QStringLiteral("Pied droit"))},
                       resultRows({m.results[0], m.results[1]}, m.style),
                       {2.2, 1, 1}};
    r.body << values.bands(w);
    return r;
}

// Computes both recordings' figures first as optional numbers and formats them last, so that a
// figure that cannot be computed shows "#" and makes its quotient "#" too.
QList<RombergLine> rombergLines(const TPostResults &closed, int closedMs, const TPostResults &open, int openMs, const ValueStyle &style)
{
    const Units &u = style.units;
    const QString f = QStringLiteral("%3.1f");
    const auto text = [&](std::optional<double> v, const QString &format) { return v ? formatValue(format, *v) : QStringLiteral("#"); };
    // Without an envelope area there is nothing to divide by, so the ratio is absent rather than
    // infinite.
    const auto perEnvelope = [](const TPostResults &p) -> std::optional<double> {
        return p.envelopeArea > 0 ? std::optional<double>(p.pathLength / p.envelopeArea) : std::nullopt;
    };
    // The duration comes in milliseconds: a path of 300 over 30000 ms gives 10.00 a second.
    const auto perSecond = [](const TPostResults &p, int ms) -> std::optional<double> {
        return ms > 0 ? std::optional<double>(p.pathLength / (ms / 1000.0)) : std::nullopt;
    };
    // Eyes closed as a percentage of eyes open: 450 against 300 gives 150.0. An open value of zero
    // or below gives "#".
    const auto quotient = [&](std::optional<double> c, std::optional<double> o) {
        return c && o && *o > 0 ? formatValue(f, 100.0 * *c / *o) : QStringLiteral("#");
    };
    struct Row
    {
        QString caption;
        std::optional<double> closed, open;
        QString format;
        // False for the mean and first positions: they are coordinates, which can be zero or
        // negative, and their quotient cell stays empty rather than "#".
        bool romberg;
    };
    // The order here is the order of the printed rows.
    const Row rows[] = {
        {captioned("Longueur", u.length), closed.pathLength, open.pathLength, f, true},
        {captioned("Surface env.", u.smallArea), closed.envelopeArea, open.envelopeArea, f, true},
        {captioned("Surface rect.", u.smallArea), closed.rectangleArea, open.rectangleArea, f, true},
        {captioned("Surface RMS", u.smallArea), closed.rmsCircleArea, open.rmsCircleArea, f, true},
        {captioned("L/S env.", u.reciprocal), perEnvelope(closed), perEnvelope(open), f, true},
        {captioned("Longueur/s", u.speed), perSecond(closed, closedMs), perSecond(open, openMs), QStringLiteral("%3.2f"), true},
        {captioned("X moy.", u.length), closed.meanX, open.meanX, f, false},
        {captioned("Y moy.", u.length), closed.meanY, open.meanY, f, false},
        {captioned("X0", u.length), closed.firstX, open.firstX, f, false},
        {captioned("Y0", u.length), closed.firstY, open.firstY, f, false},
    };
    QList<RombergLine> lines;
    for (const Row &r : rows)
        lines.append({r.caption, text(r.closed, r.format), text(r.open, r.format), r.romberg ? quotient(r.closed, r.open) : QString()});
    return lines;
}

// The closed recording comes first everywhere, in the pictures, the header and the rows, and the
// quotient comes last.
Report rombergReport(const PracticeBlock &practice, const PatientBlock &patient, const RombergMeasure &closed,
                     const RombergMeasure &open, const ValueStyle &style)
{
    Report r = measureReport(tx(QStringLiteral("Comparaison des résultats posturologiques")), practice);
    const double w = r.contentWidthMm();
    r.body << patientBand(patient, w, false);
    const QString closedCaption = tx(QStringLiteral("Fermés")), openCaption = tx(QStringLiteral("Ouverts"));
    r.body << picturePair({closedCaption, openCaption}, {closed.picture, open.picture}, w, 85);
    // Gives the same five cells for both recordings, so they can be paired by index below. Line
    // breaks in the situation become " - " to keep it in a row of fixed height.
    const auto recording = [](const RombergMeasure &m) {
        return QStringList{m.patientName, m.when, QString::number(m.durationMs) + QStringLiteral(" ms"),
                           QString::number(m.frequency) + QStringLiteral(" Hz"), QString(m.situation).replace(QLatin1Char('\n'), QStringLiteral(" - "))};
    };
    Table table{{QString(), closedCaption, openCaption, tx(QStringLiteral("Romberg (%)"))}, {}, {2.2, 1, 1, 1}};
    const QStringList c = recording(closed), o = recording(open);
    // A row is dropped only when both sides are empty; when one side has a value the other shows a
    // blank. These rows have neither caption nor quotient.
    for (int i = 0; i < c.size(); ++i)
        if (!c[i].isEmpty() || !o[i].isEmpty())
            table.rows << QStringList{QString(), c[i], o[i], QString()};
    for (const RombergLine &l : rombergLines(closed.results, closed.durationMs, open.results, open.durationMs, style))
        table.rows << QStringList{l.caption, l.closed, l.open, l.quotient};
    r.body << gap(3) << table.bands(w, 5);
    return r;
}

// Fills a grid of two columns, one band a row. Slots keep their place: an empty one leaves its
// half of the row blank and the next measure does not move into it.
Report comparisonReport(const Comparison &c)
{
    const bool four = c.measures.size() > 2;
    Report r = measureReport(tx(four ? QStringLiteral("Comparaison de 4 mesures") : QStringLiteral("Comparaison de 2 mesures")), c.practice);
    const double w = r.contentWidthMm();
    const double half = w / 2;
    // With more than two measures the pictures are held to about half the height, since there is a
    // second row to fit.
    const double tallest = four ? 78 : 150;
    for (int row = 0; row * 2 < c.measures.size(); ++row) {
        Band b;
        double height = 0;
        for (int col = 0; col < 2 && row * 2 + col < c.measures.size(); ++col) {
            const auto &slot = c.measures[row * 2 + col];
            if (!slot)
                continue;
            const double x = col * half;
            const double boxWidth = half - 4;
            // The picture's proportions set the box unless it would be too tall: on a 190 mm width
            // the box is 91 mm wide, so a ratio of 1.5 gives 136.5 mm with two measures but 78
            // with four.
            const double boxHeight = std::min(tallest, boxWidth * slot->heightToWidth);
            double y = 0;
            b.add(Element::label({x, y, half - 2, 6}, slot->typeName, 11, true, Qt::AlignHCenter | Qt::AlignVCenter));
            y += 6;
            if (slot->picture.isNull())
                b.add(Element::label({x + 2, y, boxWidth, boxHeight}, tx(QStringLiteral("Image non disponible")), 10, false, Qt::AlignCenter));
            else
                b.add(Element::picture({x + 2, y, boxWidth, boxHeight}, slot->picture));
            y += boxHeight + 1;
            b.add(Element::label({x, y, half - 2, 5}, slot->patientName, 9, true, Qt::AlignHCenter));
            b.add(Element::label({x, y + 5, half - 2, 5}, slot->date, 9, false, Qt::AlignHCenter));
            b.add(Element::label({x + 2, y + 10, half - 6, 12}, slot->note, 8, false, Qt::AlignHCenter | Qt::AlignTop));
            // Covers the name and the date, 5 mm each, the 12 mm of the note and 2 mm of space.
            y += 24;
            // A pass's spatio-temporal lines: caption, then its left and right values.
            const QList<QStringList> gait = gaitRows(slot->gait);
            // The column titles appear only when there are rows to head.
            if (!gait.isEmpty()) {
                b.add(Element::label({x + half * 0.6, y, half * 0.18, 4.5}, tx(QStringLiteral("Gauche")), 8, true, Qt::AlignRight));
                b.add(Element::label({x + half * 0.78, y, half * 0.18, 4.5}, tx(QStringLiteral("Droit")), 8, true, Qt::AlignRight));
                y += 4.5;
            }
            // The caption takes 60 % of the half and each value 18 %, the same places as the
            // titles above. value() gives an empty text for a row with fewer than three cells.
            for (const QStringList &line : gait) {
                b.add(Element::label({x + 2, y, half * 0.6, 4.5}, line.value(0), 8));
                b.add(Element::label({x + half * 0.6, y, half * 0.18, 4.5}, line.value(1), 8, false, Qt::AlignRight));
                b.add(Element::label({x + half * 0.78, y, half * 0.18, 4.5}, line.value(2), 8, false, Qt::AlignRight));
                y += 4.5;
            }
            // The row is as high as its tallest measure. If all its slots are empty the height
            // stays 0 and the band takes no room.
            height = std::max(height, y);
        }
        b.height = height;
        r.body << b;
    }
    return r;
}

// Gives 12 lines, and 5 more when `complete` is set. Handed to posturoReport, 17 lines make 9
// rows, the last one half filled.
QList<ValueLine> stabilometry(const TPostResults &p, double seconds, bool complete, const ValueStyle &style)
{
    const Units &u = style.units;
    const QString &f = style.pathFormat;
    // "Surface trace" and the ratio to it use the ellipse's area, while the complete list adds the
    // envelope's area and its own ratio; the two ratios are therefore different figures.
    QList<ValueLine> lines{
        {captioned("Longueur trace", u.length), formatValue(f, p.pathLength)},
        {captioned("Surface trace", u.smallArea), formatValue(f, p.ellipseArea)},
        {captioned("Longueur/Surface", u.reciprocal), p.ellipseArea > 0 ? formatValue(f, p.pathLength / p.ellipseArea) : QStringLiteral("#")},
        {captioned("Vit. Moy. Quad.", u.speed), formatValue(f, p.velocityNorm)},
        {captioned("Vit.Lat.", u.speed), formatValue(f, p.meanVelocityX)},
        {captioned("Vit.Ant.", u.speed), formatValue(f, p.meanVelocityY)},
        {captioned("Var.Lat.", u.length), formatValue(f, p.sdX)},
        {captioned("Var.Ant.", u.length), formatValue(f, p.sdY)},
        {captioned("X moy.", u.length), formatValue(f, p.meanX)},
        {captioned("Y moy.", u.length), formatValue(f, p.meanY)},
        {captioned("X0", u.length), formatValue(f, p.firstX)},
        {captioned("Y0", u.length), formatValue(f, p.firstY)},
    };
    if (complete) {
        // The speed has its own two-decimal format, whatever the style's path format is.
        const QString speed = QStringLiteral("%3.2f");
        lines << ValueLine{captioned("Surface env.", u.smallArea), formatValue(f, p.envelopeArea)}
              << ValueLine{captioned("Surface rect.", u.smallArea), formatValue(f, p.rectangleArea)}
              << ValueLine{captioned("Surface RMS", u.smallArea), formatValue(f, p.rmsCircleArea)}
              << ValueLine{captioned("Long./Surf. env.", u.reciprocal),
                           p.envelopeArea > 0 ? formatValue(f, p.pathLength / p.envelopeArea) : QStringLiteral("#")}
              << ValueLine{captioned("Long./Durée", u.speed), seconds > 0 ? formatValue(speed, p.pathLength / seconds) : QStringLiteral("#")};
    }
    return lines;
}

// Each paper goes with the area a picture may take on it, in millimetres and already turned to the
// orientation. On A4 that leaves 10 mm on every side (210 x 297 against 190 x 277); on A3, 10 mm
// at the sides and 20 at the top and bottom.
RealSizeFormat realSizeFormat(RealSizePaper paper)
{
    switch (paper) {
    case RealSizePaper::A4Landscape: return {QPageSize(QPageSize::A4), QPageLayout::Landscape, {277, 190}};
    case RealSizePaper::A3Portrait: return {QPageSize(QPageSize::A3), QPageLayout::Portrait, {277, 380}};
    case RealSizePaper::Custom:
        return {QPageSize(QSizeF(340, 340), QPageSize::Millimeter, QStringLiteral("340 x 340 mm")), QPageLayout::Portrait, {320, 320}};
    // Leaves the switch for the return below, which also serves as the result for a value outside
    // the enumeration.
    case RealSizePaper::A4Portrait: break;
    }
    return {QPageSize(QPageSize::A4), QPageLayout::Portrait, {190, 277}};
}

// Has no header, footer or title: the single band is as high as the page and holds only the
// picture, drawn at the size in millimetres it was framed at.
Report realSizeReport(const QImage &picture, const QSizeF &framedMm, RealSizePaper paper)
{
    const RealSizeFormat format = realSizeFormat(paper);
    Report r;
    r.paper = format.paper;
    r.orientation = format.orientation;
    // The margin is zero so that positions count from the paper's edge; the free border comes from
    // the printable size instead.
    r.marginMm = 0;
    // Read after the paper, orientation and margin are set, as the centring depends on the page's
    // final size.
    const QSizeF page = r.pageMm();
    // The scale is true only while the frame fits the printable area, since a larger side is cut
    // down to it. A frame of 150 x 250 on upright A4 keeps its size and is placed at 30 and 23.5
    // mm.
    const QSizeF size = framedMm.boundedTo(format.printableMm);
    Band b;
    b.height = page.height();
    b.add(Element::picture({(page.width() - size.width()) / 2, (page.height() - size.height()) / 2, size.width(), size.height()},
                           picture, false));
    r.body << b;
    return r;
}

} // namespace reports
