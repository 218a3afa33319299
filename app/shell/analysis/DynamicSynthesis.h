#pragma once

#include "app/shell/main/Mesures.h"

#include <QDialog>

#include <array>

class QLabel;

namespace views {
class ChartPanel;
class EngineView;
}

namespace shell {

struct PageContext;

// "Graphe Synthèse": both feet of the current dynamic measure over its images on three charts,
// surface, mean and maximum pressure, the left foot's curve beside the right one's. Dragging on
// the surface chart picks an image: the feet are drawn on it and their values follow.
class TfmGraphDynLR : public QDialog
{
    Q_OBJECT
public:
    // The abscissa in ms or in images and the pen width, as the graph page shows them.
    TfmGraphDynLR(PageContext &context, bool milliseconds, int penWidth, QWidget *parent);

    void selectImage(int image);
    int image() const { return m_image; }
    views::ChartPanel *chart(int k) const { return m_charts[size_t(k)]; }
    // Per foot: surface, mean and maximum pressure of the picked image.
    QString value(int foot, int k) const;
    void print();

private:
    void drawCharts();
    void showImage();

    PageContext &m_context;
    std::array<MeasureSlot, 2> m_feet; // the pair's slots, drawn on the picked image
    std::array<views::ChartPanel *, 3> m_charts{};
    std::array<views::EngineView *, 2> m_drawings{};
    std::array<std::array<QLabel *, 3>, 2> m_values{};
    bool m_milliseconds;
    int m_penWidth;
    int m_image = 1;
};

} // namespace shell
