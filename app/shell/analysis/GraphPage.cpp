/*
 * Draws the measures held in the slots as curves on two stacked charts, or as a sector histogram,
 * beside a panel of controls. redraw() is the centre: it reads the settings again, clears the
 * charts, picks a drawing method from the current measure's type and graph, then applies the pen
 * and calls layoutPanels() to show the controls that fit. Changes that alter the engine's results
 * go through recompute(), which calls the engine before redrawing. Printing, report pictures and
 * series export use the same drawing: they change the page's state for a moment, take what was
 * drawn, restore the state and redraw. The slots' `shown` flags, the current slot and the radio
 * groups are the state shared by all these paths.
 */
#include "app/shell/analysis/GraphPage.h"

#include "app/exchange/SpreadsheetDialogs.h"
#include "app/reports/Composition.h"
#include "app/reports/MeasureLayouts.h"
#include "app/shell/analysis/DynamicSynthesis.h"
#include "app/shell/analysis/LateralWindow.h"
#include "app/shell/analysis/SevenZoneWindow.h"
#include "app/shell/analysis/TwelveZoneWindow.h"
#include "app/shell/analysis/FftWindows.h"
#include "app/shell/analysis/FilterButtons.h"
#include "app/shell/analysis/FootCurvesPanel.h"
#include "app/shell/analysis/PathParameters.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/analysis/SectorHistogram.h"
#include "app/shell/analysis/walkway/WalkSynthesis.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MeasurePopup.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

