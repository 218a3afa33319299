/*
 * Compares the lateral and medial sides of the feet of one or two measures: difference curves over
 * the images, plus footprints and a ratio index for one chosen image. The constructor builds four
 * panels, fills their curves and then draws from the panels, m_image and m_quantity. A press or
 * drag on a chart passes through eventFilter to showImage or placeCursor, which move the marks and
 * refresh the indices; the engine repaints the footprints through the drawer of each view. The
 * display modes live in the shared measure slots and the gait options in the engine, so the
 * constructor changes both and the destructor sets them back.
 */
#include "app/shell/analysis/LateralWindow.h"

#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

namespace {

constexpr int kWalkwayRedrawMs = 100;

bool isWalkway(const MeasureSlot &s) { return s.type == QLatin1String("T"); }

// Indexed by the value of SideQuantity, which is also the id of the radio button, so the order
// here must follow that enum.
const char *const kQuantities[] = {"Forces", "Surfaces", "P. moyennes", "P. maximales"};

} // namespace

// Entry i of both lists belongs to image i + 1. With imageCount 40 the loop runs to 41 and each
// list gets 41 entries.
FootSides footSides(int acquisition, int foot, int imageCount, int rows)
{
    FootSides sides;
    const auto values = [](const TSideValues &v) { return SideValues{v.surface, v.maxPressure, v.meanPressure}; };
    for (int image = 1; image <= imageCount + 1; ++image) {
        // Both structures start at zero for each image, so an image for which the engine fills in
        // nothing still adds an entry and the lists keep their index.
        TSideValues lateral{}, medial{};
        KVResultMedial(acquisition, int16_t(image), uint8_t(foot), 1, rows, &lateral, &medial);
        sides.lateral << values(lateral);
        sides.medial << values(medial);
    }
    return sides;
}

