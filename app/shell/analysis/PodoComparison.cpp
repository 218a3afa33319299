/*
 * Builds a table that compares the foot results of the measures in the four slots, one row per
 * measure. The constructor creates the table and fills it once from the page context; printing and
 * the text export then read that table instead of computing the values again. The headings and the
 * cells of a row are built as two separate lists that match only by position, so a column added to
 * one must be added at the same place in the other.
 */
#include "app/shell/analysis/PodoComparison.h"

#include "app/shell/analysis/FftWindows.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/reports/MeasureLayouts.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

QString translated(const QString &french) { return InterfaceLanguage::text(french); }

// Each figure is rounded on its own, so parts may not add up to their total: 20.4 and 20.4 show as
// 20 and 20, their sum as 41.
QString percent(double value) { return QString::number(std::lround(value)); }

} // namespace

TfmPodoComp::TfmPodoComp(PageContext &context, QWidget *parent)
    : TableWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfmPodoComp"));
    setWindowTitle(QStringLiteral("Comparaison des données podologiques"));
    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 0, this);
    m_table->setObjectName(QStringLiteral("sgPodoComp"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table);
    // The lambda holds this window's pointer and calls print(), which reads the table only at that
    // moment.
    FinishClosableWindow(this, layout, [this] { print(); });
    fill();
}

void TfmPodoComp::print()
{
    // The current slot supplies only the patient block and the name passed to the print run; the
    // table itself covers all the slots listed.
    const MeasureSlot &slot = m_context.display.current();
    m_context.print.run(reports::graphReport(InterfaceLanguage::text(QStringLiteral("Comparaison des résultats podologiques")),
                                             practiceBlock(m_context.data), patientBlock(m_context.data, slot, m_context.units), {},
                                             {}, {tableOf(*m_table, true)}),
                        slot.name, this);
}

void TfmPodoComp::fill()
{
    const TMesures &m = m_context.display.mesures();
    const reports::ValueStyle style = valueStyle(m_context.units);
    const Units &u = m_context.units;
    const auto unit = [](const char *caption, const QString &unit) {
        return translated(QString::fromUtf8(caption)) + QStringLiteral(" (") + unit + u')';
    };
    // GLOBAL, then for each foot AVANT, ARRIERE and PAR PIED.
    QStringList headers{unit("Surface", u.area), unit("P.Max.", u.pressure), unit("P.Moy.", u.pressure)};
    // Each foot adds nine columns, three for the front, three for the rear and three for the whole
    // foot, so the table has 3 + 2 * 9 = 21.
    for (const char *foot : {"Pied gauche", "Pied droit"}) {
        // Headings on three lines: foot, part, value, so that the columns stay narrow.
        const QString f = translated(QString::fromUtf8(foot)) + QLatin1Char('\n');
        for (const char *part : {"AVANT", "ARRIERE"})
            headers << f + translated(QString::fromUtf8(part)) + QLatin1Char('\n') + unit("Surface", u.area)
                    << f + translated(QString::fromUtf8(part)) + QLatin1Char('\n') + translated(QStringLiteral("Poussée (%)"))
                    << f + translated(QString::fromUtf8(part)) + QLatin1Char('\n') + translated(QStringLiteral("Répartition (%)"));
        headers << f + translated(QStringLiteral("PAR PIED")) + QLatin1Char('\n') + unit("Surface", u.area)
                << f + translated(QStringLiteral("PAR PIED")) + QLatin1Char('\n') + translated(QStringLiteral("Poussée (%)"))
                << f + translated(QStringLiteral("PAR PIED")) + QLatin1Char('\n') + unit("Poids", u.weight);
    }
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(0);
    QStringList rows;
    for (int n = 1; n <= 4; ++n) {
        const MeasureSlot &s = m.slot(n);
        // A dynamic measure's second foot is the same measure.
        if (!s.occupied() || (s.type == QLatin1String("D") && s.footRole == 2))
            continue;
        // Rows are appended, so the row index falls behind the slot number as soon as a slot is
        // skipped; the caption carries the slot number for that reason.
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QString caption = QStringLiteral("%1 : %2 - %3").arg(n).arg(m_context.display.slotTitle(n), s.type);
        if (s.type == QLatin1String("C"))
            caption += QStringLiteral(" - ") + QString(s.situation).replace(QLatin1Char('\n'), QStringLiteral(" - "));
        // The situation text may hold line breaks, which are replaced to keep the row's caption on
        // one line.
        rows << caption;
        // A measure of type T keeps its captioned row but gets no cells.
        if (s.type == QLatin1String("T"))
            continue;
        QStringList cells;
        if (const auto whole = footResult(s, 0))
            cells << formatValue(style.surfaceFormat, whole->surface).trimmed() << formatValue(style.pressureFormat, whole->maxPressure).trimmed()
                  << formatValue(style.pressureFormat, whole->meanPressure).trimmed();
        // The split of each foot only means something for a footprint standing still.
        if (s.type != QLatin1String("D")) {
            const double weight = examinationWeight(m_context.data, s);
            for (int foot = 1; foot <= 2; ++foot) {
                const auto split = footSplit(s, foot, 0.5);
                // Leaving the loop, rather than going on to the next foot, keeps the right foot's
                // values from landing in the left foot's columns.
                if (!split)
                    break;
                // The foot's thrust is the sum of its two parts in percent. It also gives the
                // weight carried: for a weight of 70 and a thrust of 50, 70 * 50 * 0.01 = 35.
                const double thrust = split->frontThrust + split->rearThrust;
                cells << formatValue(style.surfaceFormat, split->frontSurface).trimmed() << percent(split->frontThrust) << percent(split->frontShare)
                      << formatValue(style.surfaceFormat, split->rearSurface).trimmed() << percent(split->rearThrust) << percent(split->rearShare)
                      << formatValue(style.surfaceFormat, split->frontSurface + split->rearSurface).trimmed() << percent(thrust)
                      << QString::asprintf("%5.0f", weight * thrust * 0.01).trimmed();
            }
        }
        // The position in the list is the column. A dynamic measure has at most the three global
        // values, so its remaining columns get no item at all.
        for (int c = 0; c < cells.size() && c < headers.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, c, item);
        }
    }
    // Set after the loop because the labels go by row index; one caption was added for each row
    // inserted, so the two stay in step.
    m_table->setVerticalHeaderLabels(rows);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setWordWrap(true);
    // The window follows the size of its contents with some room for the borders and buttons, but
    // its width stops at 1200 and the table scrolls beyond that.
    resize(std::min(1200, m_table->horizontalHeader()->length() + m_table->verticalHeader()->width() + 40),
           m_table->verticalHeader()->length() + m_table->horizontalHeader()->height() + 120);
}

QString TfmPodoComp::text() const
{
    QStringList header;
    // Headings span three lines on screen; the breaks become spaces here because a line break ends
    // a row in the exported text.
    for (int c = 0; c < m_table->columnCount(); ++c)
        header << m_table->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The leading tab leaves an empty heading above the column of row captions.
    QString out = QLatin1Char('\t') + header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList cells{m_table->verticalHeaderItem(r)->text()};
        // Columns without an item are written as empty fields, so every line has the same number
        // of tabs and the values stay under their headings.
        for (int c = 0; c < m_table->columnCount(); ++c)
            cells << (m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace shell
