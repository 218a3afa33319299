/*
 * Lays out already computed values as sheets and decides which exports a measure type offers. The
 * builders share no state: each starts from an empty Sheet, fills it and returns it. columnSheet()
 * places cells by row and column, one column per measure; the other layouts append whole rows.
 * Where several measures follow one another down a sheet, an empty row goes before each block
 * except the first. A missing value becomes an empty Cell, so that the cells after it keep their
 * column.
 */
#include "app/exchange/SpreadsheetExport.h"

#include "app/exchange/ExchangeTexts.h"
#include "app/shell/main/Units.h"

#include <map>

namespace exchange::spreadsheet {

namespace {

QString captioned(const QString &caption, const QString &unit) { return shell::Units::captioned(caption, unit); }

} // namespace

// Picks by type letter, then drops the graphs the page does not list. Type "C" with six graphs
// gives {true, true, false, true, true, true}; with only four, the last two turn false as well.
// Type "P" keeps the first two graphs at most.
Offer offered(const QString &type, bool saveSensor, int graphCount)
{
    Offer o;
    o.calculations = type != QLatin1String("D");
    o.spectra = type == QLatin1String("C");
    o.sensors = type == QLatin1String("C") && saveSensor;
    const bool plate = type == QLatin1String("P"), coupled = type == QLatin1String("C"), walkway = type == QLatin1String("T");
    o.graphs = {true, true, !plate && !coupled, !plate, !plate && !walkway, coupled};
    for (int i = 0; i < 6; ++i)
        o.graphs[size_t(i)] = o.graphs[size_t(i)] && i < graphCount;
    return o;
}

// The captions come from the first measure only, so every list must hold the same figures in the
// same order, or values end up beside a wrong caption. Measure m fills column m + 1: the third
// figure of the second measure goes to row 2, column 2, counted from 0. Without measures the sheet
// has no cells.
Sheet columnSheet(const QString &name, const QList<QList<Figure>> &measures)
{
    Sheet sheet;
    sheet.name = name;
    sheet.captionColumns = 1;
    sheet.widths[0] = 25;
    if (measures.isEmpty())
        return sheet;
    for (int row = 0; row < measures.first().size(); ++row) {
        const Figure &f = measures.first()[row];
        sheet.set(row, 0, Cell::text(captioned(f.caption, f.unit)));
    }
    for (int m = 0; m < measures.size(); ++m) {
        sheet.widths[m + 1] = 15;
        for (int row = 0; row < measures[m].size(); ++row)
            sheet.set(row, m + 1, measures[m][row].cell);
    }
    return sheet;
}

QList<Figure> identification(const Acquisition &a)
{
    return {{say("Patient"), {}, Cell::text(a.patient)},
            {say("Date"), {}, Cell::text(a.date)},
            {say("Heure"), {}, Cell::text(a.time)},
            {say("Type"), {}, Cell::text(a.type)},
            {say("Durée"), QStringLiteral("s"), Cell::number(a.seconds, 2)},
            {say("Fréquence"), QStringLiteral("Hz"), Cell::number(a.frequency, 0)},
            {say("Pied"), {}, Cell::text(a.foot)}};
}

// `feet` and `points` of a track must run in parallel, since the header follows the first and the
// cells the second. Every foot takes two columns, X then Y.
Sheet coordinateSheet(const QString &name, const QList<Track> &tracks)
{
    Sheet sheet;
    sheet.name = name;
    for (const Track &t : tracks) {
        if (!sheet.rows.isEmpty())
            sheet.append(QList<Cell>());
        sheet.append({Cell::text(t.title)});
        QList<Cell> header{Cell::text(say("Images"))};
        for (const QString &foot : t.feet)
            header << Cell::text(captioned(QStringLiteral("X - ") + foot, t.unit)) << Cell::text(captioned(QStringLiteral("Y - ") + foot, t.unit));
        sheet.append(header);
        // The longest foot sets the number of rows. With 3 and 5 images, five rows are written and
        // the first foot's cells stay empty in the last two.
        qsizetype images = 0;
        for (const auto &foot : t.points)
            images = std::max(images, foot.size());
        for (qsizetype i = 0; i < images; ++i) {
            QList<Cell> row{Cell::number(double(i + 1), 0)};
            for (const auto &foot : t.points) {
                const std::optional<QPointF> p = i < foot.size() ? foot[i] : std::nullopt;
                row << (p ? Cell::number(p->x(), 2) : Cell{}) << (p ? Cell::number(p->y(), 2) : Cell{});
            }
            sheet.append(row);
        }
    }
    // Widths wait until all tracks are in, as a later one may have more feet and so more columns.
    for (int c = 0; c < sheet.usedColumns(); ++c)
        sheet.widths[c] = c == 0 ? 10 : 20;
    return sheet;
}

Sheet curveSheet(const QString &name, const QString &abscissa, const QList<Curve> &curves)
{
    Sheet sheet;
    sheet.name = name;
    QList<Cell> header{Cell::text(abscissa)};
    // Every abscissa of any curve, in order, with each curve's value there.
    std::map<double, QList<Cell>> rows;
    for (int c = 0; c < curves.size(); ++c) {
        header << Cell::text(curves[c].title);
        for (const QPointF &p : curves[c].points) {
            QList<Cell> &row = rows[p.x()];
            // Pads the row up to this curve's column; without it row[c] would lie outside the list
            // when earlier curves have no point here.
            while (row.size() <= c)
                row << Cell{};
            row[c] = Cell::number(p.y());
        }
    }
    sheet.append(header);
    for (const auto &[x, values] : rows)
        sheet.append(QList<Cell>{Cell::number(x)} + values);
    for (int c = 0; c <= curves.size(); ++c)
        sheet.widths[c] = 20;
    return sheet;
}

Sheet spectrumSheet(const QString &name, const QList<Spectrum> &spectra)
{
    Sheet sheet;
    sheet.name = name;
    sheet.widths[0] = 25;
    const QStringList rowsTitles{say("Energie (V²/Hz)"), say("Energie (%)"), QStringLiteral("RMS"), captioned(QStringLiteral("FPM"), QStringLiteral("Hz"))};
    // The leading blank joins the axis to the sheet name in the header, and the second character
    // selects the tables and peaks.
    for (const char *axis : {" X", " Y"}) {
        const bool x = axis[1] == 'X';
        for (const Spectrum &s : spectra) {
            if (!sheet.rows.isEmpty())
                sheet.append(QList<Cell>());
            sheet.append({Cell::text(s.caption)});
            const shell::graphs::BandTable &table = x ? s.x : s.y;
            QList<Cell> header{Cell::text(name + QLatin1String(axis))};
            for (const QString &h : table.headers)
                header << Cell::text(h);
            sheet.append(header);
            // `r` indexes both rowsTitles and `values`, so the two must keep the same order.
            for (int r = 0; r < 4; ++r) {
                QList<Cell> row{Cell::text(rowsTitles[r])};
                for (const shell::graphs::BandColumn &c : table.columns) {
                    const double values[] = {c.energy, c.percent, c.rms, c.meanFrequency};
                    row << (c.empty ? Cell{} : Cell::number(values[r], 2));
                }
                sheet.append(row);
            }
            sheet.append({Cell{}, Cell::text(captioned(say("Fréq."), QStringLiteral("Hz"))), Cell::text(say("Amp/Puis"))});
            const QList<shell::graphs::Peak> &peaks = x ? s.peaksX : s.peaksY;
            for (int p = 0; p < peaks.size(); ++p)
                sheet.append({Cell::text(say("Pic") + QLatin1Char(' ') + QString::number(p + 1)), Cell::number(peaks[p].frequency, 2),
                              Cell::number(peaks[p].value, 2)});
        }
    }
    return sheet;
}

Sheet sensorSheet(const QString &name, const QList<std::pair<QString, QString>> &logs)
{
    Sheet sheet;
    sheet.name = name;
    for (const auto &[title, text] : logs) {
        if (!sheet.rows.isEmpty())
            sheet.append(QList<Cell>());
        sheet.append({Cell::text(title)});
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
            QList<Cell> row;
            for (const QString &part : line.trimmed().split(u';')) {
                bool number = false;
                const double value = part.trimmed().toDouble(&number);
                row << (number ? Cell::number(value) : Cell::text(part.trimmed()));
            }
            sheet.append(row);
        }
    }
    return sheet;
}

} // namespace exchange::spreadsheet
