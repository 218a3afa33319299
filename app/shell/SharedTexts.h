#pragma once

#include <QString>

namespace shell {

// Texts several windows show the same way.

// On what the windows hold but this version does not do yet.
inline const QString kNotYet = QStringLiteral("Pas encore disponible dans cette version");

// A record shown in a measure slot cannot be deleted.
inline const QString kInUse = QStringLiteral("Cette référence est en cours d'utilisation ... Suppression impossible !");

// While a record is edited or an acquisition runs, the tabs and the window stay put.
inline const QString kEditLock = QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !");

// Dates of the record pages and dialogs.
inline const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace shell
