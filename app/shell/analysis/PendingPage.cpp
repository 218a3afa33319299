/*
 * Shows one centred text in place of a page and gives the same text as its hint; the label and
 * layout belong to the page.
 */
#include "app/shell/analysis/PendingPage.h"

#include "app/shell/SharedTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

PendingPage::PendingPage(const QString &caption, PageContext &context, QWidget *parent)
    : MainPage(context, parent)
    , m_caption(caption)
{
    auto *label = new QLabel(kNotYet, this);
    label->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(this))->addWidget(label);
}

QString PendingPage::hint() const { return kNotYet; }

} // namespace shell
