/*
 * Shows a single step or pass in a fixed-size engine view, with a check box that starts and stops
 * a timer. Each tick advances a counter and redraws the view; draw() hands that counter to the
 * engine for a pass, while a step is drawn from its key alone.
 */
#include "app/shell/acquisition/ZoomDyn.h"

#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QCheckBox>
#include <QTimer>
#include <QVBoxLayout>

namespace shell::acquisition {

TfmZoomDyn::TfmZoomDyn(Mode mode, int key, QWidget *parent)
    : SmallDialog(parent)
    , m_mode(mode)
    , m_key(key)
{
    setObjectName(QStringLiteral("fmZoomDyn"));
    setWindowTitle(QStringLiteral("Zoom"));
    auto *layout = new QVBoxLayout(this);
    pbZoom = new views::EngineView(this);
    pbZoom->setObjectName(QStringLiteral("pbZoom"));
    pbZoom->setFixedSize(mode == Pass ? QSize(900, 300) : QSize(500, 500));
    pbZoom->drawer = [this](views::EngineView *v) { draw(v); };
    layout->addWidget(pbZoom);
    cbAnimate = new QCheckBox(QStringLiteral("Animer"), this);
    cbAnimate->setObjectName(QStringLiteral("cbAnimate"));
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Starting from 200, the first tick gives 201 % 200 = 1; 199 is followed by 0. At 100 ms a
        // tick, one cycle takes about 20 seconds. Unchecking the box keeps the counter where it
        // stopped.
        m_counter = (m_counter + 1) % 200;
        pbZoom->redraw();
    });
    connect(cbAnimate, &QCheckBox::toggled, m_timer, [this](bool on) { on ? m_timer->start() : m_timer->stop(); });
    layout->addWidget(cbAnimate);
    FinishClosableWindow(this, layout);
}

void TfmZoomDyn::draw(views::EngineView *view)
{
    view->targetWhole();
    if (m_mode == Pass)
        KVDrawWalkOV(m_key, m_counter, 1, 0);
    else
        KVDrawStepDyn(3, m_key);
}

} // namespace shell::acquisition
