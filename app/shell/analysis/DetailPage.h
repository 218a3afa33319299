#pragma once

#include "app/shell/main/MainPage.h"

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QSlider;
class QStackedWidget;

namespace shell {

class TF_Iso;
struct ShownSlot;
class TfmAnaDyn;
class TfmAnalyse;
class TfmAnaOrvane;
class TfmAnaVarelo;

// "Analyse détaillée": the current slot in one of its display modes, with image navigation and
// animation, the feet, the gait and maximum lines, and the measuring tool, mosaic, 3D and
// iso-pressure windows. Shows the detailed view of one image, or both feet of a dynamic measure
// side by side.
class DetailPage : public MainPage
{
    Q_OBJECT
public:
    DetailPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Analyse détaillée"); }
    void engineStarted() override;
    void entered() override;
    void left() override;
    void showSlots() override;
    void repaintMeasure() override;
    void updateButtons() override;
    bool keyPressed(QKeyEvent *event) override;
    bool foreRearShares() const override { return false; }
    bool printable() const override;
    void print() override;
    // "Enregistre l'image": the current image and its description for the linked practice program.
    void saveForExternalProgram();
    bool animates() const override { return true; }

    // Display mode buttons: 1 normal, 2 iso-pressure, 3 centres of pressure, 5 duration x
    // pressure, 6 contact duration.
    void setDisplayMode(int mode);
    // "Mosaïque": the images of the current slot as a grid.
    void openMosaic();
    // "Calculs": the step and cycle values of the current walkway measure.
    void openSpatioTemporal();

    TfmAnalyse *analyseView() const { return m_analyse; }
    TfmAnaDyn *twoFeetView() const { return m_twoFeet; }
    TfmAnaVarelo *posturoView() const { return m_posturo; }
    TfmAnaOrvane *walkwayView() const { return m_walkway; }
    // The view the current slot calls for.
    QWidget *shownView() const;
    TF_Iso *isoDialog() const { return m_iso; }

private:
    QWidget *buildToolBars();
    // Feet buttons by tag: 1 left, 2 right, 3 both.
    void chooseFoot(int tag);
    void lineBoxChanged(QCheckBox *box);
    void showMeasuringTool();
    // How the current slot shows, for its printouts.
    ShownSlot shownSlot() const;
    void oneToOne();
    void open3D();
    void animationChanged(bool on);
    double examinationWeight() const;
    QString windowTitle() const;

    QStackedWidget *m_views;
    TfmAnalyse *m_analyse;
    TfmAnaDyn *m_twoFeet;
    TfmAnaVarelo *m_posturo;
    TfmAnaOrvane *m_walkway;
    TF_Iso *m_iso;
    QList<QAction *> m_modeButtons, m_navButtons;
    QAction *btAnimate, *sbtMesure, *btMos, *B_3D_Det, *B_SpacioTemp, *B_Ana_Print, *B_Ana_Zoom, *btSave2File;
    QAction *B_LeftFoot, *B_RightFoot, *B_Twice;
    QCheckBox *cbMaxLine, *cbGaitLine, *cbPhase;
    QSlider *sldVitesse;
    QLabel *lImage;
};

} // namespace shell
