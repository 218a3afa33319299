#pragma once

#include <QString>

namespace shell {

// Texts several windows show the same way.

// On what the windows hold but this version does not do yet.
inline const QString kNotYet = QStringLiteral("Pas encore disponible dans cette version");

// Dates of the record pages and dialogs.
inline const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace shell