namespace {

// Section of the settings file used by GraphSettings::read(), the constructor and the destructor;
// all three must agree on it or saved choices are no longer found.
const QString kGraphes = QStringLiteral("Graphes");

QString translated(const QString &french) { return InterfaceLanguage::text(french); }

// The type letters steer the whole page: "C" measures are drawn through the posturo functions, "P"
// through the engine's path functions, and those accepted by FootCurvesPanel::draws() through that
// panel.
bool isType(const MeasureSlot &s, const char *type) { return s.type == QLatin1String(type); }

// Indexed by chart, 0 for the top one and 1 for the bottom one. The accented letters are the
// reason callers convert with fromUtf8().
const char *kAxisNames[2] = {"Latéro-latéral", "Antéro-postérieur"};

QString chartTitle(const char *graph, int axis)
{
    return translated(QString::fromUtf8(graph)) + QStringLiteral(" - ") + translated(QString::fromUtf8(kAxisNames[axis]));
}

// What a curve block of the report composer shows: a graph of the page (a footprint quantity for
// the dynamic blocks) on the top chart (0), the bottom one (1) or both (2).
struct BlockCurves
{
    // A GraphPage::Graph, or a footcurves::Item when `footprints` is set; the number means nothing
    // without that flag.
    int graph;
    bool footprints;
    int charts;
};

// Finds the range the block number falls in and uses its distance from the range's first number as
// an index. The tables must therefore keep the order of the block numbers and have one entry for
// each block of their range. A number outside the three ranges gives nullopt.
std::optional<BlockCurves> blockCurves(int n)
{
    namespace block = reports::block;
    using G = GraphPage;
    // Blocks 27..40 and 59..62: XY, X, Y of each graph in turn.
    static const std::pair<G::Graph, int> posturo[] = {
        {G::Stabilograms, 2}, {G::Stabilograms, 0}, {G::Stabilograms, 1}, {G::Histograms, 2},      {G::Histograms, 0},
        {G::Histograms, 1},   {G::Sectors, 0},      {G::Spectra, 2},      {G::Spectra, 0},         {G::Spectra, 1},
        {G::AutoCorrelation, 2}, {G::AutoCorrelation, 0}, {G::AutoCorrelation, 1}, {G::CrossCorrelation, 0}};
    static const std::pair<G::Graph, int> trace[] = {{G::Deviations, 2}, {G::Deviations, 0}, {G::Deviations, 1}, {G::Instability, 0}};
    // Blocks 41..58: "PG/PD", "PG", "PD" of each quantity in turn.
    static const footcurves::Item items[] = {footcurves::Forces,        footcurves::Combined,     footcurves::Surfaces,
                                             footcurves::MeanPressures, footcurves::MaxPressures, footcurves::Speeds};
    static const int feet[] = {2, 0, 1};
    if (n >= block::kFirstPosturoCurve && n <= block::kLastPosturoCurve)
        return BlockCurves{posturo[n - block::kFirstPosturoCurve].first, false, posturo[n - block::kFirstPosturoCurve].second};
    if (n >= block::kFirstDynamicCurve && n <= block::kLastDynamicCurve) {
        // Three consecutive blocks share a quantity. Block 45 with a first block of 41 gives i =
        // 4: items[1] is the combined curves and feet[1] is 0, the left foot on the top chart.
        const int i = n - block::kFirstDynamicCurve;
        return BlockCurves{items[i / 3], true, feet[i % 3]};
    }
    if (n >= block::kFirstTraceCurve && n <= block::kLastTraceCurve)
        return BlockCurves{trace[n - block::kFirstTraceCurve].first, false, trace[n - block::kFirstTraceCurve].second};
    return std::nullopt;
}

// Adds a captioned row and hands back its value cell for later filling; the label belongs to
// `parent`, which deletes it.
QLabel *valueLabel(QFormLayout *form, const QString &caption, QWidget *parent)
{
    auto *value = new QLabel(parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(caption, value);
    return value;
}

} // namespace

// Reads the graph settings with a default for each key, so a missing key still gives a usable set.
// The histogram limits also serve as the displacement axes of the stabilograms and deviations.
GraphSettings GraphSettings::read()
{
    const platform::IniFile ini(settingsPath());
    const auto setting = [&](const QString &key, const char *def) { return ini.readString(kGraphes, key, QString::fromLatin1(def)); };
    GraphSettings s;
    // When set, time runs upwards on the top chart and the lateral displacement runs across; the
    // bottom chart keeps time across.
    s.vertical = ini.readInt(kGraphes, QStringLiteral("sens"), 0) == 1;
    s.noLine = ini.readBool(kGraphes, QStringLiteral("Noligne"), true);
    s.meanLine = ini.readBool(kGraphes, QStringLiteral("ligneMoy"), false);
    s.extremeLines = ini.readBool(kGraphes, QStringLiteral("ligneMinMax"), false);
    s.deviationLines = ini.readBool(kGraphes, QStringLiteral("ligneEType"), false);
    const QString step = setting(QStringLiteral("Histo_Pas"), "5");
    // Defaults by axis, then minimum and maximum. They are texts because fromTexts() takes values
    // in the form the settings file holds them.
    const char *histo[2][2] = {{"-35", "35"}, {"-75", "15"}};
    const char *fft[2][2] = {{"0", "3"}, {"0", "3"}};
    for (int a = 0; a < 2; ++a) {
        const QString axis = a == 0 ? QStringLiteral("X") : QStringLiteral("Y");
        // With the automatic flag set the limits keep their default-constructed state instead of
        // receiving values.
        if (!ini.readBool(kGraphes, QStringLiteral("Histo_") + axis + QStringLiteral("Auto"), false))
            s.histo[size_t(a)] = views::AxisLimits::fromTexts(setting(QStringLiteral("Histo_") + axis + QStringLiteral("Min"), histo[a][0]),
                                                              setting(QStringLiteral("Histo_") + axis + QStringLiteral("Max"), histo[a][1]), step);
        if (!ini.readBool(kGraphes, QStringLiteral("FFT_") + axis + QStringLiteral("Auto"), false))
            s.spectra[size_t(a)] = views::AxisLimits::fromTexts(setting(QStringLiteral("FFT_") + axis + QStringLiteral("Min"), fft[a][0]),
                                                                setting(QStringLiteral("FFT_") + axis + QStringLiteral("Max"), fft[a][1]), {});
    }
    // Keys borne1 to borne4. "0" stands for an unset limit: drawSpectra() draws no line for it.
    for (int i = 0; i < 4; ++i)
        s.bands[size_t(i)] = setting(QStringLiteral("borne%1").arg(i + 1), "0");
    return s;
}

GraphPage::GraphPage(PageContext &context, QWidget *parent)
    : MainPage(context, parent)
{
    setObjectName(QStringLiteral("TfmGraph"));
    connect(&context.popup, &MeasurePopup::seriesExportRequested, this, &GraphPage::exportSeries);
    // The charts are created before buildPanel() runs, because that method passes their pointers
    // to FootCurvesPanel.
    for (views::ChartPanel *&chart : m_charts)
        chart = new views::ChartPanel(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(buildPanel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is off, so the column takes its width from the panel's size hint,
    // with 18 pixels to spare; content wider than that would be cut.
    scroll->setFixedWidth(scroll->widget()->sizeHint().width() + 18);
    layout->addWidget(scroll);

    m_plots = new QStackedWidget(this);
    auto *charts = new QWidget(m_plots);
    auto *column = new QVBoxLayout(charts);
    column->setContentsMargins(0, 0, 0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        auto *row = new QWidget(charts);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        views::ChartPanel *chart = m_charts[size_t(axis)];
        chart->setObjectName(axis == 0 ? QStringLiteral("grX") : QStringLiteral("grY"));
        // A click on footprints goes to their panel first and its coordinates are still shown. A
        // click that picks an analysis limit returns before the coordinates are written.
        connect(chart, &views::ChartPanel::clicked, this, [this, axis](const QPointF &value) {
            if (footprints())
                m_footCurves->chartClicked(axis, value);
            else if (cbDebut->isChecked() || cbFin->isChecked()) {
                // On the top chart in vertical mode time is the y value, so the limit must come
                // from there; in the other cases it is the x value.
                const bool sideways = graph() == Stabilograms && m_settings.vertical && axis == 0;
                pickLimit(sideways ? value.y() : value.x());
                return;
            }
            lX->setText(QString::asprintf("%.02f", value.x()));
            lY->setText(QString::asprintf("%.02f", value.y()));
        });
        connect(chart, &views::ChartPanel::menuRequested, this, [this, axis](const QPoint &at) { chartMenu(axis, at); });
        auto *grid = new QTableWidget(4, 6, row);
        grid->setObjectName(axis == 0 ? QStringLiteral("sgFFT_X") : QStringLiteral("sgFFT_Y"));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->hide();
        m_grids[size_t(axis)] = grid;
        rowLayout->addWidget(chart, 1);
        rowLayout->addWidget(grid);
        column->addWidget(row, 1);
    }
    // The charts must stay page 0 and the sector histogram page 1: layoutPanels() selects by these
    // indexes, and print(), chartMenu(), curvesPicture() and graphSeries() test them.
    m_plots->addWidget(charts);
    m_sectors = new SectorHistogram(m_plots);
    m_sectors->setObjectName(QStringLiteral("grSectoriel"));
    m_plots->addWidget(m_sectors);
    layout->addWidget(m_plots, 1);

    // What the graphs were last seen with.
    const platform::IniFile ini(settingsPath());
    // Without a settings file the controls keep the values buildPanel() gave them. Changing a
    // check box or the width here fires its connected signal, which may run redraw() or
    // applyPenWidth(), so this has to follow the creation of the charts, grids and sector
    // histogram.
    if (ini.exists()) {
        sbWidth->setValue(graphs::penWidth(ini.readInt(kGraphes, QStringLiteral("PenWidth"), 2)));
        // button() returns null for an id outside the group, so an unexpected number in the file
        // leaves the default choice.
        if (QAbstractButton *b = rgAbscisses->button(ini.readInt(kGraphes, QStringLiteral("Abscisses"), 1)))
            b->setChecked(true);
        cbLib->setChecked(ini.readBool(kGraphes, QStringLiteral("Lib"), false));
        cbOrigine->setChecked(ini.readBool(kGraphes, QStringLiteral("Origine"), false));
        cbNormes->setChecked(ini.readBool(kGraphes, QStringLiteral("Normes"), false));
        cbLog->setChecked(ini.readBool(kGraphes, QStringLiteral("Log"), false));
        cbRaies->setChecked(ini.readBool(kGraphes, QStringLiteral("Raies"), false));
    }
    // Makes the engine agree with the two lists from the start; afterwards setSpectrumSettings()
    // keeps them together.
    KVSetParamFFT(uint8_t(cbType->currentIndex()), uint8_t(cbFenetre->currentIndex()));
    layoutPanels();

    // The report composer's curve blocks.
    const QPointer<GraphPage> page(this);
    // The callbacks are stored in the context, which outlives the page. The QPointer turns null
    // when the page is destroyed, and they then answer with an empty image and with amplitude and
    // the Hamming window.
    m_context.print.curves = {[page](int block, const QList<int> &measures, QSize layout) {
                                  return page ? page->curvesPicture(block, measures, layout) : QImage();
                              },
                              [page] { return page ? page->spectrumSettings() : std::pair{int(KV_FFT_AMPLITUDE), int(KV_FFT_WINDOW_HAMMING)}; }};
}

// Writes back the choices the constructor restores. The child widgets can still be read here,
// since QWidget's destructor deletes them after this body has run.
GraphPage::~GraphPage()
{
    platform::IniFile ini(settingsPath());
    // No settings file is created on leaving: the choices are kept only where one already exists.
    if (!ini.exists())
        return;
    ini.writeInt(kGraphes, QStringLiteral("PenWidth"), sbWidth->value());
    ini.writeInt(kGraphes, QStringLiteral("Abscisses"), rgAbscisses->checkedId());
    ini.writeBool(kGraphes, QStringLiteral("Lib"), cbLib->isChecked());
    ini.writeBool(kGraphes, QStringLiteral("Origine"), cbOrigine->isChecked());
    ini.writeBool(kGraphes, QStringLiteral("Normes"), cbNormes->isChecked());
    ini.writeBool(kGraphes, QStringLiteral("Log"), cbLog->isChecked());
    ini.writeBool(kGraphes, QStringLiteral("Raies"), cbRaies->isChecked());
    ini.save();
}

// Creates all the controls once, whatever the measure; layoutPanels() then decides which of them
// show. The returned widget is placed in the scroll area by the constructor.
QWidget *GraphPage::buildPanel()
{
    auto *panel = new QWidget(this);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);

    // The slots' markers: a slot takes part in the graphs while its marker is down.
    auto *markers = new QHBoxLayout;
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        auto *marker = new QToolButton(panel);
        marker->setObjectName(QStringLiteral("Sh_Graph_%1").arg(n));
        marker->setText(QString::number(n));
        marker->setCheckable(true);
        // Checked before the signal is connected, so no redraw runs while the page is still being
        // built.
        marker->setChecked(true);
        marker->setToolTip(QStringLiteral("Mesure %1").arg(n));
        // The slot's `shown` flag is what the drawing reads; the marker just edits and mirrors it.
        // setPlotted() relies on this handler to change the flag.
        connect(marker, &QToolButton::toggled, this, [this, n](bool on) {
            m_context.display.mesures().slot(n).shown = on;
            redraw();
        });
        Sh_Graph[size_t(n - 1)] = marker;
        markers->addWidget(marker);
    }
    markers->addStretch();
    m_filters = new FilterButtons(panel);
    // A filter changes the computed values and not just their display, hence recompute() rather
    // than redraw().
    connect(m_filters, &FilterButtons::chosen, this, [this](int filter) {
        m_context.display.setPosturoFilter(filter);
        recompute();
    });
    markers->addWidget(m_filters);
    auto *print = new QToolButton(panel);
    print->setObjectName(QStringLiteral("B_Graph_Print"));
    print->setText(QStringLiteral("Imprimer"));
    print->setToolTip(QStringLiteral("Imprimer"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QToolButton::clicked, this, &GraphPage::print);
    B_Graph_Print = print;
    markers->addWidget(print);
    v->addLayout(markers);

    m_footCurves = new FootCurvesPanel(m_context, m_charts, panel);
    connect(m_footCurves, &FootCurvesPanel::redrawNeeded, this, [this] { redraw(); });
    connect(m_footCurves, &FootCurvesPanel::synthesisRequested, this, [this] {
        const int pen = graphs::penWidth(sbWidth->value());
        // Walkway passes have their own synthesis window; the other footprint measures use the
        // left and right one. Both take over the page's time unit and pen width.
        if (isType(m_context.display.current(), "T")) {
            TfmSynthese synthesis(m_context, m_footCurves->milliseconds(), pen, this);
            synthesis.exec();
        } else {
            TfmGraphDynLR synthesis(m_context, m_footCurves->milliseconds(), pen, this);
            synthesis.exec();
        }
    });
    connect(m_footCurves, &FootCurvesPanel::analysisRequested, this, &GraphPage::openFootAnalysis);
    v->addWidget(m_footCurves);

    // Builds a titled-by-code box of radio buttons, checks the first and appends the box to the
    // panel. It returns the box so that layoutPanels() can hide it, and the group through the last
    // parameter.
    const auto radios = [&](const QString &name, const QStringList &captions, int firstId, QButtonGroup *&group) {
        auto *box = new QGroupBox(panel);
        box->setObjectName(name);
        auto *l = new QVBoxLayout(box);
        group = new QButtonGroup(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto *radio = new QRadioButton(captions[i], box);
            // Ids follow the order of the captions from firstId. For the graph groups these ids
            // are cast to Graph, so captions and enumeration must stay in the same order.
            group->addButton(radio, firstId + i);
            l->addWidget(radio);
        }
        group->buttons().constFirst()->setChecked(true);
        v->addWidget(box);
        return box;
    };
    gbGraph = radios(QStringLiteral("rgGraph"),
                     {QStringLiteral("Stabilogrammes"), QStringLiteral("Histogrammes"), QStringLiteral("Histo Sectoriel"),
                      QStringLiteral("FFT"), QStringLiteral("Auto Corrélation"), QStringLiteral("Inter Corrélation")},
                     Stabilograms, rgGraph);
    gbGraphPost = radios(QStringLiteral("rgGraphPost"), {QStringLiteral("Déviations"), QStringLiteral("Instabilité Post")},
                         Deviations, rgGraphPost);
    // idClicked comes from a user's click and not from setChecked(). showGraph() and drawnFor()
    // can therefore check buttons without starting another drawing.
    for (QButtonGroup *group : {rgGraph, rgGraphPost})
        connect(group, &QButtonGroup::idClicked, this, [this](int id) { showGraph(Graph(id)); });
    gbAbscisses = radios(QStringLiteral("rgAbscisses"), {QStringLiteral("Images"), QStringLiteral("Temps (s)")}, 0, rgAbscisses);
    // Id 1 is time in seconds and id 0 image numbers; abscissa(), abscissaTitle(), pickLimit() and
    // the saved setting rely on these ids.
    rgAbscisses->button(1)->setChecked(true);
    connect(rgAbscisses, &QButtonGroup::idClicked, this, [this] { redraw(); });

    gbBase = new QGroupBox(QStringLiteral("Référentiel"), panel);
    auto *base = new QVBoxLayout(gbBase);
    cbBaseGraph = new QComboBox(gbBase);
    cbBaseGraph->setObjectName(QStringLiteral("cbBaseGraph"));
    cbBaseGraph->addItems({QStringLiteral("Centre Triangle"), QStringLiteral("Centre Forces"),
                           QStringLiteral("Axe Inter-Malléol."), QStringLiteral("Centre Polygone")});
    // activated is emitted for a user's choice, so showSlots() can set the index without causing a
    // new computation.
    connect(cbBaseGraph, &QComboBox::activated, this, [this](int index) {
        m_context.display.switches().posturoReference = index;
        recompute();
    });
    base->addWidget(cbBaseGraph);
    v->addWidget(gbBase);

    gbHisto = new QGroupBox(QStringLiteral("Paramètres Histo"), panel);
    auto *histo = new QHBoxLayout(gbHisto);
    cbAbs = new QCheckBox(QStringLiteral("Abs"), gbHisto);
    cbMoy = new QCheckBox(QStringLiteral("Moy"), gbHisto);
    cbAbs->setChecked(true);
    // A button group is exclusive by default, which makes the two check boxes behave as radio
    // buttons. One of them stays checked, so drawHistograms() needs to test just cbMoy.
    auto *exclusive = new QButtonGroup(gbHisto);
    exclusive->addButton(cbAbs);
    exclusive->addButton(cbMoy);
    connect(exclusive, &QButtonGroup::buttonClicked, this, [this] { redraw(); });
    histo->addWidget(cbAbs);
    histo->addWidget(cbMoy);
    v->addWidget(gbHisto);

    gbFFT = new QGroupBox(QStringLiteral("Paramètres FFT"), panel);
    auto *fft = new QFormLayout(gbFFT);
    cbType = new QComboBox(gbFFT);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems(fftTypeNames());
    cbFenetre = new QComboBox(gbFFT);
    cbFenetre->setObjectName(QStringLiteral("cbFenetre"));
    cbFenetre->addItems(fftWindowNames());
    cbFenetre->setCurrentIndex(KV_FFT_WINDOW_HAMMING);
    // activated again, since setSpectrumSettings() sets both lists itself and would be entered
    // anew through a signal that also fires for program changes.
    for (QComboBox *box : {cbType, cbFenetre})
        connect(box, &QComboBox::activated, this, [this] { setSpectrumSettings(cbType->currentIndex(), cbFenetre->currentIndex()); });
    fft->addRow(QStringLiteral("Type"), cbType);
    fft->addRow(QStringLiteral("Fenêtre"), cbFenetre);
    cbLog = new QCheckBox(QStringLiteral("Echelle log"), gbFFT);
    cbRaies = new QCheckBox(QStringLiteral("Raies"), gbFFT);
    cbTab = new QCheckBox(QStringLiteral("Tableaux d'énergie"), gbFFT);
    for (QCheckBox *box : {cbLog, cbRaies, cbTab}) {
        connect(box, &QCheckBox::toggled, this, [this] { redraw(); });
        fft->addRow(box);
    }
    auto *fftButtons = new QHBoxLayout;
    auto *infos = new QPushButton(QStringLiteral("Calculs FFT"), gbFFT);
    infos->setObjectName(QStringLiteral("B_FFT"));
    auto *peaks = new QPushButton(QStringLiteral("Pics FFT"), gbFFT);
    peaks->setObjectName(QStringLiteral("B_Pics"));
    connect(infos, &QPushButton::clicked, this, [this] { openFftWindow(false); });
    connect(peaks, &QPushButton::clicked, this, [this] { openFftWindow(true); });
    B_FFT = infos;
    B_Pics = peaks;
    fftButtons->addWidget(infos);
    fftButtons->addWidget(peaks);
    fft->addRow(fftButtons);
    v->addWidget(gbFFT);

    gbVareloGraph = new QGroupBox(panel);
    gbVareloGraph->setObjectName(QStringLiteral("gbVareloGraph"));
    auto *varelo = new QHBoxLayout(gbVareloGraph);
    cbOrigine = new QCheckBox(QStringLiteral("Origine"), gbVareloGraph);
    cbNormes = new QCheckBox(QStringLiteral("Normes"), gbVareloGraph);
    for (QCheckBox *box : {cbOrigine, cbNormes}) {
        connect(box, &QCheckBox::toggled, this, [this] { redraw(); });
        varelo->addWidget(box);
    }
    v->addWidget(gbVareloGraph);

    auto *look = new QHBoxLayout;
    cbLib = new QCheckBox(QStringLiteral("Libellés"), panel);
    connect(cbLib, &QCheckBox::toggled, this, [this] { applyPenWidth(); });
    look->addWidget(cbLib);
    look->addStretch();
    look->addWidget(new QLabel(QStringLiteral("Epaisseur"), panel));
    sbWidth = new QSpinBox(panel);
    sbWidth->setObjectName(QStringLiteral("sbWidth"));
    sbWidth->setRange(1, 10);
    // Set before valueChanged is connected: the handler calls applyPenWidth(), which uses the
    // sector histogram, and that does not exist yet at this point.
    sbWidth->setValue(2);
    connect(sbWidth, &QSpinBox::valueChanged, this, [this] { applyPenWidth(); });
    look->addWidget(sbWidth);
    v->addLayout(look);

    gbCoupe = new QGroupBox(QStringLiteral("Limites de l'analyse"), panel);
    auto *cut = new QGridLayout(gbCoupe);
    cbDebut = new QCheckBox(QStringLiteral("Définir le début"), gbCoupe);
    cbFin = new QCheckBox(QStringLiteral("Définir la fin"), gbCoupe);
    // Ticking one box clears the other, but both may be off, which an exclusive group would not
    // allow. With both off a click on the chart shows its coordinates instead of picking a limit.
    connect(cbDebut, &QCheckBox::toggled, this, [this](bool on) { if (on) cbFin->setChecked(false); });
    connect(cbFin, &QCheckBox::toggled, this, [this](bool on) { if (on) cbDebut->setChecked(false); });
    auto *ok = new QPushButton(QStringLiteral("Valider"), gbCoupe);
    ok->setObjectName(QStringLiteral("B_Limit_OK"));
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), gbCoupe);
    cancel->setObjectName(QStringLiteral("B_Limit_Cancel"));
    connect(ok, &QPushButton::clicked, this, &GraphPage::validateLimits);
    connect(cancel, &QPushButton::clicked, this, &GraphPage::cancelLimits);
    B_Limit_OK = ok;
    B_Limit_Cancel = cancel;
    cut->addWidget(cbDebut, 0, 0, 1, 2);
    cut->addWidget(cbFin, 1, 0, 1, 2);
    cut->addWidget(ok, 2, 0);
    cut->addWidget(cancel, 2, 1);
    v->addWidget(gbCoupe);

