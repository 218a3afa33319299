/*
 * Polls the plate on a timer and shows how the load is shared between the feet. A timer tick goes
 * through sample() to take(), which records the reading in m_history and moves the gauges;
 * showReadings() then rebuilds the chart and the table from that history. setPaused() and stop()
 * drive the timer and the plate's continuous mode together, with m_running telling whether they
 * are on. Resetting and printing are offered while paused.
 */
#include "app/shell/live/BalanceWindow.h"

#include "app/reports/MeasureLayouts.h"
#include "app/shell/analysis/FootCurvesPanel.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

namespace {

// Index 0 is the left foot and 1 the right, as in BalanceHistory; the gauges and the table columns
// follow it.
const char *kFeet[2] = {"Pied gauche", "Pied droit"};
const char *kRows[3] = {"Max", "Moy", "Min"};
constexpr int kIntervalMs = 20;
// The curves are laid out again every few readings: a chart a reading would take the thread.
constexpr int kCurveEvery = 5;

QString translated(const char *french) { return InterfaceLanguage::text(QString::fromUtf8(french)); }

// Rounds to a whole number: 49.6 reads "50 %".
QString percent(double value) { return QString::number(std::lround(value)) + QStringLiteral(" %"); }

} // namespace

TfmBalance::TfmBalance(PageContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("fmBalance"));
    setWindowTitle(QStringLiteral("Poussée G/D temps réel"));
    m_timer = new QTimer(this);
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TfmBalance::sample);

    auto *rows = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    // The two gauges are the feet's bars.
    for (int foot = 0; foot < 2; ++foot) {
        auto *column = new QVBoxLayout;
        auto *caption = new QLabel(QString::fromUtf8(kFeet[foot]), this);
        // footColour also colours the gauge, the curve and the printed caption, so a foot keeps
        // one colour throughout.
        caption->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(footColour(foot).name()));
        caption->setAlignment(Qt::AlignCenter);
        auto *gauge = new QProgressBar(this);
        gauge->setObjectName(foot == 0 ? QStringLiteral("GaugeG") : QStringLiteral("GaugeD"));
        gauge->setOrientation(Qt::Vertical);
        gauge->setRange(0, 100);
        gauge->setValue(0);
        gauge->setFormat(QStringLiteral("%v %"));
        gauge->setTextVisible(true);
        gauge->setMinimumSize(70, 240);
        gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(footColour(foot).name()));
        column->addWidget(caption);
        column->addWidget(gauge, 1, Qt::AlignHCenter);
        body->addLayout(column);
        m_gauges[size_t(foot)] = gauge;
    }
    m_chart = new views::ChartPanel(this);
    m_chart->setObjectName(QStringLiteral("chBalance"));
    m_chart->setMinimumSize(480, 280);
    body->addWidget(m_chart, 1);
    rows->addLayout(body, 1);

    m_grid = new QTableWidget(3, 2, this);
    m_grid->setObjectName(QStringLiteral("sgResults"));
    m_grid->setHorizontalHeaderLabels({QString::fromUtf8(kFeet[0]), QString::fromUtf8(kFeet[1])});
    m_grid->setVerticalHeaderLabels({QString::fromUtf8(kRows[0]), QString::fromUtf8(kRows[1]), QString::fromUtf8(kRows[2])});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Header, three rows and a few pixels for the frame, so that the table shows whole while the
    // chart takes the spare height.
    m_grid->setFixedHeight(m_grid->horizontalHeader()->height() + 3 * m_grid->verticalHeader()->defaultSectionSize() + 4);
    rows->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    m_start = new QPushButton(QStringLiteral("Commencer"), this);
    m_start->setObjectName(QStringLiteral("btStart"));
    m_pause = new QPushButton(QStringLiteral("Pause"), this);
    m_pause->setObjectName(QStringLiteral("btPause"));
    m_pause->setCheckable(true);
    m_pause->setShortcut(Qt::Key_Space);
    m_reset = new QPushButton(QStringLiteral("RAZ"), this);
    m_reset->setObjectName(QStringLiteral("btRAZ"));
    m_print = new QPushButton(QStringLiteral("Imprimer"), this);
    m_print->setObjectName(QStringLiteral("btPrint"));
    m_print->setShortcut(QKeySequence::Print);
    connect(m_start, &QPushButton::clicked, this, &TfmBalance::start);
    // Uses toggled, not clicked, so setPaused receives the new state of the button, whether the
    // mouse or the space bar changed it.
    connect(m_pause, &QPushButton::toggled, this, &TfmBalance::setPaused);
    connect(m_reset, &QPushButton::clicked, this, &TfmBalance::reset);
    connect(m_print, &QPushButton::clicked, this, &TfmBalance::print);
    for (QPushButton *b : {m_start, m_pause, m_reset, m_print})
        buttons->addWidget(b);
    buttons->addStretch();
    rows->addLayout(buttons);
    // Nothing can be paused, cleared or printed before start(); setPaused enables the last two
    // afterwards.
    m_pause->setEnabled(false);
    m_reset->setEnabled(false);
    m_print->setEnabled(false);
    FinishClosableWindow(this, rows);
    showReadings();
}

// Ends the continuous mode if the window is destroyed while still reading. The timer is a child
// object and still exists at this point.
TfmBalance::~TfmBalance() { stop(); }

