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

// Fills the lists of a database that has none from the lists shipped for the language.
bool seedLanguageLists(QSqlDatabase &db, int language, QString *error);

} // namespace shell
