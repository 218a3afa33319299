/*
 * Draws the posturography measures of up to four slots over one another, beside a scrolling panel
 * that picks the slots and shows the current one's figures. The slots, the referential and the
 * filter are kept by the shared display, not here: a handler changes them there and emits
 * slotsChanged, and refresh() reads them back into the widgets. Check boxes that alter only the
 * picture skip that round and ask the drawing to redraw, which ends in draw(). The drawing takes
 * only occupied slots of type "C". Mouse events on the drawing pass through eventFilter(), which
 * feeds either zoom and pan or the engine's measuring tool.
 */
#include "app/shell/analysis/PosturoView.h"

#include "app/reports/MeasureLayouts.h"
#include "app/shell/EngineText.h"
#include "app/shell/analysis/FilterButtons.h"
#include "app/shell/analysis/ForeRearPanel.h"
#include "app/shell/analysis/PostComparison.h"
#include "app/shell/analysis/PosturoCalculs.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/analysis/SplitLine.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Packs red into the low byte, then green, then blue, the reverse of Qt's own QRgb order, and
// drops alpha. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
uint32_t windowsColour(const QColor &c) { return uint32_t(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// A slot button answers a right click by hiding or showing its slot.
class SlotButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    // May stay empty, in which case a right release falls through to the ordinary button handling.
    std::function<void()> rightClicked;

protected:
    // QToolButton emits clicked() for the left button only, so the right one has to be caught at
    // this level. The base class is left out for it and the checked state does not change.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton && rightClicked) {
            rightClicked();
            return;
        }
        QToolButton::mouseReleaseEvent(event);
    }
};

} // namespace

TfmAnaVarelo::TfmAnaVarelo(PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfmAnaVarelo"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QWidget(this);
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    // Created before the split line and the panel, because both are wired to it: buildPanel()
    // connects its check boxes to this view's redraw.
    m_drawing = new views::EngineView(area);
    m_drawing->setObjectName(QStringLiteral("pbDessin2"));
    m_drawing->drawer = [this](views::EngineView *) { draw(); };
    areaLayout->addWidget(m_drawing);
    // The fore/rear split of the current image, over the drawing while "Axe Podo" is checked.
    m_split = new SplitLine(area, m_drawing);
    // A move of the line only recomputes the foot loads. The engine drawing, which also takes the
    // line's fraction in draw(), waits until the line has settled.
    connect(m_split, &SplitLine::moved, this, &TfmAnaVarelo::showFeet);
    connect(m_split, &SplitLine::settled, m_drawing, &views::EngineView::redraw);
    m_drawing->installEventFilter(this);
    // Without tracking, Qt sends move events only while a button is held, and the pressure under
    // the cursor would not follow a free mouse.
    m_drawing->setMouseTracking(true);
    m_gesture = std::make_unique<pathzoom::Gesture>(m_drawing);
    layout->addWidget(area, 1);
    // The panel scrolls rather than make the window taller than the screen.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(buildPanel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel is fixed at 300, so the scroll area gets 318: the extra 18 pixels leave room for
    // the vertical bar, since the horizontal one is switched off and could not reveal a covered
    // edge.
    scroll->setFixedWidth(scroll->widget()->width() + 18);
    layout->addWidget(scroll);
}

