#pragma once

#include "app/shell/dialogs/Dialogs.h"

class QCheckBox;
class QPushButton;

namespace shell {

// The measure kind of several steps or passes, recorded by a window of its own.
constexpr int kMultipleDynamic = 10;

// "Type de mesure": the kind of the next acquisition and the positioner.
class TfmType : public SmallDialog
{
    Q_OBJECT
public:
    TfmType(bool stationMode, bool walkway, QWidget *parent = nullptr);

    // Kind 0 static, 1 dynamic, 2 posturography, 4 coupled, 10 multiple dynamic; -1 cancelled.
    int kind() const { return m_kind; }

    QPushButton *btStatique, *btDynamique, *btMultiple, *btPosturo;
    QCheckBox *cbPositionneur;

protected:
    void done(int result) override;

private:
    void choose(int kind);
    int positioner() const;

    bool m_stationMode;
    int m_kind = -1;
};

} // namespace shell
