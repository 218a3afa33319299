#pragma once

#include "app/reports/LayoutParts.h"
#include "app/shell/main/MainPage.h"
#include "app/views/ChartPanel.h"

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace shell {

// The settings of the graphs ([Graphes] of the settings file): the lateral stabilogram's
// orientation, the statistic lines, the axis limits and the spectra's band limits.
struct GraphSettings
{
    bool vertical = false;
    bool noLine = true, meanLine = false, extremeLines = false, deviationLines = false;
    std::array<views::AxisLimits, 2> histo, spectra;
    std::array<QString, 4> bands;

    static GraphSettings read();
};

class FilterButtons;
class FootCurvesPanel;
class SectorHistogram;
struct MeasureSlot;

// "Graphes": curves of the measures in the slots on two stacked charts. Posturography: lateral
// above and antero-posterior below: stabilograms, histograms, the sector histogram, spectra with
// their band energies and peaks, auto- and cross-correlation for recordings of the posturography
// plate; deviations and postural instability for a posturography on the pressure plate. Dynamic
// footprints and walkway passes: each foot's curves over the images (FootCurvesPanel). The
// engine computes every series; the page lays them out.
class GraphPage : public MainPage
{
    Q_OBJECT
public:
    enum Graph { Stabilograms, Histograms, Sectors, Spectra, AutoCorrelation, CrossCorrelation, Deviations, Instability };
    // Which charts show: the lateral one alone, the antero-posterior one alone, both, or the one
    // chart a graph calls for.
    enum Layout { TopOnly, BottomOnly, Both, Single };

    GraphPage(PageContext &context, QWidget *parent);
    ~GraphPage() override;

    QString caption() const override { return QStringLiteral("Graphes"); }
    bool available() const override;
    QString hint() const override;
    void showSlots() override;
    void repaintMeasure() override { redraw(); }
    void updateButtons() override;
    bool printable() const override;
    void print() override;
    bool keyPressed(QKeyEvent *event) override;
    bool foreRearShares() const override { return false; }

    Graph graph() const;
    void showGraph(Graph graph);
    Layout chartLayout() const { return m_layout; }
    void setChartLayout(Layout layout);
    views::ChartPanel *chart(int axis) const { return m_charts[size_t(axis)]; }
    SectorHistogram *sectors() const { return m_sectors; }
    FootCurvesPanel *footCurves() const { return m_footCurves; }
    QTableWidget *energyGrid(int axis) const { return m_grids[size_t(axis)]; }

    // Slot n takes part in the graphs while its marker is down.
    void setPlotted(int n, bool on);
    bool plotted(int n) const;

    // The analysis window: a time picked on a chart, then "Valider" or "Annuler".
    void pickLimit(double abscissa);
    void validateLimits();
    void cancelLimits();
    std::pair<double, double> limits() const { return {m_begin, m_end}; }

    // A curve block of the report composer (27..62): its graph drawn in print colours for the
    // slots of `measures` (the first one current), its charts laid out on `layout` pixels and
    // pictured at three times as many, the one above the other for both axes; the page's graph,
    // charts, slots and current slot as they were afterwards. Null for any other block.
    QImage curvesPicture(int block, const QList<int> &measures, QSize layout);

    // The graphs the page lists for the current measure's type, as their buttons read.
    QStringList graphNames() const;
    // The curves of graph `index` of that list as the page draws them for the plotted slots:
    // each chart's title, the curve's name, the unit of its axis and every point; `abscissa`
    // takes the title of the time axis. The page's graph afterwards as it was.
    struct Series
    {
        QString chart, name, unit;
        QList<QPointF> points;
    };
    QList<Series> graphSeries(int index, QString *abscissa);

    void openFftWindow(bool peaks);
    // "Exporter les séries dans Excel" of the current measure (the measure popup's as well).
    void exportSeries();
    // The seven-zone, twelve-zone or medio-lateral window (FootCurvesPanel::Analysis) of the
    // dynamic measures.
    void openFootAnalysis(int analysis);
    // The referential, the spectra's type and window, kept in step with the FFT windows.
    int reference() const;
    void setSpectrumSettings(int type, int window);
    std::pair<int, int> spectrumSettings() const;

private:
    struct Shown
    {
        int n;
        const MeasureSlot *slot;
        QColor colour;
    };
    QWidget *buildPanel();
    void redraw();
    void layoutPanels();
    QList<Shown> shownSlots() const;
    // A dynamic footprint or a walkway pass is current.
    bool footprints() const;
    bool slotPlotted(int n) const;
    double abscissa(int k, int frequency) const;
    QString abscissaTitle() const;
    void drawStabilograms(const QList<Shown> &shown);
    void drawHistograms(const QList<Shown> &shown);
    void drawSectors(const QList<Shown> &shown);
    void drawSpectra(const QList<Shown> &shown);
    void drawCorrelation(const QList<Shown> &shown, bool cross);
    void drawDeviations(const MeasureSlot &slot);
    void drawInstability(const MeasureSlot &slot);
    void addStatisticLines(int axis, const QList<std::pair<QColor, std::array<double, 4>>> &values, double offset0,
                           double offset1, bool vertical);
    void addNormLines(const QList<Shown> &shown, bool vertical);
    void addZeroLines(int axis, const QList<QPointF> &points, bool vertical, bool origin);
    void fillPathValues(const MeasureSlot &slot);
    void applyPenWidth();
    void chartMenu(int axis, const QPoint &global);
    QImage chartPicture(int axis, QSize layout);
    // Draws `graph` (a foot-curve item with `footCurves`) for `measures` (the first one current),
    // runs `use`, then draws what the page showed before.
    void drawnFor(const QList<int> &measures, bool footCurves, int graph, bool printing, const std::function<void()> &use);
    void recompute();

    std::array<views::ChartPanel *, 2> m_charts{};
    std::array<QTableWidget *, 2> m_grids{};
    SectorHistogram *m_sectors;
    QStackedWidget *m_plots;
    QButtonGroup *rgGraph, *rgGraphPost, *rgAbscisses;
    QGroupBox *gbGraph, *gbGraphPost, *gbAbscisses, *gbBase, *gbHisto, *gbFFT, *gbVareloGraph, *gbCoupe, *P_DataPosturo;
    QComboBox *cbBaseGraph, *cbType, *cbFenetre;
    QCheckBox *cbAbs, *cbMoy, *cbLog, *cbRaies, *cbTab, *cbOrigine, *cbNormes, *cbLib, *cbDebut, *cbFin;
    QAbstractButton *B_FFT, *B_Pics, *B_Limit_OK, *B_Limit_Cancel, *B_Graph_Print;
    QSpinBox *sbWidth;
    QLabel *lX, *lY;
    std::array<QToolButton *, 4> Sh_Graph{};
    FilterButtons *m_filters;
    FootCurvesPanel *m_footCurves;
    // The value boxes beside the charts of a pressure-plate posturography, as shown, for paper.
    reports::Table shownPathValues() const;
    QStringList m_pathCaptions; // of m_pathValues, untranslated
    QList<QLabel *> m_pathValues;
    QGroupBox *gbLatLat, *gbAntPost, *gbIns;
    Layout m_layout = Both;
    Layout m_chosenLayout = Both;
    double m_begin = 0, m_end = 0;
    GraphSettings m_settings;
    bool m_printing = false;
};

} // namespace shell