// Called once, from the constructor. The order in which m_tools and m_values are filled matters,
// since drawFlags(), draw() and fillParameters() reach them by index.
QWidget *TfmAnaVarelo::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(300);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 0, 0, 0);

    auto *buttons = new QHBoxLayout;
    // Slots count from 1 and the button array from 0, so slot 1 sits in B_Ana[0].
    for (int n = 1; n <= 4; ++n) {
        auto *b = new SlotButton(panel);
        b->setObjectName(QStringLiteral("B_Ana_%1").arg(n));
        b->setText(QString::number(n));
        b->setCheckable(true);
        b->setAutoExclusive(false);
        connect(b, &QToolButton::clicked, this, [this, n] {
            // Qt has already toggled the checkable button when this runs. A hidden slot cannot
            // become current by a click, so refresh() puts the check mark back on the slot that
            // is.
            if (!m_context.display.mesures().slot(n).shown) {
                refresh();
                return;
            }
            m_context.display.mesures().setCurrent(n);
            emit slotsChanged();
        });
        // The state is read at the time of the click, not captured here, so each right click
        // reverses whatever the slot is then.
        b->rightClicked = [this, n] { setShown(n, !m_context.display.mesures().slot(n).shown); };
        B_Ana[size_t(n - 1)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // The windows and actions on the measures, on a row of their own.
    auto *actions = new QHBoxLayout;
    auto *calculs = new QToolButton(panel);
    calculs->setObjectName(QStringLiteral("B_Calculs"));
    calculs->setText(QStringLiteral("Calculs"));
    calculs->setToolTip(QStringLiteral("Calculs et infos"));
    connect(calculs, &QToolButton::clicked, this, &TfmAnaVarelo::openCalculs);
    actions->addWidget(calculs);
    auto *compare = new QToolButton(panel);
    compare->setObjectName(QStringLiteral("B_PostComp"));
    compare->setText(QStringLiteral("Comparer"));
    compare->setToolTip(QStringLiteral("Comparaison des données posturologiques"));
    connect(compare, &QToolButton::clicked, this, &TfmAnaVarelo::openComparison);
    actions->addWidget(compare);
    // The measures leave the slots; they stay in the database.
    auto *unload = new QToolButton(panel);
    unload->setObjectName(QStringLiteral("B_Unload"));
    unload->setText(QStringLiteral("Décharger"));
    unload->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(unload);
    menu->addAction(QStringLiteral("Cette mesure"), this, [this] { unloadMeasures(false); });
    menu->addAction(QStringLiteral("Toutes les mesures"), this, [this] { unloadMeasures(true); });
    unload->setMenu(menu);
    actions->addWidget(unload);
    actions->addStretch();
    m_filters = new FilterButtons(panel);
    connect(m_filters, &FilterButtons::chosen, this, &TfmAnaVarelo::setFilter);
    buttons->addWidget(m_filters);
    v->addLayout(buttons);
    v->addLayout(actions);

    auto *base = new QFormLayout;
    cbBaseAna = new QComboBox(panel);
    cbBaseAna->setObjectName(QStringLiteral("cbBaseAna"));
    // The index of an entry is the referential itself, as stored in the switches and passed to the
    // engine, so this order cannot change freely: the third entry stores 2.
    cbBaseAna->addItems({QStringLiteral("Centre du Triangle"), QStringLiteral("Centre Stat. des Forces"),
                         QStringLiteral("Axe Inter-Malléolaire"), QStringLiteral("Centre du Polygone"),
                         QStringLiteral("Centre Plate Forme")});
    // activated comes only from the user's choice. refresh() sets the index by code without coming
    // back through setReference().
    connect(cbBaseAna, &QComboBox::activated, this, &TfmAnaVarelo::setReference);
    base->addRow(QStringLiteral("Référentiel"), cbBaseAna);
    v->addLayout(base);

    auto *view = new QGroupBox(QStringLiteral("Visualisation"), panel);
    auto *grid = new QGridLayout(view);
    // Same order as the flags table in drawFlags(). draw() also relies on "Pieds" being at index
    // 4.
    const QStringList tools{QStringLiteral("Ellipse"), QStringLiteral("Grille"), QStringLiteral("Réf"),
                            QStringLiteral("Pente"),   QStringLiteral("Pieds"),  QStringLiteral("Normes")};
    for (int i = 0; i < tools.size(); ++i) {
        auto *box = new QCheckBox(tools[i], view);
        // Ellipse, Grille and Réf start checked. The state is set before the connection below, so
        // building the panel asks for no redraw.
        box->setChecked(i < 3);
        connect(box, &QCheckBox::toggled, m_drawing, &views::EngineView::redraw);
        m_tools << box;
        // Two columns filled row by row: index 5 lands in row 2, column 1, which leaves row 3 free
        // for the boxes that follow.
        grid->addWidget(box, i / 2, i % 2);
    }
    cbStato = new QCheckBox(QStringLiteral("Stato G"), view);
    cbStatoPied = new QCheckBox(QStringLiteral("Stato pied"), view);
    cbAxes = new QCheckBox(QStringLiteral("Axe Podo"), view);
    cbRisque = new QCheckBox(QStringLiteral("Points"), view);
    cbStato->setChecked(true);
    int row = 3;
    for (QCheckBox *box : {cbStato, cbStatoPied, cbAxes, cbRisque}) {
        connect(box, &QCheckBox::toggled, m_drawing, &views::EngineView::redraw);
        // The comparisons count as 0 or 1 and give the cell: cbStato at (3,0), cbStatoPied at
        // (3,1), cbAxes at (4,0), cbRisque at (4,1).
        grid->addWidget(box, row + (box == cbAxes || box == cbRisque), box == cbStatoPied || box == cbRisque);
    }
    // "Points" only means something for a series that is drawn.
    for (QCheckBox *box : {cbStato, cbStatoPied})
        connect(box, &QCheckBox::toggled, this, [this] { cbRisque->setEnabled(cbStato->isChecked() || cbStatoPied->isChecked()); });
    // A second connection beside the redraw: showFeet() is what places or hides the split line.
    connect(cbAxes, &QCheckBox::toggled, this, &TfmAnaVarelo::showFeet);
    v->addWidget(view);

    gbParams = new QGroupBox(QStringLiteral("Paramètres"), panel);
    gbParams->setObjectName(QStringLiteral("gbParams"));
    auto *form = new QFormLayout(gbParams);
    // fillParameters() pairs these rows with the list from pathParameters() by position, so a
    // caption added or moved here needs the same change there.
    for (const char *caption : {"Surface", "Longueur", "X moyen", "Y moyen", "E. type X", "E. type Y", "LFS", "VFY", "Vit. moy", "Var. Vit."}) {
        auto *value = new QLabel(gbParams);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(QString::fromUtf8(caption), value);
        m_values << value;
    }
    v->addWidget(gbParams);

    gbAcqui = new QGroupBox(QStringLiteral("Acquisition"), panel);
    auto *acqui = new QFormLayout(gbAcqui);
    // Each pair holds the address of a label member and its caption, so the loop creates the label
    // and stores it in the member in one go.
    for (auto [label, caption] : {std::pair{&lProtocole, "Protocole"}, std::pair{&lDuree, "Durée"},
                                  std::pair{&lFrequence, "Fréquence"}, std::pair{&lSituation, "Situation"}}) {
        *label = new QLabel(gbAcqui);
        (*label)->setWordWrap(true);
        acqui->addRow(QString::fromUtf8(caption), *label);
    }
    lNote = new QLabel(gbAcqui);
    lNote->setObjectName(QStringLiteral("ed_Note"));
    lNote->setWordWrap(true);
    acqui->addRow(lNote);
    v->addWidget(gbAcqui);
    auto *cursor = new QFormLayout;
    cursor->addRow(QStringLiteral("Curseur"), edVal = new QLabel(panel));
    edVal->setObjectName(QStringLiteral("edVal"));
    v->addLayout(cursor);
    lPressure = new QLabel(panel);
    lPressure->setWordWrap(true);
    v->addWidget(lPressure);
    // Panels are stored from 0 but are built with foot numbers 1 and 2.
    for (int foot = 0; foot < 2; ++foot)
        v->addWidget(m_feet[size_t(foot)] = new ForeRearPanel(foot + 1, panel));
    v->addStretch();
    return panel;
}

// Joins the flags of the checked boxes by position. With the initial boxes the result is ellipse,
// grid, axes and load cells, the third box standing for two flags at once.
int TfmAnaVarelo::drawFlags() const
{
    static const int flags[] = {KV_TRACE_ELLIPSE, KV_TRACE_GRID, KV_TRACE_AXES | KV_TRACE_LOAD_CELLS, KV_TRACE_MAIN_AXIS,
                                KV_TRACE_FEET, KV_TRACE_NORM};
    int on = 0;
    for (int i = 0; i < m_tools.size(); ++i)
        if (m_tools[i]->isChecked())
            on |= flags[i];
    return on;
}

// Run by the view whenever it has to be drawn. The options, tools and colours are handed to the
// engine first, then the paths of the slots in one call, then the pressure image if it is wanted.
void TfmAnaVarelo::draw()
{
    const TMesures &m = m_context.display.mesures();
    const MeasureSlot &current = m.currentSlot();
    m_drawing->targetWhole();
    // The current slot decides for the whole drawing: if it is empty or of another type nothing is
    // drawn, even when other slots hold coupled measures.
    if (!current.occupied() || current.type != QLatin1String("C"))
        return;
    KVConfig(KV_OPT_POSTURO_SERIES, cbStato->isChecked());
    KVConfig(KV_OPT_LEFT_PATH, cbStatoPied->isChecked());
    KVConfig(KV_OPT_RIGHT_PATH, cbStatoPied->isChecked());
    // The sense is inverted: "Points" checked turns the joining off, unchecked leaves the points
    // joined.
    KVConfig(KV_OPT_JOINED_POINTS, !cbRisque->isChecked());
    KVConfig(KV_OPT_AXES, cbAxes->isChecked());
    KVConfig(KV_OPT_GAIT_LINE, 0);
    KVSetOutilsDraw(drawFlags(), m_split->fraction(), nullptr, nullptr);
    for (const auto &[slot, colour] : screenColours(settingsPath(), {0, 21, 22}))
        KVSetColor(slot, colour);

    // One entry per slot, with slot n at index n - 1. A slot that is empty, hidden or of another
    // type keeps 0 in all four arrays.
    std::array<int16_t, 4> frames{};
    std::array<uint32_t, 4> colours{}, tools{};
    std::array<int32_t, 4> norms{};
    const int reference = m_context.display.switches().posturoReference;
    for (int n = 1; n <= 4; ++n) {
        const MeasureSlot &s = m.slot(n);
        const size_t i = size_t(n - 1);
        const bool drawn = s.occupied() && s.type == QLatin1String("C") && s.shown;
        // The engine takes a 16-bit frame number. Without the limit sample 40000 would wrap to
        // -25536; here it becomes 32767.
        frames[i] = drawn ? int16_t(std::min(s.sample, 32767)) : 0;
        // A slot below colour 1 is not drawn; the engine takes Windows colours.
        colours[i] = drawn ? std::max(1u, windowsColour(slotColour(n, false))) : 0;
        // The tool colour gets the same floor as the path colour, so a setting of 0 is passed as
        // 1.
        tools[i] = drawn ? std::max(1u, settingsColour(settingsPath(), QStringLiteral("shOutil%1").arg(n))) : 0;
        // The norm depends on the referential as well as on the measure, so it is looked up again
        // on each draw and follows a change made in cbBaseAna.
        norms[i] = drawn ? m_context.data.normes().NormKeyForSlot({s.normKey, s.frequency, s.patientClass, s.situation, reference}) : 0;
    }
    // Pan and zoom come from m_view, which the mouse gesture updates, so the engine redraws the
    // paths at that scale and no finished picture is stretched.
    KVDrawMultiCG(frames.data(), colours.data(), tools.data(), norms.data(), current.key, int16_t(m_view.dx), int16_t(m_view.dy),
                  float(m_view.zoom), uint8_t(reference),
                  KV_TRACE_TO_WINDOW);
    // Index 4 is "Pieds". Only the current slot's image is drawn, whatever the number of paths
    // shown.
    if (m_tools[4]->isChecked()) {
        if (reference == KV_REF_PLATE_CENTRE)
            KVCenter(current.key, 0);
        KVDraw(current.key, int16_t(current.image), 0, current.mode);
    }
}

// Expects n from 1 to 4. If the current slot is hidden and no other coupled slot is shown, it
// stays current though hidden. The signal goes out in every case, so that the buttons and drawings
// follow.
void TfmAnaVarelo::setShown(int n, bool on)
{
    TMesures &m = m_context.display.mesures();
    m.slot(n).shown = on;
    if (!on && n == m.current()) {
        // The current slot moves to the next one shown after it, else the first before it.
        for (int k = 1; k <= 4; ++k) {
            const int candidate = (n - 1 + k) % 4 + 1;
            const MeasureSlot &s = m.slot(candidate);
            if (s.occupied() && s.type == QLatin1String("C") && s.shown) {
                m.setCurrent(candidate);
                break;
            }
        }
    }
    emit slotsChanged();
}

// Emits no slotsChanged of its own, unlike the other handlers: what follows the unloading is left
// to unloadSlots().
void TfmAnaVarelo::unloadMeasures(bool all)
{
    if (!TF_Confirm::ask(this, all ? QStringLiteral("Voulez-vous vraiment décharger toutes les mesures ? ")
                                   : QStringLiteral("Voulez-vous vraiment décharger cette mesure ? ")))
        return;
    m_context.display.unloadSlots(all);
}

// Modal: exec() returns once the window is closed, so the window can live on the stack.
void TfmAnaVarelo::openComparison()
{
    TfmPostComp window(m_context, this);
    window.exec();
}

void TfmAnaVarelo::openCalculs()
{
    const MeasureSlot &s = m_context.display.current();
    if (!s.occupied() || s.type != QLatin1String("C"))
        return;
    TfmCalculs window(m_context, this);
    window.exec();
}

// Takes the index chosen in cbBaseAna. The new value is stored before the signal, because
// refresh(), draw() and the norm lookup read it back from the switches.
void TfmAnaVarelo::setReference(int reference)
{
    m_context.display.switches().posturoReference = reference;
    KVManageGlobalFoot(0);
    emit slotsChanged();
}

// Goes through the display rather than writing the switch directly as setReference() does.
// refresh() then reads posturoFilter back for the buttons and the title of the group.
void TfmAnaVarelo::setFilter(int filter)
{
    m_context.display.setPosturoFilter(filter);
    emit slotsChanged();
}

// Prints what is on screen: a grab of the drawing and the parameters kept by the last
// fillParameters(), with nothing computed again.
void TfmAnaVarelo::print()
{
    const MeasureSlot &s = m_context.display.current();
    if (s.occupied())
        m_context.print.run(m_context.print.measureReports().coupled(m_drawing->grab().toImage(), m_parameters), s.name, this);
}

// Fills the panel from the current slot. The loop indexes m_parameters by label, so
// pathParameters() has to return at least as many entries as there are labels, an empty slot
// included.
void TfmAnaVarelo::fillParameters()
{
    const MeasureSlot &s = m_context.display.current();
    m_parameters = pathParameters(s, m_context.display.switches().posturoReference, m_context.data.normes(), m_context.units);
    for (int k = 0; k < m_values.size(); ++k) {
        const PathParameter &p = m_parameters[k];
        m_values[k]->setText(p.value);
        m_values[k]->setToolTip(p.hint);
        // The empty style sheet matters: it removes the red left by an earlier measure whose value
        // was outside.
        m_values[k]->setStyleSheet(p.outside ? QStringLiteral("color: red;") : QString());
    }
    // The title tells which filter the figures were computed under: " - PB" for low pass, " - PH"
    // for high pass, nothing otherwise.
    const int filter = m_context.display.switches().posturoFilter;
    gbParams->setTitle(InterfaceLanguage::text(QStringLiteral("Paramètres"))
                       + (filter == KV_FILTER_LOW_PASS ? QStringLiteral(" - PB") : filter == KV_FILTER_HIGH_PASS ? QStringLiteral(" - PH") : QString()));

    const bool held = s.occupied() && s.type == QLatin1String("C");
    lProtocole->setText(held ? s.protocol : QString());
    // The duration is divided by 1000 for display in seconds: 51200 reads "51.2 s".
    lDuree->setText(held ? QString::asprintf("%.1f s", s.duration / 1000.0) : QString());
    lFrequence->setText(held ? QStringLiteral("%1 Hz").arg(s.frequency) : QString());
    lSituation->setText(held ? s.situation : QString());
    lNote->setText(held ? s.measureNotes : QString());
    // An empty note is hidden altogether, so it takes no space in the form.
    lNote->setVisible(held && !s.measureNotes.isEmpty());
    lPressure->setText(held ? resultLine(s, 0, m_context.units) : QString());
    showFeet();
}

// Called on refresh, while the split line moves, after a resize and after a zoom, since each can
// change the loads or the place of the line. Without a coupled measure both panels are cleared and
// the line is hidden.
void TfmAnaVarelo::showFeet()
{
    const MeasureSlot &s = m_context.display.current();
    const bool held = s.occupied() && s.type == QLatin1String("C");
    const double weight = held ? examinationWeight(m_context.data, s) : 0;
    for (int foot = 0; foot < 2; ++foot) {
        m_feet[size_t(foot)]->setUnits(m_context.units);
        if (held)
            m_feet[size_t(foot)]->showSplit(s.key, s.image, m_split->fraction(), weight);
        else
            m_feet[size_t(foot)]->clear();
    }
    // The line belongs to the whole plate.
    m_split->place(held && cbAxes->isChecked() && m_view.zoom == 1);
}

// Decides in eventFilter() who gets the mouse. It is asked again at each press and move, so a
// change of slot or display mode takes effect with the next event.
bool TfmAnaVarelo::zooms() const
{
    const MeasureSlot &s = m_context.display.current();
    return s.type == QLatin1String("C") && s.mode == KV_DRAW_PRESSURE_CENTRES;
}

void TfmAnaVarelo::resetZoom()
{
    // The view is reset before showFeet(), which brings the split line back only at zoom 1.
    m_view = {};
    showFeet();
    m_drawing->redraw();
}

void TfmAnaVarelo::showValueAt(QPoint point)
{
    const MeasureSlot &s = m_context.display.current();
    // -1 stands for no value. Any negative answer blanks the field, while a pressure of 0 is still
    // written out.
    const double value = s.occupied() ? KVGetValue(s.key, int16_t(s.image), 0, point.x(), point.y()) : -1;
    edVal->setText(value >= 0 ? formatValue(engineText(KVGetPressureFormat), value).trimmed() + QLatin1Char(' ') + m_context.units.pressure
                              : QString());
}

// Returning true keeps the event from the view, returning false lets the view have it too. The
// three mouse cases use the cast pointer without a test, because Qt delivers those event types as
// QMouseEvent.
bool TfmAnaVarelo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_drawing)
        return QWidget::eventFilter(watched, event);
    // Null unless the event is one of the mouse's, which are the only ones it is read for.
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::Resize:
        // A new size puts the line back in the middle.
        m_split->setFraction(0.5);
        // The loads belong to the old fraction until they are computed again. The break then lets
        // the view handle its own resize.
        showFeet();
        break;
    case QEvent::MouseButtonPress:
        // On the centres a rubber band zooms and a right drag pans, the animation waiting
        // meanwhile; on the pressure image the engine's measuring tool takes the click.
        if (!zooms()) {
            if (mouse->button() == Qt::LeftButton)
                KVMesureSet(uint16_t(mouse->position().x()), uint16_t(mouse->position().y()));
            return false;
        }
        // The gesture starts from the present view, so a new pan or zoom adds to the one already
        // in force.
        m_gesture->press(*mouse, m_view);
        // Paired with holdAnimation(false) in the release case.
        m_context.display.holdAnimation(true);
        return true;
    case QEvent::MouseMove:
        if (!zooms()) {
            KVMesureMove(uint16_t(mouse->position().x()), uint16_t(mouse->position().y()));
            showValueAt(mouse->position().toPoint());
            return false;
        }
        // Only a pan yields a new view here, and it redraws at once. The foot loads do not depend
        // on the pan and are left alone.
        if (const auto panned = m_gesture->moved(*mouse)) {
            m_view = *panned;
            m_drawing->redraw();
        }
        return m_gesture->dragging();
    case QEvent::MouseButtonRelease:
        // The gesture itself tells whether a drag was under way, so zooms() is not asked again.
        // With nothing to end, the release goes on to the view.
        if (const auto ended = m_gesture->released(*mouse)) {
            m_view = *ended;
            m_context.display.holdAnimation(false);
            // The zoom may have left or regained 1, which hides the split line or brings it back.
            showFeet();
            m_drawing->redraw();
            return true;
        }
        return false;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Brings the widgets in line with the shared state. It cannot loop through slotsChanged by the
