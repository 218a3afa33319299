/*
 * Builds a dialog with one tick box for each occupied slot, in that slot's colour, and lets no
 * more than two stay ticked. The boxes and their slot numbers sit in two parallel lists, which
 * ticked() reads both to enforce the limit and to give the caller the choice.
 */
#include "app/shell/print/MeasureChoice.h"

#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/data/Routines.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/settings/ScreenColours.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TfmChoixMes::TfmChoixMes(const TMesures &mesures, QWidget *parent)
    : SmallDialog(parent)
{
    setObjectName(QStringLiteral("TfmChoixMes"));
    setWindowTitle(QStringLiteral("Mesures"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Cochez les 2 mesures à imprimer :"), this));
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        const MeasureSlot &s = mesures.slot(n);
        if (!s.occupied())
            continue;
        auto *box = new QCheckBox(posturo::caption(s).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral(" - ")), this);
        box->setStyleSheet(QStringLiteral("color: %1;").arg(slotColour(n).name()));
        // toggled comes after the box has changed, so ticked() already counts it: a third tick
        // gives 3 > 2 and is undone. The nested signal has on false and stops there.
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on && ticked().size() > 2)
                box->setChecked(false);
        });
        boxes << box;
        m_slots << n;
        layout->addWidget(box);
    }
    layout->addWidget(okCancel(this));
    SetFormFonts(this);
}

QList<int> TfmChoixMes::ticked() const
{
    QList<int> chosen;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            chosen << m_slots[i];
    return chosen;
}

} // namespace shell
