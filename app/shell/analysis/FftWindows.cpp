/*
 * Shows the spectrum results of the four measure slots, either energies by frequency band or
 * highest peaks, with one grid for X and one for Y. The figures are first laid out as report
 * tables, then copied into grids sized to fit them. A change of type, window or filter is stored
 * in the shared settings before refresh() computes everything again. text() and print() read the
 * captions and grids back instead of computing, so they give what is on screen, and an empty
 * caption tells them to skip a slot.
 */
#include "app/shell/analysis/FftWindows.h"

#include "app/reports/MeasureLayouts.h"
#include "app/shell/analysis/FilterButtons.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/main/Units.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/shell/settings/ScreenColours.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QString translated(const QString &french) { return InterfaceLanguage::text(french); }

// Two decimals with a point whatever the locale: 3.14159 gives "3.14".
QString number(double value) { return QString::asprintf("%.02f", value); }

// The grids have no scroll bars, so a caller has to size them with fitGrid() after filling or some
// cells could be out of reach.
QTableWidget *newGrid(int rows, int columns, QWidget *parent)
{
    auto *grid = new QTableWidget(rows, columns, parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// The grid takes ownership of the new item and deletes the one it replaces.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

// Any filter other than low-pass or high-pass adds nothing to the title.
QString filterSuffix(int filter)
{
    return filter == KV_FILTER_LOW_PASS ? QStringLiteral(" - PB") : filter == KV_FILTER_HIGH_PASS ? QStringLiteral(" - PH") : QString();
}

} // namespace

// The position in this list is the type number passed to setSpectrumSettings() and spectrumUnit(),
// so the order must not change on its own.
QStringList fftTypeNames()
{
    return {QStringLiteral("Amplitude"), QStringLiteral("Puissance"), QStringLiteral("Partie réelle"), QStringLiteral("Partie imaginaire")};
}

// As with the types, the position is the window number stored in the spectrum settings.
QStringList fftWindowNames()
{
    return {QStringLiteral("Naturel"), QStringLiteral("Triangle"), QStringLiteral("Blackman"), QStringLiteral("Cloche"),
            QStringLiteral("Sinus"),   QStringLiteral("Cosinus"),  QStringLiteral("Parzen"),   QStringLiteral("Hamming"),
            QStringLiteral("Hanning")};
}

// Fixes the grid at the exact size of its contents. Columns and rows are resized first because the
// sums read their sizes. With a 60-pixel row heading, a 1-pixel frame and six columns of 50, the
// width is 60 + 2 + 300 = 362.
void fitGrid(QTableWidget *grid)
{
    grid->resizeColumnsToContents();
    grid->resizeRowsToContents();
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
}

// Only the power spectrum is in a squared unit; the other types keep the unit of length.
QString spectrumUnit(int type, const Units &units) { return type == KV_FFT_POWER ? units.smallArea : units.length; }

// Builds four rows of a heading and six values, which is why there are seven shares. The table
// must hold six columns, the last being the total.
reports::Table energyTable(const graphs::BandTable &table, const QString &unit, const QString &title)
{
    reports::Table t;
    t.header = QStringList{title} + table.headers;
    // Replaces only the word inside the heading, so the " (*)" that refresh() appends is kept
    // after the translated word.
    t.header.last().replace(QStringLiteral("Total"), translated(QStringLiteral("Total")));
    t.shares = {2, 1, 1, 1, 1, 1, 1};
    t.rows = {{translated(QStringLiteral("Energie")) + QStringLiteral(" (") + unit + QLatin1Char(')')},
              {translated(QStringLiteral("Energie (%)"))},
              {QStringLiteral("RMS (") + unit + QLatin1Char(')')},
              {QStringLiteral("FPM (Hz)")}};
    for (int c = 0; c < 6; ++c) {
        const graphs::BandColumn &col = table.columns[size_t(c)];
        t.rows[0] << (col.empty ? QString() : number(col.energy));
        // Column 5 is the total, written as a plain 100 instead of a computed percentage. An empty
        // band gives blank cells in all four rows, so it can be told from a band measured at 0.00.
        t.rows[1] << (col.empty ? QString() : c == 5 ? QStringLiteral("100") : number(col.percent));
        t.rows[2] << (col.empty ? QString() : number(col.rms));
        t.rows[3] << (col.empty ? QString() : number(col.meanFrequency));
    }
    return t;
}

// Gives five rows however many peaks were found: with two peaks, rows 3 to 5 keep their heading
// and have two blank cells. Peaks beyond the fifth are left out.
reports::Table peakTable(const QList<graphs::Peak> &peaks, const QString &unit, const QString &title)
{
    reports::Table t;
    t.header = {title, translated(QStringLiteral("Fréq.")) + QStringLiteral(" (Hz)"),
                translated(QStringLiteral("Amp/Puis")) + QStringLiteral(" (") + unit + QLatin1Char(')')};
    t.shares = {1, 1, 1};
    for (int r = 0; r < 5; ++r) {
        const bool found = r < peaks.size();
        t.rows << QStringList{translated(QStringLiteral("Pic")) + QLatin1Char(' ') + QString::number(r + 1),
                              found ? number(peaks[r].frequency) : QString(), found ? number(peaks[r].value) : QString()};
    }
    return t;
}

namespace {

// A table in a grid: the header's first cell left out, the rows' first cells as their headings.
void fillGrid(QTableWidget *grid, const reports::Table &table)
{
    // Blank cells are not written below, so without this the values of the previous filling would
    // still show in them.
    grid->clearContents();
    grid->setRowCount(int(table.rows.size()));
    // One column less than the header, whose first cell is the title; the values below move one
    // column left for the same reason.
    grid->setColumnCount(int(table.header.size()) - 1);
    grid->setHorizontalHeaderLabels(table.header.mid(1));
    QStringList rows;
    for (int r = 0; r < table.rows.size(); ++r) {
        rows << table.rows[r].first();
        for (int c = 1; c < table.rows[r].size(); ++c)
            if (!table.rows[r][c].isEmpty())
                setCell(grid, r, c - 1, table.rows[r][c]);
    }
    grid->setVerticalHeaderLabels(rows);
    fitGrid(grid);
}

} // namespace

// The title passed here is never seen, as fillGrid() drops the first header cell.
void fillBandGrid(QTableWidget *grid, const graphs::BandTable &table, const QString &unit) { fillGrid(grid, energyTable(table, unit, QString())); }

TfmFftTables::TfmFftTables(Kind kind, PageContext &context, GraphPage &graphs, QWidget *parent)
    : TableWindow(parent)
    , m_kind(kind)
    , m_context(context)
    , m_graphs(graphs)
{
    setObjectName(kind == Energies ? QStringLiteral("TfmInfosFFT") : QStringLiteral("TfmPicsFFT"));
    setWindowTitle(kind == Energies ? QStringLiteral("Calculs FFT") : QStringLiteral("Pics FFT"));
    auto *layout = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    cbType = new QComboBox(this);
    cbType->addItems(fftTypeNames());
    cbFenetre = new QComboBox(this);
    cbFenetre->addItems(fftWindowNames());
    // The boxes start from the graph page's settings, so the window opens on the spectrum type and
    // window in use there.
    const auto [type, window] = graphs.spectrumSettings();
    cbType->setCurrentIndex(type);
    cbFenetre->setCurrentIndex(window);
    // activated comes from a choice by the user, not from setCurrentIndex(). The settings are
    // stored before refresh() because it passes neither type nor window to posturo::spectra().
    for (QComboBox *box : {cbType, cbFenetre})
        connect(box, &QComboBox::activated, this, [this] {
            m_graphs.setSpectrumSettings(cbType->currentIndex(), cbFenetre->currentIndex());
            refresh();
        });
    bar->addWidget(new QLabel(QStringLiteral("Type :"), this));
    bar->addWidget(cbType);
    bar->addWidget(new QLabel(QStringLiteral("Fenêtre :"), this));
    bar->addWidget(cbFenetre);
    m_filters = new FilterButtons(this);
    m_filters->display(context.display.switches().posturoFilter);
    connect(m_filters, &FilterButtons::chosen, this, &TfmFftTables::setFilter);
    bar->addWidget(m_filters);
    bar->addStretch();
    auto *printButton = new QPushButton(QStringLiteral("Imprimer"), this);
    printButton->setShortcut(QKeySequence::Print);
    connect(printButton, &QPushButton::clicked, this, &TfmFftTables::print);
    bar->addWidget(printButton);
    auto *close = new QPushButton(QStringLiteral("&Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);
    layout->addLayout(bar);

    auto *slotGrid = new QGridLayout;
    // Slots count from 1 and the arrays from 0, hence n - 1 throughout.
    for (int n = 1; n <= 4; ++n) {
        auto *group = new QGroupBox(this);
        auto *g = new QVBoxLayout(group);
        auto *caption = new QLabel(group);
        caption->setObjectName(QStringLiteral("lStimu_%1").arg(n));
        g->addWidget(caption);
        auto *grids = new QHBoxLayout;
        for (int axis = 0; axis < 2; ++axis) {
            // The sizes match the tables that fill them: four rows by six bands, or five peaks by
            // frequency and value.
            auto *grid = kind == Energies ? newGrid(4, 6, group) : newGrid(5, 2, group);
            // Gives names such as "sgFFT_X_1" or "sgPic_Y_4".
            grid->setObjectName(QStringLiteral("%1_%2_%3").arg(kind == Energies ? QStringLiteral("sgFFT") : QStringLiteral("sgPic"),
                                                               axis == 0 ? QStringLiteral("X") : QStringLiteral("Y"))
                                    .arg(n));
            auto *titled = new QVBoxLayout;
            titled->addWidget(new QLabel(axis == 0 ? QStringLiteral("FFT X") : QStringLiteral("FFT Y"), group));
            titled->addWidget(grid);
            grids->addLayout(titled);
            m_tables[size_t(n - 1)][size_t(axis)] = grid;
        }
        g->addLayout(grids);
        m_groups[size_t(n - 1)] = group;
        m_captions[size_t(n - 1)] = caption;
        // Two by two: slot 3 goes to row 1, column 0.
        slotGrid->addWidget(group, (n - 1) / 2, (n - 1) % 2);
    }
    layout->addLayout(slotGrid);
    if (kind == Energies)
        layout->addWidget(new QLabel(QStringLiteral("* : Total = sur la totalité du spectre et non somme des bandes !"), this));
    // Fonts come before refresh(), whose grids are measured from their text. The texts refresh()
    // sets are translated one by one, as this pass over the window is already done.
    SetFormFonts(this);
    InterfaceLanguage::translate(this);
    refresh();
}

// Recomputes all four slots from the display's state. Nothing is kept from one call to the next,
// so it can follow any change of measure, filter or setting.
void TfmFftTables::refresh()
{
    const TMesures &m = m_context.display.mesures();
    const int filter = m_context.display.switches().posturoFilter;
    const int reference = m_graphs.reference();
    const std::array<QString, 4> limits = GraphSettings::read().bands;
    const QString unit = spectrumUnit(cbType->currentIndex(), m_context.units);
    bool lowerSlots = false;
    for (int n = 1; n <= 4; ++n) {
        const MeasureSlot &s = m.slot(n);
        // Only an occupied slot of type "C" with a positive postKey has a spectrum to show; the
        // others get a plain title and an empty caption.
        const bool held = s.occupied() && s.type == QLatin1String("C") && s.postKey > 0;
        QWidget *group = m_groups[size_t(n - 1)];
        static_cast<QGroupBox *>(group)->setTitle(translated(QStringLiteral("Mesure ")) + QString::number(n) + (held ? filterSuffix(filter) : QString()));
        group->setStyleSheet(held ? QStringLiteral("QGroupBox { color: %1; }").arg(slotColour(n, false).name()) : QString());
        m_captions[size_t(n - 1)]->setText(held ? posturo::caption(s) : QString());
        // Cleared before the tests below, so a slot that is skipped does not keep the figures of
        // an earlier measure.
        for (QTableWidget *t : m_tables[size_t(n - 1)])
            t->clearContents();
        // Noted before the spectra are computed, so a held slot in the lower row stays visible
        // even when it yields none.
        lowerSlots = lowerSlots || (held && n > 2);
        const auto spectra = held ? posturo::spectra(s, reference, limits) : std::nullopt;
        if (!spectra)
            continue;
        for (int axis = 0; axis < 2; ++axis) {
            QTableWidget *grid = m_tables[size_t(n - 1)][size_t(axis)];
            if (m_kind == Energies) {
                // A copy, because the spectra are const and the heading gets a mark here. The mark
                // refers to the note under the grids: the total covers the whole spectrum and is
                // not the sum of the bands.
                graphs::BandTable table = axis == 0 ? spectra->x : spectra->y;
                table.headers.last() += QStringLiteral(" (*)");
                fillBandGrid(grid, table, unit);
                continue;
            }
            fillGrid(grid, peakTable(axis == 0 ? spectra->peaksX : spectra->peaksY, unit, QString()));
        }
    }
    // Slots 3 and 4 show or hide together: with only slot 4 held, the group of slot 3 is shown
    // too, without figures.
    for (int n = 3; n <= 4; ++n)
        m_groups[size_t(n - 1)]->setVisible(lowerSlots);
    adjustSize();
}

// The order matters: refresh() reads the filter back from the display's switches, and the graph
// page is repainted from the same state, so the switch must be set before both.
void TfmFftTables::setFilter(int filter)
{
    m_filters->display(filter);
    m_context.display.setPosturoFilter(filter);
    m_graphs.repaintMeasure();
    refresh();
}

// Gives the window as tab-separated text, each slot with its X and Y grids side by side.
QString TfmFftTables::text() const
{
    QString out = QStringLiteral("\t") + windowTitle() + QStringLiteral(" Type : ") + cbType->currentText() + QStringLiteral(" Fenêtre : ")
                  + cbFenetre->currentText() + QStringLiteral("\n\n");
    for (int n = 1; n <= 4; ++n) {
        if (m_captions[size_t(n - 1)]->text().isEmpty())
            continue;
        // A caption can run over several lines; joining them keeps it in one cell.
        out += QString::number(n) + QLatin1Char('\t') + m_captions[size_t(n - 1)]->text().replace(QLatin1Char('\n'), QStringLiteral(" - ")) + QLatin1Char('\n');
        const QTableWidget *x = m_tables[size_t(n - 1)][0], *y = m_tables[size_t(n - 1)][1];
        const int columns = x->columnCount();
        // The tabs put "FFT Y" over the first Y column. With six columns, two tabs and six more
        // lead to cell 8, counting from 0; in the lines below, the row heading, six X values and
        // one blank cell lead there too.
        out += QStringLiteral("\t\tFFT X") + QString(columns, QLatin1Char('\t')) + QStringLiteral("FFT Y\n");
        out += QLatin1Char('\t');
        for (int c = 0; c < columns; ++c)
            out += x->horizontalHeaderItem(c)->text() + QLatin1Char('\t');
        out += QLatin1Char('\t');
        for (int c = 0; c < columns; ++c)
            out += y->horizontalHeaderItem(c)->text() + QLatin1Char('\t');
        out += QLatin1Char('\n');
        for (int r = 0; r < x->rowCount(); ++r) {
            out += x->verticalHeaderItem(r)->text() + QLatin1Char('\t');
            // A blank cell has no item, so item() returns null. Its tab is still written, or the
            // values after it would move left.
            for (int c = 0; c < columns; ++c)
                out += (x->item(r, c) ? x->item(r, c)->text() : QString()) + QLatin1Char('\t');
            // The blank column between the X and Y halves, as in the heading line.
            out += QLatin1Char('\t');
            for (int c = 0; c < columns; ++c)
                out += (y->item(r, c) ? y->item(r, c)->text() : QString()) + QLatin1Char('\t');
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("\n\n");
    }
    return out;
}

// Turns the grids back into report tables, up to two for each captioned slot, with no pictures.
void TfmFftTables::print()
{
    const TMesures &m = m_context.display.mesures();
    QList<reports::CurveCaption> captions;
    QList<reports::Table> tables;
    for (int n = 1; n <= 4; ++n) {
        const QString caption = m_captions[size_t(n - 1)]->text();
        if (caption.isEmpty())
            continue;
        // Works on a copy because replace() changes the string in place. The slot number links
        // this line to its tables, headed for example "2 - FFT X".
        captions.append({QString::number(n) + QStringLiteral(" - ") + QString(caption).replace(QLatin1Char('\n'), QStringLiteral(" - ")),
                         slotColour(n, true)});
        for (int axis = 0; axis < 2; ++axis) {
            const QTableWidget *grid = m_tables[size_t(n - 1)][size_t(axis)];
            reports::Table t;
            t.header << QStringLiteral("%1 - FFT %2").arg(n).arg(axis == 0 ? QLatin1Char('X') : QLatin1Char('Y'));
            for (int c = 0; c < grid->columnCount(); ++c)
                t.header << grid->horizontalHeaderItem(c)->text();
            // The row heading is twice as wide as a value column: six bands give 2, 1, 1, 1, 1, 1,
            // 1 and the peaks give 2, 1, 1.
            t.shares << 2;
            for (int c = 0; c < grid->columnCount(); ++c)
                t.shares << 1;
            for (int r = 0; r < grid->rowCount(); ++r) {
                QStringList row{grid->verticalHeaderItem(r)->text()};
                for (int c = 0; c < grid->columnCount(); ++c)
                    row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
                t.rows << row;
            }
            tables << t;
        }
    }
    // The patient block and the job's name come from the current slot alone, even when several
    // slots are printed.
    const MeasureSlot &current = m.currentSlot();
    const QString title = windowTitle() + QStringLiteral(" - ") + cbType->currentText() + QStringLiteral(" - ") + cbFenetre->currentText();
    m_context.print.run(reports::graphReport(title, practiceBlock(m_context.data), patientBlock(m_context.data, current, m_context.units), {},
                                             captions, tables),
                        current.name, this);
}

} // namespace shell
