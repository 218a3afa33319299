#pragma once

#include "app/shell/main/MainPage.h"

#include <QPair>

#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace views {
class EngineView;
}

namespace shell {

// Columns and rows of the horizontal tiling of `count` windows: side by side up to two, else a
// square grid as near as can be, one row more when it is short.
QPair<int, int> comparisonGrid(int count);

// "Comparaison": the measures of the slots side by side, one window each with its image, its
// situation, its values and its note; new measures join those on display. The windows tile
// horizontally or stack; closing one takes its measure out of the slots.
class ComparisonPage : public MainPage
{
    Q_OBJECT
public:
    ComparisonPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Comparaison"); }
    void showSlots() override;
    bool animates() const override { return true; }
    bool animatesAllSlots() const override { return true; }
    void repaintMeasure() override;
    bool loadsBeside() const override { return true; }
    bool foreRearShares() const override { return false; }
    bool printable() const override;
    // The slots side by side on paper: both feet of a dynamic measure, two or four measures.
    void print() override;

    // The window of slot n, if it has one.
    QMdiSubWindow *slotWindow(int n) const { return m_windows[size_t(n - 1)]; }
    void tile();
    void openPosturoComparison();
    // The engine's window of measure 1 with the eyes closed against measure 2 with them open.
    void openRomberg();

private:
    struct SlotView
    {
        views::EngineView *drawing = nullptr;
        QLabel *values = nullptr;
    };
    QMdiSubWindow *makeWindow(int n);
    void fillWindow(int n);

    QMdiArea *m_area;
    QAction *B_Horizontal, *B_Vertical, *B_PostComp, *B_Romberg, *B_Comp_Anime, *B_Comp_Print;
    std::array<QMdiSubWindow *, 4> m_windows{};
    std::array<SlotView, 4> m_views{};
    bool m_closing = false;
};

} // namespace shell
