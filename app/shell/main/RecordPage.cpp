/*
 * Builds the tool bar of a record page and switches its six buttons with the state of the records.
 * A click only emits commanded; the work is left to whoever receives it. The button table, the
 * enabled flags and m_actions are all indexed by Command, so they must keep the order New to
 * Delete.
 */
#include "app/shell/main/RecordPage.h"

#include "app/shell/records/RecordLevels.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

namespace shell {

RecordPage::RecordPage(PageContext &context, int level, QWidget *parent)
    : MainPage(context, parent)
    , m_level(level)
    , m_bar(new QToolBar(this))
{
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_bar->setIconSize(QSize(24, 24));
    struct Button
    {
        QStyle::StandardPixmap icon;
        const char *name;
        QString text;
    };
    const Button buttons[] = {{QStyle::SP_FileIcon, "B_New", QStringLiteral("Nouveau")},
                              {QStyle::SP_FileDialogContentsView, "B_Load", QStringLiteral("Recherche")},
                              {QStyle::SP_FileDialogDetailedView, "B_Modif", QStringLiteral("Modifier")},
                              {QStyle::SP_DialogApplyButton, "B_OK", QStringLiteral("Valider")},
                              {QStyle::SP_DialogCancelButton, "B_Cancel", QStringLiteral("Annuler")},
                              {QStyle::SP_TrashIcon, "B_Del", QStringLiteral("Supprimer")}};
    for (int c = New; c <= Delete; ++c) {
        const Button &b = buttons[c];
        QAction *a = m_bar->addAction(style()->standardIcon(b.icon), b.text, this, [this, c] { emit commanded(Command(c)); });
        // The level makes the name differ from page to page: B_New0 for patients, B_New1 for
        // examinations.
        a->setObjectName(QLatin1String(b.name) + QString::number(level));
        // Command values start at 0 and the keys at F2, so New shows F2 and Delete, which is 5,
        // shows F7.
        a->setToolTip(b.text + QStringLiteral(" (F%1)").arg(c + 2));
        m_actions[c] = a;
    }
    m_bar->addSeparator();
}

void RecordPage::updateButtons()
{
    const RecordState state = m_context.levels.state();
    const LevelButtons b = levelButtons(m_level, state);
    const bool enabled[] = {b.create, b.search, b.modify, b.validate, b.cancel, b.remove};
    for (int c = New; c <= Delete; ++c)
        m_actions[c]->setEnabled(enabled[c]);
}

} // namespace shell
