/*
 * Joins a drawing, an overlay of picked points and a table. A mouse press passes from eventFilter
 * to pickAt, which converts the pixel to millimetres, looks up the nearest image and refills the
 * table and the overlay. readCentres caches the centres of the current slot, and the picked image
 * numbers index that cache, so they are erased when the foot changes. The current slot, the
 * display mode, the zoom and the pan are held by the shared SlotDisplay and its painter, not by
 * the window, and the destructor resets the framing and the engine options.
 */
#include "app/shell/analysis/TraceWindow.h"

#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/analysis/TraceTable.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

namespace {

// One colour per point rank.
const QColor pointColours[kTracePoints] = {Qt::red,        Qt::green,    Qt::blue,        Qt::yellow,   Qt::magenta,
                                           Qt::cyan,       Qt::white,    QColor(255, 128, 0), QColor(128, 0, 255), Qt::gray};

} // namespace

// Builds the tool bar, the drawing and the table from top to bottom, then reads the centres. The
// event filter goes in after the overlay and the gesture exist, because it uses both.
TfmAnaTrace::TfmAnaTrace(PageContext &context, int foot, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_foot(foot == 2 ? 2 : 1)
{
    setObjectName(QStringLiteral("fmAnaTrace"));
    setWindowTitle(QStringLiteral("Analyse de la trace"));
    SlotDisplay &display = m_context.display;
    const MeasureSlot &s = display.current();
    // These engine options are set for the lifetime of the window; the destructor writes the
    // opposite values.
    KVConfig(KV_OPT_GAIT_LINE, 1);
    KVConfig(KV_OPT_MAXIMUM_ICON, 0);
    m_plateMm = m_context.data.recordedAreaMm(s.key);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("TB_AnaTrace"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Only the first three modes are offered here, so the last two need no object names.
    const QList<QAction *> modes = addExclusive(bar, displayModes("B_Trace_Normal", "B_Trace_Iso", "B_Trace_Centres", "", "").mid(0, 3),
                                                [this](int mode) { setDisplayMode(mode); });
    // Checking a button from code does not emit triggered, so marking the present mode does not
    // call setDisplayMode.
    for (QAction *a : modes)
        a->setChecked(a->data().toInt() == s.mode);
    B_Trace_Zoom = bar->addAction(QStringLiteral("Echelle graphe 1:1"), this, [this] { setView({}); });
    B_Trace_Zoom->setObjectName(QStringLiteral("B_Trace_Zoom"));
    B_Trace_Zoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    btExcel = addSpreadsheetExport(bar, QStringLiteral("Exporter les séries dans Excel"));
    bar->addSeparator();
    const QList<QAction *> feet = addFeet(bar, "B_TraceLeft", "B_TraceRight", [this](int f) { chooseFoot(f); });
    B_TraceLeft = feet[0];
    B_TraceRight = feet[1];
    (m_foot == 2 ? B_TraceRight : B_TraceLeft)->setChecked(true);
    // The choice of foot applies to slots of type "D"; for other types the buttons exist but stay
    // hidden.
    for (QAction *a : feet)
        a->setVisible(s.type == QLatin1String("D"));
    bar->addSeparator();
    const QList<QAction *> images = addImageCommands(bar, [this](int tag) { navigate(tag); });
    B_Trace_Anime = new QAction(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Animer"), bar);
    B_Trace_Anime->setObjectName(QStringLiteral("B_Trace_Anime"));
    B_Trace_Anime->setCheckable(true);
    B_Trace_Anime->setShortcut(QKeySequence(Qt::Key_Space));
    // toggled also fires when the state is set from code, which is why setAnimated blocks the
    // signals while it corrects the button.
    connect(B_Trace_Anime, &QAction::toggled, this, &TfmAnaTrace::setAnimated);
    // Between the steps back and the steps forward, as on the analysis page.
    bar->insertAction(images[2], B_Trace_Anime);
    m_animation = new QTimer(this);
    // Each tick advances the shared display first and then redraws, so the drawing shows the new
    // image.
    connect(m_animation, &QTimer::timeout, this, [this] {
        m_context.display.advance();
        redraw();
    });
    B_Print = addPrint(bar, "B_Trace_Print", [this] { print(); });
    B_Effacer = bar->addAction(QStringLiteral("&Effacer"), this, &TfmAnaTrace::eraseLast);
    B_Effacer->setObjectName(QStringLiteral("B_Effacer"));
    B_Effacer->setShortcut(QKeySequence(Qt::Key_Backspace));
    B_EffacerTout = bar->addAction(QStringLiteral("Effacer &tout"), this, &TfmAnaTrace::eraseAll);
    B_EffacerTout->setObjectName(QStringLiteral("B_EffacerTout"));
    layout->addWidget(bar);

    pbDessin = new views::EngineView(this);
    pbDessin->setObjectName(QStringLiteral("pbDessin"));
    pbDessin->setMinimumSize(420, 420);
    pbDessin->drawer = [this](views::EngineView *v) {
        v->targetWhole();
        m_context.display.painter().paint(m_context.display.current(), 0.5, true);
    };
    m_points = new views::Overlay(pbDessin, [this](QWidget *on) { paintPoints(on); });
    m_gesture = std::make_unique<pathzoom::Gesture>(pbDessin);
    pbDessin->installEventFilter(this);
    layout->addWidget(pbDessin, 1);

    sgTrace = new QTableWidget(kTracePoints, 11, this);
    sgTrace->setObjectName(QStringLiteral("sgTrace"));
    sgTrace->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headers;
    for (const char *h : {"Durée (ms)", "Durée (%)", "Durée (nb im)", "Phase (ms)", "Phase (%)", "Phase (nb im)", "Dist. (mm)",
                          "X abs. (mm)", "Y abs. (mm)", "X relatif (mm)", "Y relatif (mm)"})
        headers << InterfaceLanguage::text(QString::fromUtf8(h));
    sgTrace->setHorizontalHeaderLabels(headers);
    QStringList rows;
    for (int r = 1; r <= kTracePoints; ++r)
        rows << InterfaceLanguage::text(QStringLiteral("Point ")) + QString::number(r);
    sgTrace->setVerticalHeaderLabels(rows);
    sgTrace->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sized to the header and the ten rows, so that the table does not need to scroll vertically.
    sgTrace->setFixedHeight(sgTrace->horizontalHeader()->height() + sgTrace->verticalHeader()->length() + 4);
    layout->addWidget(sgTrace);
    m_iso = TF_Iso::forSlots(display, this, [this] { redraw(); });
    FinishClosableWindow(this, layout);
    m_measureKey = s.measureKey;
    // Needs m_foot and the current slot, both settled by now; until it has run there is no centre
    // to pick.
    readCentres();
    if (s.mode == KV_DRAW_ISOPRESSURE)
        m_iso->showFor(s);
}

// Stops the timer and gives the shared painter and the engine options back. Without this the zoom
// and the gait line would outlive the window.
TfmAnaTrace::~TfmAnaTrace()
{
    m_animation->stop();
    m_context.display.painter().resetFraming();
    KVConfig(KV_OPT_GAIT_LINE, 0);
    KVConfig(KV_OPT_MAXIMUM_ICON, 1);
}

// Changes the mode of the shared display, then lets the isopressure dialog follow it before the
// drawing is refreshed.
void TfmAnaTrace::setDisplayMode(int mode)
{
    m_context.display.setDisplayMode(mode);
    m_iso->follow(mode, m_context.display.current());
    if (mode == KV_DRAW_PRESSURE_TIME || mode == KV_DRAW_CONTACT_TIME)
        setAnimated(false);
    redraw();
}

void TfmAnaTrace::navigate(int tag)
{
    m_context.display.navigate(tag);
    redraw();
}

// The drawing and the overlay are separate widgets. Both must be refreshed, or the circles would
// stay where they were after a zoom or pan.
void TfmAnaTrace::redraw()
{
    pbDessin->redraw();
    m_points->update();
}

// The button is set from the timer's real state, not from `on`: with an interval of 0 a request to
// start is refused and the button springs back up.
void TfmAnaTrace::setAnimated(bool on)
{
    const int interval = m_context.display.interval();
    if (on && interval > 0)
        m_animation->start(interval);
    else
        m_animation->stop();
    // Without the blocker, setChecked would emit toggled and enter this method again.
    const QSignalBlocker b(B_Trace_Anime);
    B_Trace_Anime->setChecked(m_animation->isActive());
    B_Trace_Anime->setIcon(style()->standardIcon(m_animation->isActive() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

bool TfmAnaTrace::animated() const { return m_animation->isActive(); }

pathzoom::View TfmAnaTrace::view() const
{
    const MeasurePainter &p = m_context.display.painter();
    return {p.zoom, p.offsetX, p.offsetY};
}

// Writes to the painter that the drawing uses, so the change holds for whatever else is drawn
// through it until resetFraming.
void TfmAnaTrace::setView(const pathzoom::View &view)
{
    MeasurePainter &p = m_context.display.painter();
    p.zoom = view.zoom;
    p.offsetX = view.dx;
    p.offsetY = view.dy;
    redraw();
}

// Caches one centre per image, image n at index n - 1. Must run again when the current slot or the
// foot changes.
void TfmAnaTrace::readCentres()
{
    const MeasureSlot &s = m_context.display.current();
    // Foot 0 is passed for types other than "D", where m_foot has no bearing on the centres.
    const int foot = s.type == QLatin1String("D") ? m_foot : 0;
    m_centres.clear();
    for (int image = 1; image <= s.count; ++image) {
        float x = 0, y = 0;
        KVGetCgCoord(s.key, int16_t(image), uint8_t(foot), &x, &y);
        m_centres << QPointF(x, y);
    }
}

// Undoes the zoom, adds the pan, then measures from the middle of the view with y pointing up. In
// a view 400 pixels wide over a 500 mm plate, at zoom 2 and offset 100, pixel 300 is 150 + 100 -
// 200 = 50 unzoomed pixels, or 62.5 mm. It must stay the exact inverse of pixelOf, or clicks would
// miss the circles.
QPointF TfmAnaTrace::mmAt(QPointF pixel) const
{
    const MeasurePainter &p = m_context.display.painter();
    const double w = pbDessin->width(), h = pbDessin->height();
    return {(pixel.x() / p.zoom + p.offsetX - w / 2) * m_plateMm.width() / w,
            (h / 2 - pixel.y() / p.zoom - p.offsetY) * m_plateMm.height() / h};
}

QPointF TfmAnaTrace::pixelOf(QPointF mm) const
{
    const MeasurePainter &p = m_context.display.painter();
    const double w = pbDessin->width(), h = pbDessin->height();
    // An unknown plate size would mean a division by zero.
    if (m_plateMm.isEmpty())
        return {};
    return {(mm.x() * w / m_plateMm.width() + w / 2 - p.offsetX) * p.zoom, (h / 2 - mm.y() * h / m_plateMm.height() - p.offsetY) * p.zoom};
}

// Also returns false for an image that is picked already; eventFilter then treats the press as the
// start of a zoom or pan if the mode allows it.
bool TfmAnaTrace::pickAt(QPoint pixel)
{
    const MeasureSlot &s = m_context.display.current();
    if (m_plateMm.isEmpty())
        return false;
    // The trace can be picked only up to the image shown, and the limit by count covers an image
    // number beyond the recorded ones.
    const auto image = nearestImage(m_centres, mmAt(pixel), std::min(s.image, s.count));
    if (!image || !pickImage(m_picked, *image))
        return false;
    fillTable();
    return true;
}

void TfmAnaTrace::eraseLast()
{
    // The list is in image order, so this removes the point with the highest image number, not the
    // one picked most recently.
    if (!m_picked.isEmpty())
        m_picked.removeLast();
    fillTable();
}

void TfmAnaTrace::eraseAll()
{
    m_picked.clear();
    fillTable();
}

// Switches to the other foot's slot, then reads its centres, then drops the points. The slot has
// to change first because readCentres works on the current one.
void TfmAnaTrace::chooseFoot(int foot)
{
    m_foot = foot == 2 ? 2 : 1;
    (m_foot == 2 ? B_TraceRight : B_TraceLeft)->setChecked(true);
    TMesures &mesures = m_context.display.mesures();
    const int first = TMesures::pairFirst(mesures.current());
    // The two feet of a pair sit in neighbouring slots: with the first at 2, the left foot is slot
    // 2 and the right foot slot 3.
    if (mesures.slot(first).type == QLatin1String("D"))
        mesures.setCurrent(first + m_foot - 1);
    readCentres();
    // The picked numbers belong to the previous foot's centres, and paintPoints indexes the list
    // without a check, so they must not survive the change.
    eraseAll();
    redraw();
}

void TfmAnaTrace::fillTable()
{
    const MeasureSlot &s = m_context.display.current();
    // For type "D" the percentages refer to the last valid image of the chosen foot. A negative
    // answer is raised to 0 below, which leaves those cells empty.
    const int last = s.type == QLatin1String("D") ? KVGetLastValidImgDyn(m_foot) : s.count;
    const QList<QStringList> rows = traceRows(m_picked, m_centres, s.frequency, std::max(last, 0));
    // Goes through the full table, not just the picked rows, so that rows of erased points are
    // emptied.
    for (int r = 0; r < kTracePoints; ++r)
        for (int c = 0; c < sgTrace->columnCount(); ++c) {
            const QString text = r < rows.size() ? rows[r][c] : QString();
            // Items are created on the first pass and reused afterwards.
            if (auto *item = sgTrace->item(r, c))
                item->setText(text);
            else
                sgTrace->setItem(r, c, new QTableWidgetItem(text));
            sgTrace->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    m_points->update();
}

// The rank of a point selects its colour; the limit of kTracePoints in pickImage keeps that index
// inside the table. Centres go through pixelOf, so the circles follow zoom and pan while keeping
// their radius of 4 pixels.
void TfmAnaTrace::paintPoints(QWidget *on)
{
    QPainter p(on);
    p.setRenderHint(QPainter::Antialiasing);
    for (int r = 0; r < m_picked.size(); ++r) {
        p.setPen(QPen(pointColours[r], 2));
        p.drawEllipse(pixelOf(m_centres[m_picked[r] - 1]), 4, 4);
    }
}

void TfmAnaTrace::print()
{
    // The number of picked points goes along with the table, which itself has ten rows whatever
    // was picked.
    const reports::Report report =
        m_context.print.measureReports().analysis(QStringLiteral("Analyse de la trace"), {pbDessin->grab().toImage()},
                                                  {printedTable(*sgTrace, int(m_picked.size()))}, true);
    m_context.print.run(report, m_context.display.current().name, this);
}

// Watches the drawing. A press is first offered to pickAt and may otherwise start a gesture; moves
// and the release are then read by that gesture, and the view it returns is applied through
// setView.
bool TfmAnaTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != pbDessin)
        return QDialog::eventFilter(watched, event);
    // Null unless the event is one of the mouse's, which are the only ones it is read for.
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::Resize:
        // The overlay is not in a layout, so it has to be fitted to the drawing by hand.
        m_points->setGeometry(pbDessin->rect());
        break;
    case QEvent::MouseButtonPress:
        // A press near the trace picks a point; elsewhere on the centres it zooms or pans.
        if (!pickAt(mouse->position().toPoint()) && m_context.display.current().mode == KV_DRAW_PRESSURE_CENTRES) {
            // The timer keeps running but its ticks go unheard, so the image does not change
            // during the gesture. The release lifts the block.
            m_animation->blockSignals(true);
            m_gesture->press(*mouse, view());
        }
        return true;
    case QEvent::MouseMove:
        if (const auto panned = m_gesture->moved(*mouse))
            setView(*panned);
        // Moves are consumed during a drag and otherwise passed on to the drawing.
        return m_gesture->dragging();
    case QEvent::MouseButtonRelease:
        if (const auto ended = m_gesture->released(*mouse)) {
            m_animation->blockSignals(false);
            setView(*ended);
            return true;
        }
        return false;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
