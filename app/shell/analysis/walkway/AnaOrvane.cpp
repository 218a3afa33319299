/*
 * Shows a walkway measure as a zoomable track with an overview, a phase strip, a force chart and a
 * table of footprint values. The current slot of the shared SlotDisplay is the common state: the
 * position bar writes its image, and the drawers and the chart's cursor read it back when they
 * paint. Zoom and offset live in the engine's configuration, which both track views share, so the
 * overview has to change and restore them around its own drawing. GereInfosAnaTrack refreshes the
 * page for a measure, while AddSeries reloads the chart and table only when the measure's key
 * changes.
 */
#include "app/shell/analysis/walkway/AnaOrvane.h"

#include "app/shell/EngineText.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/analysis/walkway/PassForces.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/data/Routines.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QChart>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <optional>

namespace shell {

namespace {

constexpr int kPhaseChartHeight = 125;
constexpr int kZoomMinimum = 100;

// The force chart with its cursor: a black cross of 10 pixels each side and a circle of 4 on
// the sum curve at the current image.
class ForceChart final : public views::ChartPanel
{
public:
    using views::ChartPanel::ChartPanel;
    // Asked at each foreground paint, so the cross follows the current image with a plain viewport
    // update and no change to the series. An empty answer draws no cross.
    std::function<std::optional<QPointF>()> cursor;
    QLineSeries *sum = nullptr;

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override
    {
        // The base class draws first so that the cross ends up on top of whatever it paints.
        views::ChartPanel::drawForeground(painter, rect);
        const auto at = cursor ? cursor() : std::nullopt;
        if (!at || !sum)
            return;
        // The point is mapped through the sum curve so that the cross uses the same axes as that
        // curve.
        const QPointF p = chart()->mapToPosition(*at, sum);
        painter->save();
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawLine(p - QPointF(10, 0), p + QPointF(10, 0));
        painter->drawLine(p - QPointF(0, 10), p + QPointF(0, 10));
        painter->drawEllipse(p, 4, 4);
        painter->restore();
    }
};

// The lens over the overview: a yellow outline, transparent to the mouse.
class LensFrame final : public QWidget
{
public:
    explicit LensFrame(QWidget *parent) : QWidget(parent)
    {
        // Without this the lens would swallow the presses and moves that pbZoom's event filter
        // needs for dragging it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::yellow, 1));
        // A one-pixel outline on the full rectangle would put its right and bottom edges just
        // outside the widget, where they are clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TfmAnaOrvane::TfmAnaOrvane(PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfmAnaOrvane"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QWidget(this);
    m_area->installEventFilter(this);
    layout->addWidget(m_area, 1);
    layout->addWidget(buildPanel());

    pTrack = new QWidget(m_area);
    pTrack->setObjectName(QStringLiteral("pTrack"));
    pTrack->setAutoFillBackground(true);
    pTrack->setPalette(QPalette(Qt::black));
    pbTrack = new views::EngineView(pTrack);
    pbTrack->setObjectName(QStringLiteral("pbTrack"));
    pbTrack->setMinimumSize(0, 0);
    pbTrack->setMouseTracking(true);
    pbTrack->installEventFilter(this);
    pbTrack->drawer = [this](views::EngineView *) { drawTrack(); };

    pZoom = new QWidget(pTrack);
    pZoom->setObjectName(QStringLiteral("pZoom"));
    pZoom->hide();
    pbZoom = new views::EngineView(pZoom);
    pbZoom->setObjectName(QStringLiteral("pbZoom"));
    pbZoom->setMinimumSize(0, 0);
    pbZoom->setMouseTracking(true);
    pbZoom->installEventFilter(this);
    pbZoom->drawer = [this](views::EngineView *) { drawOverview(); };
    m_lensFrame = new LensFrame(pbZoom);

    TrackBar1 = new QSlider(Qt::Horizontal, m_area);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 100);
    // The value is set before the connection below, so positionMoved doesn't run during
    // construction and change the slot's image.
    TrackBar1->setValue(1);
    TrackBar1->setToolTip(QStringLiteral("Image"));
    connect(TrackBar1, &QSlider::valueChanged, this, &TfmAnaOrvane::positionMoved);

