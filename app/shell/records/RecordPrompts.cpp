#include "app/shell/records/RecordPrompts.h"

#include "app/shell/dialogs/Dialogs.h"

namespace shell {

void DialogPrompts::message(const QString &text) { ShowMessage(m_parent, text); }

bool DialogPrompts::confirm(const QString &question) { return TF_Confirm::ask(m_parent, question); }

} // namespace shell
