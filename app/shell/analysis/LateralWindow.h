#pragma once

#include "app/shell/analysis/SideSeries.h"

#include <QDialog>
#include <QElapsedTimer>

#include <array>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace views {
class ChartPanel;
class EngineView;
}

namespace shell {

struct MeasureSlot;
struct PageContext;
class TF_Iso;

// The sides of a foot (1 or 2) of an acquisition over its images 1..imageCount + 1 (the last the
// global image), over every row of the plate: one KVResultMedial per image.
FootSides footSides(int acquisition, int foot, int imageCount, int rows);

// "Analyse médio-latérale": for each foot of one or two measures, the lateral minus medial
// difference of a quantity over the images, the footprints of the image chosen on the charts in
// the lateral/medial display, and the lateral over medial index of that image. A walkway pass
// compares, over the contact of the footprint chosen for each foot, that footprint with the
// next one of the other foot (left minus right, left over right).
class TfmAnaLateral : public QDialog
{
    Q_OBJECT
public:
    // The measures by their (first) slot; 0 for a measure not loaded.
    TfmAnaLateral(PageContext &context, int measure1, int measure2, QWidget *parent);
    // The slots' display modes and the engine's gait line and phases as they were.
    ~TfmAnaLateral() override;

    void showImage(int image);
    int image() const { return m_image; }
    void setQuantity(SideQuantity quantity);
    // The display mode of every slot while the window shows.
    void setDisplayMode(int mode);
    // The footprint (0-based along the pass) a walkway panel compares; false when it cannot.
    bool chooseFootprint(int measure, int foot, int footprint);
    void print();

    // A measure (1, 2) and foot (1, 2): its panel, "Indice L/M" (eL1, eR1, eL2, eR2), its curves,
    // the footprint a walkway panel shows (-1 none) and its footprint buttons.
    QGroupBox *panel(int measure, int foot) const { return at(measure, foot).box; }
    QLineEdit *indexField(int measure, int foot) const { return at(measure, foot).index; }
    QLabel *errorLabel(int measure, int foot) const { return at(measure, foot).error; }
    const SideCurves &curves(int measure, int foot) const { return at(measure, foot).curves; }
    int footprint(int measure, int foot) const { return at(measure, foot).footprint; }
    QToolButton *footprintButton(int measure, int foot, int footprint) const { return at(measure, foot).buttons[size_t(footprint)]; }

    views::ChartPanel *chLeft = nullptr, *chRight = nullptr;
    QButtonGroup *rgGraphDyn = nullptr;
    QAction *B_Print = nullptr, *btExcel = nullptr;
    TF_Iso *isoDialog() const { return m_iso; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Panel
    {
        QGroupBox *box = nullptr;
        views::EngineView *drawing = nullptr;
        QLineEdit *index = nullptr;
        QLabel *error = nullptr;
        std::array<QToolButton *, 3> buttons{};
        int slot = 0;       // the slot drawn, 0 when the measure is not loaded
        int footprint = -1; // walkway: the footprint shown and compared
        SideCurves curves;
    };
    const Panel &at(int measure, int foot) const { return m_panels[size_t(measure - 1)][size_t(foot - 1)]; }
    Panel &at(int measure, int foot) { return m_panels[size_t(measure - 1)][size_t(foot - 1)]; }
    void buildPanel(int measure, int foot, const MeasureSlot *slot, int rows);
    void readWalkway(int measure, int foot);
    void draw(const Panel &panel, int foot) const;
    void redrawFootprints();
    // The cursor, the phase lines and the indices at an image; the footprints stay.
    void placeCursor(int image);
    void drawCharts();
    void showIndices();
    bool walkway() const;

    PageContext &m_context;
    std::array<int, 2> m_measures{};
    std::array<int, 4> m_modes{};
    int m_image = 1;
    int m_lastImage = 1;
    SideQuantity m_quantity = SideQuantity::Force;
    std::array<std::array<Panel, 2>, 2> m_panels{};
    TF_Iso *m_iso = nullptr;
    QWidget *m_body = nullptr; // the panels and the charts, as printed
    // Walkway footprints follow a dragged cursor at most every 100 ms.
    QElapsedTimer m_sinceDrawn;
};

} // namespace shell
