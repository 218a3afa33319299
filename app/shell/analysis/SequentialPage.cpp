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
    connect(m_view, &TfmAnaSeq::footChanged, this, [this](int foot) { (foot == 2 ? B_SeqRight : B_SeqLeft)->setChecked(true); });
    layout->addWidget(m_view, 1);
}

int SequentialPage::foot() const { return B_SeqLeft->isChecked() ? 1 : 2; }

void SequentialPage::left() { m_view->leave(); }

void SequentialPage::showSlots()
{
    const MeasureSlot &s = m_context.display.current();
    // A dynamic measure opens on the foot the analysis page shows.
    if (s.type == QLatin1String("D"))
        (s.footRole == 2 ? B_SeqRight : B_SeqLeft)->setChecked(true);
    m_view->enter(foot());
}

void SequentialPage::repaintMeasure() { m_view->repaint(); }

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
        const int tag = a->data().toInt();
        a->setEnabled(zones);
        a->setVisible((tag != KV_DRAW_PRESSURE_TIME && tag != KV_DRAW_CONTACT_TIME) || s.type != QLatin1String("S"));
        a->setChecked(tag == s.mode);
    }
    for (QAction *a : {B_SeqLeft, B_SeqRight})
        a->setEnabled(zones);
    B_AnaTrace->setEnabled(zones && s.type != QLatin1String("S"));
    B_Seq_Print->setEnabled(printable());
}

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
    m_view->leave();
    {
        TfmAnaTrace trace(m_context, foot(), this);
        trace.exec();
    }
    m_view->enter(foot());
}

} // namespace shell