    pbBGraph = new views::EngineView(m_area);
    pbBGraph->setObjectName(QStringLiteral("pbBGraph"));
    pbBGraph->setFixedHeight(kPhaseChartHeight);
    // The phases exist for walkway measures, type T; for other types, an empty slot or a closing
    // application the strip isn't drawn.
    pbBGraph->drawer = [this](views::EngineView *view) {
        const MeasureSlot &s = m_context.display.current();
        if (closing() || !s.occupied() || s.type != QLatin1String("T"))
            return;
        KVDisplayOVPhases(view, 0, 0, view->width(), view->height(), s.key, KV_WALK_TO_WINDOW);
    };

    auto *chart = new ForceChart(m_area);
    chart->setObjectName(QStringLiteral("Chart1"));
    chart->setTitle(QStringLiteral("Force (%)"));
    chart->chart()->legend()->hide();
    // Images count from 1 and points from 0, so image 1 reads point 0. An image outside the
    // measure, or one with no point on the curve, hides the cross.
    chart->cursor = [this]() -> std::optional<QPointF> {
        const MeasureSlot &s = m_context.display.current();
        auto *forces = static_cast<ForceChart *>(Chart1);
        if (!forces->sum || s.image < 1 || s.image > s.count)
            return std::nullopt;
        const QList<QPointF> points = forces->points(forces->sum);
        if (s.image - 1 >= points.size())
            return std::nullopt;
        return points[s.image - 1];
    };
    Chart1 = chart;

    tmZoom = new QTimer(this);
    tmZoom->setObjectName(QStringLiteral("tmZoom"));
    // One shot of 1.5 seconds: the overview stays that long after the zoom returns to its minimum,
    // then zoomTimedOut hides it.
    tmZoom->setSingleShot(true);
    tmZoom->setInterval(1500);
    connect(tmZoom, &QTimer::timeout, this, &TfmAnaOrvane::zoomTimedOut);
}

QWidget *TfmAnaOrvane::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(260);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 0, 0, 0);

    auto *gbGraph = new QGroupBox(panel);
    gbGraph->setObjectName(QStringLiteral("gbGraph"));
    auto *sliders = new QFormLayout(gbGraph);
    tbZoom = new QSlider(Qt::Horizontal, gbGraph);
    tbZoom->setObjectName(QStringLiteral("tbZoom"));
    tbZoom->setRange(kZoomMinimum, 500);
    tbZoom->setSingleStep(20);
    tbZoom->setPageStep(20);
    // Range and value are set before connecting. This panel is built before the track views and
    // the timer, which zoomChanged uses, so an early signal would reach pointers not yet set.
    tbZoom->setValue(kZoomMinimum);
    connect(tbZoom, &QSlider::valueChanged, this, &TfmAnaOrvane::zoomChanged);
    // The animation rests while the zoom changes.
    connect(tbZoom, &QSlider::sliderPressed, this, [this] { m_context.display.holdAnimation(true); });
    connect(tbZoom, &QSlider::sliderReleased, this, [this] { m_context.display.holdAnimation(false); });
    sliders->addRow(QStringLiteral("Zoom"), tbZoom);
    tbSpeed = new QSlider(Qt::Horizontal, gbGraph);
    tbSpeed->setObjectName(QStringLiteral("tbSpeed"));
    tbSpeed->setRange(-10, 10);
    tbSpeed->setValue(0);
    connect(tbSpeed, &QSlider::valueChanged, &m_context.display, &SlotDisplay::setSpeed);
    sliders->addRow(QStringLiteral("Vitesse d'animation"), tbSpeed);
    v->addWidget(gbGraph);

