/*
 * Moves the clinical lists between the program's resources, one text file per language in the data
 * folder, and the bilanparam table. A language change spans two runs: prepareLanguageChange()
 * exports the table to the old language's file and sets a flag, and the next TF_Data::open() loads
 * the new language's file. Before that load, open() installs missing files; after it, it seeds a
 * table that is still empty. Files and resources are both found through the same language code, so
 * their names must stay in step.
 */
#include "app/shell/data/LanguageLists.h"

#include "app/shell/data/StartupSettings.h"
#include "app/shell/data/Tables.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

namespace shell {

namespace {

const QString kListFile = QStringLiteral("BilanParam.txt");

// Any other number falls back to "EN", so a folder name always results: 12 gives "BilanParamFR", 3
// gives "BilanParamEN".
QString code(int language)
{
    switch (language) {
    case 7: return QStringLiteral("DE");
    case 10: return QStringLiteral("ES");
    case 12: return QStringLiteral("FR");
    case 16: return QStringLiteral("IT");
    case 17: return QStringLiteral("JP");
    case 19: return QStringLiteral("NL");
    case 21: return QStringLiteral("PL");
    default: return QStringLiteral("EN");
    }
}

QString shippedList(int language)
{
    const QString file = QStringLiteral(":/soleva/bilanparam/BilanParam%1.txt").arg(code(language));
    return QFile::exists(file) ? file : QStringLiteral(":/soleva/bilanparam/BilanParamEN.txt");
}

} // namespace

QString bilanParamFolder(int language) { return QStringLiteral("BilanParam") + code(language); }

void installLanguageLists(const QString &dataFolder)
{
    for (const QString &resource : QDir(QStringLiteral(":/soleva/bilanparam")).entryList()) {
        const QString folder = QDir(dataFolder).filePath(resource.chopped(4)); // "BilanParamFR"
        const QString target = QDir(folder).filePath(kListFile);
        // An existing file is kept, since it may hold the lists that prepareLanguageChange()
        // exported from the database.
        if (QFile::exists(target))
            continue;
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(":/soleva/bilanparam/") + resource, target);
        // Files copied out of Qt resources are read-only, and prepareLanguageChange() has to be
        // able to rewrite this one.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
}

// The whole file is parsed before the table is touched, so one bad line leaves the old lists in
// place. A file with only comment lines is not empty in this sense: it clears the table, which
// seedLanguageLists() then refills during open().
bool loadLanguageLists(QSqlDatabase &db, const QString &file, QString *error)
{
    QFile in(file);
    if (!in.exists() || in.size() == 0)
        return true;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = in.errorString();
        return false;
    }
    QList<Row> rows;
    int lineNumber = 0;
    for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        // Counts skipped lines too, so the number in the message matches the line in a text
        // editor.
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // value() gives an empty string for a missing cell, so a short line fails the check below
        // instead of reading out of range. "3<tab>1<tab>Normal" is accepted as TYPE 3, COTE 1; a
        // type of 12 or a fourth cell is refused.
        const QStringList cells = line.split(u'\t');
        bool typeOk = false, sideOk = false;
        const int type = cells.value(0).toInt(&typeOk);
        const int side = cells.value(1).toInt(&sideOk);
        if (cells.size() != 3 || !typeOk || !sideOk || type < 1 || type > 11 || side < 0 || side > 2) {
            *error = QStringLiteral("%1, ligne %2 : %3").arg(file).arg(lineNumber).arg(line);
            return false;
        }
        rows << Row{{QStringLiteral("TYPE"), type}, {QStringLiteral("COTE"), side},
                    {QStringLiteral("NOM"), cells[2].trimmed()}};
    }
    const Repository lists(db, tableDef(QStringLiteral("bilanparam")));
    db.transaction();
    try {
        // The condition is true for every row and empties the table; the surrounding transaction
        // brings the rows back if an insert throws.
        lists.removeWhere(QStringLiteral("1 = 1"), {});
        for (const Row &row : rows)
            lists.insert(row);
    } catch (const DbError &e) {
        db.rollback();
        *error = QStringLiteral("%1 : %2").arg(file, e.text());
        return false;
    }
    return db.commit();
}

bool prepareLanguageChange(const QSqlDatabase &db, const QString &dataFolder, int currentLanguage,
                           int newLanguage, QString *error)
{
    const QString file = QDir(dataFolder).filePath(bilanParamFolder(currentLanguage) + QLatin1Char('/') + kListFile);
    const Repository lists(db, tableDef(QStringLiteral("bilanparam")));
    // The heading starts with "#", so loadLanguageLists() skips it when the file is read back.
    QString text = QStringLiteral("# TYPE\tCOTE\tNOM\n");
    for (const Row &row : lists.select({}, {}, QStringLiteral("TYPE, COTE, PK_PARAM")))
        text += QStringLiteral("%1\t%2\t%3\n").arg(row.value(QStringLiteral("TYPE")).toInt()).arg(row.value(QStringLiteral("COTE")).toInt())
                    .arg(row.value(QStringLiteral("NOM")).toString());
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export keeps the earlier file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(text.toUtf8()) < 0 || !out.commit()) {
        *error = QStringLiteral("%1 : %2").arg(file, out.errorString());
        return false;
    }
    // Settings change only once the export is committed. Otherwise the next start could replace
    // lists that were never saved.
    platform::IniFile ini(settingsPath());
    ini.writeInt(QStringLiteral("Main"), QStringLiteral("Language"), newLanguage);
    ini.writeBool(QStringLiteral("Main"), QStringLiteral("ChangeLanguage"), true);
    if (!ini.save()) {
        *error = settingsPath();
        return false;
    }
    return true;
}

bool seedLanguageLists(QSqlDatabase &db, int language, QString *error)
{
    const Repository lists(db, tableDef(QStringLiteral("bilanparam")));
    if (lists.count() > 0)
        return true;
    return loadLanguageLists(db, shippedList(language), error);
}

} // namespace shell