    // The values of a posturography on the pressure plate.
    P_DataPosturo = new QGroupBox(panel);
    P_DataPosturo->setObjectName(QStringLiteral("P_DataPosturo"));
    auto *data = new QVBoxLayout(P_DataPosturo);
    // Captions and value labels are appended to two lists in parallel, so the order of the calls
    // below fixes the indexes.
    const auto valueBox = [&](const QString &title, const QStringList &captions) {
        auto *box = new QGroupBox(title, P_DataPosturo);
        auto *form = new QFormLayout(box);
        for (const QString &caption : captions) {
            m_pathCaptions << caption;
            m_pathValues << valueLabel(form, caption, box);
        }
        data->addWidget(box);
        return box;
    };
    // Three values per axis: the lateral ones take indexes 0 to 2, the antero-posterior ones 3 to
    // 5, and the path values start at 6. fillPathValues() and shownPathValues() depend on this
    // numbering.
    const QStringList axisValues{QStringLiteral("Etendue"), QStringLiteral("Ecart moyen"), QStringLiteral("Vitesse moy.")};
    gbLatLat = valueBox(QStringLiteral("Latéro-latéral"), axisValues);
    gbAntPost = valueBox(QStringLiteral("Antéro-postérieur"), axisValues);
    gbIns = valueBox(QString(), {QStringLiteral("Longueur"), QStringLiteral("Surface"), QStringLiteral("L/S"),
                                 QStringLiteral("Vit.Moy.Q."), QStringLiteral("Vit.Lat."), QStringLiteral("Vit.Ant."),
                                 QStringLiteral("Var.Lat."), QStringLiteral("Var.Ant."), QStringLiteral("X Moyen"),
                                 QStringLiteral("Y Moyen")});
    gbIns->setObjectName(QStringLiteral("gbIns"));
    v->addWidget(P_DataPosturo);

    auto *cursor = new QFormLayout;
    lX = new QLabel(panel);
    lY = new QLabel(panel);
    lX->setObjectName(QStringLiteral("lX"));
    lY->setObjectName(QStringLiteral("lY"));
    cursor->addRow(QStringLiteral("X :"), lX);
    cursor->addRow(QStringLiteral("Y :"), lY);
    v->addLayout(cursor);
    v->addStretch();
    return panel;
}

// True when the current slot is occupied by a measure this page can draw. It also decides whether
// printing is allowed.
bool GraphPage::available() const
{
    const MeasureSlot &s = m_context.display.current();
    return s.occupied() && (isType(s, "C") || isType(s, "P") || FootCurvesPanel::draws(s));
}

// Tells whether slot n gets an active marker. For footprints their panel decides. Otherwise both
// the current measure and slot n must be of type "C", so with a "P" measure current no marker is
// active.
bool GraphPage::slotPlotted(int n) const
{
    const MeasureSlot &s = m_context.display.mesures().slot(n);
    if (footprints())
        return m_footCurves->plottable(n);
    return available() && isType(m_context.display.current(), "C") && s.occupied() && isType(s, "C");
}

