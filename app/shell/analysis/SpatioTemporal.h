#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QTableWidget;

namespace shell {

struct PageContext;

// The spatio-temporal table of a walkway pass: ten rows of a caption (with its unit) and the
// left and right values, row 7 empty between the times and the lengths; empty values where the
// engine has none.
QList<QStringList> spatioTemporalRows(int key);

// "Calculs Spatio-Temporels": for walkway measure slots, the step and cycle times and lengths
// and the foot angle of each foot, one table per slot.
class TfmSpacioTemp : public QDialog
{
    Q_OBJECT
public:
    // `shown`: the measure slots to show (1..4), walkway measures.
    TfmSpacioTemp(PageContext &context, const QList<int> &shown, QWidget *parent);

    // sg1..sg4, by slot number; those of the slots not shown are null.
    QTableWidget *grid(int slot) const { return m_grids[slot - 1]; }

private:
    QTableWidget *m_grids[4] = {};
};

} // namespace shell