    auto *gbCalculs = new QGroupBox(QStringLiteral("Calculs"), panel);
    gbCalculs->setObjectName(QStringLiteral("gbCalculs"));
    auto *form = new QFormLayout(gbCalculs);
    // A read-only value with its unit beside it; the row's caption, edit and unit.
    const auto valueRow = [&](const char *name, const QString &caption, const QString &unit) {
        auto *edit = new QLineEdit(gbCalculs);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        auto *label = new QLabel(unit, gbCalculs);
        row->addWidget(label);
        auto *title = new QLabel(caption, gbCalculs);
        form->addRow(title, row);
        return std::tuple{title, edit, label};
    };
    QLabel *title = nullptr;
    // The tuple fills the members directly. The title, and later speedUnit, are just places to put
    // the parts that aren't kept, and are overwritten by the next row.
    std::tie(title, edValCurseur, lbl_edVal) = valueRow("edValCurseur", QStringLiteral("Curseur"), m_context.units.pressure);
    lbl_edVal->setObjectName(QStringLiteral("lbl_edVal"));
    QLabel *speedUnit = nullptr;
    std::tie(title, edVitesse, speedUnit) = valueRow("edVitesse", QStringLiteral("Vitesse"), QStringLiteral("m/s"));
    // The speed is measured but not shown.
    for (QWidget *w : std::initializer_list<QWidget *>{title, edVitesse, speedUnit})
        w->hide();
    std::tie(title, edCadence, speedUnit) = valueRow("edCadence", QStringLiteral("Cadence"), QStringLiteral("pas/mn"));

    auto *feet = new QHBoxLayout;
    int n = 0;
    // The loop runs over the addresses of the members, so each new button is stored in sb0, sb1 or
    // sb2. They stay disabled until a measure says how many footprints it has.
    for (QToolButton **button : {&sb0, &sb1, &sb2}) {
        *button = new QToolButton(gbCalculs);
        (*button)->setObjectName(QStringLiteral("sb%1").arg(n++));
        (*button)->setEnabled(false);
        feet->addWidget(*button);
    }
    form->addRow(feet);

    sgResults = new QTableWidget(3, 4, gbCalculs);
    sgResults->setObjectName(QStringLiteral("sgResults"));
    sgResults->horizontalHeader()->hide();
    sgResults->verticalHeader()->hide();
    sgResults->setSelectionMode(QAbstractItemView::NoSelection);
    sgResults->setFocusPolicy(Qt::NoFocus);
    sgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The captions as wide as their language needs, the values sharing the rest.
    sgResults->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgResults->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Every cell gets its item here, because the later updates call item(r, c)->setText without
    // testing for null.
    for (int r = 0; r < 3; ++r) {
        sgResults->setItem(r, 0, new QTableWidgetItem);
        for (int c = 1; c < 4; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sgResults->setItem(r, c, item);
        }
    }
    sgResults->setFixedHeight(sgResults->rowHeight(0) * 3 + 4);
    form->addRow(sgResults);
    v->addWidget(gbCalculs);
    v->addStretch();
    return panel;
}

// Drawers and layoutArea ask this first, so late paint or resize events don't reach the engine or
// the widgets while the application object is being destroyed.
bool TfmAnaOrvane::closing() const { return QCoreApplication::closingDown(); }