bool GraphPage::footprints() const { return FootCurvesPanel::draws(m_context.display.current()); }

QString GraphPage::hint() const { return QStringLiteral("Graphes des mesures dynamiques, de marche et posturographiques"); }

// Each radio group remembers its own choice and the current measure's type selects the group. With
// footprints current the result is merely the last choice in rgGraph, so callers test footprints()
// where it matters.
GraphPage::Graph GraphPage::graph() const
{
    return Graph(isType(m_context.display.current(), "P") ? rgGraphPost->checkedId() : rgGraph->checkedId());
}

// Values from Deviations upwards belong to the second group. An id the chosen group lacks changes
// no button, and the page is redrawn all the same.
void GraphPage::showGraph(Graph graph)
{
    QButtonGroup *group = graph >= Deviations ? rgGraphPost : rgGraph;
    if (QAbstractButton *b = group->button(graph))
        b->setChecked(true);
    redraw();
}

void GraphPage::showSlots()
{
    // The referential is shared with the analysis view, which offers one more.
    const int reference = m_context.display.switches().posturoReference;
    // The list here has four entries. A shared index of 4 becomes -1, which leaves the list blank
    // while the shared value itself stays as it was.
    cbBaseGraph->setCurrentIndex(reference < cbBaseGraph->count() ? reference : -1);
    m_filters->display(m_context.display.switches().posturoFilter);
    m_footCurves->showSlots();
    redraw();
}

// Goes through the marker, whose handler updates the slot and redraws; a marker already in the
// wanted state fires nothing. Numbers are clamped to the four slots, so 0 acts on slot 1 and 9 on
// slot 4.
void GraphPage::setPlotted(int n, bool on) { Sh_Graph[size_t(std::clamp(n, 1, 4) - 1)]->setChecked(on); }

bool GraphPage::plotted(int n) const { return m_context.display.mesures().slot(n).shown; }

int GraphPage::reference() const { return m_context.display.switches().posturoReference; }

std::pair<int, int> GraphPage::spectrumSettings() const { return {cbType->currentIndex(), cbFenetre->currentIndex()}; }

// Keeps the two lists and the engine in step, whether the call comes from the lists or from
// another window. The engine must have the new parameters before recompute() asks it for results.
void GraphPage::setSpectrumSettings(int type, int window)
{
    cbType->setCurrentIndex(type);
    cbFenetre->setCurrentIndex(window);
    KVSetParamFFT(uint8_t(type), uint8_t(window));
    recompute();
}

// For changes of filter, referential, analysis window or spectrum parameters, which the engine has
// to take into account. Changes of appearance call redraw() directly.
void GraphPage::recompute()
{
    KVManageGlobalFoot(0);
    redraw();
}

// Collects the posturographic slots to draw. The entries point into the display's slots and take
// their colour from m_printing, so a list is meant for immediate use and has to be fetched again
// when that flag changes.
QList<GraphPage::Shown> GraphPage::shownSlots() const
{
    QList<Shown> shown;
    const TMesures &m = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        const MeasureSlot &s = m.slot(n);
        // A positive frequency is required here because the drawing methods divide by it without
        // testing it again.
        if (s.occupied() && isType(s, "C") && s.postKey > 0 && s.frequency > 0 && s.count > 0 && plotted(n))
            shown.append({n, &s, slotColour(n, m_printing)});
    }
    return shown;
}

// Image 150 at 100 images per second gives 1.5 in seconds and 150 in images. Without a frequency
// the image number is returned even when seconds are chosen.
double GraphPage::abscissa(int k, int frequency) const
{
    return rgAbscisses->checkedId() == 1 && frequency > 0 ? double(k) / frequency : double(k);
}

QString GraphPage::abscissaTitle() const
{
    return translated(rgAbscisses->checkedId() == 1 ? QStringLiteral("Temps (s)") : QStringLiteral("Images"));
}

// Rebuilds both charts from nothing, so it can follow any change of state. The order counts: the
// pen is applied once the series exist, and layoutPanels() comes last, when the graph and the
// slots are settled.
void GraphPage::redraw()
{
    // Once a drawing: the settings window may have changed them since the last.
    m_settings = GraphSettings::read();
    for (views::ChartPanel *chart : m_charts) {
        chart->clear();
        chart->setTitle({});
    }
    // Empty outlines clear the sector histogram too, so nothing from an earlier measure remains on
    // the hidden page.
    m_sectors->setOutlines({}, {});
    const MeasureSlot &current = m_context.display.current();
    if (available()) {
        // Tested before the type "P" and the posturographic graphs, because the graph radio groups
        // do not apply to footprints.
        if (footprints()) {
            // A walkway's feet share the one chart that shows.
            m_footCurves->draw(m_printing, m_chosenLayout == TopOnly ? 0 : m_chosenLayout == BottomOnly ? 1 : -1);
        } else if (isType(current, "P")) {
            // The value boxes are filled for both path graphs; layoutPanels() then shows those
            // belonging to the chosen one.
            fillPathValues(current);
            if (graph() == Instability)
                drawInstability(current);
            else
                drawDeviations(current);
        } else {
            const QList<Shown> shown = shownSlots();
            switch (graph()) {
            case Histograms: drawHistograms(shown); break;
            case Sectors: drawSectors(shown); break;
            case Spectra: drawSpectra(shown); break;
            case AutoCorrelation: drawCorrelation(shown, false); break;
            case CrossCorrelation: drawCorrelation(shown, true); break;
            default: drawStabilograms(shown); break;
            }
        }
    }
    // The analysis window's picked times.
    for (double limit : {m_begin, m_end})
        if (limit > 0 && graph() == Stabilograms && !footprints()) {
            // Limits are kept in seconds whatever the axis shows, and 0 means not set. A limit of
            // 2.5 s at 40 images per second is marked at 100 on an image axis.
            const double at = rgAbscisses->checkedId() == 1 ? limit : limit * current.frequency;
            const bool sideways = m_settings.vertical;
            m_charts[0]->addMark({sideways ? views::ChartPanel::Mark::Horizontal : views::ChartPanel::Mark::Vertical, at, 0,
                                  {}, Qt::darkGreen, Qt::SolidLine});
        }
    applyPenWidth();
    layoutPanels();
}

// Sets visibility, enabling and markers from the current state and draws no curve, so it can be
// called alone after a change of layout.
void GraphPage::layoutPanels()
{
    const MeasureSlot &s = m_context.display.current();
    const bool coupled = available() && isType(s, "C");
    const bool pressure = available() && isType(s, "P");
    const Graph g = graph();
    gbGraph->setVisible(coupled);
    gbGraphPost->setVisible(pressure);
    P_DataPosturo->setVisible(pressure);
    gbLatLat->setVisible(pressure && g == Deviations);
    gbAntPost->setVisible(pressure && g == Deviations);
    gbIns->setVisible(pressure && g == Instability);
    gbVareloGraph->setVisible(coupled);
    gbFFT->setVisible(coupled && g == Spectra);
    gbHisto->setVisible(coupled && g == Histograms);
    gbBase->setVisible(coupled && (g == Stabilograms || g == Histograms));
    // Both path graphs and the stabilograms have an axis that switches between images and seconds;
    // the other graphs fix theirs.
    gbAbscisses->setVisible(pressure || (coupled && g == Stabilograms));
    gbCoupe->setVisible(coupled && g == Stabilograms);
    // The origin line is drawn by addZeroLines() for these three graphs; elsewhere the box would
    // have no effect. The norm lines belong to the stabilograms alone.
    cbOrigine->setEnabled(g == Stabilograms || g == AutoCorrelation || g == CrossCorrelation);
    cbNormes->setEnabled(g == Stabilograms);
    // The option marks the points of line series, which the sector histogram does not have.
    cbLib->setEnabled(footprints() || g != Sectors);
    m_footCurves->setVisible(footprints());
    m_filters->setVisible(!footprints());
    const bool spectra = coupled && g == Spectra && !shownSlots().isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{B_FFT, B_Pics, cbTab})
        w->setEnabled(spectra);
    // The enabled state of the OK button doubles as the record that a window has been validated.
    // After validation the two boxes are locked until cancelLimits() clears both times and enables
    // the button again.
    const bool limitsOpen = m_begin == 0 && m_end == 0 ? true : B_Limit_OK->isEnabled();
    cbDebut->setEnabled(limitsOpen);
    cbFin->setEnabled(limitsOpen);

    const TMesures &m = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        QToolButton *marker = Sh_Graph[size_t(n - 1)];
        const bool held = slotPlotted(n);
        marker->setEnabled(held);
        // Without the blocker, setting the marker would call its toggled handler and start another
        // redraw from inside this one.
        const QSignalBlocker quiet(marker);
        marker->setChecked(m.slot(n).shown);
        marker->setStyleSheet(held ? QStringLiteral("QToolButton:checked { background: %1; color: white; }").arg(slotColour(n, false).name())
                                   : QString());
        marker->setToolTip(!held ? QString() : coupled ? posturo::caption(m.slot(n)) : m_context.display.slotTitle(n));
    }

    // m_chosenLayout is the user's choice and m_layout what applies now. Graphs that need a single
    // view force Single without losing the choice: with the bottom chart alone chosen, a visit to
    // the sectors shows Single and the stabilograms then come back on the bottom chart.
    m_layout = (coupled && (g == Sectors || g == CrossCorrelation)) || (pressure && g == Instability) ? Single : m_chosenLayout;
    m_plots->setCurrentIndex(coupled && g == Sectors ? 1 : 0);
    // The parent is the row holding the chart and its energy table, so hiding it removes both and
    // gives the space to the other row.
    m_charts[0]->parentWidget()->setVisible(m_layout != BottomOnly);
    m_charts[1]->parentWidget()->setVisible(m_layout == Both || m_layout == BottomOnly);
    for (int axis = 0; axis < 2; ++axis)
        m_grids[size_t(axis)]->setVisible(spectra && cbTab->isChecked());
}

