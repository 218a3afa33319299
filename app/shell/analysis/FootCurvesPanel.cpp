/*
 * Lets the user choose which quantity of which measure the two foot charts draw, for dynamic
 * measures and walkway passes, and edit the phase times of a dynamic measure. The type of the
 * current slot decides which set of controls is shown and how their ids are read. Controls that
 * change the picture emit redrawNeeded(), and draw() then fills the charts it was given, fits a
 * common scale and refreshes the phase texts. The phase times are kept by the engine: they are
 * read from it whenever needed and written back after a click or a reset.
 */
#include "app/shell/analysis/FootCurvesPanel.h"

#include "app/reports/LayoutParts.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

using namespace footcurves;

namespace {

QString translated(const char *french) { return InterfaceLanguage::text(QString::fromUtf8(french)); }

// Follows the order of Item, because a button's index is cast straight to an Item; kChartTitles is
// indexed the same way. The empty title of the combined item makes footTitle() show the foot's
// name alone.
const char *kDynamicItems[] = {"Forces", "Surfaces", "P. moyennes", "P. maximales", "Vitesses", "Surf+PMax+PMoy"};
const char *kChartTitles[] = {"Forces", "Surfaces", "Pressions moyennes", "Pressions maximales", "Vitesses", ""};
const char *kFeet[] = {"Pied gauche", "Pied droit"};
// The combined item's legend: surface, mean pressure, maximum pressure.
const QColor kLegend[] = {QColor(0, 0, 160), QColor(0, 128, 0), QColor(200, 0, 0)};
const char *kLegendNames[] = {"Surface", "P. moyenne", "P. maximale"};

} // namespace

// Asks the engine for each foot and image in turn, so image k ends up at index k - 1. The engine
// takes the image number as 16 bits, hence the bound at INT16_MAX. A count of 0 gives two empty
// lists.
std::array<QList<FootImage>, 2> dynamicFeet(int key, int count)
{
    std::array<QList<FootImage>, 2> feet;
    for (int foot = 1; foot <= 2; ++foot)
        for (int k = 1; k <= count && k <= INT16_MAX; ++k) {
            TResultValues r{};
            KVResult(key, int16_t(k), uint8_t(foot), &r);
            // The initialiser follows the fields of FootImage, where the maximum comes before the
            // mean, unlike in Item.
            feet[size_t(foot - 1)] << FootImage{r.surface, r.maxPressure, r.meanPressure};
        }
    return feet;
}

// The foot counts from 0 here, as for the charts, while the engine calls count it from 1.
QColor footColour(int foot) { return foot == 0 ? QColor(200, 0, 0) : QColor(0, 0, 128); }

