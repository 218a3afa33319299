#pragma once

#include "app/shell/analysis/ZoneCharts.h"
#include "app/shell/analysis/ZoneGeometry.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;

namespace views {
class EngineView;
class Overlay;
}

namespace shell {

struct MeasureSlot;
struct PageContext;

// One foot of the current measure cut into twelve zones by nine lines found from the foot's
// axes: the drawing with its lines (ends of the axes and the toe rows can be dragged), the zone
// values of the image chosen on the track bar, four charts of the zones over the images, the
// zone map that hides zones, a grid, and the rotation that straightens each foot and stores the
// straightened measure.
class TfmAnaSeq : public QWidget
{
    Q_OBJECT
public:
    TfmAnaSeq(PageContext &context, QWidget *parent);

    // The page shows: track bar, charts and rotation for the measure, then the foot (1 left, 2 right).
    void enter(int foot);
    // Column headings and chart titles with the engine's units.
    void showUnits();
    // The page goes: the engine takes the whole measure back.
    void leave();
    // Keeps that foot of the measure, computes the lines and zones and shows them.
    void loadFoot(int foot);
    int foot() const { return m_foot; }
    // The slot as this view draws it: its image the track bar's, its foot this view's.
    MeasureSlot shownSlot() const;
    void repaint();

    // "Auto": both feet's straightening angles.
    void rotateAuto();
    // The manual angle of the foot shown.
    void rotateBy(int angle);
    // "&Ok": the straightened measure stored as a new measure and loaded; its key, 0 when none.
    int validateRotation();
    // "&Annuler".
    void cancelRotation();
    int angle(int foot) const { return m_angles[foot == 2 ? 1 : 0]; }

    // The twelve-zone printout: the drawing, the charts and the table.
    void print(QWidget *parent);
    // Shows or hides a zone (1..12), as a click on the zone map does.
    void toggleZone(int zone);
    const TwelveLines &lines() const { return m_lines; }
    const ZoneCurves &curves(int zone) const { return m_curves[size_t(zone - 1)]; }
    // Drags an end of line 1 or 2 or moves line 4 or 5 to a cell, then recomputes.
    void moveLine(int line, int end, QPoint cell);

    views::EngineView *pbDessin = nullptr;
    QWidget *pbChiffre = nullptr;
    QTableWidget *ResGrid = nullptr;
    QSlider *tbPodo = nullptr;
    QCheckBox *cbGrid = nullptr, *cbRotation = nullptr;
    QGroupBox *P_Rotation = nullptr;
    QPushButton *B_Rotate = nullptr, *B_Valid_Rot = nullptr, *B_Cancel_Rot = nullptr;
    QSpinBox *eAngle = nullptr;
    QLabel *lAngles = nullptr;
    ZoneChartSet charts;

signals:
    // The foot to show changed from within (the automatic rotation visits both feet).
    void footChanged(int foot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildRotation();
    void computeLines();
    void computeValues();
    void fillTable();
    void imageChosen();
    void paintLines(QWidget *on);
    void paintZoneMap(QWidget *on);
    QSize grid() const;
    QPointF cellSize() const;
    void resetAngles();
    bool several() const;

    PageContext &m_context;
    views::Overlay *m_lineOverlay = nullptr;
    QWidget *m_chartArea = nullptr;
    int m_foot = 1;
    TwelveLines m_lines{};
    std::array<ZoneCurves, 12> m_curves{};
    std::array<bool, 12> m_hidden{};
    std::array<int, 2> m_angles{};
    // The line being dragged (index) and its end (0 first, 1 second, -1 the whole line).
    int m_dragLine = -1, m_dragEnd = -1;
};

} // namespace shell
