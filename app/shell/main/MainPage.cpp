/*
 * Supplies the page defaults that need a body: restarting the shared painter's framing and
 * declining every key.
 */
#include "app/shell/main/MainPage.h"

#include "app/shell/main/SlotDisplay.h"

namespace shell {

MainPage::MainPage(PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
}

void MainPage::showSlots() { m_context.display.painter().resetFraming(); }

bool MainPage::keyPressed(QKeyEvent *) { return false; }

} // namespace shell
