#pragma once

#include <QWidget>

class QLabel;

namespace views {
class EngineView;
}

namespace shell {

class MeasurePainter;
struct Units;
class TMesures;

// Both feet of a dynamic measure side by side, each with its results.
class TfmAnaDyn : public QWidget
{
    Q_OBJECT
public:
    TfmAnaDyn(TMesures &mesures, MeasurePainter &painter, QWidget *parent = nullptr);

    void repaintMeasure();
    void relayout();
    void setUnits(const Units &units);

    views::EngineView *pbDessin3, *pbDessin4, *pbLegende;
    // Per foot: "Surface", "P.Max.", "P.Moy."
    QLabel *values[2][3];
    QLabel *lNote;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The slot drawn in view 0 (the current one) and 1 (the next of the pair).
    int slotOf(int view) const;
    void refreshValues();

    TMesures &m_mesures;
    MeasurePainter &m_painter;
    QWidget *m_boxes[2];
    QLabel *m_captions[2][3];
};

} // namespace shell
