#pragma once

#include "app/shell/dialogs/Dialogs.h"

#include <array>

class QSpinBox;
class QPushButton;

namespace shell {

// "Isopressions": the three iso-pressure percentages of the drawings, kept in order.
class TF_Iso : public SmallDialog
{
    Q_OBJECT
public:
    // `engineIni`: the engine's configuration file, where changed values are kept at close.
    TF_Iso(const QString &engineIni, QWidget *parent = nullptr);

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
