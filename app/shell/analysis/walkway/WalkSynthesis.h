#pragma once

#include "app/shell/main/Mesures.h"

#include <QDialog>

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace views {
class ChartPanel;
class EngineView;
}

namespace shell {

struct PageContext;

// The walkway synthesis: one step of each foot of the current pass side by side, the left foot's
// column beside the right one's, each with its footprint and its surface, mean and maximum
// pressure over the images of its contact; the step buttons choose which step of each foot.
// Dragging on a surface chart picks the image both footprints show.
class TfmSynthese : public QDialog
{
    Q_OBJECT
public:
    TfmSynthese(PageContext &context, bool milliseconds, int penWidth, QWidget *parent);

    // Step `step` (0..2) of foot 0 (left) or 1 (right); false when the pass has no such step.
    bool chooseStep(int foot, int step);
    void selectImage(int image);
    int image() const { return m_image; }
    views::ChartPanel *chart(int foot, int k) const { return m_charts[size_t(foot)][size_t(k)]; }
    QPushButton *stepButton(int foot, int step) const { return m_steps[size_t(foot)][size_t(step)]; }
    // Surface, mean and maximum pressure of the picked image.
    QString value(int foot, int k) const;

private:
    void drawCharts(int foot);
    void showImage();

    PageContext &m_context;
    MeasureSlot m_slot;
    bool m_milliseconds;
    int m_penWidth;
    int m_image = 1;
    // Each foot's footprints along the pass, the chosen one and its records.
    std::array<std::vector<int>, 2> m_footprints;
    std::array<int, 2> m_chosen{-1, -1};
    std::array<std::vector<float>, 2> m_records;
    std::array<std::array<views::ChartPanel *, 3>, 2> m_charts{};
    std::array<views::EngineView *, 2> m_drawings{};
    std::array<std::array<QLabel *, 3>, 2> m_values{};
    std::array<std::array<QPushButton *, 3>, 2> m_steps{};
};

} // namespace shell
