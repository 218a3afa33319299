#pragma once

#include "app/shell/analysis/ZoneCharts.h"
#include "app/shell/analysis/ZoneGeometry.h"

#include <QDialog>

#include <array>

class QAction;

namespace views {
class EngineView;
class Overlay;
}

namespace shell {

struct PageContext;

// "Analyse 7 zones": both feet of the current dynamic measure, each with a template of seven
// zones whose dividing lines move with handles, and each zone's force, surface and pressures
// over the images in four charts per foot; a press in the left force chart chooses the image
// the feet show.
class TfrmAnalZone : public QDialog
{
    Q_OBJECT
public:
    TfrmAnalZone(PageContext &context, QWidget *parent);

    // The image both feet show and the charts mark (1..image count).
    void showImage(int image);
    int image() const { return m_image; }
    // Handle h (0-based) of a foot (1 left, 2 right) dragged to a pixel and let go there.
    void dragHandle(int foot, int handle, QPoint to);
    const ZoneTemplate &zoneTemplateOf(int foot) const { return m_templates[foot == 2 ? 1 : 0]; }
    // Zone n (1..7, as numbered on that foot) of a foot.
    const ZoneCurves &curves(int foot, int zone) const { return m_curves[foot == 2 ? 1 : 0][size_t(zone - 1)]; }

    views::EngineView *PBLeft = nullptr, *PBRight = nullptr;
    ZoneChartSet left, right;
    QAction *btExcel, *B_Print;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int footOf(QObject *drawing) const;
    views::EngineView *drawing(int foot) const { return foot == 2 ? PBRight : PBLeft; }
    void resetTemplate(int foot);
    void computeZones(int foot);
    void paintTemplate(int foot, QWidget *on);
    void print();

    PageContext &m_context;
    int m_image = 1;
    double m_largestForce = 0;
    std::array<ZoneTemplate, 2> m_templates{};
    std::array<std::array<ZoneCurves, 7>, 2> m_curves{};
    std::array<views::Overlay *, 2> m_overlays{};
    QWidget *m_body = nullptr; // the feet and their charts, as printed
    int m_dragFoot = 0, m_dragHandle = -1;
};

} // namespace shell
