#pragma once

#include "app/shell/dialogs/Dialogs.h"

class QCheckBox;
class QTimer;

namespace views {
class EngineView;
}

namespace shell::acquisition {

// "Zoom": one step of the step-by-step acquisition, or one walkway pass, enlarged and drawn by
// the engine; "Animer" redraws it periodically. The drawing keeps the plate's proportions:
// square, three times wider than high for a pass.
class TfmZoomDyn : public SmallDialog
{
    Q_OBJECT
public:
    enum Mode { Step, Pass };
    TfmZoomDyn(Mode mode, int key, QWidget *parent = nullptr);

    views::EngineView *pbZoom;
    QCheckBox *cbAnimate;

private:
    void draw(views::EngineView *view);

    Mode m_mode;
    int m_key;
    int m_counter = 200; // the pass's animation counter, cycling 0..199 once running
    QTimer *m_timer;
};

} // namespace shell::acquisition
