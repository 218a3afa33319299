#pragma once

#include <QRect>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTableWidget;
class QTimer;
class QToolButton;

namespace views {
class ChartPanel;
class EngineView;
} // namespace views

namespace shell {

struct PageContext;

// The walkway analysis of a "T" measure: the walkway with its footprints (and, while zoomed,
// an overview with the lens that chooses the part shown), the phase chart, each foot's force
// curve and their sum, and the gait values: cadence and the surface and pressures of the first
// three footprints. The engine analyses and draws; the view arranges.
class TfmAnaOrvane : public QWidget
{
    Q_OBJECT
public:
    TfmAnaOrvane(PageContext &context, QWidget *parent);

    // The detail tab shows a "T" slot: feet, cadence, zoom back to its minimum, curves, drawings.
    void GereInfosAnaTrack();
    // The current image changed: the position bar and the chart's cursor follow.
    void NumImageChanged();
    // The curves and the results table, rebuilt when the slot's acquisition changed.
    void AddSeries();
    // The walkway, the overview when zoomed, and the phase chart drawn again.
    void repaintAll();
    // "Echelle graphe 1:1": the zoom bar back to its minimum.
    void resetZoom();

    views::EngineView *pbTrack;
    views::EngineView *pbBGraph;
    views::EngineView *pbZoom;
    QWidget *pTrack;
    QWidget *pZoom;
    QSlider *TrackBar1;
    QSlider *tbZoom;
    QSlider *tbSpeed;
    views::ChartPanel *Chart1;
    QLineEdit *edValCurseur, *edVitesse, *edCadence;
    QLabel *lbl_edVal;
    QToolButton *sb0, *sb1, *sb2;
    QTableWidget *sgResults;
    QTimer *tmZoom;
    QRect lens() const { return m_lens; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPanel();
    void layoutArea();
    void drawTrack();
    void drawOverview();
    void zoomChanged(int value);
    void zoomTimedOut();
    void positionMoved(int position);
    void showValueUnder(QPoint position);
    bool closing() const;

    PageContext &m_context;
    QWidget *m_area;
    QWidget *m_lensFrame;
    int m_cachedKey = -1;
    int m_previousZoom = -1;
    QRect m_lens;
    QPoint m_lastMouse;
    bool m_dragging = false;
};

} // namespace shell