FootCurvesPanel::FootCurvesPanel(PageContext &context, const std::array<views::ChartPanel *, 2> &charts, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_charts(charts)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    // The measures: one button each, the pressed one is the measure the phases and the combined
    // curves are about.
    auto *buttons = new QHBoxLayout;
    m_choice = new QButtonGroup(this);
    for (int n = 1; n <= 4; ++n) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("B_Graph_%1").arg(n));
        b->setCheckable(true);
        // The button id is the slot number itself, 1 to 4, while B_Graph counts from 0.
        m_choice->addButton(b, n);
        B_Graph[size_t(n - 1)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // idClicked comes from real clicks and click(), not from setChecked(), so showSlots() can mark
    // the current button without starting another refresh.
    connect(m_choice, &QButtonGroup::idClicked, this, [this](int n) {
        m_context.display.mesures().setCurrent(n);
        m_context.display.refresh();
    });
    v->addLayout(buttons);

    // Makes one exclusive radio group whose ids are the positions of the captions. The group is
    // handed back through the reference, since item() and milliseconds() read its checked id
    // later.
    const auto radios = [&](const QString &name, const QList<const char *> &captions, QButtonGroup *&group) {
        auto *box = new QGroupBox(this);
        box->setObjectName(name);
        auto *l = new QVBoxLayout(box);
        group = new QButtonGroup(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto *radio = new QRadioButton(QString::fromUtf8(captions[i]), box);
            group->addButton(radio, i);
            l->addWidget(radio);
        }
        // One button is down from the start, so checkedId() does not return -1, which would be
        // cast to an invalid Item.
        group->button(0)->setChecked(true);
        connect(group, &QButtonGroup::idClicked, this, [this] { emit redrawNeeded(); });
        v->addWidget(box);
        return box;
    };
    gbGraphDyn = radios(QStringLiteral("rgGraphDyn"), {std::begin(kDynamicItems), std::end(kDynamicItems)}, rgGraphDyn);
    // This list has no speeds, so id 4 means the combined item here but Speeds in the dynamic
    // group; item(), itemAt() and setItem() translate it.
    gbTrack = radios(QStringLiteral("rgTrack"), {"Forces", "Surfaces", "P. moyennes", "P. maximales", "Surf+PMax+PMoy"}, rgTrack);
    radios(QStringLiteral("rgAbscissesDyn"), {"Images", "Temps (ms)"}, rgAbscisses);

    gbLegend = new QGroupBox(this);
    auto *legend = new QHBoxLayout(gbLegend);
    for (int i = 0; i < 3; ++i) {
        auto *swatch = new QLabel(QString::fromUtf8(kLegendNames[i]), gbLegend);
        swatch->setObjectName(QStringLiteral("P_Leg_%1").arg(i + 1));
        swatch->setStyleSheet(QStringLiteral("color: white; background: %1; padding: 2px;").arg(kLegend[i].name()));
        legend->addWidget(swatch);
    }
    v->addWidget(gbLegend);

    // Reference envelopes and their scale factors per foot.
    gbRef = new QGroupBox(QStringLiteral("Références"), this);
    auto *ref = new QGridLayout(gbRef);
    cbRef = new QCheckBox(QStringLiteral("Visibles"), gbRef);
    cbRef->setObjectName(QStringLiteral("cbRef"));
    connect(cbRef, &QCheckBox::toggled, this, [this] { emit redrawNeeded(); });
    ref->addWidget(cbRef, 0, 0, 1, 5);
    // One row per foot, with the columns in the order of the arrows array below; the click handler
    // relies on that order.
    const char *arrowNames[2][4] = {{"btMoveLeft", "btMoveRight", "btMoveUp", "btMoveDown"}, {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn1"}};
    const Qt::ArrowType arrows[4] = {Qt::LeftArrow, Qt::RightArrow, Qt::UpArrow, Qt::DownArrow};
    for (int foot = 0; foot < 2; ++foot) {
        ref->addWidget(new QLabel(QString::fromUtf8(kFeet[foot]), gbRef), foot + 1, 0);
        for (int a = 0; a < 4; ++a) {
            auto *b = new QToolButton(gbRef);
            b->setObjectName(QString::fromLatin1(arrowNames[foot][a]));
            b->setArrowType(arrows[a]);
            // Holding the button down repeats clicked, and each repeat moves the factor one step
            // further and asks for a redraw.
            b->setAutoRepeat(true);
            connect(b, &QToolButton::clicked, this, [this, foot, a] {
                if (!cbRef->isChecked())
                    return;
                // x factor for the horizontal arrows, y factor for the vertical ones.
                double &scale = m_scales[size_t(2 * foot + (a < 2 ? 0 : 1))];
                // Left and down shrink the factor, right and up enlarge it: a factor of 1.00
                // becomes 1.05 after one press of right.
                scale += (a == 0 || a == 3) ? -0.05 : 0.05;
                emit redrawNeeded();
            });
            ref->addWidget(b, foot + 1, a + 1);
        }
    }
    v->addWidget(gbRef);

    // Phase times of each foot of the chosen measure.
    for (int foot = 0; foot < 2; ++foot) {
        auto *box = new QGroupBox(QString::fromUtf8(kFeet[foot]), this);
        box->setObjectName(foot == 0 ? QStringLiteral("gbDynG") : QStringLiteral("gbDynD"));
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 7; ++i) {
            // Rows 0 to 3 are T1 to T4 and rows 4 to 6 are Ph1 to Ph3, the order in which
            // phaseTexts() returns its seven texts.
            const QString caption = i < 4 ? QStringLiteral("T%1").arg(i + 1) : QStringLiteral("Ph%1").arg(i - 3);
            grid->addWidget(new QLabel(caption, box), i, 0);
            auto *value = new QLabel(box);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The width is reserved in advance so that the columns keep their place as values
            // appear, change and go.
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00000.0")));
            grid->addWidget(m_phaseValues[size_t(foot)][size_t(i)] = value, i, 1);
            grid->addWidget(m_phaseUnits[size_t(foot)][size_t(i)] = new QLabel(box), i, 2);
        }
        auto *reset = new QPushButton(QStringLiteral("RAZ"), box);
        reset->setObjectName(foot == 0 ? QStringLiteral("B_RAZ_G") : QStringLiteral("B_RAZ_D"));
        reset->setToolTip(QStringLiteral("Effacer les temps de phase"));
        connect(reset, &QPushButton::clicked, this, [this, foot] { resetPhases(foot + 1); });
        grid->addWidget(reset, 7, 0, 1, 3);
        gbDyn[size_t(foot)] = box;
    }
    auto *phases = new QHBoxLayout;
    phases->addWidget(gbDyn[0]);
    phases->addWidget(gbDyn[1]);
    v->addLayout(phases);
    cbPC = new QCheckBox(QStringLiteral("Pourcentages"), this);
    cbPC->setObjectName(QStringLiteral("cbPC"));
    // The percentages concern only the texts, so no redraw is needed. toggled also fires on
    // setChecked(), which is how setPercentages() updates the labels.
    connect(cbPC, &QCheckBox::toggled, this, [this] { showPhases(); });
    v->addWidget(cbPC);

    B_GraphDynLR = new QPushButton(QStringLiteral("Graphe Synthèse"), this);
    B_GraphDynLR->setObjectName(QStringLiteral("B_GraphDynLR"));
    connect(B_GraphDynLR, &QPushButton::clicked, this, &FootCurvesPanel::synthesisRequested);
    v->addWidget(B_GraphDynLR);
    const std::pair<const char *, QString> analyses[] = {{"B_AnaZone", QStringLiteral("Analyse 7 zones")},
                                                         {"B_Ana12Zone", QStringLiteral("Analyse 12 zones")},
                                                         {"B_AnaLateral", QStringLiteral("Analyse médio-latérale")}};
    // The position k is both the number sent with the signal and the index in m_analyses, where
    // showSlots() looks up MedioLateral, so the order of the list matters.
    for (int k = 0; k < 3; ++k) {
        auto *b = new QPushButton(analyses[k].second, this);
        b->setObjectName(QLatin1String(analyses[k].first));
        connect(b, &QPushButton::clicked, this, [this, k] { emit analysisRequested(k); });
        v->addWidget(b);
        m_analyses[size_t(k)] = b;
    }
}

bool FootCurvesPanel::draws(const MeasureSlot &slot)
{
    return slot.occupied() && (slot.type == QLatin1String("D") || slot.type == QLatin1String("T"));
}

bool FootCurvesPanel::walkway() const { return m_context.display.current().type == QLatin1String("T"); }

bool FootCurvesPanel::milliseconds() const { return rgAbscisses->checkedId() == 1; }

// Only slots of the current slot's type can share the charts, since the two types have different
// items and are read through different engine calls.
bool FootCurvesPanel::plottable(int n) const
{
    const MeasureSlot &s = m_context.display.mesures().slot(n);
    if (!s.occupied() || s.type != m_context.display.current().type)
        return false;
    // A dynamic measure stands for its pair: slots 1 and 3.
    return walkway() ? s.key > 0 : (s.type == QLatin1String("D") && n % 2 == 1);
}

// For a dynamic measure the answer is the first slot of its pair, the only one that plottable()
// accepts and that has a visible button.
int FootCurvesPanel::chosenSlot() const
{
    const int current = m_context.display.mesures().current();
    return walkway() ? current : TMesures::pairFirst(current);
}

// Goes through click() so that the slot changes by the same path as a user's press. A number
// without a button is ignored.
void FootCurvesPanel::choose(int slot)
{
    if (QAbstractButton *b = m_choice->button(slot))
        b->click();
}

Item FootCurvesPanel::item() const
{
    if (walkway())
        return rgTrack->checkedId() == 4 ? Combined : Item(rgTrack->checkedId());
    return Item(rgGraphDyn->checkedId());
}

QStringList FootCurvesPanel::itemNames() const
{
    QStringList names;
    for (QAbstractButton *b : (walkway() ? rgTrack : rgGraphDyn)->buttons())
        names << b->text();
    return names;
}

// Maps a position in itemNames() to its Item; on a walkway pass position 4 is the combined item,
// because the speeds are left out.
Item FootCurvesPanel::itemAt(int index) const { return walkway() && index == 4 ? Combined : Item(index); }

// setChecked() does not raise idClicked, so the redraw is asked for by hand. A combined item, 5 in
// the enum, has to become button 4 on a walkway pass.
void FootCurvesPanel::setItem(Item item)
{
    QButtonGroup *group = walkway() ? rgTrack : rgGraphDyn;
    const int id = walkway() && item == Combined ? 4 : int(item);
    if (QAbstractButton *b = group->button(id)) {
        b->setChecked(true);
        emit redrawNeeded();
    }
}

// Leaves out hidden slots and those without images. The entries point at the slots held by the
// display, so the list is meant for immediate use and not for keeping.
QList<FootCurvesPanel::Measure> FootCurvesPanel::measures(bool printing) const
{
    QList<Measure> list;
    const TMesures &m = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (plottable(n) && m.slot(n).shown && m.slot(n).count > 0)
            list.append({n, &m.slot(n), slotColour(n, printing)});
    return list;
}

// Brings the controls in line with the current slot: which groups apply to its type, which
// measures have a button and which button is down. It draws no curves.
void FootCurvesPanel::showSlots()
{
    const bool track = walkway();
    gbGraphDyn->setVisible(!track);
    gbTrack->setVisible(track);
    gbRef->setVisible(!track);
    gbDyn[0]->setVisible(!track);
    gbDyn[1]->setVisible(!track);
    cbPC->setVisible(!track);
    // A walkway pass has no zone template; its footprints are compared side against side.
    for (QPushButton *b : m_analyses)
        b->setVisible(!track || b == m_analyses[MedioLateral]);
    gbLegend->setVisible(item() == Combined);
    const TMesures &m = m_context.display.mesures();
    int measure = 0;
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        QToolButton *b = B_Graph[size_t(n - 1)];
        const bool held = plottable(n);
        b->setVisible(held);
        if (!held)
            continue;
        const MeasureSlot &s = m.slot(n);
        // Dynamic measures are numbered in sequence, as each takes two slots: slots 1 and 3 read 1
        // and 2. Walkway passes keep their slot number.
        b->setText(QString::number(track ? n : ++measure));
        b->setToolTip(QStringList{s.name, s.date, s.time}.join(QStringLiteral(" - ")));
        b->setStyleSheet(QStringLiteral("QToolButton:checked { background: %1; color: white; }").arg(slotColour(n, false).name()));
        b->setChecked(n == chosenSlot());
    }
    showPhases();
}