void GraphPage::setChartLayout(Layout layout)
{
    // Single is worked out by layoutPanels() for certain graphs and is not a choice to remember; a
    // request for it means both charts.
    m_chosenLayout = layout == Single ? Both : layout;
    layoutPanels();
}

// Restyles the series already on the charts, so a change of width or of point marks needs no new
// values from the engine. Series that are not lines are passed over.
void GraphPage::applyPenWidth()
{
    const int width = graphs::penWidth(sbWidth->value());
    for (views::ChartPanel *chart : m_charts)
        for (QAbstractSeries *series : chart->chart()->series())
            if (auto *line = qobject_cast<QLineSeries *>(series)) {
                QPen pen = line->pen();
                pen.setWidth(width);
                line->setPen(pen);
                line->setPointsVisible(cbLib->isChecked());
            }
    m_sectors->setPenWidth(width);
}

// Marks the mean, extremes and deviations of each curve in its own colour. The offsets are the
// lateral and antero-posterior origins the curve was drawn from, or 0 when it was drawn as it
// stands; the axis selects which one applies.
void GraphPage::addStatisticLines(int axis, const QList<std::pair<QColor, std::array<double, 4>>> &values, double offset0,
                                  double offset1, bool vertical)
{
    const GraphSettings &settings = m_settings;
    // This setting overrides the three flags that choose the individual kinds of line.
    if (settings.noLine)
        return;
    for (const auto &[colour, v] : values) {
        // The array must hold mean, maximum, minimum and standard deviation in that order; a
        // caller that swapped them would still compile.
        const graphs::AxisStatistics stats{v[0], v[1], v[2], v[3]};
        for (const graphs::StatisticLine &line :
             graphs::statisticLines(stats, axis == 0 ? offset0 : offset1, settings.meanLine, settings.extremeLines, settings.deviationLines)) {
            const Qt::PenStyle style = line.kind == graphs::LineKind::Mean      ? Qt::DashLine
                                       : line.kind == graphs::LineKind::Extreme ? Qt::SolidLine
                                                                                : Qt::DashDotLine;
            m_charts[size_t(axis)]->addMark({vertical ? views::ChartPanel::Mark::Vertical : views::ChartPanel::Mark::Horizontal,
                                             line.value, 0, {}, colour, style});
        }
    }
}

// Marks the lower and upper norm of the mean position on both charts, in the colour of the slot
// concerned. A slot without a norm, or whose norm cannot be read, is skipped and the others are
// still drawn.
void GraphPage::addNormLines(const QList<Shown> &shown, bool vertical)
{
    if (!cbNormes->isChecked())
        return;
    for (const Shown &s : shown) {
        if (s.slot->normKey <= 0)
            continue;
        QSqlQuery query(m_context.data.db());
        query.prepare(QStringLiteral("SELECT XMoy_Min, XMoy_Max, YMoy_Min, YMoy_Max FROM norme WHERE PK_NORME = ?"));
        query.addBindValue(s.slot->normKey);
        if (!query.exec() || !query.next())
            continue;
        // The column is axis * 2 + i, so the order of the SELECT matters: axis 1 with i = 0 reads
        // column 2, YMoy_Min. Only the top chart turns its lines when time runs upwards.
        for (int axis = 0; axis < 2; ++axis)
            for (int i = 0; i < 2; ++i)
                m_charts[size_t(axis)]->addMark({axis == 0 && vertical ? views::ChartPanel::Mark::Vertical : views::ChartPanel::Mark::Horizontal,
                                                 query.value(axis * 2 + i).toDouble(), 0, {}, s.colour, Qt::DashDotDotLine});
    }
}

// Draws the zero line and, when asked for and ticked, a dashed line at the curve's first value. On
// a vertical chart that value is the point's x, otherwise its y. An empty list simply leaves out
// the dashed line.
void GraphPage::addZeroLines(int axis, const QList<QPointF> &points, bool vertical, bool origin)
{
    views::ChartPanel *chart = m_charts[size_t(axis)];
    const auto kind = vertical ? views::ChartPanel::Mark::Vertical : views::ChartPanel::Mark::Horizontal;
    chart->addMark({kind, 0, 0, {}, Qt::black, Qt::SolidLine});
    if (origin && cbOrigine->isChecked() && !points.isEmpty())
        chart->addMark({kind, vertical ? points.first().x() : points.first().y(), 0, {}, Qt::black, Qt::DashLine});
}

// Draws the lateral movement on the top chart and the antero-posterior one on the bottom chart,
// one line per shown slot, then the statistics, norms and zero lines over them.
void GraphPage::drawStabilograms(const QList<Shown> &shown)
{
    const GraphSettings &settings = m_settings;
    const bool vertical = settings.vertical;
    const int ref = reference();
    const QString length = m_context.units.length;
    const views::ChartPanel::Axis time{abscissaTitle(), {}, false};
    const views::ChartPanel::Axis lateral{length, settings.histo[0], false};
    // Swapping the axes must go with swapping the coordinates of the points below, as both follow
    // the same `vertical` flag.
    m_charts[0]->setAxes(vertical ? lateral : time, vertical ? time : lateral);
    m_charts[1]->setAxes(time, {length, settings.histo[1], false});
    QList<std::pair<QColor, std::array<double, 4>>> statsX, statsY;
    QList<QPointF> currentTop, currentBottom;
    for (const Shown &s : shown) {
        // The first stream is the lateral movement, the second the antero-posterior one. The loop
        // runs over the first and reads the second at the same index, so it counts on equal
        // lengths.
        const posturo::Streams streams = posturo::graph(s.slot->postKey, KV_GRAPH_STABILOGRAM, ref);
        QList<QPointF> top, bottom;
        for (size_t k = 0; k < streams.first.size(); ++k) {
            const double t = abscissa(int(k), s.slot->frequency);
            top << (vertical ? QPointF(streams.first[k], t) : QPointF(t, streams.first[k]));
            bottom << QPointF(t, streams.second[k]);
        }
        m_charts[0]->addLine(QStringLiteral("Serie%1").arg(s.n), top, s.colour);
        m_charts[1]->addLine(QStringLiteral("Serie%1").arg(s.n), bottom, s.colour);
        // The origin line is drawn for one curve, that of the current measure, so its points are
        // kept aside.
        if (s.n == m_context.display.mesures().current()) {
            currentTop = top;
            currentBottom = bottom;
        }
        // When the engine has no results the curve stays, without statistic lines.
        if (const auto r = posturo::results(s.slot->postKey, ref)) {
            const TPostIndices &i = r->indices;
            // Mean, maximum, minimum, deviation: the order addStatisticLines() unpacks.
            statsX.append({s.colour, {i.meanX, i.maxX, i.minX, i.sdX}});
            statsY.append({s.colour, {i.meanY, i.maxY, i.minY, i.sdY}});
        }
    }
    m_charts[0]->setTitle(chartTitle("Stabilogramme", 0));
    m_charts[1]->setTitle(chartTitle("Stabilogramme", 1));
    addStatisticLines(0, statsX, 0, 0, vertical);
    addStatisticLines(1, statsY, 0, 0, false);
    addNormLines(shown, vertical);
    // Empty when the current measure is not among those shown; the zero and origin lines are then
    // both left out.
    if (!currentTop.isEmpty()) {
        addZeroLines(0, currentTop, vertical, true);
        addZeroLines(1, currentBottom, false, true);
    }
}

void GraphPage::drawHistograms(const QList<Shown> &shown)
{
    const GraphSettings &settings = m_settings;
    // The centred histograms are a separate series computed by the engine, not a shift applied
    // here.
    const int kind = cbMoy->isChecked() ? KV_GRAPH_CENTRED_HISTOGRAMS : KV_GRAPH_HISTOGRAMS;
    const QString count = translated(QStringLiteral("Echantillons"));
    for (int axis = 0; axis < 2; ++axis) {
        m_charts[size_t(axis)]->setAxes({m_context.units.length, settings.histo[size_t(axis)], false}, {count, {}, false});
        m_charts[size_t(axis)]->setTitle(chartTitle("Histogramme", axis));
        m_charts[size_t(axis)]->addMark({views::ChartPanel::Mark::Vertical, 0, 0, {}, Qt::black, Qt::SolidLine});
    }
    for (const Shown &s : shown) {
        const posturo::Streams streams = posturo::graph(s.slot->postKey, kind, reference());
        QList<QPointF> x, y;
        for (size_t b = 0; b < streams.first.size(); ++b) {
            // The middle bin stands for zero: bin 480 is drawn at 0, bin 500 at 20 and bin 0 at
            // -480.
            x << QPointF(double(b) - 480, streams.first[b]);
            y << QPointF(double(b) - 480, streams.second[b]);
        }
        m_charts[0]->addLine(QStringLiteral("Serie%1").arg(s.n), x, s.colour);
        m_charts[1]->addLine(QStringLiteral("Serie%1").arg(s.n), y, s.colour);
    }
}

