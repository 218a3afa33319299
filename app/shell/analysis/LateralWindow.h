#pragma once

#include "app/shell/analysis/SideSeries.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace views {
class ChartPanel;
class EngineView;
}

namespace shell {

struct PageContext;

// The lateral and medial halves of one foot over a measure's images.
struct FootSides
{
    QList<SideValues> lateral, medial;
};

// The sides of a foot (1 or 2) of an acquisition over its images 1..imageCount + 1 (the last the
// global image), over every row of the plate: one KVResultMedial per image.
FootSides footSides(int acquisition, int foot, int imageCount, int rows);

// "Analyse médio-latérale": for each foot of one or two measures, the lateral minus medial
// difference of a quantity over the images, the footprints of the image chosen on the charts in
// the lateral/medial display, and the lateral over medial index of that image.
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
    // "Indice L/M" (eL1, eR1, eL2, eR2) and the panel of a measure (1, 2) and foot (1, 2).
    QLineEdit *indexField(int measure, int foot) const { return m_index[size_t(measure - 1)][size_t(foot - 1)]; }
    QWidget *panel(int measure, int foot) const { return m_panels[size_t(measure - 1)][size_t(foot - 1)]; }
    const FootSides &sides(int measure, int foot) const { return m_sides[size_t(measure - 1)][size_t(foot - 1)]; }

    views::ChartPanel *chLeft = nullptr, *chRight = nullptr;
    QButtonGroup *rgGraphDyn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The slot drawing a measure's foot, 0 when the measure is not loaded.
    int slotOf(int measure, int foot) const;
    void drawCharts();
    void showIndices();

    PageContext &m_context;
    std::array<int, 2> m_measures{};
    std::array<int, 4> m_modes{};
    int m_image = 1;
    SideQuantity m_quantity = SideQuantity::Force;
    std::array<std::array<FootSides, 2>, 2> m_sides{};
    std::array<std::array<QWidget *, 2>, 2> m_panels{};
    std::array<std::array<views::EngineView *, 2>, 2> m_drawings{};
    std::array<std::array<QLineEdit *, 2>, 2> m_index{};
};

} // namespace shell