// The chart index is normally the foot. On a walkway pass that starts with the right foot the two
// are swapped, so drawWalkway() must set m_rightFirst before it asks for a title.
QString FootCurvesPanel::footTitle(const QString &item, int axis) const
{
    const int foot = walkway() && m_rightFirst ? 1 - axis : axis;
    const QString name = translated(kFeet[foot]);
    return item.isEmpty() ? name : item + QStringLiteral(" - ") + name;
}

// Remembers the printing flag for the phase marks, which are added later without a parameter. A
// negative oneChart keeps both charts in use; the value matters only for a walkway pass.
void FootCurvesPanel::draw(bool printing, int oneChart)
{
    m_printing = printing;
    const QList<Measure> list = measures(printing);
    if (walkway())
        drawWalkway(list, oneChart);
    else
        drawDynamic(list);
    showPhases();
}

void FootCurvesPanel::drawDynamic(const QList<Measure> &list)
{
    const Item it = item();
    const bool ms = milliseconds();
    const Units &u = m_context.units;
    const QString yTitle = it == Forces ? QStringLiteral("%") : it == Surfaces ? u.area : it == Speeds ? translated("Vitesse relative") : u.pressure;
    const views::ChartPanel::Axis x{translated(ms ? "Temps (ms)" : "Images"), {}, false};
    // Titles and units are set before any curve is added; fitAxes() later reads the titles back
    // from the charts and adds the limits.
    for (int axis = 0; axis < 2; ++axis) {
        if (it == Combined)
            m_charts[size_t(axis)]->setAxes(x, {u.pressure, {}, false}, views::ChartPanel::Axis{u.area, {}, false});
        else
            m_charts[size_t(axis)]->setAxes(x, {yTitle, {}, false});
        m_charts[size_t(axis)]->setTitle(footTitle(translated(kChartTitles[it]), axis));
    }
    for (const Measure &m : list) {
        // The combined item colours its curves by quantity, not by measure, so several measures
        // could not be told apart; only the chosen one is drawn.
        if (it == Combined && m.slot != chosenSlot())
            continue;
        const int key = m.s->key;
        const int count = m.s->count;
        const std::array<QList<FootImage>, 2> feet = dynamicFeet(key, count);
        // The forces are worked out for both feet at once because their percentages share one
        // peak.
        const std::array<QList<double>, 2> forces = it == Forces ? forcePercents(feet) : std::array<QList<double>, 2>{};
        for (int foot = 1; foot <= 2; ++foot) {
            views::ChartPanel *chart = m_charts[size_t(foot - 1)];
            const QList<FootImage> &images = feet[size_t(foot - 1)];
            const QString name = QStringLiteral("Serie%1").arg(m.slot);
            switch (it) {
            case Forces:
                chart->addLine(name, alongImages(forces[size_t(foot - 1)], m.s->frequency, ms), m.colour);
                break;
            case Speeds: {
                // The speeds read the engine's current acquisition: the results above loaded it.
                const int last = KVGetLastValidImgDyn(foot);
                QList<double> x;
                // Both bounds apply, so x may hold fewer values than last; speeds() takes the
                // smaller of the two again.
                for (int k = 1; k <= last && k <= count; ++k) {
                    float cx = 0, cy = 0;
                    KVGetCgCoord(key, int16_t(k), uint8_t(foot), &cx, &cy);
                    x << cx;
                }
                chart->addLine(name, alongImages(speeds(x, last, m.s->frequency), m.s->frequency, ms), m.colour);
                break;
            }
            case Combined:
                // fitAxes() recognises the curve of the right axis by this exact name, so the two
                // must change together. drawWalkway() uses the same name.
                chart->addLine(QStringLiteral("Surface"), alongImages(quantity(images, Surfaces), m.s->frequency, ms), kLegend[0], 1,
                               views::ChartPanel::Right);
                chart->addLine(QStringLiteral("PMoy"), alongImages(quantity(images, MeanPressures), m.s->frequency, ms), kLegend[1]);
                chart->addLine(QStringLiteral("PMax"), alongImages(quantity(images, MaxPressures), m.s->frequency, ms), kLegend[2]);
                break;
            default:
                chart->addLine(name, alongImages(quantity(images, it), m.s->frequency, ms), m.colour);
                break;
            }
        }
    }
    // The envelopes are stretched to the frequency of the chosen measure only. Forces, shown as a
    // percentage, and the combined item have none.
    if (cbRef->isChecked() && it != Forces && it != Combined && !list.isEmpty())
        drawReferences(it, m_context.display.mesures().slot(chosenSlot()).frequency);
    // Comes after the reference envelopes, since it reads the series present in the charts and
    // would otherwise leave them out of the scale.
    fitAxes(it == Combined, it == Speeds);
    addPhaseMarks();
}

