#pragma once

#include "app/shell/analysis/Surface3D.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace shell {

class TMesures;

// Paints a height grid as a coloured surface in oblique projection.
class SurfacePlot : public QWidget
{
    Q_OBJECT
public:
    explicit SurfacePlot(QWidget *parent = nullptr);

    HeightGrid grid;
    int quarterTurns = 0;
    int depthPercent = 20;
    int heightMax = 910;
    bool wireFrame = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The current image of the current slot as a 3D surface, with its own navigation.
class Tfm3D : public QDialog
{
    Q_OBJECT
public:
    // `plateRows`: rows of the measuring plate's grid; `interval`: the animation's step.
    Tfm3D(TMesures &mesures, const QString &title, int plateRows, int interval, QWidget *parent = nullptr);

    // Reads the current image's matrix; the surface keeps its last picture when that fails.
    void loadImage();
    void navigate(int tag);
    // Prints the surface as it is turned.
    std::function<void()> print;

    SurfacePlot *plot;
    QPushButton *B_RotLeft, *B_RotRight, *B_Print;
    QPushButton *navButtons[4];
    QPushButton *btAnimate;
    QRadioButton *rbLeft, *rbRight;
    QSlider *tbWidth, *tbHeight;
    QCheckBox *cbWire;
    QLabel *lImage, *lTime;

private:
    void turn(int delta);

    TMesures &m_mesures;
    int m_plateRows;
    QTimer *m_timer;
};

} // namespace shell
