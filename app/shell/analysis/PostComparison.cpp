/*
 * Sets the posturography values of the slots side by side, one row per slot whose type matches the
 * current slot's, then works out the quotients of their surfaces and path lengths. The constructor
 * builds the widgets and ends with fill, which asks the engine for the values, keeps surface and
 * length in m_sizes and hands over to fillQuotients. A flip button runs this last stage alone,
 * from the sizes already kept, without asking the engine again. Printing and copying work from the
 * filled tables, so fill has to run before them.
 */
#include "app/shell/analysis/PostComparison.h"

#include "app/reports/MeasureLayouts.h"
#include "app/shell/EngineText.h"
#include "app/shell/analysis/FftWindows.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "engine/include/karvel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

QString translated(const QString &french) { return InterfaceLanguage::text(french); }

// The pairs of slots whose quotients are shown, as (a, b) for a / b.
constexpr std::array<std::pair<int, int>, 4> kPairs{{{2, 1}, {4, 3}, {3, 1}, {4, 2}}};

} // namespace

std::optional<double> percentQuotient(double a, double b)
{
    // A zero divisor gives no percentage, and fillQuotients then leaves the cell blank; 150
    // against 120 gives 125.
    if (b == 0)
        return std::nullopt;
    return 100.0 * a / b;
}

TfmPostComp::TfmPostComp(PageContext &context, QWidget *parent)
    : TableWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfmPostComp"));
    setWindowTitle(QStringLiteral("Comparaison des données posturologiques"));
    auto *layout = new QVBoxLayout(this);
    // Rows come and go with the slots, but both column layouts in fill have ten columns: four
    // shared, five by type and the mean velocity.
    m_values = new QTableWidget(0, 10, this);
    m_values->setObjectName(QStringLiteral("sgPostComp"));
    m_quotients = new QTableWidget(4, 2, this);
    m_quotients->setObjectName(QStringLiteral("sgQuotients"));
    for (QTableWidget *t : {m_values, m_quotients})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_values);
    auto *flips = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(this);
        // The index is captured by value because the button is clicked long after the loop
        // variable is gone.
        connect(b, &QPushButton::clicked, this, [this, i] { flipQuotient(i); });
        m_flips[size_t(i)] = b;
        flips->addWidget(b);
    }
    flips->addStretch();
    layout->addLayout(flips);
    layout->addWidget(m_quotients);
    FinishClosableWindow(this, layout, [this] { print(); });
    // Must stay last: fill writes to both tables and to the four buttons created above.
    fill();
}

void TfmPostComp::print()
{
    const MeasureSlot &slot = m_context.display.current();
    m_context.print.run(reports::graphReport(InterfaceLanguage::text(QStringLiteral("Comparaison des résultats posturologiques")),
                                             practiceBlock(m_context.data), patientBlock(m_context.data, slot, m_context.units), {},
                                             {}, {tableOf(*m_values, true), tableOf(*m_quotients)}),
                        slot.name, this);
}

void TfmPostComp::fill()
{
    const TMesures &m = m_context.display.mesures();
    const Units &u = m_context.units;
    const QString format = engineText(KVGetPathFieldFormat);
    const int reference = m_context.display.switches().posturoReference;
    // The current slot decides the layout for the whole table. If it is coupled ("C"), a "P"
    // measure in another slot gets no row, and the other way round, since their columns differ.
    const bool coupled = m.currentSlot().type == QLatin1String("C");
    const auto unit = [](const char *caption, const QString &unit) {
        return translated(QString::fromUtf8(caption)) + (unit.isEmpty() ? QString() : QStringLiteral(" (") + unit + u')');
    };
    QStringList headers{unit("Surface", u.smallArea), unit("Longueur", u.length), unit("X moyen", u.length), unit("Y moyen", u.length)};
    // Both branches add five captions, in the same order as the arrays of values built below;
    // changing one means changing the other.
    if (coupled)
        headers << unit("E. type X", u.length) << unit("E. type Y", u.length) << unit("LFS", {}) << unit("VFY", {}) << unit("Var. Vit.", u.speed);
    else
        headers << unit("L/S", u.reciprocal) << unit("Vit.Lat.", u.speed) << unit("Vit.Ant.", u.speed) << unit("Var.Lat.", u.length)
                << unit("Var.Ant.", u.length);
    headers << unit("Vit. moy", u.speed);
    m_values->setHorizontalHeaderLabels(headers);

    QStringList rows;
    // Drops the rows of an earlier fill, so that a second call does not append to them.
    m_values->setRowCount(0);
    for (int n = 1; n <= 4; ++n) {
        const MeasureSlot &s = m.slot(n);
        // Reset before the slot is looked at, so that a slot without values leaves no old sizes
        // behind for the quotients.
        m_sizes[size_t(n - 1)].reset();
        std::optional<std::array<double, 10>> v;
        // Coupled measures are read through postKey and the chosen reference, the others straight
        // from the engine by key. If either call fails, v stays unset and the slot is skipped.
        if (s.occupied() && s.type == QLatin1String("C") && coupled) {
            if (const auto r = posturo::results(s.postKey, reference)) {
                const TPostIndices &i = r->indices;
                v = std::array<double, 10>{i.ellipseArea, i.pathLength, i.meanX, i.meanY, i.sdX, i.sdY, i.lfs, i.vfy, i.speedDeviation, i.meanVelocity};
            }
        } else if (s.occupied() && s.type == QLatin1String("P") && !coupled) {
            TPostResults r{};
            if (KVResultPost(s.key, &r) == KV_POST_OK)
                v = std::array<double, 10>{r.ellipseArea, r.pathLength, r.meanX, r.meanY, 0, r.meanVelocityX, r.meanVelocityY, r.sdX, r.sdY, r.velocityNorm};
        }
        if (!v)
            continue;
        // The row is not the slot number less one: with slot 2 skipped, slot 3 lands in row 1. The
        // caption therefore carries the slot number.
        const int row = m_values->rowCount();
        m_values->insertRow(row);
        QString caption = QStringLiteral("%1 : %2").arg(n).arg(m_context.display.slotTitle(n));
        // The situation can span several lines; joining them with dashes keeps the row caption on
        // one. The copy is needed because replace changes the string in place.
        if (coupled)
            caption += QStringLiteral(" - ") + QString(s.situation).replace(QLatin1Char('\n'), QStringLiteral(" - "));
        rows << caption;
        // Entries 0 and 1 are surface and length in both layouts, and m_sizes is indexed by slot,
        // not by row.
        m_sizes[size_t(n - 1)] = std::pair{(*v)[0], (*v)[1]};
        for (int c = 0; c < 10; ++c) {
            QString text = formatValue(format, (*v)[size_t(c)]).trimmed();
            // The array holds only a 0 for L/S, which is worked out here as length over surface:
            // 400 over 200 shows 2. With a surface of 0 the cell stays blank.
            if (!coupled && c == 4) {
                const auto ls = (*v)[0] != 0 ? std::optional<double>((*v)[1] / (*v)[0]) : std::nullopt;
                text = ls ? formatValue(format, *ls).trimmed() : QString();
            }
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_values->setItem(row, c, item);
        }
    }
    m_values->setVerticalHeaderLabels(rows);
    fitGrid(m_values);
    fillQuotients();
}