void GraphPage::drawSectors(const QList<Shown> &shown)
{
    QList<SectorHistogram::Outline> outlines;
    // A slot for which the engine returns nothing adds no outline, so it does not take part in the
    // histogram at all.
    for (const Shown &s : shown) {
        const posturo::Streams streams = posturo::graph(s.slot->postKey, KV_GRAPH_POLAR, reference());
        if (!streams.first.empty())
            outlines.append({streams.first, streams.second, s.colour});
    }
    m_sectors->setOutlines(outlines, translated(QStringLiteral("Histogramme sectoriel  -  36 secteurs de 10°")));
}

void GraphPage::drawSpectra(const QList<Shown> &shown)
{
    // The charts then stay empty, and layoutPanels() hides the energy tables under the same
    // condition.
    if (shown.isEmpty())
        return;
    const GraphSettings &settings = m_settings;
    // Set again before the spectra are read, so that the curves match the two lists even if other
    // code has changed the engine's parameters.
    KVSetParamFFT(uint8_t(cbType->currentIndex()), uint8_t(cbFenetre->currentIndex()));
    const MeasureSlot &current = m_context.display.current();
    // The frequency axis follows the current measure, including when slots recorded at other
    // frequencies are drawn with it.
    const QPointF range = graphs::spectrumRange(current.frequency);
    const bool power = cbType->currentIndex() == KV_FFT_POWER;
    const QString unit = spectrumUnit(cbType->currentIndex(), m_context.units);
    for (int axis = 0; axis < 2; ++axis) {
        views::AxisLimits frequencies;
        frequencies.min = range.x();
        frequencies.max = range.y();
        m_charts[size_t(axis)]->setAxes({translated(QStringLiteral("Fréquence (Hz)")), frequencies, cbLog->isChecked()},
                                        {(power ? translated(QStringLiteral("Puissance")) : translated(QStringLiteral("Amplitude"))) + QStringLiteral(" (") + unit + QLatin1Char(')'),
                                         settings.spectra[size_t(axis)], false});
        m_charts[size_t(axis)]->setTitle(chartTitle("FFT", axis));
        for (const QString &band : settings.bands) {
            // Blank and "0" mean no limit. Any other text is both parsed for the position and
            // shown as the line's label.
            const QString text = band.trimmed();
            if (!text.isEmpty() && text != QLatin1String("0"))
                m_charts[size_t(axis)]->addMark({views::ChartPanel::Mark::Vertical, ParseDecimal(text), 0, text, Qt::blue, Qt::SolidLine});
        }
    }
    for (const Shown &s : shown) {
        // Number of samples behind the spectrum. It is the divisor of the frequency step below, so
        // a slot without samples is skipped.
        const int n = posturo::windowSamples(s.slot->postKey);
        const posturo::Streams bins = posturo::graph(s.slot->postKey, KV_GRAPH_SPECTRA, reference());
        if (n <= 0)
            continue;
        // Distance between two bins: at 40 images per second over 800 samples it is 0.05 Hz, which
        // puts bin 20 at 1 Hz. Slots with different windows thus keep correct positions on the
        // shared axis.
        const double step = double(s.slot->frequency) / n;
        QList<QPointF> x, y;
        for (size_t h = 0; h < bins.first.size(); ++h) {
            x << QPointF(step * double(h), bins.first[h]);
            y << QPointF(step * double(h), bins.second[h]);
        }
        // Stems and lines get different names: slot 2 is Serie12 as stems and Serie2 as a line.
        const QString name = QStringLiteral("Serie%1").arg(s.n + (cbRaies->isChecked() ? 10 : 0));
        for (int axis = 0; axis < 2; ++axis) {
            const QList<QPointF> &points = axis == 0 ? x : y;
            if (cbRaies->isChecked())
                m_charts[size_t(axis)]->addStems(name, points, s.colour);
            else
                m_charts[size_t(axis)]->addLine(name, points, s.colour);
        }
    }
    // The energy tables describe the current measure alone, however many slots are drawn.
    if (const auto tables = posturo::spectra(current, reference(), settings.bands)) {
        fillBandGrid(m_grids[0], tables->x, unit);
        fillBandGrid(m_grids[1], tables->y, unit);
    }
}

// The autocorrelation gives one curve per axis. The cross correlation relates the two axes and so
// needs just the top chart, for which layoutPanels() selects the Single layout.
void GraphPage::drawCorrelation(const QList<Shown> &shown, bool cross)
{
    // A correlation index lies between -1 and 1, so the scale is fixed and curves can be compared
    // from one measure to another.
    views::AxisLimits unit;
    unit.min = -1;
    unit.max = 1;
    const views::ChartPanel::Axis index{translated(QStringLiteral("Valeur de l'indice de corrélation")), unit, false};
    if (cross) {
        m_charts[0]->setAxes({translated(QStringLiteral("Décalage (images)")), {}, false}, index);
        m_charts[0]->setTitle(translated(QStringLiteral("Inter corrélation XY")));
    } else {
        for (int axis = 0; axis < 2; ++axis) {
            m_charts[size_t(axis)]->setAxes({translated(QStringLiteral("Temps (s)")), {}, false}, index);
            m_charts[size_t(axis)]->setTitle(chartTitle("Auto corrélation", axis));
        }
    }
    QList<QPointF> current;
    for (const Shown &s : shown) {
        const posturo::Streams streams = posturo::graph(s.slot->postKey, cross ? KV_GRAPH_CROSS_CORRELATION : KV_GRAPH_AUTOCORRELATION, reference());
        QList<QPointF> x, y;
        // The cross stream is two halves laid end to end. With 8 values, half is 4: indexes 0 to 3
        // give lags -3 to 0 and indexes 4 to 7 give 0 to 3, so lag 0 occurs twice.
        const long half = long(streams.first.size() / 2);
        for (size_t k = 0; k < streams.first.size(); ++k) {
            if (cross) {
                // Lags -(n/2 - 1) .. 0, then 0 .. n/2 - 1: y delayed on x after x on y.
                const long lag = long(k) < half ? long(k) - (half - 1) : long(k) - half;
                x << QPointF(double(lag), streams.first[k]);
            } else {
                // In seconds whatever the abscissa choice, whose box is hidden for this graph.
                // shownSlots() has already ruled out a zero frequency.
                x << QPointF(double(k) / s.slot->frequency, streams.first[k]);
                y << QPointF(double(k) / s.slot->frequency, streams.second[k]);
            }
        }
        m_charts[0]->addLine(QStringLiteral("Serie%1").arg(s.n), x, s.colour);
        if (!cross)
            m_charts[1]->addLine(QStringLiteral("Serie%1").arg(s.n), y, s.colour);
        if (s.n == m_context.display.mesures().current())
            current = x;
    }
    addZeroLines(0, current, false, true);
    // The cross correlation marks lag 0 on its single chart; the autocorrelation needs a zero line
    // on the bottom chart instead.
    if (cross)
        m_charts[0]->addMark({views::ChartPanel::Mark::Vertical, 0, 0, {}, Qt::black, Qt::SolidLine});
    else
        addZeroLines(1, {}, false, false);
}

// Draws the path of a pressure plate measure relative to its first image, read point by point from
// the engine. Axes and titles are set even when no point could be read.
void GraphPage::drawDeviations(const MeasureSlot &slot)
{
    const GraphSettings &settings = m_settings;
    // Colour 1 whichever slot holds the measure, as one path is drawn at a time; print() uses the
    // same colour for the caption.
    const QColor colour = slotColour(1, m_printing);
    float x0 = 0, y0 = 0;
    QList<QPointF> top, bottom;
    // Image numbers start at 1. The first image is the origin of both curves, so without it none
    // can be drawn.
    if (KVGetCgCoord(slot.key, 1, 0, &x0, &y0) >= 0) {
        // The engine takes a 16-bit image number, hence the second bound: a longer acquisition is
        // drawn up to image 32767. The first image that cannot be read ends the curve and the
        // points before it are kept.
        for (int k = 1; k <= slot.count && k <= INT16_MAX; ++k) {
            float x = 0, y = 0;
            if (KVGetCgCoord(slot.key, int16_t(k), 0, &x, &y) < 0)
                break;
            // Image 1 is placed at abscissa 0, so the curve starts at the crossing of the axes.
            const double t = abscissa(k - 1, slot.frequency);
            top << (settings.vertical ? QPointF(x - x0, t) : QPointF(t, x - x0));
            bottom << QPointF(t, y - y0);
        }
    }
    const views::ChartPanel::Axis time{abscissaTitle(), {}, false};
    const views::ChartPanel::Axis lateral{m_context.units.length, settings.histo[0], false};
    m_charts[0]->setAxes(settings.vertical ? lateral : time, settings.vertical ? time : lateral);
    m_charts[1]->setAxes(time, {m_context.units.length, settings.histo[1], false});
    m_charts[0]->addLine(QStringLiteral("Serie1"), top, colour);
    m_charts[1]->addLine(QStringLiteral("Serie1"), bottom, colour);
    m_charts[0]->setTitle(translated(QStringLiteral("Déviation")) + QLatin1Char(' ') + translated(QString::fromUtf8(kAxisNames[0])));
    m_charts[1]->setTitle(translated(QStringLiteral("Déviation")) + QLatin1Char(' ') + translated(QString::fromUtf8(kAxisNames[1])));
    TPostResults r{};
    // The curves have had the first position subtracted, so x0 and y0 go along to place the
    // statistic lines on the same footing.
    if (KVResultPost(slot.key, &r) == KV_POST_OK) {
        addStatisticLines(0, {{colour, {r.meanX, r.maxX, r.minX, r.sdX}}}, x0, y0, settings.vertical);
        addStatisticLines(1, {{colour, {r.meanY, r.maxY, r.minY, r.sdY}}}, x0, y0, false);
    }
    // No origin line is asked for: the curves start at zero by construction and it would cover the
    // zero line.
    if (!top.isEmpty()) {
        addZeroLines(0, top, settings.vertical, false);
        addZeroLines(1, bottom, false, false);
    }
}

