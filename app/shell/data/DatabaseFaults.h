#pragma once

#include "app/shell/data/DataModule.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"

#include <QString>

namespace shell {

// What start-up says when the database check refuses (a negative KVCheckDBVersion result): the
// real cause, with the engine's reason (the database's own text and its path) where it has one.
inline QString databaseCheckText(int result, const QString &alias, const QString &reason)
{
    const auto said = [&](const char *french) { return InterfaceLanguage::text(QString::fromUtf8(french)) + reason; };
    switch (result) {
    case KV_DB_NO_VERSION_TABLE:
    case KV_DB_TABLE_MISSING: return TF_Data::missingTablesText();
    case KV_DB_TOO_OLD:
        return QStringLiteral("Version des tables incompatible ! Veuillez faire la mise à jour de la base de données.");
    case KV_DB_NOT_FOUND: return said("Base de données introuvable : ");
    case KV_DB_CANNOT_OPEN: return said("La base de données ne peut être ouverte : ");
    default: return QStringLiteral("Information BDE : alias %1 introuvable !").arg(alias);
    }
}

// A database error met while starting, logging in or setting the ADMIN password: the database's
// own text and where the database is.
inline QString databaseFaultText(const QString &where, const QString &text)
{
    return InterfaceLanguage::text(QStringLiteral("Erreur de la base de données : ")) + where + QStringLiteral("\n") + text;
}

} // namespace shell
