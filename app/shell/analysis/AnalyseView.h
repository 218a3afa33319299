#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace views {
class EngineView;
}

namespace shell {

class ForeRearPanel;
class MeasurePainter;
class SplitLine;
struct Units;
class TMesures;

// The detailed view of one measure slot: its image, the fore/rear split line, the results of
// the image, the feet's shares, and the framing of a footprint.
class TfmAnalyse : public QWidget
{
    Q_OBJECT
public:
    TfmAnalyse(TMesures &mesures, MeasurePainter &painter, QWidget *parent = nullptr);

    // Drawing, then the values of the current image.
    void repaintMeasure();
    void setUnits(const Units &units);
    // Shows the panels and the note of the current slot, and fits its drawing.
    void relayout();
    double splitRatio() const;

    std::function<double()> examinationWeight;

    views::EngineView *pbDessin2;
    views::EngineView *pbLegende;
    QWidget *pLigne;
    QLabel *pHauteur;
    QLabel *lSurface, *lPMax, *lPMoy, *lNote;
    // Per foot (0 left, 1 right): above the line, below it, and the foot's totals.
    std::array<ForeRearPanel *, 2> feet{};
    QGroupBox *P_Centre, *P_Trace;
    QSlider *tbZoom;
    QCheckBox *cbSensor, *cbLine;
    QLineEdit *edCurX, *edCurY;

signals:
    // "Contours" changed in display mode 3.
    void sensorContoursChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFraming();
    QWidget *buildTrace();
    void draw(views::EngineView *view);
    void refreshValues();
    void placeDrawing();
    void frame(int tag);
    int foot() const;
    bool splitVisible() const;

    TMesures &m_mesures;
    MeasurePainter &m_painter;
    QWidget *m_area;
    SplitLine *m_split;
    QLabel *m_resultCaptions[3];
    QLabel *m_traceCaptions[2];
};

} // namespace shell
