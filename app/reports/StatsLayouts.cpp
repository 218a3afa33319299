/*
 * Lays out the statistics as reports: a chart under its totals, a count per item, or patients
 * listed under group headings. The figures arrive already counted and ordered; this code only
 * translates titles, fills tables and stacks bands. The grouped list relies on the order of its
 * lines, as it opens a new heading whenever the group changes.
 */
#include "app/reports/StatsLayouts.h"

#include "app/reports/LayoutParts.h"
#include "app/reports/ReportTexts.h"

namespace reports {

namespace {

QString patientsColumn() { return tx(QStringLiteral("Nombre de patients")); }

} // namespace

// 190 mm is the width a portrait A4 page leaves between 10 mm margins.
QSizeF statisticsChartMm() { return {190, 130}; }

Report statisticsChart(const PracticeBlock &practice, stats::Subject subject, const stats::Counters &counters, const QImage &chart)
{
    Report r = measureReport(tx(QStringLiteral("Statistiques :")) + QLatin1Char(' ') + tx(stats::subjectTitle(subject)), practice);
    const double w = r.contentWidthMm();
    const Table figures{{patientsColumn(), tx(QStringLiteral("Nombre d'examens")), tx(QStringLiteral("Nombre de mesures"))},
                        {{QString::number(counters.patients), QString::number(counters.examinations), QString::number(counters.measures)}},
                        {1, 1, 1}};
    r.body << figures.bands(w, 6) << gap(4);
    const QSizeF box = statisticsChartMm();
    // The box is narrowed to the content width if the page offers less than the chart's nominal
    // width.
    r.body << pictureBand(chart, w, std::min(w, box.width()), box.height());
    return r;
}

Report statisticsList(const PracticeBlock &practice, stats::Subject subject, const QList<stats::Count> &counts)
{
    const QString title = tx(stats::subjectTitle(subject));
    Report r = measureReport(title, practice);
    Table table{{title, patientsColumn()}, {}, {3, 1}};
    for (const stats::Count &c : counts)
        table.rows << QStringList{c.item, QString::number(c.patients)};
    r.body << table.bands(r.contentWidthMm(), 6);
    return r;
}

Report patientsByGroup(const PracticeBlock &practice, stats::Grouping grouping, const QList<stats::ListedPatient> &lines)
{
    Report r = measureReport(tx(stats::listTitle(grouping)), practice);
    const double w = r.contentWidthMm();
    const QStringList columns = stats::listColumns(grouping);
    // The column headings print once, as a table without rows. The patient tables below have no
    // headings and repeat the 3 to 1 widths so that their cells line up with these.
    r.body << Table{{tx(columns[1]), tx(columns[2])}, {}, {3, 1}}.bands(w, 6);
    // No increment here: the inner loop moves i past the lines of one group, at least the first.
    for (qsizetype i = 0; i < lines.size();) {
        const stats::ListedPatient &first = lines[i];
        Band heading;
        heading.height = 8;
        heading.add(Element::label({0, 2, w, 6}, first.group, 10, true));
        if (grouping == stats::Grouping::Correspondent) {
            const stats::Correspondent &c = first.correspondent;
            QStringList details;
            for (const QString &part : {c.ident, oneLine(c.address), (c.postcode + QLatin1Char(' ') + c.town).trimmed(), c.phone})
                if (!part.isEmpty())
                    details << part;
            if (!details.isEmpty()) {
                // The details start at 8 mm, where the plain heading ends, so the band grows by
                // their 5 mm to 13.
                heading.add(Element::label({0, 8, w, 5}, details.join(QStringLiteral("  -  ")), 8));
                heading.height += 5;
            }
        }
        Table patients{{}, {}, {3, 1}};
        // Comparing the correspondent as well keeps two of them with the same group text under
        // separate headings.
        for (; i < lines.size() && lines[i].group == first.group && lines[i].correspondent == first.correspondent; ++i)
            patients.rows << stats::listCells(grouping, lines[i]).mid(1, 2);
        r.body << heading << patients.bands(w, 5.5);
    }
    return r;
}

} // namespace reports