void TfmBalance::start()
{
    ShowMessage(this, translated("Positionnez le patient en appui bi-podal !"));
    // Nothing enables this button again: from here on, m_pause stops and resumes the readings.
    m_start->setEnabled(false);
    m_pause->setEnabled(true);
    // Called directly because m_pause is already unchecked, so setting it so would emit no signal.
    setPaused(false);
}

// Resuming while already running starts nothing, so the continuous mode is not begun twice. The
// history is kept across a pause, and the curve goes on from the last reading.
void TfmBalance::setPaused(bool paused)
{
    if (paused) {
        stop();
    } else if (!m_running) {
        // Plates without a continuous mode are read image by image all the same.
        KVStartAcqContinue();
        m_running = true;
        m_timer->start();
    }
    m_reset->setEnabled(paused);
    m_print->setEnabled(paused && m_history.readings() > 0);
}

void TfmBalance::stop()
{
    // The timer stops first, so no tick reads the plate after its continuous mode has ended. The
    // method may be called repeatedly, as on pausing, closing and destruction: m_running lets
    // KVStopAcqContinue through once per start.
    m_timer->stop();
    if (m_running)
        KVStopAcqContinue();
    m_running = false;
}

void TfmBalance::closeEvent(QCloseEvent *event)
{
    // Closing may only hide the window, so the readings end here and do not wait for the
    // destructor.
    stop();
    QDialog::closeEvent(event);
}

void TfmBalance::sample()
{
    float left = 0, right = 0;
    // A result other than KV_DONE is dropped, leaving history and gauges as they were.
    if (KVReadPodoLoad(&left, &right) == KV_DONE)
        take(left, right);
}

void TfmBalance::take(double left, double right)
{
    // Both feet must read 0: a patient standing on one foot (0 and 100) is still recorded. A
    // skipped reading takes no number, so the time on the curve stands still while the plate is
    // empty.
    if (left == 0 && right == 0)
        return;
    m_history.add(left, right);
    m_gauges[0]->setValue(int(std::lround(left)));
    m_gauges[1]->setValue(int(std::lround(right)));
    // The remainder 1 redraws at readings 1, 6, 11 and so on, so the first one shows at once. When
    // the window is not running, each reading taken is drawn immediately.
    if (m_history.readings() % kCurveEvery == 1 || !m_running)
        showReadings();
}

void TfmBalance::reset()
{
    // Leaves m_running and the timer alone; the next reading is number 1 again, at 0.02 s.
    m_history.clear();
    for (QProgressBar *g : m_gauges)
        g->setValue(0);
    showReadings();
}

// Returns the text shown in the table, already rounded, with rows 0 to 2 for maximum, mean and
// minimum. A cell without an item gives an empty string.
QString TfmBalance::statistic(int foot, int row) const
{
    const QTableWidgetItem *item = m_grid->item(row, foot);
    return item ? item->text() : QString();
}

void TfmBalance::showReadings()
{
    m_chart->clear();
    m_chart->setAxes({translated("Temps (s)"), {}, false}, {QStringLiteral("%"), views::AxisLimits{0.0, 100.0, 25.0}, false});
    m_chart->setTitle(translated("Poussée Gauche / Droite"));
    for (int foot = 0; foot < 2; ++foot) {
        // A reading every interval: its number is its time.
        QList<QPointF> curve = m_history.curve(foot);
        // Turns reading numbers into seconds: reading 1 lies at 0.02 s and reading 250 at 5 s.
        // With the default capacity of 3000 the curve covers the last 60 s of readings.
        for (QPointF &p : curve)
            p.rx() *= kIntervalMs / 1000.0;
        m_chart->addLine(foot == 0 ? QStringLiteral("serieG") : QStringLiteral("serieD"), curve, footColour(foot), 2);
        const BalanceHistory::Statistics s = m_history.statistics(foot);
        // Same order as kRows, which names the rows on screen and in print.
        const double values[3] = {s.max, s.mean, s.min};
        // setItem takes ownership and deletes the cell's former item, so new items can be made at
        // each redraw. Before the first reading the cells stay blank instead of showing 0 %.
        for (int row = 0; row < 3; ++row)
            m_grid->setItem(row, foot, new QTableWidgetItem(m_history.readings() > 0 ? percent(values[row]) : QString()));
    }
}

void TfmBalance::print()
{
    // Up to four readings may have come since the last redraw: a pause at reading 9 leaves the
    // display at reading 6. Drawing again brings the table and the chart up to date before both
    // are copied into the report.
    showReadings();
    reports::Table table{{QString(), translated(kFeet[0]), translated(kFeet[1])}, {}, {1, 1, 1}};
    // Reads the figures back from the table, so the paper shows the same rounding as the screen.
    for (int row = 0; row < 3; ++row)
        table.rows << QStringList{translated(kRows[row]), statistic(0, row), statistic(1, row)};
    const QList<reports::CurveCaption> captions{{translated(kFeet[0]), footColour(0)}, {translated(kFeet[1]), footColour(1)}};
    const MeasureSlot &slot = m_context.display.current();
    m_context.print.run(reports::graphReport(translated("Poussée Gauche / Droite"), practiceBlock(m_context.data),
                                             patientBlock(m_context.data, slot, m_context.units),
                                             {m_chart->picture(printPixels({190, 110}))}, captions, {table}),
                        slot.name, this);
}

} // namespace shell