// slot buttons or the referential: setChecked() does not emit clicked, and setCurrentIndex() does
// not emit activated.
void TfmAnaVarelo::refresh()
{
    const TMesures &m = m_context.display.mesures();
    for (int n = 1; n <= 4; ++n) {
        const MeasureSlot &s = m.slot(n);
        QToolButton *b = B_Ana[size_t(n - 1)];
        const bool held = s.occupied() && s.type == QLatin1String("C");
        // A slot that is empty or holds another type of measure has no button on this page, though
        // its number stays reserved.
        b->setVisible(held);
        b->setChecked(n == m.current());
        b->setToolTip(held ? posturo::caption(s) : QString());
        // The border has the colour draw() gives the slot's path, so the buttons serve as a
        // legend. A hidden slot keeps its button, in grey, so that a right click can bring it
        // back.
        b->setStyleSheet(held && s.shown ? QStringLiteral("QToolButton { border: 2px solid %1; }").arg(slotColour(n, false).name())
                                         : QStringLiteral("QToolButton { color: gray; }"));
    }
    const int reference = m_context.display.switches().posturoReference;
    cbBaseAna->setCurrentIndex(reference);
    m_filters->display(m_context.display.switches().posturoFilter);
    fillParameters();
    m_drawing->redraw();
}

} // namespace shell
