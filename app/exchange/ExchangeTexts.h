/*
 * Composes the messages of the export and the import from French source strings looked up in the
 * interface catalogue. Values such as a file or table name are filled in after the lookup, so the
 * catalogue is asked for the string with its %1 still in place.
 */
#pragma once

#include "app/shell/i18n/InterfaceLanguage.h"

#include <QString>

namespace exchange {

// The texts the exchange composes at run time, each piece through the interface catalogue.
inline QString say(const char *french) { return shell::InterfaceLanguage::text(QString::fromUtf8(french)); }

inline QString exportFailedText() { return say("Echec à l'exportation !"); }
inline QString importFailedText() { return say("Echec à l'importation !"); }
inline QString nothingImportedText() { return say("Rien n'a été importé."); }
// The failure message of an export or an import, with why.
inline QString exportFailure(const QString &why) { return exportFailedText() + QStringLiteral("\n\n") + why; }
// Ends by stating that nothing was imported, so it fits only a failure that leaves no imported
// data behind.
inline QString importFailure(const QString &why)
{
    return importFailedText() + QStringLiteral("\n\n") + why + u'\n' + nothingImportedText();
}
inline QString missingShoeSizeText() { return say("La POINTURE du patient est obligatoire. Merci de renseigner ce champ."); }

inline QString unreadableArchiveText() { return say("L'archive est illisible ou tronquée."); }
inline QString refusedMemberText(const QString &name) { return say("L'archive contient un nom de fichier refusé : %1").arg(name); }
inline QString twiceMemberText(const QString &name) { return say("L'archive contient deux fois le fichier %1.").arg(name); }
inline QString missingMemberText(const QString &name) { return say("Il manque le fichier %1 dans l'archive.").arg(name); }
inline QString oversizedArchiveText() { return say("L'archive est trop volumineuse."); }
inline QString unreadableTableText(const QString &table) { return say("La table %1 est illisible.").arg(table); }
inline QString missingColumnText(const QString &table, const QString &column)
{
    // Both values go in at once, %1 the table and %2 the column, although %2 comes first in the
    // sentence. A percent sign inside a name is not expanded again.
    return say("Il manque la colonne %2 à la table %1.").arg(table, column);
}
inline QString noPatientText() { return say("L'archive ne contient aucun patient."); }
// The export passes the measure's PK_Mes here, the key in the live table and not the number it
// would get in the file.
inline QString noAcquisitionText(int measure) { return say("La mesure %1 n'a pas d'acquisition.").arg(measure); }
inline QString noPosturoText(int measure)
{
    return say("La mesure couplée %1 n'a pas d'enregistrement posturographique.").arg(measure);
}
// Serves the archive, the work folder and the extracted members alike; the path given is what the
// user reads.
inline QString unwritableText(const QString &file) { return say("Le fichier %1 ne peut être écrit.").arg(file); }

} // namespace exchange
