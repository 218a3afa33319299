#pragma once

#include <QSqlDatabase>
#include <QString>

namespace shell {

// The clinical-examination lists exist once per language, as files "BilanParam.txt" in the
// sub-folders "BilanParamFR", "BilanParamEN"... of the data folder: one line per value,
// TYPE <tab> COTE <tab> NOM, "#" starting a comment.
QString bilanParamFolder(int language);

// Puts the lists shipped with the program into the data folder where a language has none yet.
void installLanguageLists(const QString &dataFolder);

// Replaces the lists of the database with the language's file, in one transaction. A missing or
// empty file changes nothing. Returns false, with `error`, when the file cannot be loaded.
bool loadLanguageLists(QSqlDatabase &db, const QString &file, QString *error);

// A language chosen from the menu takes effect at the next start: the database's lists are
// written to the folder of the current language, so that what the practice made of them comes
// back with that language, and Soleva.INI asks the next start to load the new language's lists.
// Returns false, with `error`, when the lists cannot be written; the settings are then unchanged.
bool prepareLanguageChange(const QSqlDatabase &db, const QString &dataFolder, int currentLanguage,
                           int newLanguage, QString *error);

// Fills the lists of a database that has none from the lists shipped for the language.
bool seedLanguageLists(QSqlDatabase &db, int language, QString *error);

} // namespace shell
