#pragma once

#include "app/shell/dialogs/Dialogs.h"

#include <array>
#include <functional>

class QSpinBox;
class QPushButton;

namespace shell {

struct MeasureSlot;
class SlotDisplay;

// "Isopressions": the three iso-pressure percentages of the drawings, kept in order.
class TF_Iso : public SmallDialog
{
    Q_OBJECT
public:
    // `engineIni`: the engine's configuration file, where changed values are kept at close.
    TF_Iso(const QString &engineIni, QWidget *parent = nullptr);
    // The dialog of a window drawing the slots: its levels go to every slot, then `redraw`.
    static TF_Iso *forSlots(SlotDisplay &display, QWidget *parent, const std::function<void()> &redraw);

    // Shows a slot's levels, the engine outlining the levels as the settings ask ("BordIso").
    void showFor(const MeasureSlot &slot);
    // Shown for a slot drawn in "Isopression", hidden in the other display modes.
    void follow(int mode, const MeasureSlot &slot);

    std::array<int, 3> values() const;
    // Shows a slot's values without announcing them as a change.
    void setValues(const std::array<int, 3> &values);

    QSpinBox *eIso1, *eIso2, *eIso3;
    QPushButton *B_Defaut;

signals:
    void valuesChanged(const std::array<int, 3> &values);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void edited(int box);
    void apply(const std::array<int, 3> &values);

    QString m_engineIni;
    bool m_changed = false;
    bool m_updating = false;
};

} // namespace shell