void FootCurvesPanel::drawReferences(Item it, int frequency)
{
    QSqlQuery query(m_context.data.db());
    query.prepare(QStringLiteral("SELECT MinVal, MaxVal FROM refvalue WHERE Type = ? ORDER BY ID"));
    // The stored type counts from 0 at Surfaces, one less than Item: surfaces 0, mean pressures 1,
    // maximum pressures 2, speeds 3.
    query.addBindValue(int(it) - 1);
    QList<double> low, high;
    if (query.exec())
        while (query.next()) {
            low << query.value(0).toDouble();
            high << query.value(1).toDouble();
        }
    // A failed query and an empty table end alike: the curves stay without an envelope.
    if (low.isEmpty())
        return;
    // The rows carry no image number; their order by ID gives it. The first row stands for image 2
    // for the speeds and for image 1 otherwise.
    const int first = it == Speeds ? 2 : 1;
    for (int foot = 0; foot < 2; ++foot) {
        // The factors stretch from the origin, they do not shift: with sx = 1.05 the point of
        // image 20 moves to 21.
        const double sx = m_scales[size_t(2 * foot)], sy = m_scales[size_t(2 * foot + 1)];
        views::ChartPanel *chart = m_charts[size_t(foot)];
        chart->addLine(QStringLiteral("Max. Ref."), envelope(high, first, frequency, milliseconds(), sx, sy), Qt::darkGray);
        chart->addLine(QStringLiteral("Min. Ref."), envelope(low, first, frequency, milliseconds(), sx, sy), Qt::gray);
    }
}