// Takes an index from 0 to 3 and does not check it. The sizes are unchanged, so only the quotients
// are redone.
void TfmPostComp::flipQuotient(int pair)
{
    m_flipped[size_t(pair)] = !m_flipped[size_t(pair)];
    fillQuotients();
}

void TfmPostComp::fillQuotients()
{
    m_quotients->setHorizontalHeaderLabels({translated(QStringLiteral("Surface")) + QStringLiteral(" (%)"),
                                            translated(QStringLiteral("Longueur")) + QStringLiteral(" (%)")});
    QStringList rows;
    const bool lower = m_sizes[2] || m_sizes[3];
    for (int i = 0; i < 4; ++i) {
        // The pair is copied, so swapping a and b leaves the constant table as it was.
        auto [a, b] = kPairs[size_t(i)];
        if (m_flipped[size_t(i)])
            std::swap(a, b);
        const QString name = QStringLiteral("%1/%2").arg(a).arg(b);
        m_flips[size_t(i)]->setText(translated(QStringLiteral("Quotients")) + QLatin1Char(' ') + name);
        // Slots 3 and 4 and their quotients only when one of them is loaded.
        const bool shown = i == 0 || lower;
        m_flips[size_t(i)]->setVisible(shown);
        // Rows are hidden rather than removed, which keeps row i tied to pair i and button i.
        m_quotients->setRowHidden(i, !shown);
        rows << name;
        const auto &sa = m_sizes[size_t(a - 1)];
        const auto &sb = m_sizes[size_t(b - 1)];
        for (int c = 0; c < 2; ++c) {
            std::optional<double> q;
            // Both slots must have sizes. Surfaces of 300 in slot 2 and 200 in slot 1 give 150.00
            // for 2/1, and 66.67 once flipped to 1/2.
            if (sa && sb)
                q = c == 0 ? percentQuotient(sa->first, sb->first) : percentQuotient(sa->second, sb->second);
            auto *item = new QTableWidgetItem(q ? QString::asprintf("%.02f", *q) : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns its items and deletes the one it replaces, so repeated flips do not
            // pile them up.
            m_quotients->setItem(i, c, item);
        }
    }
    m_quotients->setVerticalHeaderLabels(rows);
    fitGrid(m_quotients);
    adjustSize();
}

QString TfmPostComp::text() const
{
    QStringList header;
    for (int c = 0; c < m_values->columnCount(); ++c)
        header << m_values->horizontalHeaderItem(c)->text();
    // The leading tab, here and on each line of values, leaves the first column empty so that
    // captions and values line up when pasted into a spreadsheet.
    QString out = QLatin1Char('\t') + header.join(QLatin1Char('\t')) + QStringLiteral("\n\n");
    for (int r = 0; r < m_values->rowCount(); ++r) {
        QStringList cells;
        // A cell without an item still adds an empty string, otherwise the values after it would
        // shift one column left.
        for (int c = 0; c < m_values->columnCount(); ++c)
            cells << (m_values->item(r, c) ? m_values->item(r, c)->text() : QString());
        out += m_values->verticalHeaderItem(r)->text() + QStringLiteral("\n\t") + cells.join(QLatin1Char('\t')) + QStringLiteral("\n\n");
    }
    return out;
}

} // namespace shell