// Refreshes the page for the current measure: captions, footprint buttons, cadence, zoom, then
// curves and drawings. Other types than T return at once and leave the page as it was.
void TfmAnaOrvane::GereInfosAnaTrack()
{
    const MeasureSlot &s = m_context.display.current();
    if (s.type != QLatin1String("T"))
        return;
    // The units are the engine's, known once it started; the captions are the detailed view's.
    const Units &u = m_context.units;
    lbl_edVal->setText(u.pressure);
    const QString captions[3] = {Units::captioned(InterfaceLanguage::text(QStringLiteral("Surface")), u.area),
                                 Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Moy.")), u.pressure),
                                 Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Max.")), u.pressure)};
    for (int r = 0; r < 3; ++r)
        sgResults->item(r, 0)->setText(captions[r]);
    uint8_t first = 0;
    int32_t count = 0;
    // The engine gives the first foot and the number of footprints; footprintFeet works out the
    // foot of each of the three buttons from the first.
    if (KVGetSummaryOVCalculation(s.key, &first, &count) == KV_WALK_OK) {
        const auto feet = walkway::footprintFeet(first);
        QToolButton *buttons[3] = {sb0, sb1, sb2};
        for (int k = 0; k < 3; ++k) {
            QToolButton *b = buttons[k];
            b->setText(walkway::footCaption(feet[size_t(k)]));
            // With two footprints sb0 and sb1 are enabled and sb2 isn't.
            b->setEnabled(count >= k + 1);
        }
    } else {
        LogLine(QStringLiteral("GereInfosAnaTrack : KVGetSummaryOVCalculation %1").arg(s.key));
    }
    // Both values come in hundredths: 140 shows as 1.4 and 11250 as 112.5. A list with fewer than
    // two values is treated like a missing one.
    if (const auto speed = walkway::walkList(s.key, KV_WALK_SPEED, 0); speed && speed->size() >= 2) {
        edVitesse->setText(QString::asprintf("%03.1f", (*speed)[0] / 100.0));
        edCadence->setText(QString::asprintf("%03.1f", (*speed)[1] / 100.0));
    } else {
        edCadence->clear();
    }
    // Back to the whole walkway at once, without the overview's moment.
    resetZoom();
    tmZoom->stop();
    zoomTimedOut();
    AddSeries();
    repaintAll();
}

// Fills the force chart and the result table from the current measure. It is called both on
// refresh and each time the page is shown, so the cached key spares reloading the same measure.
void TfmAnaOrvane::AddSeries()
{
    const MeasureSlot &s = m_context.display.current();
    if (s.key == m_cachedKey)
        return;
    auto *chart = static_cast<ForceChart *>(Chart1);
    chart->sum = walkway::showPassForces(*chart, s.key);
    if (!chart->sum) {
        // Forgetting the key makes the next call try again instead of taking the failed measure
        // for a loaded one.
        m_cachedKey = -1;
        return;
    }
    // Each footprint's whole print, in the global image: at the pass's last image a foot that
    // has left the track reads 0.
    // A footprint the pass does not have leaves its column empty rather than reading 0.
    for (int k = 0; k < 3; ++k) {
        // The image after the last, s.count + 1, is the global one: for a measure of 60 images
        // that is 61.
        const auto list = walkway::walkList(s.key, s.count + 1, k);
        // An absent list is replaced by an empty one just for this call; whether a cell shows a
        // number is decided by the list itself below.
        const auto values = walkway::footprintValues(list.value_or(std::vector<float>{}));
        for (int r = 0; r < 3; ++r)
            sgResults->item(r, k + 1)->setText(list ? QString::asprintf("%3.0f", values[size_t(r)]) : QString());
    }
    m_cachedKey = s.key;
}

// Brings the position bar and the chart's cross in line with an image that was changed elsewhere.
void TfmAnaOrvane::NumImageChanged()
{
    if (!isVisible())
        return;
    const MeasureSlot &s = m_context.display.current();
    const int position = walkway::positionOfImage(s.image, s.count);
    if (position > 0) {
        // Unblocked, setValue would call positionMoved, which would set the image again from the
        // bar's position and start another repaint.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(position);
    }
    // The viewport is enough, as the cross is worked out in drawForeground and the curves haven't
    // changed.
    Chart1->viewport()->update();
}

void TfmAnaOrvane::positionMoved(int position)
{
    // A reference to the shared slot, not a copy: the image written here is the one the drawers
    // and the chart's cursor read.
    MeasureSlot &s = m_context.display.current();
    if (!s.occupied())
        return;
    s.image = walkway::imageAtPosition(position, s.count);
    // The pages draw the new image, this one through repaintAll.
    m_context.display.repaint();
}

void TfmAnaOrvane::repaintAll()
{
    pbTrack->redraw();
    // At the minimum zoom the overview has no part of the track to point out, so its drawing is
    // skipped.
    if (tbZoom->value() > kZoomMinimum)
        pbZoom->redraw();
    pbBGraph->redraw();
}

// Going through the slider lets zoomChanged update the engine and the views. If the slider is
// already at its minimum, Qt sends no signal and nothing happens.
void TfmAnaOrvane::resetZoom() { tbZoom->setValue(kZoomMinimum); }

void TfmAnaOrvane::drawTrack()
{
    const MeasureSlot &s = m_context.display.current();
    if (closing() || !s.occupied())
        return;
    pbTrack->targetWhole();
    m_context.display.painter().paint(s, 0.5, false);
}

void TfmAnaOrvane::drawOverview()
{
    const MeasureSlot &s = m_context.display.current();
    const int zoom = tbZoom->value();
    if (closing() || !s.occupied() || zoom <= 0)
        return;
    // The overview shows the whole walkway, plain: zoom, offset, measures and phases are turned
    // off in the shared configuration before painting.
    for (int code : {int(KV_CONF_WALK_ZOOM), int(KV_CONF_DRAW_OFFSET), int(KV_OPT_MEASURES), int(KV_OPT_GAIT_PHASES)})
        KVSetConfiguration(code, 0);
    pbZoom->targetWhole();
    m_context.display.painter().paint(s, 0.5, false);
    // The lens keeps its corner but is fitted to the present zoom and overview size. This comes
    // before the offset, which is computed from the fitted lens.
    m_lens = walkway::fittedLens(m_lens.topLeft(), pbZoom->size(), zoom);
    // From here the settings of the main view are put back. Left at 0, they would make the next
    // drawTrack paint the track unzoomed and without its measures.
    KVSetConfiguration(KV_CONF_WALK_ZOOM, zoom);
    KVSetConfiguration(KV_CONF_DRAW_OFFSET, walkway::lensOffset(m_lens, pbZoom->size(), pbTrack->size(), zoom));
    KVSetConfiguration(KV_OPT_MEASURES, 1);
    // The phases follow the user's switch, so they are restored from the display's state and not
    // simply turned on.
    KVSetConfiguration(KV_OPT_GAIT_PHASES, m_context.display.switches().phase);
    m_lensFrame->setGeometry(m_lens);
    m_lensFrame->raise();
    // The overview took over the drawing target above; this gives it back to the main view.
    pbTrack->targetWhole();
}

void TfmAnaOrvane::zoomChanged(int value)
{
    // The timer starts just on the way down: from 180 to 100 it starts, and a move back to 120
    // before it runs out stops it, so the overview stays.
    if (m_previousZoom > kZoomMinimum && value == kZoomMinimum)
        tmZoom->start();
    if (value != kZoomMinimum)
        tmZoom->stop();
    if (isVisible())
        pZoom->show();
    m_previousZoom = value;
    KVSetConfiguration(KV_CONF_WALK_ZOOM, value);
    // The overview goes first because its drawer works out the offset for the new zoom, and the
    // main view is drawn with that offset.
    pbZoom->redraw();
    pbTrack->redraw();
}

void TfmAnaOrvane::zoomTimedOut()
{
    pZoom->hide();
    // At the minimum zoom the whole walkway is shown, so an offset left from the last lens
    // position would shift it.
    KVSetConfiguration(KV_CONF_DRAW_OFFSET, 0);
    // Below the minimum, this stands for no earlier zoom, so a later change to 100 doesn't start
    // the timer unless a higher zoom came between.
    m_previousZoom = -1;
    pbTrack->redraw();
}

void TfmAnaOrvane::showValueUnder(QPoint position)
{
    const MeasureSlot &s = m_context.display.current();
    // The engine is told of the move before the slot is tested, so it follows the mouse over an
    // empty slot or another type too.
    KVMesureMove(uint16_t(position.x()), uint16_t(position.y()));
    if (!s.occupied() || s.type != QLatin1String("T"))
        return;
    const double value = KVGetValue(s.key, int16_t(s.image), uint8_t(s.footRole), position.x(), position.y());
    // A negative value blanks the field; zero is a real reading and is shown.
    edValCurseur->setText(value < 0 ? QString() : formatValue(engineText(KVGetPressureFormat), value).trimmed());
}

// Stacks the track, position bar, phase strip and force chart from top to bottom. The track's size
// is decided first, and the parts below take its width.
void TfmAnaOrvane::layoutArea()
{
    if (closing())
        return;
    const int a = m_area->width() - 5;
    // Besides the strip and the bar, 180 pixels are held back for the force chart and the gaps.
    // The lower limits on the next line keep the size positive in a very small area.
    const int b = m_area->height() - kPhaseChartHeight - TrackBar1->sizeHint().height() - 180;
    const QSize panel = walkway::walkwayPanelSize(std::max(a, 3), std::max(b, 1));
    pTrack->setGeometry(0, 0, panel.width(), panel.height());
    pbTrack->setGeometry(pTrack->rect());
    const int barHeight = TrackBar1->sizeHint().height();
    TrackBar1->setGeometry(0, panel.height() + 5, panel.width(), barHeight);
    pbBGraph->setGeometry(0, TrackBar1->geometry().bottom() + 6, panel.width(), kPhaseChartHeight);
    // The chart takes what is left: in an area 800 high with a bar of 20 and a track of 300, that
    // is 800 - 125 - 20 - 300 - 30 = 325. It never goes below 60, even when that doesn't fit.
    const int chartHeight = m_area->height() - kPhaseChartHeight - barHeight - panel.height() - 30;
    Chart1->setGeometry(0, pbBGraph->geometry().bottom() + 6, panel.width(), std::max(chartHeight, 60));
    // The overview covers a quarter of the track's width and height in its top left corner; the
    // lens is refitted to this size at its next drawing.
    pZoom->setGeometry(1, 1, panel.width() / 4, panel.height() / 4);
    pbZoom->setGeometry(pZoom->rect());
}

void TfmAnaOrvane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutArea();
}

