#pragma once

#include "app/shell/acquisition/MultipleCurves.h"
#include "app/shell/acquisition/MultipleRun.h"

#include <QImage>

#include <array>

namespace shell::acquisition {

// "Acquisition dynamique multiple" on a pressure plate: steps recorded one after the other in
// continuous measuring, each in the row of its foot (eight at most) with its curves in the
// foot's chart; the step most typical of each row is proposed, the practitioner may move a
// step to the other foot, delete it or choose another, and "&Ok" assembles the chosen left and
// right steps into one dynamic measure.
class TfmXAcqDyn : public MultipleRun
{
    Q_OBJECT
public:
    static constexpr int kRowSize = 8;
    enum Quantity { Surface, MaxPressure, MeanPressure, Force };

    TfmXAcqDyn(PageContext &context, double weight, bool noDialog, QWidget *parent = nullptr);

    // The stored measure's key once closed with "&Ok"; -1 otherwise.
    int acquisitionKey() const { return m_key; }

    // Rows: 0 left, 1 right.
    QList<int> stepKeys(int foot) const;
    int selected(int foot) const { return m_selected[size_t(foot)]; }
    // The step at `index` of a row goes to the end of the other one, when it has room.
    void changeFoot(int foot, int index);
    void deleteStep(int foot, int index);
    void select(int foot, int index);

    std::array<std::array<Thumbnail *, kRowSize>, 2> thumbnails;
    std::array<views::ChartPanel *, 2> charts; // ChartPG, ChartPD
    QButtonGroup *rgParam;
    QMenu *stepMenu;

protected:
    int recordOne(bool first) override;
    void recorded(int result) override;
    bool canRecord() const override;
    void finished(int result) override;

private:
    struct Step
    {
        int key = 0;
        std::array<Curve, 4> curves; // by Quantity
        QImage picture;
    };
    void validate() override;
    void print() override;
    void zoom(int foot);
    void openMenu(int foot, int index, const QPoint &at);
    // Thumbnails, curves and proposal of a row after it changed.
    void showRow(int foot);
    Quantity quantity() const;

    double m_weight;
    bool m_noDialog;
    uint8_t m_foot = 0; // of the step last recorded
    std::array<QList<Step>, 2> m_rows;
    std::array<int, 2> m_selected{-1, -1};
    int m_key = -1;
    int m_menuFoot = 0, m_menuIndex = 0;
};

} // namespace shell::acquisition