// Collects the points of both charts, derives one set of limits from them and applies it to each
// chart.
void FootCurvesPanel::fitAxes(bool combined, bool speedsDrawn)
{
    // Both charts on one scale so that the feet compare at a glance.
    QList<QList<QPointF>> left, right;
    for (views::ChartPanel *chart : m_charts)
        for (QAbstractSeries *series : chart->chart()->series()) {
            auto *line = qobject_cast<QLineSeries *>(series);
            const bool onRight = combined && line && line->name() == QLatin1String("Surface");
            (onRight ? right : left) << chart->points(line);
        }
    views::AxisLimits leftLimits, rightLimits, xLimits;
    leftLimits.min = 0;
    // The added 1 keeps the range open when there are no curves or only zeros. A highest value of
    // 99 gives a top of 100 and, through tickStep(), a step of 20.
    leftLimits.max = highest(left) + 1;
    leftLimits.step = tickStep(*leftLimits.max);
    rightLimits.min = 0;
    rightLimits.max = highest(right) + 1;
    rightLimits.step = tickStep(*rightLimits.max);
    // Only the speeds fix the time axis, from 0 to the last point and at least 1 wide; for the
    // other items the x limits stay unset.
    if (speedsDrawn) {
        xLimits.min = 0;
        xLimits.max = std::max(1.0, rightmost(left));
    }
    for (views::ChartPanel *chart : m_charts) {
        // setAxes() takes title and limits together, so the present titles are read first and
        // passed on; without this the fit would blank them.
        const QAbstractAxis *x = chart->chart()->axes(Qt::Horizontal).value(0);
        const QList<QAbstractAxis *> ys = chart->chart()->axes(Qt::Vertical);
        const views::ChartPanel::Axis xAxis{x ? x->titleText() : QString(), xLimits, false};
        QString leftTitle, rightTitle;
        // The side of the axis tells the two titles apart, so the order in which the chart lists
        // its axes does not matter.
        for (const QAbstractAxis *y : ys)
            (y->alignment() == Qt::AlignRight ? rightTitle : leftTitle) = y->titleText();
        if (combined)
            chart->setAxes(xAxis, {leftTitle, leftLimits, false}, views::ChartPanel::Axis{rightTitle, rightLimits, false});
        else
            chart->setAxes(xAxis, {leftTitle, leftLimits, false});
    }
}

