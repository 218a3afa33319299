/*
 * Reads the gait values of walkway passes from the engine and shows them in a dialog, one
 * read-only table per slot. spatioTemporalRows() does the reading and returns finished text; the
 * constructor only lays it out. The tables are filled once, at construction, and do not follow
 * later changes to the slots.
 */
#include "app/shell/analysis/SpatioTemporal.h"

#include "app/shell/analysis/SideSeries.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "engine/include/karvel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

// Ten rows come back in every case: when the engine fails, the captions stay and the value cells
// are empty, so callers can index rows and columns without testing.
QList<QStringList> spatioTemporalRows(int key)
{
    // Row 7 stays empty between the times and the lengths.
    const char *captions[] = {"Durée du Pas (ms)",        "Durée du Cycle (ms)",     "Durée du Simple Appui (ms)",
                              "Durée du Double Appui (ms)", "Durée du Balancement (ms)", "Durée de l'Enjambée (ms)",
                              nullptr,                     "Longueur du Pas (mm)",    "Longueur du Cycle (mm)",
                              "Angle (°)"};
    float values[18] = {};
    int32_t count = 0;
    const int32_t result = KVResultOV(key, KV_WALK_GAIT_VALUES, 0, values, 18, &count);
    // The count is limited to the size of the buffer. With fewer than 18 values gaitValueCells()
    // returns nothing, so the table is blank rather than partly filled.
    const QList<QStringList> cells = result == KV_WALK_OK ? gaitValueCells(QList<float>(values, values + std::min(count, 18))) : QList<QStringList>{};
    QList<QStringList> rows;
    for (int r = 0; r < 10; ++r) {
        // Rows after the gap are one ahead of their quantity: row 7 shows quantity 6 and row 9
        // quantity 8, the angle. Row 6 itself would repeat quantity 5, which is why it is tested
        // for below.
        const int q = r < 6 ? r : r - 1;
        const bool empty = r == 6 || q >= cells.size();
        rows << QStringList{captions[r] ? InterfaceLanguage::text(QString::fromUtf8(captions[r])) : QString(),
                            empty ? QString() : cells[q][0], empty ? QString() : cells[q][1]};
    }
    return rows;
}

TfmSpacioTemp::TfmSpacioTemp(PageContext &context, const QList<int> &shown, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSpacioTemp"));
    setWindowTitle(QStringLiteral("Calculs Spatio-Temporels"));
    auto *layout = new QVBoxLayout(this);
    auto *grids = new QGridLayout;
    int placed = 0;
    // Empty slots and numbers outside 1 to 4 are passed over; their entries in m_grids stay null,
    // so users of grid() have to test the result.
    for (int n : shown) {
        const MeasureSlot &s = context.display.mesures().slot(n);
        if (!s.occupied() || n < 1 || n > 4)
            continue;
        auto *box = new QWidget(this);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        auto *title = new QLabel(QStringLiteral("%1 : %2").arg(n).arg(context.display.slotTitle(n)), box);
        v->addWidget(title);
        auto *grid = new QTableWidget(10, 2, box);
        grid->setObjectName(QStringLiteral("sg%1").arg(n));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setHorizontalHeaderLabels({InterfaceLanguage::text(QStringLiteral("Gauche")), InterfaceLanguage::text(QStringLiteral("Droit"))});
        const QList<QStringList> rows = spatioTemporalRows(s.key);
        QStringList captions;
        for (const QStringList &row : rows)
            captions << (row[0].isEmpty() ? QString() : QLatin1Char(' ') + row[0]);
        grid->setVerticalHeaderLabels(captions);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < 2; ++c) {
                // Column 0 of a row is its caption, already used in the vertical header, so the
                // values start at 1. The table takes ownership of the item.
                auto *item = new QTableWidgetItem(rows[r][c + 1]);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                item->setBackground(r % 2 ? QColor(Qt::white) : QColor(255, 255, 180));
                grid->setItem(r, c, item);
            }
        }
        grid->resizeColumnsToContents();
        // The lengths add up the present column widths and row heights, so the columns must be
        // fitted first. The fixed size lets the table show in full, without scrolling.
        grid->setFixedSize(grid->verticalHeader()->width() + grid->horizontalHeader()->length() + 4,
                           grid->horizontalHeader()->height() + grid->verticalHeader()->length() + 4);
        v->addWidget(grid);
        m_grids[n - 1] = grid;
        grids->addWidget(box, placed / 2, placed % 2);
        ++placed;
    }
    layout->addLayout(grids);
    FinishClosableWindow(this, layout);
    adjustSize();
}

} // namespace shell
