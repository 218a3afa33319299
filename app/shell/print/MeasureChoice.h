#pragma once

#include "app/shell/dialogs/Dialogs.h"

#include <QList>

class QCheckBox;

namespace shell {

class TMesures;

// "Mesures": the measures on display, two of which are to be printed superposed; a third tick
// undoes itself at once.
class TfmChoixMes : public SmallDialog
{
    Q_OBJECT
public:
    TfmChoixMes(const TMesures &mesures, QWidget *parent = nullptr);

    // The slots ticked, in slot order.
    QList<int> ticked() const;

    QList<QCheckBox *> boxes;

private:
    QList<int> m_slots;
};

} // namespace shell
