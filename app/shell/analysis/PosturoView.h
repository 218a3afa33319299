#pragma once

#include "app/shell/analysis/PathParameters.h"
#include "app/shell/analysis/PathZoom.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace views {
class EngineView;
}

namespace shell {

class FilterButtons;
class ForeRearPanel;
class SplitLine;
struct PageContext;
struct MeasureSlot;

// The analysis of the coupled measures in the slots: their paths of the centre of pressure
// superposed on the platform (with the pressure image of the current one under them), the
// current slot's parameters against its norm, its recording, and the choice of the slots shown,
// the referential and the filter the posturography views share.
class TfmAnaVarelo : public QWidget
{
    Q_OBJECT
public:
    TfmAnaVarelo(PageContext &context, QWidget *parent);

    // The slots changed: buttons, panels and drawing.
    void refresh();
    // The engine's drawing of the paths into the view.
    void draw();
    views::EngineView *drawing() const { return m_drawing; }

    // Slot n in or out of the drawings and graphs; the current slot moves off a hidden one.
    void setShown(int n, bool on);
    void setReference(int reference);
    void setFilter(int filter);
    // Empties the current slot, or every slot, after asking.
    void unloadMeasures(bool all);
    // The measures of the slots side by side, with their quotients.
    void openComparison();
    // "Calculs et infos" of the current slot.
    void openCalculs();
    // The whole plate again.
    void resetZoom();

    // The parameter panel as shown.
    const QList<PathParameter> &parameters() const { return m_parameters; }

    // "Analyse couplée" on paper: the drawing as shown, the recording, the feet's load and the
    // parameters with their norms.
    void print();

    SplitLine *splitLine() const { return m_split; }
    ForeRearPanel *footPanel(int foot) const { return m_feet[size_t(foot)]; }

signals:
    // The current slot or the slots shown changed: the window refreshes every page.
    void slotsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPanel();
    void fillParameters();
    int drawFlags() const;
    // Each foot's load on either side of the split line, on the image shown.
    void showFeet();
    // The centres zoom; the pressure image takes the measuring tool.
    bool zooms() const;
    // "Curseur": the pressure under the mouse.
    void showValueAt(QPoint point);

    PageContext &m_context;
    views::EngineView *m_drawing;
    std::array<QToolButton *, 4> B_Ana{};
    QComboBox *cbBaseAna;
    FilterButtons *m_filters;
    QList<QCheckBox *> m_tools; // Ellipse, Grille, Réf, Pente, Pieds, Normes
    QCheckBox *cbStato, *cbStatoPied, *cbAxes, *cbRisque;
    QGroupBox *gbParams, *gbAcqui;
    QList<QLabel *> m_values;
    QList<PathParameter> m_parameters;
    QLabel *lProtocole, *lDuree, *lFrequence, *lSituation, *lNote, *lPressure, *edVal;
    SplitLine *m_split;
    // Zoom and pan of the drawing, and the drag under way.
    pathzoom::View m_view;
    std::unique_ptr<pathzoom::Gesture> m_gesture;
    std::array<ForeRearPanel *, 2> m_feet{};
};

} // namespace shell