void FootCurvesPanel::drawWalkway(const QList<Measure> &list, int oneChart)
{
    const Item it = item();
    const bool ms = milliseconds();
    const Units &u = m_context.units;
    const MeasureSlot &current = m_context.display.current();
    uint8_t first = KV_FOOT_LEFT;
    int32_t footprints = 0;
    // Has to run before the titles are made, as footTitle() depends on it. If the engine reports
    // anything but KV_WALK_OK, the left foot counts as first.
    m_rightFirst = KVGetSummaryOVCalculation(current.key, &first, &footprints) == KV_WALK_OK && first == KV_FOOT_RIGHT;
    const QString yTitle = it == Forces ? QStringLiteral("%") : it == Surfaces ? u.area : u.pressure;
    const views::ChartPanel::Axis x{translated(ms ? "Temps (ms)" : "Images"), {}, false};
    const QString itemName = it == Combined ? QString() : translated(kChartTitles[it]);
    for (int axis = 0; axis < 2; ++axis) {
        if (it == Combined)
            m_charts[size_t(axis)]->setAxes(x, {u.pressure, {}, false}, views::ChartPanel::Axis{u.area, {}, false});
        else
            m_charts[size_t(axis)]->setAxes(x, {yTitle, {}, false});
        // Both feet on the one chart shown: its title names the quantity alone.
        m_charts[size_t(axis)]->setTitle(oneChart >= 0 && it != Combined ? itemName : footTitle(itemName, axis));
    }
    // Indexed by Item, whose first four values match this order. The combined item leaves the loop
    // before the lookup, and item() yields no speeds on a walkway pass.
    const walkway::RecordField fields[] = {walkway::Force, walkway::Surface, walkway::MeanPressure, walkway::MaxPressure};
    for (const Measure &m : list) {
        if (it == Combined && m.slot != chosenSlot())
            continue;
        for (int footprint = 0; footprint < 2; ++footprint) {
            // A footprint without records is skipped, and the other one is still drawn.
            const std::optional<std::vector<float>> records = walkway::walkList(m.s->key, KV_WALK_PASS, footprint);
            if (!records)
                continue;
            // The curve of one field of the records, along the images or their times.
            const auto curve = [&](walkway::RecordField f) {
                QList<QPointF> points = walkway::recordCurve(*records, f);
                // Turns image numbers into times: image 10 at 50 Hz lies at 200 ms. With a
                // frequency of 0 the abscissa stays in images, which avoids a division by zero.
                if (ms && m.s->frequency > 0)
                    for (QPointF &p : points)
                        p.rx() *= 1000.0 / m.s->frequency;
                return points;
            };
            // With a single chart both footprints go onto it, except for the combined item, which
            // keeps one chart per footprint.
            const int chartIndex = oneChart >= 0 && it != Combined ? oneChart : footprint;
            views::ChartPanel *chart = m_charts[size_t(chartIndex)];
            if (it == Combined) {
                chart->addLine(QStringLiteral("Surface"), curve(walkway::Surface), kLegend[0], 1, views::ChartPanel::Right);
                chart->addLine(QStringLiteral("PMoy"), curve(walkway::MeanPressure), kLegend[1]);
                chart->addLine(QStringLiteral("PMax"), curve(walkway::MaxPressure), kLegend[2]);
                continue;
            }
            QList<QPointF> points = curve(fields[it]);
            if (it == Surfaces)
                points = walkway::smoothedEverySecondPoint(points);
            // The footprint is part of the name because both curves of a slot may stand on the
            // same chart.
            QLineSeries *line = chart->addLine(QStringLiteral("Serie%1_%2").arg(m.slot).arg(footprint), points, m.colour);
            if (chartIndex != footprint) {
                // The second foot beside the first on the one chart: dashed.
                QPen pen = line->pen();
                pen.setStyle(Qt::DashLine);
                line->setPen(pen);
            }
        }
    }
    fitAxes(it == Combined, false);
}