TfmAnaLateral::TfmAnaLateral(PageContext &context, int measure1, int measure2, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_measures{measure1, measure2}
{
    setObjectName(QStringLiteral("fmAnaLateral"));
    setWindowTitle(QStringLiteral("Analyse médio-latérale"));
    TMesures &mesures = m_context.display.mesures();
    // setDisplayMode overwrites the mode of all slots, so the modes are kept here before its first
    // call.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        m_modes[size_t(n - 1)] = mesures.slot(n).mode;
    KVConfig(KV_OPT_GAIT_LINE, 1);
    KVConfig(KV_OPT_GAIT_PHASES, 0);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QList<TaggedAction> modes = displayModes("B_Lat_Normal", "B_Lat_Iso", "B_Lat_Trace", "B_Lat_Impulse", "B_Lat_Time");
    modes << TaggedAction{KV_DRAW_LATERAL_MEDIAL, "B_Lat_LatMed", QStringLiteral("Latérale / Médiale")};
    // This marks the starting button. The mode itself is applied near the end of the constructor,
    // since setDisplayMode needs m_iso and the drawings of all four panels.
    for (QAction *a : addExclusive(bar, modes, [this](int mode) { setDisplayMode(mode); }))
        a->setChecked(a->data().toInt() == KV_DRAW_LATERAL_MEDIAL);
    bar->addSeparator();
    B_Print = addPrint(bar, "B_Lat_Print", [this] { print(); });
    btExcel = addSpreadsheetExport(bar, QStringLiteral("Exporter les séries dans Excel"));
    layout->addWidget(bar);

    auto *choice = new QGroupBox(this);
    choice->setObjectName(QStringLiteral("rgGraphDyn"));
    auto *choices = new QHBoxLayout(choice);
    rgGraphDyn = new QButtonGroup(this);
    for (int q = 0; q < 4; ++q) {
        auto *b = new QRadioButton(QString::fromUtf8(kQuantities[q]), choice);
        // Digits choose the quantity, as on the graph page.
        b->setShortcut(QKeySequence(Qt::Key_1 + q));
        // The id given here comes back in idClicked and is cast straight to a SideQuantity.
        rgGraphDyn->addButton(b, q);
        choices->addWidget(b);
    }
    // idClicked is sent for clicks and not for setChecked, so this does not reach setQuantity
    // while the charts are still missing.
    rgGraphDyn->button(0)->setChecked(true);
    connect(rgGraphDyn, &QButtonGroup::idClicked, this, [this](int id) { setQuantity(SideQuantity(id)); });
    layout->addWidget(choice);

    m_body = new QWidget(this);
    auto *grid = new QGridLayout(m_body);
    grid->setContentsMargins(0, 0, 0, 0);
    const int rows = m_context.data.plateGrid(KVGetPlateMeasure()).height();
    int largestCount = 0;
    for (int m = 1; m <= 2; ++m) {
        const int first = m_measures[size_t(m - 1)];
        // A slot number of 0 or an empty slot leaves s null and sets the measure to 0. Its two
        // panels are still built, because redrawFootprints and showIndices go through all four,
        // but they stay hidden.
        const MeasureSlot *s = first > 0 && mesures.slot(first).occupied() ? &mesures.slot(first) : nullptr;
        if (!s)
            m_measures[size_t(m - 1)] = 0;
        for (int foot = 1; foot <= 2; ++foot) {
            buildPanel(m, foot, s, rows);
            grid->addWidget(at(m, foot).box, foot - 1, m - 1);
        }
        if (s)
            largestCount = std::max(largestCount, s->count);
    }
    for (int foot = 1; foot <= 2; ++foot) {
        auto *chart = new views::ChartPanel(m_body);
        chart->setObjectName(foot == 1 ? QStringLiteral("chLeft") : QStringLiteral("chRight"));
        chart->setTitle(InterfaceLanguage::text(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit")));
        chart->chart()->legend()->hide();
        chart->setMinimumSize(360, 220);
        // The mouse events of a chart arrive at its viewport, not at the chart widget, so the
        // filter is installed there.
        chart->viewport()->installEventFilter(this);
        grid->addWidget(chart, foot - 1, 2);
        (foot == 1 ? chLeft : chRight) = chart;
    }
    grid->setColumnStretch(2, 2);
    layout->addWidget(m_body, 1);
    // Has to exist before setDisplayMode below, which calls it without a null check.
    m_iso = TF_Iso::forSlots(m_context.display, this, [this] { redrawFootprints(); });
    FinishClosableWindow(this, layout);
    // Every command of the tool bar stays in sight.
    setMinimumWidth(bar->sizeHint().width() + layout->contentsMargins().left() + layout->contentsMargins().right());
    // The cursor may go one past the longest measure, to the global image. With counts of 40 and
    // 55 it runs over 1..56 and starts at 56. With no measure loaded the range is 1..1.
    m_lastImage = largestCount + 1;
    m_image = m_lastImage;
    setDisplayMode(KV_DRAW_LATERAL_MEDIAL);
    drawCharts();
}

TfmAnaLateral::~TfmAnaLateral()
{
    TMesures &mesures = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n)
        mesures.slot(n).mode = m_modes[size_t(n - 1)];
    // draw also changes the gait line while the window shows, so both options are set again from
    // the display's switches, which this window does not alter.
    const DrawSwitches &sw = m_context.display.switches();
    KVConfig(KV_OPT_GAIT_LINE, sw.gaitLine);
    KVConfig(KV_OPT_GAIT_PHASES, sw.phase);
}

// Builds the widgets for a loaded and for an absent measure alike, then picks the slot and fills
// the curves of a loaded one. For an absent measure panel.slot stays 0, which draw, drawCharts and
// print take as nothing to show.
void TfmAnaLateral::buildPanel(int m, int foot, const MeasureSlot *s, int rows)
{
    Panel &panel = at(m, foot);
    const TMesures &mesures = m_context.display.mesures();
    panel.box = new QGroupBox(m_body);
    panel.box->setObjectName(QStringLiteral("P_Mes%1_%2").arg(foot == 1 ? QStringLiteral("Left") : QStringLiteral("Right")).arg(m));
    panel.box->setVisible(s);
    auto *v = new QVBoxLayout(panel.box);
    const QString side = foot == 1 ? QStringLiteral("L") : QStringLiteral("R");
    // Footprint buttons are made for a walkway alone; in other panels the three pointers stay null
    // and must not be used.
    if (s && isWalkway(*s)) {
        auto *choice = new QHBoxLayout;
        auto *group = new QButtonGroup(panel.box);
        for (int k = 0; k < 3; ++k) {
            auto *b = new QToolButton(panel.box);
            b->setObjectName(QStringLiteral("tb%1%2_%3").arg(foot == 1 ? QStringLiteral("Left") : QStringLiteral("Right")).arg(m).arg(k + 1));
            b->setText(QString::number(k + 1));
            b->setToolTip(InterfaceLanguage::text(QStringLiteral("Empreinte")) + QLatin1Char(' ') + QString::number(k + 1));
            b->setCheckable(true);
            // Buttons start disabled, and readWalkway enables those whose footprint can be
            // compared. chooseFootprint relies on this state to refuse the others.
            b->setEnabled(false);
            group->addButton(b, k);
            choice->addWidget(b);
            panel.buttons[size_t(k)] = b;
        }
        choice->addStretch();
        connect(group, &QButtonGroup::idClicked, this, [this, m, foot](int k) { chooseFootprint(m, foot, k); });
        v->addLayout(choice);
    }
    panel.drawing = new views::EngineView(panel.box);
    panel.drawing->setMinimumSize(200, 200);
    // The panel is looked up each time the view paints, so a later change of slot or footprint
    // shows without a new drawer. The engine's target has to be set before draw issues any engine
    // call.
    panel.drawing->drawer = [this, m, foot](views::EngineView *view) {
        view->targetWhole();
        draw(at(m, foot), foot);
    };
    v->addWidget(panel.drawing, 1);
    panel.error = new QLabel(QStringLiteral("Erreur calcul Médio lat"), panel.box);
    panel.error->setStyleSheet(QStringLiteral("color: red"));
    panel.error->hide();
    v->addWidget(panel.error);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Indice L/M"), panel.box));
    panel.index = new QLineEdit(panel.box);
    panel.index->setObjectName(QStringLiteral("e%1%2").arg(side).arg(m));
    panel.index->setReadOnly(true);
    panel.index->setMaximumWidth(80);
    row->addWidget(panel.index);
    row->addStretch();
    v->addLayout(row);
    if (!s)
        return;
    const int first = m_measures[size_t(m - 1)];
    panel.box->setTitle(InterfaceLanguage::text(QStringLiteral("Mesure ")) + QStringLiteral("%1 : ").arg(m) + s->name + QStringLiteral(" - ")
                        + s->time);
    // The title takes the colour that drawCharts gives the line of this measure, which ties the
    // panel to its curve.
    QPalette p = panel.box->palette();
    p.setColor(QPalette::WindowText, slotColour(first, false));
    panel.box->setPalette(p);
    if (isWalkway(*s)) {
        panel.slot = first;
        readWalkway(m, foot);
        return;
    }
    // Each foot of a dynamic measure has its slot of the pair.
    panel.slot = s->type == QLatin1String("D") ? TMesures::pairFirst(first) + foot - 1 : first;
    // If the pair begins at slot 3, the left foot reads slot 3 and the right foot slot 4, each
    // with its own key and count. A measure that is neither dynamic nor a walkway uses the same
    // slot for both feet.
    const MeasureSlot &footSlot = mesures.slot(panel.slot);
    panel.curves = sideCurves(footSides(footSlot.key, foot, footSlot.count, rows), {KVGetUnitPressure(), KVGetMesureSystem()});
}

// Enables the buttons of the comparable footprints and selects the first of them. It needs
// panel.slot and the buttons, so buildPanel calls it after both are set.
void TfmAnaLateral::readWalkway(int m, int foot)
{
    Panel &panel = at(m, foot);
    const MeasureSlot &s = m_context.display.mesures().slot(panel.slot);
    uint8_t firstFoot = 0;
    int32_t count = 0;
    KVGetSummaryOVCalculation(s.key, &firstFoot, &count);
    const QList<int> comparable = comparableFootprints(foot, firstFoot, count);
    for (int k = 0; k < 3; ++k)
        panel.buttons[size_t(k)]->setEnabled(comparable.contains(k));
    if (!comparable.isEmpty()) {
        chooseFootprint(m, foot, comparable.front());
        return;
    }
    // Without a footprint to compare, the foot's first footprint is still shown.
    const std::array<int, 3> feet = walkway::footprintFeet(firstFoot);
    panel.footprint = -1;
    // The search stops at the first match. With feet 2, 1, 2 and a count of 3, foot 1 gets
    // footprint 1; with a count of 1 just the first entry is looked at, the footprint stays -1 and
    // draw leaves the view empty.
    for (int k = 0; k < std::min(3, int(count)) && panel.footprint < 0; ++k)
        if (feet[size_t(k)] == foot)
            panel.footprint = k;
    panel.curves = {};
    panel.error->show();
}

bool TfmAnaLateral::chooseFootprint(int m, int foot, int footprint)
{
    Panel &panel = at(m, foot);
    if (panel.slot == 0 || footprint < 0 || footprint > 2 || !panel.buttons[size_t(footprint)]->isEnabled())
        return false;
    const MeasureSlot &s = m_context.display.mesures().slot(panel.slot);
    panel.footprint = footprint;
    panel.buttons[size_t(footprint)]->setChecked(true);
    const auto differences = walkway::walkList(s.key, KV_WALK_DIFFERENCES, footprint);
    const auto ratios = walkway::walkList(s.key, KV_WALK_RATIOS, footprint);
    panel.curves = differences && ratios ? walkwayCurves(*differences, *ratios) : SideCurves{};
    panel.error->setVisible(!differences || !ratios);
    // While the constructor builds the panels, chLeft is still null because the charts come later.
    // Drawing is then left to the calls at the end of the constructor.
    if (chLeft) {
        drawCharts();
        panel.drawing->redraw();
    }
    return differences && ratios;
}

// Runs from the drawer of a view, once the target is set. It works on a copy of the slot, so the
// image and foot of this panel do not leak into the shared slots.
void TfmAnaLateral::draw(const Panel &panel, int foot) const
{
    if (panel.slot == 0)
        return;
    MeasureSlot shown = m_context.display.mesures().slot(panel.slot);
    // The two measures may differ in length: with m_image at 56 and a slot of 40 images, image 41
    // is drawn, the global one of that slot.
    shown.image = std::min(m_image, shown.count + 1);
    if (!isWalkway(shown)) {
        shown.footRole = foot;
        m_context.display.painter().paint(shown, 0.5, false);
        return;
    }
    if (panel.footprint < 0)
        return;
    // The gait line would cross the split of the lateral/medial drawing.
    KVConfig(KV_OPT_GAIT_LINE, shown.mode != KV_DRAW_LATERAL_MEDIAL);
    // MeasurePainter sets the iso levels for the other types. This path calls the engine directly,
    // so it has to set them itself.
    if (shown.mode == KV_DRAW_ISOPRESSURE)
        KVIsoSetPc(shown.iso[0], shown.iso[1], shown.iso[2]);
    KVDrawOVFoot(shown.key, shown.image, panel.footprint, shown.mode, KV_WALK_TO_WINDOW);
}

// The first panel of a measure stands for both, since the two panels of a walkway hold the same
// slot.
bool TfmAnaLateral::walkway() const
{
    for (const auto &measure : m_panels)
        if (measure[0].slot > 0 && isWalkway(m_context.display.mesures().slot(measure[0].slot)))
            return true;
    return false;
}

void TfmAnaLateral::redrawFootprints()
{
    for (const auto &measure : m_panels)
        for (const Panel &panel : measure)
            panel.drawing->redraw();
    // Restarts the clock against which eventFilter spaces the redraws of a drag.
    m_sinceDrawn.start();
}

// draw takes the mode from the slot, so it is enough to write it there and redraw the footprints;
// the charts do not depend on it.
void TfmAnaLateral::setDisplayMode(int mode)
{
    TMesures &mesures = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n)
        mesures.slot(n).mode = mode;
    m_iso->follow(mode, mesures.currentSlot());
    redrawFootprints();
}

void TfmAnaLateral::setQuantity(SideQuantity quantity)
{
    m_quantity = quantity;
    // Also checks the button when the call does not come from a click. Since setChecked sends no
    // idClicked, this does not call setQuantity again.
    rgGraphDyn->button(int(quantity))->setChecked(true);
    drawCharts();
}

namespace {

QString quantityTitle(SideQuantity quantity, const Units &units)
{
    const QString name = InterfaceLanguage::text(QString::fromUtf8(kQuantities[int(quantity)]));
    switch (quantity) {
    case SideQuantity::Force: return Units::captioned(name, QStringLiteral("N"));
    case SideQuantity::Surface: return Units::captioned(name, units.area);
    // Both pressure quantities, mean and maximum, share this unit.
    default: return Units::captioned(name, units.pressure);
    }
}

} // namespace

// Rebuilds both charts from the curves the panels already hold, without reading the series again.
// It ends with showImage, so marks, indices and footprints match the new quantity.
void TfmAnaLateral::drawCharts()
{
    for (int foot = 1; foot <= 2; ++foot) {
        views::ChartPanel *chart = foot == 1 ? chLeft : chRight;
        chart->clear();
        chart->setAxes({InterfaceLanguage::text(QStringLiteral("Image")), {}, false}, {quantityTitle(m_quantity, m_context.units), {}, false});
        for (int m = 1; m <= 2; ++m) {
            const Panel &panel = at(m, foot);
            if (panel.slot > 0)
                chart->addLine(QStringLiteral("%1").arg(m), panel.curves.difference[size_t(m_quantity)], slotColour(m_measures[size_t(m - 1)], false),
                               2);
        }
    }
    showImage(m_image);
}

void TfmAnaLateral::showImage(int image)
{
    placeCursor(image);
    redrawFootprints();
}

void TfmAnaLateral::placeCursor(int image)
{
    // Callers may pass a position outside the chart: a press left of the first image gives 1, one
    // beyond the end gives the global image.
    m_image = std::clamp(image, 1, m_lastImage);
    const int first = m_measures[0];
    // The phase lines come from the first measure alone, and just when it is dynamic. A second
    // measure adds none.
    const MeasureSlot *dynamic =
        first > 0 && m_context.display.mesures().slot(first).type == QLatin1String("D") ? &m_context.display.mesures().slot(first) : nullptr;
    for (int foot = 1; foot <= 2; ++foot) {
        views::ChartPanel *chart = foot == 1 ? chLeft : chRight;
        chart->clearMarks();
        chart->addMark({views::ChartPanel::Mark::Vertical, double(m_image), 0, QString(), Qt::gray, Qt::SolidLine});
        chart->addMark({views::ChartPanel::Mark::Horizontal, 0, 0, QString(), Qt::black, Qt::SolidLine});
        int32_t t[4] = {};
        // Times of 0 or less are left out: 5, 12, 0, 0 draws T1 at 5 and T2 at 12.
        if (dynamic && KVGetTimeDyn(dynamic->key, uint8_t(foot), &t[0], &t[1], &t[2], &t[3]))
            for (int k = 0; k < 4; ++k)
                if (t[k] > 0)
                    chart->addMark({views::ChartPanel::Mark::Vertical, double(t[k]), 0, QStringLiteral("T%1").arg(k + 1), Qt::darkGreen, Qt::DashLine});
    }
    showIndices();
}

void TfmAnaLateral::showIndices()
{
    for (auto &measure : m_panels)
        for (Panel &panel : measure) {
            // Without a reading at this image the field is emptied, so no index of an earlier
            // image stays in it.
            const auto reading = readingAt(panel.curves, m_quantity, m_image);
            panel.index->setText(reading ? QString::asprintf("%.03f", reading->index) : QString());
        }
}

// Prints the chosen quantity at m_image as a table with one row for each foot of a loaded measure,
// below a picture of the panels and charts.
void TfmAnaLateral::print()
{
    const auto value = [](const std::optional<double> &v) { return v ? QString::asprintf("%.2f", *v) : QStringLiteral("-"); };
    const QString unit = quantityTitle(m_quantity, m_context.units);
    // Cuts the unit from the title at its last opening bracket: "Forces (N)" gives "(N)". This
    // depends on quantityTitle putting the unit in brackets at the end.
    const QString u = unit.mid(unit.lastIndexOf(QLatin1Char('(')));
    reports::Table table{{InterfaceLanguage::text(QStringLiteral("Image")) + QLatin1Char(' ') + QString::number(m_image),
                          InterfaceLanguage::text(QStringLiteral("Latéral")) + QLatin1Char(' ') + u,
                          InterfaceLanguage::text(QStringLiteral("Médial")) + QLatin1Char(' ') + u,
                          InterfaceLanguage::text(QStringLiteral("Différence")) + QLatin1Char(' ') + u,
                          InterfaceLanguage::text(QStringLiteral("Indice L/M"))},
                         {},
                         {2.2, 1, 1, 1, 1}};
    for (int m = 1; m <= 2; ++m)
        for (int foot = 1; foot <= 2; ++foot) {
            const Panel &panel = at(m, foot);
            if (panel.slot == 0)
                continue;
            QString name = InterfaceLanguage::text(QStringLiteral("Mesure ")) + QString::number(m) + QStringLiteral(" - ")
                + InterfaceLanguage::text(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit"));
            // Footprints count from 0 inside and from 1 on paper, like the buttons. Panels without
            // a footprint hold -1 and get no suffix.
            if (panel.footprint >= 0)
                name += QStringLiteral(" - ") + InterfaceLanguage::text(QStringLiteral("Empreinte")) + QLatin1Char(' ') + QString::number(panel.footprint + 1);
            const auto reading = readingAt(panel.curves, m_quantity, m_image);
            // The two sides are optional within a reading, so a row can show "-" for them and
            // still have a difference and an index.
            table.rows << QStringList{name, value(reading ? reading->lateral : std::nullopt), value(reading ? reading->medial : std::nullopt),
                                      reading ? QString::asprintf("%.2f", reading->difference) : QStringLiteral("-"),
                                      reading ? QString::asprintf("%.03f", reading->index) : QStringLiteral("-")};
        }
    TF_Print &p = m_context.print;
    // Grabbing m_body alone leaves the tool bar and the quantity buttons out of the picture.
    p.run(p.measureReports().analysis(QStringLiteral("Analyse médio-latérale"), {m_body->grab().toImage()}, {table}, true),
          m_context.display.current().name, this);
}

bool TfmAnaLateral::eventFilter(QObject *watched, QEvent *event)
{
    for (views::ChartPanel *chart : {chLeft, chRight}) {
        // The filter is already installed while the constructor still has to assign the chart
        // pointers, hence the null check.
        if (!chart || watched != chart->viewport())
            continue;
        const auto *mouse = dynamic_cast<QMouseEvent *>(event);
        // Paint, resize and other events that are not mouse events go on to QDialog.
        if (!mouse)
            break;
        // On a move, button() names no button, so the held state is read from buttons(), which
        // serves presses as well.
        const bool choosing = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)
            && (mouse->buttons() & Qt::LeftButton);
        if (choosing) {
            // The x axis counts images, so 12.4 gives image 12 and 12.6 gives 13. placeCursor
            // later brings the number into range.
            const int image = int(std::lround(chart->valueAt(mouse->position().toPoint()).x()));
            // A walkway's footprints are costly to draw: the cursor moves the charts at once,
            // the footprints at most every 100 ms and when the button is let go.
            if (walkway() && event->type() == QEvent::MouseMove && m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < kWalkwayRedrawMs)
                placeCursor(image);
            else
                showImage(image);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            redrawFootprints();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
