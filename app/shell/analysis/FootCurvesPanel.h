#pragma once

#include "app/shell/analysis/FootCurves.h"

#include <QColor>
#include <QWidget>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;

namespace reports {
struct Table;
}
namespace views {
class ChartPanel;
}

namespace shell {

struct MeasureSlot;
struct PageContext;

// The graph page's curves of footprints over their images, on its two charts: for dynamic
// measures (slots 1 and 3) each foot's forces, surfaces, pressures and speeds with their phase
// times and the reference envelopes; for walkway passes the two first footprints. The left foot,
// or the walkway's first foot, is on the top chart. The engine gives every value per image.
// Each foot's surface and pressures on images 1..count of a dynamic acquisition, from the engine.
std::array<QList<footcurves::FootImage>, 2> dynamicFeet(int key, int count);

// The colour of a foot's curves and captions when both feet show side by side: the left foot
// red, the right one navy (foot 0 left, 1 right).
QColor footColour(int foot);

class FootCurvesPanel : public QWidget
{
    Q_OBJECT
public:
    FootCurvesPanel(PageContext &context, const std::array<views::ChartPanel *, 2> &charts, QWidget *parent);

    enum Analysis { SevenZones, TwelveZones, MedioLateral };

    // The measures this panel draws: a dynamic footprint or a walkway pass.
    static bool draws(const MeasureSlot &slot);
    // Slot n has a button and a marker on the page.
    bool plottable(int n) const;

    // Fills both charts (print colours for paper); `oneChart` gathers both feet's curves on the
    // top chart when only one chart shows.
    void draw(bool printing, int oneChart);
    // The title of the printout and the phase times under it (no rows when none is set).
    QString graphName() const;
    reports::Table phaseTable() const;

    footcurves::Item item() const;
    void setItem(footcurves::Item item);
    // The quantities the current measure's list offers, as their buttons read, and the item of
    // the i-th.
    QStringList itemNames() const;
    footcurves::Item itemAt(int index) const;
    // The measure of the pressed graph button (its slot).
    int chosenSlot() const;
    void choose(int slot);

    // A click on chart `axis` (0 top): a phase time when close to the time axis.
    void chartClicked(int axis, const QPointF &value);
    void resetPhases(int foot);
    void setPercentages(bool on);
    // Digits choose the quantity.
    bool keyPressed(QKeyEvent *event);
    // Called before drawing: the buttons and panels for the slots held.
    void showSlots();

    // The abscissa in ms rather than in images.
    bool milliseconds() const;

signals:
    // Something the curves depend on changed: the page draws again.
    void redrawNeeded();
    // "Graphe Synthèse" for the current dynamic measure.
    void synthesisRequested();
    // "Analyse 7 zones", "Analyse 12 zones" or "Analyse médio-latérale" of the dynamic measures.
    void analysisRequested(int analysis);

private:
    struct Measure
    {
        int slot;
        const MeasureSlot *s;
        QColor colour;
    };
    QList<Measure> measures(bool printing) const;
    bool walkway() const;
    void drawDynamic(const QList<Measure> &measures);
    void drawWalkway(const QList<Measure> &measures, int oneChart);
    void drawReferences(footcurves::Item item, int frequency);
    void fitAxes(bool combined, bool speeds);
    QString footTitle(const QString &item, int axis) const;
    PhaseTimes phases(int foot) const;
    void showPhases();
    void addPhaseMarks();

    PageContext &m_context;
    std::array<views::ChartPanel *, 2> m_charts;
    QButtonGroup *rgGraphDyn, *rgTrack, *rgAbscisses, *m_choice;
    QGroupBox *gbGraphDyn, *gbTrack, *gbRef, *gbLegend;
    std::array<QGroupBox *, 2> gbDyn{};
    std::array<std::array<QLabel *, 7>, 2> m_phaseValues{};
    std::array<std::array<QLabel *, 7>, 2> m_phaseUnits{};
    std::array<QToolButton *, 4> B_Graph{};
    QCheckBox *cbRef, *cbPC;
    QPushButton *B_GraphDynLR;
    std::array<QPushButton *, 3> m_analyses{};
    // x and y factors of the envelopes, left foot then right foot.
    std::array<double, 4> m_scales{1, 1, 1, 1};
    bool m_printing = false;
    // Walkway: the first footprint's foot (the top chart's).
    bool m_rightFirst = false;
};

} // namespace shell
