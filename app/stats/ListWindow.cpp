/*
 * Shows patients listed by group in a grid that narrows as text is typed, and prints whatever is
 * left in it. The constructor reads the full list once into m_lines; each change of the text then
 * makes filter() derive m_shown from it and refill the grid, without another database read of the
 * patients. report() takes the same m_shown, so paper and screen hold the same lines.
 */
#include "app/reports/StatsLayouts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/stats/StatWindows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace stats {

TfmList::TfmList(shell::TF_Data &data, Grouping grouping, PrintFlow print, QWidget *parent)
    : SmallDialog(parent)
    , m_data(data)
    , m_grouping(grouping)
    , m_lines(patientList(data, grouping, restrictedUser(data.current())))
{
    setObjectName(QStringLiteral("fmList"));
    setWindowTitle(listTitle(grouping));
    auto *layout = new QVBoxLayout(this);
    auto *selection = new QHBoxLayout;
    edSelection = new QLineEdit(this);
    edSelection->setObjectName(QStringLiteral("edSelection"));
    edSelection->setClearButtonEnabled(true);
    auto *caption = new QLabel(QStringLiteral("Sélection :"), this);
    caption->setBuddy(edSelection);
    selection->addWidget(caption);
    selection->addWidget(edSelection, 1);
    layout->addLayout(selection);

    const QStringList columns = listColumns(grouping);
    sgList = new QTableWidget(this);
    sgList->setObjectName(QStringLiteral("sgList"));
    sgList->setColumnCount(int(columns.size()));
    sgList->setHorizontalHeaderLabels(columns);
    sgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgList->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgList->verticalHeader()->hide();
    sgList->horizontalHeader()->setStretchLastSection(true);
    sgList->setMinimumHeight(420);
    layout->addWidget(sgList, 1);
    connect(edSelection, &QLineEdit::textChanged, this, &TfmList::filter);
    shell::FinishClosableWindow(this, layout, [this, print = std::move(print)] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const reports::Report r = report();
        QApplication::restoreOverrideCursor();
        print(r, this);
    });
    // Nothing has been typed yet, so no signal has filled the grid. This first fill must come
    // before the columns are fitted to their contents; later filtering keeps those widths.
    filter();
    sgList->resizeColumnsToContents();
    // As wide as the columns, within the screen; wider lists scroll.
    int columnsWidth = 2 * sgList->frameWidth() + 30;
    for (int c = 0; c < sgList->columnCount(); ++c)
        columnsWidth += sgList->columnWidth(c);
    // The parent's screen counts when there is one, as this window is not on a screen yet. On a
    // 1920 pixel screen room is 1728, so the grid asks for at most 1688.
    const int room = (parent ? parent->screen() : screen())->availableGeometry().width() * 9 / 10;
    // The inner max keeps the upper bound from falling below 480, which std::clamp requires.
    sgList->setMinimumWidth(std::clamp(columnsWidth, 480, std::max(480, room - 40)));
    edSelection->setFocus();
}

void TfmList::filter()
{
    // Starts from m_lines and not from m_shown, so deleting a letter brings lines back.
    m_shown = startingWith(m_lines, edSelection->text());
    sgList->setRowCount(int(m_shown.size()));
    // Row r must stay line r of m_shown while its cells are set, so the grid's sorting has to stay
    // off. The table owns its items and deletes the one a new item replaces.
    for (int r = 0; r < m_shown.size(); ++r) {
        const QStringList cells = listCells(m_grouping, m_shown[r]);
        for (int c = 0; c < cells.size(); ++c)
            sgList->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

reports::Report TfmList::report() const { return reports::patientsByGroup(shell::practiceBlock(m_data), m_grouping, m_shown); }

} // namespace stats
