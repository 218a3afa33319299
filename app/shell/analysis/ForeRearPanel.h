#pragma once

#include <QGroupBox>

class QLabel;

namespace shell {

struct Units;

// A value cell of the analysis panels: right-aligned, wide enough for a value and its unit.
QLabel *valueLabel(QWidget *parent);

// One foot's load on either side of the split line: surface, thrust and share of the part above
// it ("Avant") and below it ("Arrière"), then the foot's surface, thrust and the weight it bears.
class ForeRearPanel : public QGroupBox
{
    Q_OBJECT
public:
    // foot 1 left, 2 right.
    ForeRearPanel(int foot, QWidget *parent);

    void setUnits(const Units &units);
    // The engine's split of image `image` of acquisition `key` at `fraction` of the rows, the weight
    // from the examination's; empty when the engine has none.
    void showSplit(int key, int image, double fraction, double examinationWeight);
    void clear();

    QLabel *topSurface, *topThrust, *topShare, *bottomSurface, *bottomThrust, *bottomShare;
    QLabel *surface, *thrust, *weight;

private:
    int m_foot;
    QLabel *m_surfaceCaption, *m_totalCaption, *m_weightCaption;
};

} // namespace shell