void GraphPage::drawInstability(const MeasureSlot &slot)
{
    // Called twice: without a buffer to learn the number of values, then with one of that size. A
    // negative answer is treated as no values and leaves an empty curve.
    const int32_t n = KVInstabilitePost(slot.key, nullptr, 0);
    std::vector<float> values(size_t(std::max(0, n)));
    if (n > 0)
        KVInstabilitePost(slot.key, values.data(), n);
    QList<QPointF> points;
    // The first value is placed at abscissa 1 and not 0: at 40 images per second it is drawn at
    // 0.025 s.
    for (size_t k = 0; k < values.size(); ++k)
        points << QPointF(abscissa(int(k) + 1, slot.frequency), values[k]);
    m_charts[0]->setAxes({abscissaTitle(), {}, false}, {m_context.units.speed, {}, false});
    m_charts[0]->addLine(QStringLiteral("Serie1"), points, slotColour(1, m_printing));
    m_charts[0]->setTitle(translated(QStringLiteral("Instabilité posturale")));
}

// Writes the path results into the boxes beside the charts. When the engine has no results the
// numbers are left blank; a quantity that has no value in itself shows "#".
void GraphPage::fillPathValues(const MeasureSlot &slot)
{
    TPostResults r{};
    const bool known = KVResultPost(slot.key, &r) == KV_POST_OK;
    char format[16] = {};
    KVGetPathFieldFormat(format, sizeof format);
    const Units &u = m_context.units;
    const auto text = [&](double value, const QString &unit) {
        // The number format comes from the engine and may pad with spaces, which are trimmed
        // before the unit is added.
        return known ? QString::asprintf(format, value).trimmed() + QLatin1Char(' ') + unit : QString();
    };
    QStringList values;
    for (const PlatePathValue &v : platePathValues(r, u))
        values << (v.value ? text(*v.value, v.unit) : QStringLiteral("#"));
    // platePathValues() must give its values in the order in which buildPanel() created the
    // labels; extra entries on either side are ignored.
    for (int i = 0; i < m_pathValues.size() && i < values.size(); ++i)
        m_pathValues[i]->setText(values[i]);
}

// Stores the clicked time as the start or the end, depending on the ticked box. The redraw shows
// it as a mark, and the engine is not told before validateLimits().
void GraphPage::pickLimit(double abscissa)
{
    const int frequency = m_context.display.current().frequency;
    // Brings an image abscissa back to seconds: image 100 at 40 images per second is 2.5. A click
    // left of the axis is raised to 0, which also means not set.
    const double seconds = rgAbscisses->checkedId() == 1 || frequency <= 0 ? abscissa : abscissa / frequency;
    (cbDebut->isChecked() ? m_begin : m_end) = std::max(0.0, seconds);
    redraw();
}

// Turns the two picked times into the analysis window. When they do not form a valid one nothing
// changes, and the user can go on picking.
void GraphPage::validateLimits()
{
    const MeasureSlot &current = m_context.display.current();
    // The duration is held in milliseconds and the limits in seconds, hence the division.
    const auto window = graphs::analysisWindow(m_begin, m_end, current.duration / 1000.0);
    if (!window)
        return;
    // The accepted window can differ from the clicks, so the marks are moved to what is really
    // analysed.
    m_begin = window->first;
    m_end = window->second;
    // Must precede recompute(): its redraw reads this state in layoutPanels() to lock the two
    // boxes.
    B_Limit_OK->setEnabled(false);
    cbDebut->setChecked(false);
    cbFin->setChecked(false);
    m_context.display.setPosturoWindow(window);
    recompute();
}

void GraphPage::cancelLimits()
{
    // With no limit picked there is nothing to withdraw, which spares a computation.
    if (m_begin == 0 && m_end == 0)
        return;
    // Cleared before recompute(), so that its redraw drops the marks and unlocks the boxes.
    m_begin = m_end = 0;
    B_Limit_OK->setEnabled(true);
    m_context.display.setPosturoWindow(std::nullopt);
    recompute();
}

void GraphPage::updateButtons() { B_Graph_Print->setEnabled(printable()); }

bool GraphPage::printable() const { return available(); }

// Offers the actions for the chart under the pointer. The entries capture local variables by
// reference, which holds because exec() does not return until the menu is closed.
void GraphPage::chartMenu(int axis, const QPoint &global)
{
    QMenu menu(this);
    views::ChartPanel *chart = m_charts[size_t(axis)];
    const bool sectors = m_plots->currentIndex() == 1;
    // Drawn when an entry is chosen and not when the menu opens, at the size seen on screen.
    const auto picture = [&] { return sectors ? m_sectors->picture(m_sectors->size()) : chart->picture(chart->size()); };
    menu.addAction(translated(QStringLiteral("Copier dans le presse papier")), this, [&] { QGuiApplication::clipboard()->setImage(picture()); });
    menu.addAction(translated(QStringLiteral("Enregistrer dans un fichier")), this, [&] {
        const QString file = AskPictureFile(this);
        if (!file.isEmpty() && !picture().save(file))
            ShowMessage(this, translated(QStringLiteral("Impossible d'écrire ")) + file);
    });
    menu.addAction(translated(QStringLiteral("Exporter les séries dans Excel")), this, &GraphPage::exportSeries);
    if (!sectors && chart->zoomed())
        menu.addAction(translated(QStringLiteral("Annuler le zoom")), this, [chart] { chart->undoZoom(); });
    // The layout entries depend on what shows now; graphs in the Single layout get none of them.
    if (m_layout == Both)
        menu.addAction(translated(QStringLiteral("Pleine page")), this, [this, axis] { setChartLayout(axis == 0 ? TopOnly : BottomOnly); });
    if (m_layout == TopOnly || m_layout == BottomOnly) {
        menu.addAction(translated(QStringLiteral("Autre graphe")), this, [this] { setChartLayout(m_layout == TopOnly ? BottomOnly : TopOnly); });
        menu.addAction(translated(QStringLiteral("Les 2 graphes")), this, [this] { setChartLayout(Both); });
    }
    menu.exec(global);
}

// Keys go to the footprint panel first when it is in use, then to the graph digits and the pen
// width, and last to the base page. Returning true stops the search.
bool GraphPage::keyPressed(QKeyEvent *event)
{
    // Digits choose the graph, + and - the pen width.
    const QString text = event->text();
    if (footprints() && m_footCurves->keyPressed(event))
        return true;
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'6' && available() && !footprints()) {
        // Digit 4 gives index 3, the fourth radio button. A path measure has two graphs, so digits
        // 3 to 6 are taken there without effect.
        const int i = text[0].digitValue() - 1;
        if (isType(m_context.display.current(), "P")) {
            if (i < 2)
                showGraph(Graph(Deviations + i));
        } else {
            showGraph(Graph(i));
        }
        return true;
    }
    if (text == QLatin1String("+") || text == QLatin1String("-")) {
        sbWidth->setValue(graphs::penWidth(sbWidth->value() + (text == QLatin1String("+") ? 1 : -1)));
        return true;
    }
    return MainPage::keyPressed(event);
}

// Opens the export window unless the slot is empty or holds a measure of type "S". It receives the
// page itself, which supplies names and curves through graphNames() and graphSeries().
void GraphPage::exportSeries()
{
    const MeasureSlot &current = m_context.display.current();
    if (!current.occupied() || isType(current, "S"))
        return;
    exchange::TfmXLExp window(m_context, *this, this);
    window.exec();
}

void GraphPage::openFftWindow(bool peaks)
{
    // The tables are worked out from the shown posturographic slots, so without one the window
    // does not open.
    if (shownSlots().isEmpty())
        return;
    TfmFftTables window(peaks ? TfmFftTables::Peaks : TfmFftTables::Energies, m_context, *this, this);
    window.exec();
}

// Redraws with the print colours, takes the pictures and captions, then puts the screen back
// before the report is run. What depends on m_printing has to be gathered between the two redraws.
void GraphPage::print()
{
    if (!printable())
        return;
    // Paper takes the print colours on white.
    m_printing = true;
    redraw();
    // A picture alone gets a height of 150; two charts on the same page get 85 apiece.
    const QSize size = printPixels({190, graph() == Sectors || m_layout != Both ? 150.0 : 85.0});
    QList<QImage> charts;
    // The tests mirror what layoutPanels() left visible, so paper shows the same charts as the
    // screen, top before bottom.
    if (m_plots->currentIndex() == 1)
        charts << m_sectors->picture(size);
    if (m_plots->currentIndex() == 0 && m_layout != BottomOnly)
        charts << m_charts[0]->picture(size);
    if (m_plots->currentIndex() == 0 && (m_layout == Both || m_layout == BottomOnly))
        charts << m_charts[1]->picture(size);
    QList<reports::CurveCaption> captions;
    QList<reports::Table> tables;
    QString title = translated(QStringLiteral("Graphes"));
    const MeasureSlot &current = m_context.display.current();
    if (footprints()) {
        title = m_footCurves->graphName();
        for (int n = 1; n <= TMesures::kSlots; ++n)
            if (slotPlotted(n) && plotted(n))
                captions.append({m_context.display.slotTitle(n), slotColour(n, true)});
        if (const reports::Table phases = m_footCurves->phaseTable(); !phases.rows.isEmpty())
            tables << phases;
    } else if (isType(current, "P")) {
        captions.append({m_context.display.slotTitle(m_context.display.mesures().current()), slotColour(1, true)});
        if (const reports::Table values = shownPathValues(); !values.rows.isEmpty())
            tables << values;
    } else {
        // shownSlots() still returns the print colours here because m_printing has not been reset.
        // The caption's line breaks become dashes to fit on one line.
        for (const Shown &s : shownSlots())
            captions.append({posturo::caption(*s.slot).replace(QLatin1Char('\n'), QStringLiteral(" - ")), s.colour});
    }
    m_printing = false;
    // Brings the screen colours back before the report takes over.
    redraw();
    const reports::Report report = reports::graphReport(title, practiceBlock(m_context.data),
                                                        patientBlock(m_context.data, current, m_context.units), charts, captions, tables);
    m_context.print.run(report, current.name, this);
}

