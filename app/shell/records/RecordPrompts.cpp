/*
 * Forwards the record levels' messages and questions to modal dialogs over the parent window,
 * which may not be deleted before its last use here.
 */
#include "app/shell/records/RecordPrompts.h"

#include "app/shell/dialogs/Dialogs.h"

namespace shell {

void DialogPrompts::message(const QString &text) { ShowMessage(m_parent, text); }

bool DialogPrompts::confirm(const QString &question) { return TF_Confirm::ask(m_parent, question); }

QString DialogPrompts::input(const QString &question)
{
    TfmInputBox box(m_parent);
    return box.ask(question, QString(), false, QString(), QString());
}

} // namespace shell