void TfmAnaOrvane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_context.display.painter().resetFraming();
    layoutArea();
    // Costs nothing when the measure is the one already loaded, and catches one that changed while
    // the page was hidden.
    AddSeries();
}

bool TfmAnaOrvane::eventFilter(QObject *watched, QEvent *event)
{
    // Null for events that aren't mouse events, so the branches below can use it as their test.
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    if (watched == m_area && event->type() == QEvent::Resize) {
        layoutArea();
    } else if (watched == pbTrack && mouse) {
        if (event->type() == QEvent::MouseMove) {
            pbTrack->unsetCursor();
            showValueUnder(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // A left press hands the point to the engine's measuring tool, which showValueUnder
            // then keeps informed of the moves.
            KVMesureSet(uint16_t(mouse->position().x()), uint16_t(mouse->position().y()));
        }
    } else if (watched == pbZoom && mouse) {
        const QPoint at = mouse->position().toPoint();
        const bool over = m_lens.contains(at);
        // A drag can start only inside the lens; a press elsewhere in the overview does nothing
        // here.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && over) {
            m_dragging = true;
            m_lastMouse = at;
        } else if (event->type() == QEvent::MouseMove) {
            pbZoom->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
            // Leaving the lens ends the drag, so the mouse has to be pressed on it again to go on.
            if (m_dragging && !over) {
                m_dragging = false;
            } else if (m_dragging) {
                // The lens moves by the step since the last event: from (10, 5), with the mouse
                // going from (20, 10) to (26, 12), it goes to (16, 7).
                const QPoint moved = m_lens.topLeft() + at - m_lastMouse;
                // Only the top and left are limited here; drawOverview passes the corner through
                // fittedLens before using it.
                m_lens.moveTo(std::max(moved.x(), 0), std::max(moved.y(), 0));
                // Without this update the next event would add the same step again and the lens
                // would run ahead of the mouse.
                m_lastMouse = at;
                pbZoom->redraw();
                pbTrack->redraw();
            }
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            pbZoom->redraw();
            pbTrack->redraw();
        }
    }
    // The events are watched, not consumed: the result of the base class lets them go on to the
    // widget.
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
