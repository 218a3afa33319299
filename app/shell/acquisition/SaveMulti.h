#pragma once

#include "app/shell/dialogs/Dialogs.h"

#include <array>

class QCheckBox;
class QPushButton;

namespace shell::acquisition {

// "Sélection ": which of the passes held are stored. A place holding a pass can be checked; the
// proposed one starts checked. "Tout Enregistrer" answers Yes, "Enregistrer la sélection" (only
// while a pass is checked) No; the close box answers neither and the run goes on.
class TfmSaveMulti : public SmallDialog
{
    Q_OBJECT
public:
    static constexpr int kPlaces = 6;
    TfmSaveMulti(const QList<bool> &held, int proposed, QWidget *parent = nullptr);

    QList<bool> checked() const;

    std::array<QCheckBox *, kPlaces> boxes;
    QPushButton *btnSaveAll, *btnSaveSel;
};

} // namespace shell::acquisition
