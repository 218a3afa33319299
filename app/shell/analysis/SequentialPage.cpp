/*
 * Shows the current slot's images in sequence under a toolbar for mode, foot and printing, and can
 * hand over to a single trace window. The two take turns: the view is left before the trace opens
 * and entered again once it is gone. The checked foot button is the page's record of the foot,
 * read through foot(). showSlots() starts the view for the current slot, and left() ends both.
 */
#include "app/shell/analysis/SequentialPage.h"

#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/analysis/TraceWindow.h"
#include "app/shell/analysis/TwelveZoneView.h"
#include "app/shell/main/SlotDisplay.h"
#include "engine/include/karvel.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

SequentialPage::SequentialPage(PageContext &context, QWidget *parent)
    : MainPage(context, parent)
{
    setObjectName(QStringLiteral("TS_AnaSeq"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("TB_AnaSeq"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Seq_Load = bar->addAction(QStringLiteral("Recherche"), this, &MainPage::searchRequested);
    B_Seq_Load->setObjectName(QStringLiteral("B_Seq_Load"));
    B_Seq_Load->setShortcut(QKeySequence(Qt::Key_F3));
    B_Seq_Load->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    B_Seq_Print = addPrint(bar, "B_Seq_Print", [this] { print(); });
    B_Seq_Print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bar->addSeparator();
    modeButtons = addExclusive(bar, displayModes("B_Seq_Normal", "B_Seq_Iso", "B_Seq_Trace", "B_Seq_Impulse", "B_Seq_Time"),
                               [this](int mode) {
                                   // The mode is stored in the shared display first, because
                                   // updateButtons() reads it back from the slot.
                                   m_context.display.setDisplayMode(mode);
                                   repaintMeasure();
                               });
    bar->addSeparator();
    const QList<QAction *> feet = addFeet(bar, "B_SeqLeft", "B_SeqRight", [this](int foot) { chooseFoot(foot); });
    B_SeqLeft = feet[0];
    B_SeqRight = feet[1];
    B_SeqLeft->setChecked(true);
    bar->addSeparator();
    B_AnaTrace = bar->addAction(QStringLiteral("Analyse de la trace"), this, &SequentialPage::openTrace);
    B_AnaTrace->setObjectName(QStringLiteral("B_AnaTrace"));
    layout->addWidget(bar);
    m_view = new TfmAnaSeq(m_context, this);
    // The view can change foot by itself. The button has to follow, since foot() reads nothing
    // else.
    connect(m_view, &TfmAnaSeq::footChanged, this, [this](int foot) { (foot == 2 ? B_SeqRight : B_SeqLeft)->setChecked(true); });
    layout->addWidget(m_view, 1);
}

// Anything but a checked left button counts as foot 2.
int SequentialPage::foot() const { return B_SeqLeft->isChecked() ? 1 : 2; }

void SequentialPage::left()
{
    closeTrace();
    m_view->leave();
}

// A trace window on the same measure stays open and the view is left alone. Otherwise the foot
// button is set before enter(), which takes the foot from it.
void SequentialPage::showSlots()
{
    const MeasureSlot &s = m_context.display.current();
    // The trace window steps the images of its measure; another measure closes it.
    if (m_trace && m_trace->measureKey() == s.measureKey)
        return;
    closeTrace();
    // A dynamic measure opens on the foot the analysis page shows.
    if (s.type == QLatin1String("D"))
        (s.footRole == 2 ? B_SeqRight : B_SeqLeft)->setChecked(true);
    m_view->enter(foot());
}

void SequentialPage::repaintMeasure()
{
    // While the trace window is open the view has been left, so there is nothing to repaint.
    if (!m_trace)
        m_view->repaint();
}

void SequentialPage::chooseFoot(int foot)
{
    (foot == 2 ? B_SeqRight : B_SeqLeft)->setChecked(true);
    m_view->loadFoot(foot);
}

void SequentialPage::updateButtons()
{
    const MeasureSlot &s = m_context.display.current();
    const bool zones = s.occupied() && s.type != QLatin1String("T");
    for (QAction *a : modeButtons) {
        // The action's data is its engine drawing mode, compared with the slot's mode to find the
        // one to check.
        const int tag = a->data().toInt();
        a->setEnabled(zones);
        // The two time modes are taken off the bar for type "S", not merely disabled.
        a->setVisible((tag != KV_DRAW_PRESSURE_TIME && tag != KV_DRAW_CONTACT_TIME) || s.type != QLatin1String("S"));
        a->setChecked(tag == s.mode);
    }
    for (QAction *a : {B_SeqLeft, B_SeqRight})
        a->setEnabled(zones);
    B_AnaTrace->setEnabled(zones && s.type != QLatin1String("S"));
    B_Seq_Print->setEnabled(printable());
}

// Shared by the button's state and print(), so the two cannot disagree.
bool SequentialPage::printable() const
{
    const MeasureSlot &s = m_context.display.current();
    return s.occupied() && s.type != QLatin1String("T");
}

void SequentialPage::print()
{
    if (printable())
        m_view->print(this);
}

void SequentialPage::openTrace()
{
    const MeasureSlot &s = m_context.display.current();
    if (!s.occupied() || s.type == QLatin1String("S"))
        return;
    // One trace window at a time: a second request brings the open one to the front.
    if (m_trace) {
        m_trace->raise();
        m_trace->activateWindow();
        return;
    }
    // The view is left before the trace window is created, so the two do not run over the same
    // slot together.
    m_view->leave();
    m_trace = new TfmAnaTrace(m_context, foot(), this);
    // Closing the window destroys it, and that destruction is what hands control back to the view
    // below.
    m_trace->setAttribute(Qt::WA_DeleteOnClose);
    // Closed, the page keeps its foot again.
    connect(m_trace, &QObject::destroyed, this, [this] {
        // A hidden page does not restart its view.
        if (isVisible())
            m_view->enter(foot());
    });
    m_trace->showMaximized();
}

void SequentialPage::closeTrace()
{
    if (!m_trace)
        return;
    // Disconnected before the delete, so that the handler does not enter the view: left() is about
    // to leave it, and showSlots() enters it itself once the foot is chosen.
    disconnect(m_trace, &QObject::destroyed, this, nullptr);
    delete m_trace;
}

} // namespace shell