reports::Table GraphPage::shownPathValues() const
{
    // The value boxes beside the charts, as they show: both axes side by side for the
    // deviations, the path values for the instability.
    const auto caption = [this](int i) { return translated(m_pathCaptions[i]) + QStringLiteral(" :"); };
    reports::Table table;
    // isHidden() reports what layoutPanels() asked for, whereas isVisible() would also be false
    // whenever the page itself is not on screen.
    if (!gbLatLat->isHidden()) {
        table.header = {QString(), gbLatLat->title(), gbAntPost->title()};
        table.shares = {1.2, 1, 1};
        // The two axes lie three entries apart in the list: row 1 pairs index 1 with index 4.
        for (int i = 0; i < 3; ++i)
            table.rows << QStringList{caption(i), m_pathValues[i]->text(), m_pathValues[i + 3]->text()};
    } else if (!gbIns->isHidden()) {
        table.header = {QString(), QString()};
        table.shares = {1.2, 1};
        // The path values follow the six axis values and run to the end of the list.
        for (int i = 6; i < m_pathValues.size(); ++i)
            table.rows << QStringList{caption(i), m_pathValues[i]->text()};
    }
    return table;
}

// Draws the page as if other measures and another graph were chosen, lets `use` take the result,
// then restores everything. The list must not be empty, and `graph` must be an id of its group or
// a footcurves::Item when `footCurves` is set. What `use` needs has to be copied before it
// returns, since the last redraw replaces the curves.
void GraphPage::drawnFor(const QList<int> &measures, bool footCurves, int graph, bool printing, const std::function<void()> &use)
{
    TMesures &m = m_context.display.mesures();
    // What the page shows, put back once drawn.
    const int current = m.current();
    std::array<bool, TMesures::kSlots> shown{};
    for (int n = 1; n <= TMesures::kSlots; ++n)
        shown[size_t(n - 1)] = m.slot(n).shown;
    const int graphId = rgGraph->checkedId(), postId = rgGraphPost->checkedId();
    const footcurves::Item item = m_footCurves->item();
    const Layout chosen = m_chosenLayout;

    // The first measure becomes the current one, which decides the type drawn, the frequency range
    // and the origin line.
    m.setCurrent(measures.first());
    for (int n = 1; n <= TMesures::kSlots; ++n)
        m.slot(n).shown = measures.contains(n);
    if (footCurves)
        m_footCurves->setItem(footcurves::Item(graph));
    else
        (graph >= Deviations ? rgGraphPost : rgGraph)->button(graph)->setChecked(true);
    // Keeps both charts in use even if the user had one of them in full page; layoutPanels() still
    // changes it to Single where the graph asks for it.
    m_chosenLayout = Both;
    m_printing = printing;
    redraw();
    use();

    m_printing = false;
    m.setCurrent(current);
    for (int n = 1; n <= TMesures::kSlots; ++n)
        m.slot(n).shown = shown[size_t(n - 1)];
    // Both groups are restored, whichever was changed, because each keeps its own choice.
    rgGraph->button(graphId)->setChecked(true);
    rgGraphPost->button(postId)->setChecked(true);
    m_chosenLayout = chosen;
    if (footCurves)
        m_footCurves->setItem(item);
    redraw();
}

// Gives a report block's picture without changing what the user sees afterwards. An unknown block,
// no measures or an empty size returns a null image.
QImage GraphPage::curvesPicture(int block, const QList<int> &measures, QSize layout)
{
    const auto curves = blockCurves(block);
    if (!curves || measures.isEmpty() || layout.isEmpty())
        return {};
    QImage picture;
    drawnFor(measures, curves->footprints, curves->graph, true, [&] {
        if (m_plots->currentIndex() == 1) {
            picture = m_sectors->picture(layout);
        } else if (curves->charts == 2) {
            // The bottom chart takes what is left, so an odd height loses no row. For a layout of
            // 300 by 201 the picture is 900 by 603: the top chart fills rows 0 to 299 and the
            // bottom one the remaining 303.
            const int top = layout.height() / 2;
            picture = QImage(layout * 3, QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so it is filled before painting.
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.drawImage(0, 0, chartPicture(0, {layout.width(), top}));
            painter.drawImage(0, 3 * top, chartPicture(1, {layout.width(), layout.height() - top}));
        } else {
            // With a single chart, `charts` is directly the index of the one wanted.
            picture = chartPicture(curves->charts, layout);
        }
    });
    return picture;
}

// The position of a name in this list is the index graphSeries() expects, so both must follow the
// order in which the buttons were added.
QStringList GraphPage::graphNames() const
{
    if (footprints())
        return m_footCurves->itemNames();
    QStringList names;
    for (QAbstractButton *b : (isType(m_context.display.current(), "P") ? rgGraphPost : rgGraph)->buttons())
        names << b->text();
    return names;
}

// Draws the index-th graph of graphNames() off the user's choice and reads the points back from
// the charts. `abscissa` receives the horizontal axis title; it stays untouched when the index is
// out of range or nothing with an axis was drawn.
QList<GraphPage::Series> GraphPage::graphSeries(int index, QString *abscissa)
{
    const bool feet = footprints();
    const bool plate = isType(m_context.display.current(), "P");
    if (!available() || index < 0 || index >= graphNames().size())
        return {};
    // The walkway's combined item comes after its four quantities.
    const int graph = feet ? int(m_footCurves->itemAt(index)) : plate ? Deviations + index : index;
    // The current measure comes first, and so stays current during the drawing. It is exported
    // even when its marker is up; the other slots follow if they are shown.
    QList<int> measures{m_context.display.mesures().current()};
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (n != measures.first() && m_context.display.mesures().slot(n).shown)
            measures << n;
    QList<Series> series;
    drawnFor(measures, feet, graph, false, [&] {
        // The sector histogram holds no line series, so it yields an empty list.
        if (m_plots->currentIndex() != 0)
            return;
        for (views::ChartPanel *chart : m_charts) {
            // A chart the drawing did not use has no axes and nothing to read.
            if (chart->chart()->axes(Qt::Horizontal).isEmpty())
                continue;
            *abscissa = chart->chart()->axes(Qt::Horizontal).constFirst()->titleText();
            for (QAbstractSeries *s : chart->chart()->series()) {
                auto *line = qobject_cast<QLineSeries *>(s);
                // Points are asked of the panel and not of the series, and a series of another
                // kind counts as empty.
                const QList<QPointF> points = line ? chart->points(line) : QList<QPointF>();
                if (points.isEmpty())
                    continue;
                // The unit is taken from the vertical axis attached to this very line, which stays
                // right if a chart carries more than one.
                const QList<QAbstractAxis *> axes = line->attachedAxes();
                QString unit;
                for (QAbstractAxis *a : axes)
                    if (a->orientation() == Qt::Vertical)
                        unit = a->titleText();
                series.append({chart->chart()->title(), line->name(), unit, points});
            }
        }
    });
    return series;
}

// Lays the chart out at the report's size and renders it at three times that, so text and margins
// keep their proportions while the resolution is tripled.
QImage GraphPage::chartPicture(int axis, QSize layout)
{
    views::ChartPanel *chart = m_charts[size_t(axis)];
    const QSize before = chart->size();
    chart->layOutAt(layout);
    const QImage picture = chart->picture(layout * 3);
    // The chart is the one on screen, so it must get its own size back.
    chart->layOutAt(before);
    return picture;
}

// Measures of type "D" have all three analyses; a walkway pass has just the medio-lateral one. Any
// other combination does nothing.
void GraphPage::openFootAnalysis(int analysis)
{
    SlotDisplay &display = m_context.display;
    const QString type = display.current().type;
    if (type != QLatin1String("D") && (type != QLatin1String("T") || analysis != FootCurvesPanel::MedioLateral))
        return;
    // The animation is stopped before a window opens that keeps control until it is closed.
    display.setAnimated(false);
    if (analysis == FootCurvesPanel::SevenZones) {
        TfrmAnalZone window(m_context, this);
        window.exec();
    } else if (analysis == FootCurvesPanel::TwelveZones) {
        TfrmAnal12Zone window(m_context, this);
        window.exec();
    } else {
        // The measures of the graph: the dynamic ones in slots 1 and 3, walkway passes in slots 1 and 2.
        const TMesures &m = display.mesures();
        // Gives the slot number when it holds a measure of the current type and 0 otherwise. A
        // dynamic measure in slot 1 with slot 3 empty leads to the pair 1 and 0.
        const auto measure = [&m, &type](int n) { return m.slot(n).type == type && m.slot(n).occupied() ? n : 0; };
        const bool walkway = type == QLatin1String("T");
        TfmAnaLateral window(m_context, measure(1), measure(walkway ? 2 : 3), this);
        window.exec();
    }
    // Brings the main display up to date once the analysis window has closed.
    display.refresh();
}

} // namespace shell
