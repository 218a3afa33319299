/*
 * Puts a toolbar above an embedded twelve-zone view. Mode buttons write the display mode into the
 * shared page context and repaint, while the foot and print actions call straight into the view.
 * The constructor ends by entering the view and the destructor leaves it, so the two calls stay
 * paired over the dialog's life.
 */
#include "app/shell/analysis/TwelveZoneWindow.h"

#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/analysis/TwelveZoneView.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

TfrmAnal12Zone::TfrmAnal12Zone(PageContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmAnal12Zone"));
    setWindowTitle(QStringLiteral("Analyse 12 zones"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar handlers capture this and read m_view when they run, because the view is created
    // further down.
    const QList<QAction *> modes = addExclusive(bar, displayModes("B_12_Normal", "B_12_Iso", "B_12_Trace", "B_12_Impulse", "B_12_Time"),
                                                [this](int mode) {
                                                    m_context.display.setDisplayMode(mode);
                                                    m_view->repaint();
                                                });
    // Checks the button of the mode already in force, since the display state is shared with the
    // rest of the page.
    for (QAction *a : modes)
        a->setChecked(a->data().toInt() == m_context.display.current().mode);
    bar->addSeparator();
    const QList<QAction *> feet = addFeet(bar, "B_12_Left", "B_12_Right", [this](int foot) { m_view->loadFoot(foot); });
    B_Left = feet[0];
    B_Right = feet[1];
    B_Left->setChecked(true);
    bar->addSeparator();
    B_Print = addPrint(bar, "B_12_Print", [this] { m_view->print(this); });
    btExcel = addSpreadsheetExport(bar, QStringLiteral("Exporter les séries dans Excel"));
    layout->addWidget(bar);
    m_view = new TfmAnaSeq(context, this);
    m_view->cbRotation->hide();
    m_view->P_Rotation->hide();
    layout->addWidget(m_view, 1);
    FinishClosableWindow(this, layout);
    setWindowState(Qt::WindowMaximized);
    // Foot 1 matches the left button checked above.
    m_view->enter(1);
}

// Child widgets are deleted later, in the QWidget destructor, so m_view is still alive here.
TfrmAnal12Zone::~TfrmAnal12Zone() { m_view->leave(); }

} // namespace shell