// Takes the foot as 1 or 2, like the engine. Anything but a dynamic measure returns kNoPhases, so
// callers need no separate check before they use the times.
PhaseTimes FootCurvesPanel::phases(int foot) const
{
    PhaseTimes t = kNoPhases;
    const MeasureSlot &s = m_context.display.mesures().slot(chosenSlot());
    if (s.occupied() && s.type == QLatin1String("D"))
        KVGetTimeDyn(s.key, uint8_t(foot), &t[0], &t[1], &t[2], &t[3]);
    return t;
}

// Rewrites all fourteen values, so texts of an earlier measure vanish when the chosen slot is
// empty or not dynamic. phaseTable() later reads these labels.
void FootCurvesPanel::showPhases()
{
    const MeasureSlot &s = m_context.display.mesures().slot(chosenSlot());
    const bool dynamic = s.occupied() && s.type == QLatin1String("D");
    const double delay = dynamic ? KVGetDelaiImage(s.key) : 0;
    const QString unit = cbPC->isChecked() ? QStringLiteral("%") : QStringLiteral("ms");
    for (int foot = 0; foot < 2; ++foot) {
        const std::array<QString, 7> texts = dynamic ? phaseTexts(phases(foot + 1), delay, s.count, cbPC->isChecked())
                                                     : std::array<QString, 7>{};
        for (size_t i = 0; i < 7; ++i) {
            m_phaseValues[size_t(foot)][i]->setText(texts[i]);
            m_phaseUnits[size_t(foot)][i]->setText(texts[i].isEmpty() ? QString() : unit);
        }
    }
}

void FootCurvesPanel::addPhaseMarks()
{
    const MeasureSlot &s = m_context.display.mesures().slot(chosenSlot());
    if (!s.occupied() || s.type != QLatin1String("D"))
        return;
    for (int foot = 1; foot <= 2; ++foot) {
        const PhaseTimes t = phases(foot);
        for (int i = 0; i < 4; ++i)
            if (t[size_t(i)] >= 1) {
                // Passes a single dummy value with the phase's image as the start, so that the
                // mark gets its abscissa by the same rule as the curves: image 25 at 100 Hz stands
                // at 250 ms.
                const double at = alongImages({0.0}, s.frequency, milliseconds(), t[size_t(i)]).constFirst().x();
                m_charts[size_t(foot - 1)]->addMark({views::ChartPanel::Mark::Vertical, at, 0, QStringLiteral("T%1").arg(i + 1),
                                                     m_printing ? Qt::black : Qt::darkMagenta, Qt::DashLine});
            }
    }
}

// Turns a click at the foot of a dynamic chart into a phase time. The axis is the chart's index,
// so the engine's foot number is one more.
void FootCurvesPanel::chartClicked(int axis, const QPointF &value)
{
    const MeasureSlot &s = m_context.display.mesures().slot(chosenSlot());
    // Only near the time axis (below 2, or within the plot's lowest 3 % on a tall scale): elsewhere
    // a click reads the value under the cursor.
    const double near = std::max(2.0, 0.03 * m_charts[size_t(axis)]->range(Qt::Vertical).y());
    // With a vertical range up to 200 the limit is 6, and up to 50 it is 2, because 3 % would
    // leave only 1.5 to aim at.
    if (walkway() || !s.occupied() || s.type != QLatin1String("D") || value.y() >= near)
        return;
    const int foot = axis + 1;
    const PhaseTimes before = phases(foot);
    const PhaseTimes after = addPhaseClick(before, clickedImage(value.x(), s.frequency, milliseconds()), s.count);
    // A click that changes no time writes nothing and causes no redraw.
    if (after == before)
        return;
    // addPhaseClick() returns the whole set, so all four are written and the engine's times match
    // it as a whole. The engine numbers them from 1.
    for (int i = 0; i < 4; ++i)
        KVSetTimeDyn(s.key, uint8_t(foot), i + 1, after[size_t(i)]);
    emit redrawNeeded();
}

void FootCurvesPanel::resetPhases(int foot)
{
    const MeasureSlot &s = m_context.display.mesures().slot(chosenSlot());
    if (!s.occupied() || s.type != QLatin1String("D"))
        return;
    // -1 lies below 1, which every reader here takes as unset: the texts turn empty and the marks
    // disappear at the redraw.
    for (int i = 1; i <= 4; ++i)
        KVSetTimeDyn(s.key, uint8_t(foot), i, -1);
    emit redrawNeeded();
}

void FootCurvesPanel::setPercentages(bool on) { cbPC->setChecked(on); }

QString FootCurvesPanel::graphName() const
{
    // The combined item needs its own text because its entry in kChartTitles is empty.
    const Item it = item();
    return it == Combined ? QStringLiteral("Surf+PMax+PMoy") : translated(kChartTitles[it]);
}

// Builds the table from the labels on screen, so it repeats their values and units, percentages
// included, and showPhases() must have run for the chosen measure. draw() ends with that call.
reports::Table FootCurvesPanel::phaseTable() const
{
    reports::Table table;
    table.header << QString();
    for (int i = 0; i < 7; ++i)
        table.header << (i < 4 ? QStringLiteral("T%1").arg(i + 1) : QStringLiteral("Ph%1").arg(i - 3));
    for (int foot = 0; foot < 2; ++foot) {
        QStringList row{translated(kFeet[foot])};
        bool any = false;
        for (size_t i = 0; i < 7; ++i) {
            const QString value = m_phaseValues[size_t(foot)][i]->text();
            any = any || !value.isEmpty();
            row << (value.isEmpty() ? QString() : value + QLatin1Char(' ') + m_phaseUnits[size_t(foot)][i]->text());
        }
        // A foot without a single value gets no row, so the table can consist of its header alone.
        if (any && !walkway())
            table.rows << row;
    }
    // One share for each of the eight columns, with double width for the foot's name.
    table.shares = {2, 1, 1, 1, 1, 1, 1, 1};
    return table;
}

// Selects an item with the digit of its position, 1 to 6 or 1 to 5 on a walkway pass, where 5
// leads to the combined item. For other keys it returns false and changes nothing, so that the
// caller can handle them.
bool FootCurvesPanel::keyPressed(QKeyEvent *event)
{
    const QString text = event->text();
    const int items = walkway() ? 5 : 6;
    if (text.size() != 1 || text[0] < u'1' || text[0] > QChar(u'0' + items))
        return false;
    const int i = text[0].digitValue() - 1;
    setItem(itemAt(i));
    return true;
}

} // namespace shell
