/*
 * Checks the program's data layer against a real database: its tables and seed rows, what happens
 * to values on insertion, what a deletion takes along, and the lookups, language lists and backups
 * built on it. The parameterised tests run on both backends and skip when there is no scratch
 * database. They go through `data`, the open data module, and pass the keys of inserted rows on to
 * the next ones, from patient to examination to measure. The tests at the end need no database,
 * just files in the test home or plain values.
 */
#include "tests/app/AppDatabase.h"

#include "app/shell/data/Backup.h"
#include "app/shell/data/LanguageLists.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"
#include "tests/support/TestHome.h"

#include <QComboBox>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

using shell::Row;

class DataModuleTest : public AppDatabaseTest
{
protected:
    // Returns the new row's key, which the tests use to link the rows that depend on it.
    int insert(const char *name, const Row &row) { return table(name).insert(row); }

    // For queries that give a single number. A failing query is recorded as a test failure and the
    // result is then 0, so an expected 0 cannot hide it.
    int scalar(const QString &sql)
    {
        QSqlQuery query(data->db());
        EXPECT_TRUE(query.exec(sql) && query.next()) << qPrintable(sql);
        return query.value(0).toInt();
    }
};

TEST_P(DataModuleTest, NewDatabaseHasEveryTableWithItsWidthsAndSeedLists)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const QStringList tables = shell::programTables() << QStringLiteral("norme");
    for (const QString &name : tables) {
        const shell::TableDef &def = shell::tableDef(name);
        const QSqlRecord record = data->db().record(name);
        ASSERT_FALSE(record.isEmpty()) << qPrintable(name);
        for (const shell::FieldDef &field : def.fields)
            EXPECT_NE(record.indexOf(field.name), -1) << qPrintable(name + u'.' + field.name);
        // SQLite neither enforces the length of a text column nor has an information_schema, so
        // the widths are compared on PostgreSQL alone.
        if (GetParam() != Backend::PostgreSQL)
            continue;
        // The widths the data layer cuts to are the widths the server enforces.
        QSqlQuery widths(data->db());
        widths.prepare(QStringLiteral("SELECT column_name, character_maximum_length FROM information_schema.columns "
                                      "WHERE table_name = ? AND data_type = 'character varying'"));
        widths.addBindValue(name);
        ASSERT_TRUE(widths.exec());
        while (widths.next()) {
            const shell::FieldDef *field = def.field(widths.value(0).toString());
            // Goes from the server's columns to the definitions, so a text column the definitions
            // lack is caught here, before the pointer is used.
            ASSERT_NE(field, nullptr) << qPrintable(widths.value(0).toString());
            EXPECT_EQ(field->width, widths.value(1).toInt()) << qPrintable(name + u'.' + field->name);
        }
    }
    // Seed rows that other tests rely on: the ADMIN user, the built-in norms and the protocols
    // serve there as existing duplicates or as search results.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE NOM = 'ADMIN' AND PASS_WD IS NULL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM norme WHERE NOM LIKE 'N85-%'")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stimulation")), 1);
    // The Romberg protocol on the posturography plate alone, and with the pressure plate.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM type")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM type WHERE PRESSIONS")), 1);
    // One caption per clinical parameter. Parameter 10 has a left list and no right one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bilanparam WHERE COTE = 0")), 11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bilanparam WHERE TYPE = 10 AND COTE = 2")), 0);

    // The engine's version check finds every table the version rows name.
    useAlias(QStringLiteral("APPCHECK"), *scratch->location());
    // The engine opens the database by alias, so the alias has to point at the scratch database
    // first.
    EXPECT_EQ(KVCheckDBVersion("APPCHECK", false, 26), 1);
}

// The name of 40 letters is cut to 30, and "42,5 cm", seven characters long, loses its last one.
// Cutting beforehand matters on PostgreSQL, which refuses a text that is too long for its column.
TEST_P(DataModuleTest, TextIsCutToItsWidthAndBlankTextIsNull)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const int key = insert("patient", {{"NOM", QString(40, u'X')}, {"PRENOM", "Anne"}, {"ADRESSE", ""},
                                       {"POINTURE", "42,5 cm"}});
    const Row row = *table("patient").find(key);
    // Blank text becomes null, but false is a value and has to stay false.
    const int measure = insert("mesure", {{"Heure", QTime(14, 5, 30)}, {"Note", ""}, {"DIAGONALE", false}});
    const Row stored = *table("mesure").find(measure);
    EXPECT_EQ(stored["Heure"].toTime(), QTime(14, 5, 30));
    EXPECT_TRUE(stored["Note"].isNull());
    EXPECT_EQ(stored["DIAGONALE"], QVariant(false));
    EXPECT_EQ(row["NOM"].toString(), QString(30, u'X'));
    EXPECT_EQ(row["POINTURE"].toString(), "42,5 c");
    EXPECT_TRUE(row["ADRESSE"].isNull());
    EXPECT_TRUE(row["BIRTHDT"].isNull());
}

// Inserts each row twice, or once where a new database already holds it, and expects the second
// attempt to be reported in the program's own words. The message depends on the table: patients
// have their own, types and norms speak of a code, the others of a reference.
TEST_P(DataModuleTest, DuplicatesOnUniqueIndexesBecomeTheProgramsMessages)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    // The clinical row needs an examination to point at.
    const int exam = insert("examen", {{"FK_Pat", 1}});
    const QString reference = QStringLiteral("Référence existante !");
    const QString code = QStringLiteral("Ce code est déjà utilisé ! Veuillez le modifier.");
    // `seeded`: a new database holds the row already.
    struct Case { const char *table; Row row; QString message; bool seeded; };
    const Case cases[] = {
        {"patient", {{"NOM", "DURAND"}, {"PRENOM", "Paul"}, {"BIRTHDT", QDate(1970, 1, 2)}},
         QStringLiteral("Patient existant ... Annuler les modifications et rechercher le patient !"), false},
        {"users", {{"NOM", "ADMIN"}}, reference, true},
        {"pres", {{"NOM", "MARTIN"}}, reference, false}, // a blank first name still collides
        {"path", {{"NOM", "Hallux valgus"}}, reference, false},
        {"type", {{"Code", "Romberg 5 Hz"}}, code, true},
        {"norme", {{"NOM", "N85-A-YO"}}, code, true},
        {"bilan", {{"FK_EXA", exam}}, reference, false},                          // one per examination
        {"bilanparam", {{"TYPE", 1}, {"COTE", 1}, {"NOM", "Plat"}}, reference, true}, // once per list and side
    };
    for (const Case &c : cases) {
        const shell::Repository repository = table(c.table);
        // A seeded row would already collide here, outside the try block, and end the test.
        if (!c.seeded)
            repository.insert(c.row);
        try {
            repository.insert(c.row);
            ADD_FAILURE() << c.table << ": duplicate accepted";
        } catch (const shell::DbError &e) {
            // Tells a duplicate from another database error, which would otherwise be caught here
            // as well.
            EXPECT_TRUE(e.keyViolation()) << c.table << ": " << qPrintable(e.text());
            EXPECT_EQ(e.message(), c.message) << c.table;
        }
    }
}

// Two examinations of three measures each; every measure's acquisition row stays, and the
// posturography rows go through Data.VP even where its key differs from FK_Dat.
TEST_P(DataModuleTest, DeletingAPatientTakesItsRecordingsInOneGoAndNothingElse)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    QSqlQuery query(data->db());
    // Adds an acquisition row with plain SQL, so the test chooses VP itself. RETURNING hands back
    // the generated key, the one a measure's FK_Dat refers to.
    const auto acquisition = [&](int kind, int vp) {
        query.prepare(QStringLiteral("INSERT INTO data (TypeAcq, NbImages, DimImage, ID_Pla, VP) VALUES (?, 1, 4, 9, ?) RETURNING ID_Acq"));
        query.addBindValue(kind);
        query.addBindValue(vp);
        EXPECT_TRUE(query.exec() && query.next());
        const int key = query.value(0).toInt();
        // Ends the statement before the query is used again; in SQLite one left active can keep
        // its lock while other queries write.
        query.finish();
        return key;
    };
    const auto posturo = [&] {
        EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO posturo (TypeAcq) VALUES (4) RETURNING ID_Acq")) && query.next());
        const int key = query.value(0).toInt();
        query.finish();
        return key;
    };
    // Unrelated recordings shift the keys, so that a measure's FK_Dat names one of them while its
    // acquisition row's VP names its own; a static measure's VP of 1 is its video flag.
    const int unrelated[] = {posturo(), posturo()};
    // With keys counted from 1, the unrelated posturography rows are 1 and 2. The other patient's
    // acquisition takes key 1, so the first coupled acquisition gets key 2 with VP 3. A deletion
    // that used FK_Dat in place of VP would remove unrelated row 2.
    const int patient = insert("patient", {{"NOM", "DUPONT"}, {"PRENOM", "Marie"}});
    const int other = insert("patient", {{"NOM", "AUTRE"}});
    const int otherExam = insert("examen", {{"FK_Pat", other}});
    insert("mesure", {{"FK_Exa", otherExam}, {"Type", "S"}, {"FK_Dat", acquisition(0, 0)}});
    int shared = 0;
    for (int e = 0; e < 2; ++e) {
        const int exam = insert("examen", {{"FK_Pat", patient}, {"DATE_EXA", QDate(2024, 3, e + 1)}});
        insert("bilan", {{"FK_EXA", exam}});
        insert("mesure", {{"FK_Exa", exam}, {"Type", "C"}, {"FK_Dat", acquisition(KV_KIND_COUPLED, posturo())}});
        // VP is the key of an unrelated posturography row here. For a static measure it is no
        // link, so the deletion has to look at the kind of acquisition before it follows VP.
        insert("mesure", {{"FK_Exa", exam}, {"Type", "S"}, {"FK_Dat", acquisition(KV_KIND_STATIC, unrelated[0])}});
        // Overwritten on the second pass, so it ends as the second examination's dynamic
        // acquisition.
        shared = acquisition(KV_KIND_DYNAMIC, 0);
        insert("mesure", {{"FK_Exa", exam}, {"Type", "D"}, {"FK_Dat", shared}});
    }
    // Another patient's measure shows the last dynamic acquisition too: it stays.
    insert("mesure", {{"FK_Exa", otherExam}, {"Type", "D"}, {"FK_Dat", shared}});
    data->current().setPatient(patient);
    // Selecting a patient also selects a measure. Without this check, the zeros after the deletion
    // would prove nothing.
    ASSERT_NE(data->current().measure(), 0);

    data->deletePatient(patient);

    // What is left is the other patient's static measure and its measure on the shared
    // acquisition; the six of the deleted patient are gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM mesure")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bilan")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM examen")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM patient")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM posturo WHERE ID_Acq IN (%1, %2)").arg(unrelated[0]).arg(unrelated[1])), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM posturo")), 2) << "the coupled recordings are gone";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM data")), 2) << "the other patient's and the shared acquisitions stay";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM data WHERE ID_Acq = %1").arg(shared)), 1);
    // The current record must not go on naming rows that no longer exist.
    EXPECT_EQ(data->current().patient(), 0);
    EXPECT_EQ(data->current().measure(), 0);
}

// The measure of type W counts as another program's, and a single one is enough to block deleting
// the patient or the examination that holds it.
TEST_P(DataModuleTest, RecordsHoldingAnotherProgramsMeasuresAreNotDeletedAndNothingIsSelectedAfter)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const int patient = insert("patient", {{"NOM", "PARTAGE"}});
    const int exam = insert("examen", {{"FK_Pat", patient}});
    const int own = insert("mesure", {{"FK_Exa", exam}, {"Type", "S"}});
    const int second = insert("mesure", {{"FK_Exa", exam}, {"Type", "S"}});
    insert("mesure", {{"FK_Exa", exam}, {"Type", "W"}});
    EXPECT_EQ(data->foreignMeasures(0, patient), 1);
    EXPECT_THROW(data->deletePatient(patient), shell::DbError);
    EXPECT_THROW(data->deleteExamen(exam), shell::DbError);
    // The two measures that could have been deleted are still there too: the refusal comes before
    // anything is lost.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM mesure")), 3) << "refused whole";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM examen")), 1);

    data->current().setPatient(patient);
    ASSERT_EQ(data->current().measure(), own);
    data->deleteMesure(own);
    // Deleting the selected measure leaves none selected, although the examination has others and
    // stays selected itself.
    EXPECT_EQ(data->current().measure(), 0) << "the next measure is not offered to a second click";
    EXPECT_EQ(data->current().examination(), exam);
    EXPECT_TRUE(table("mesure").find(second));
}

// The last two codes contain quotes and would make a condition true for every town if pasted into
// the query text. Bound as values, they are just postal codes that no town has.
TEST_P(DataModuleTest, TownListBindsThePostalCode)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    insert("ville", {{"CP", "69001"}, {"NOM_Ville", "LYON"}});
    EXPECT_EQ(data->recupListeVilles(QStringLiteral("69001")), QStringList{"LYON"});
    EXPECT_TRUE(data->recupListeVilles(QStringLiteral("\" OR \"1\"=\"1")).isEmpty());
    EXPECT_TRUE(data->recupListeVilles(QStringLiteral("' OR '1'='1")).isEmpty());
}

TEST_P(DataModuleTest, CombosListNamesAndTheUserFilterRestrictsPatients)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    insert("path", {{"NOM", "Pied plat"}});
    insert("path", {{"NOM", "Hallux valgus"}});
    QComboBox combo;
    combo.addItem("old");
    shell::FillComboFromTable(&combo, data->db(), "path");
    // The old entry is gone: filling replaces the combo's contents. The names come in the order
    // they were inserted, not alphabetically.
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Pied plat");

    insert("patient", {{"NOM", "A"}, {"FK_USE", 1}});
    insert("patient", {{"NOM", "B"}, {"FK_USE", 2}});
    shell::CurrentRecord &current = data->current();
    // Condition and values are asked for again at each count, since both follow the current user
    // and the filter.
    const auto patients = [&] { return table("patient").count(current.patientCondition(), current.patientValues()); };
    current.setUser(2);
    // Setting a user does not restrict anything until the filter is on. Then user 2 sees one
    // patient, and user 3, who has none, sees nothing.
    EXPECT_EQ(patients(), 2);
    current.setUserFilter(true);
    EXPECT_EQ(patients(), 1);
    current.setUser(3);
    EXPECT_EQ(patients(), 0);
}

// The code has seven digits: the first is 1 for closed eyes, the other six switch the stimulations
// Nom1 to Nom6. In 0010100 the eyes are open and the second and fourth stimulations are on, hence
// B and D.
TEST_P(DataModuleTest, SituationTextNamesTheStimulationsOfItsRow)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const int key = insert("stimulation", {{"Nom1", "A"}, {"Nom2", "B"}, {"Nom3", "C"}, {"Nom4", "D"}, {"Nom5", "E"}, {"Nom6", "F"}});
    const QSqlDatabase db = data->db();
    EXPECT_EQ(shell::SituationText(db, "1000000", key), QStringLiteral("Yeux Fermés"));
    EXPECT_EQ(shell::SituationText(db, "0010100", key), QStringLiteral("Yeux Ouverts\nAvec pour stimulation : B D"));
    // A key without a row falls back on built-in names for the same two positions.
    EXPECT_EQ(shell::SituationText(db, "0010100", 9999), QStringLiteral("Yeux Ouverts\nAvec pour stimulation : Prismes Occlusion dentaire"));
    // A code of six digits is not interpreted at all and gives an empty text.
    EXPECT_EQ(shell::SituationText(db, "001010", key), QString());
}

// A slot is looked up by its own key if it has one, otherwise by rule. The rule finds a built-in
// norm for recordings at 5 Hz, in the default analysis base, with plain eyes open or closed and no
// stimulation; the answer 0 means no norm.
TEST_P(DataModuleTest, NormsFoundByRuleOrKeyAndNoneWhenTheSearchFails)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    shell::TNormes &normes = data->normes();
    const int own = insert("norme", {{"NOM", "CABINET"}, {"SURF_Min", 10}, {"SURF_Max", 20}, {"SURF_Moy", 15}});
    // Looked up by name, as the keys of the seeded rows are not fixed in the test.
    const int adultClosed = table("norme").select(QStringLiteral("NOM = ?"), {"N85-A-YF"}).front()["PK_NORME"].toInt();
    using shell::NormSlot;
    struct Case { NormSlot slot; int expected; };
    const Case cases[] = {
        {{own, 40, 1, "Yeux Ouverts", 0}, own},
        {{0, 5, 1, "Yeux Fermés", 3}, adultClosed},
        {{0, 5, 1, "Yeux Fermés", 2}, 0},             // not the default base
        {{0, 40, 1, "Yeux Fermés", 3}, 0},            // not 5 Hz
        {{0, 5, 1, "Yeux Fermés\nAvec pour stimulation : A", 3}, 0},
        {{adultClosed, 5, 1, "Yeux Fermés", 1}, 0},   // an N85 norm outside the default base
    };
    for (const Case &c : cases)
        EXPECT_EQ(normes.NormKeyForSlot(c.slot), c.expected) << qPrintable(c.slot.situation) << c.slot.analysisBase;

    // Without the built-in norm, the search answers "no norm" instead of another row.
    table("norme").removeWhere(QStringLiteral("NOM = ?"), {"N85-E-YO"});
    // The third field chooses between the A and E norms. This slot would have found N85-E-YO,
    // which has just been removed.
    EXPECT_EQ(normes.NormKeyForSlot({0, 5, 0, "Yeux Ouverts", 3}), 0);

    const NormSlot mine{own, 40, 1, QString(), 0};
    EXPECT_TRUE(normes.IsWithinNorm(mine, shell::SURF, 15));
    // The practice's norm runs from 10 to 20, so 21 is outside it.
    EXPECT_FALSE(normes.IsWithinNorm(mine, shell::SURF, 21));
    EXPECT_TRUE(normes.IsWithinNorm(mine, shell::LONG, 1e6)); // Min = Max = 0 accepts everything
    // A parameter number the norms do not know is accepted as well, instead of being reported as
    // abnormal.
    EXPECT_TRUE(normes.IsWithinNorm(mine, 42, 1e6));
    EXPECT_EQ(normes.NormText(mine, shell::SURF), QStringLiteral("(10.00 > 15.00 < 20.00)"));
    // A parameter without limits has no text, rather than a row of zeros.
    EXPECT_EQ(normes.NormText(mine, shell::LONG), QString());
    normes.setDefaultNorms85(false);
    // The same slot found the adult norm above; with the default norms switched off it finds none.
    EXPECT_EQ(normes.NormKeyForSlot({0, 5, 1, "Yeux Fermés", 3}), 0);
}

// Reopens the database in several languages and follows one caption and one value added by hand.
// The lists are replaced when a change of language was flagged in the settings, and opening clears
// that flag.
TEST_P(DataModuleTest, LanguageChangeLoadsTheListsOfTheNewLanguageOnce)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const QString folder = data->dataFolder();
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/BilanParamEN/BilanParam.txt")));
    QDir().mkpath(folder + QStringLiteral("/BilanParamIT"));
    // Sets the flag in the settings file, then opens the same database with a fresh data module
    // that replaces `data`. A failed ASSERT in here leaves the lambda, not the test.
    const auto reopen = [&](int language) {
        platform::IniFile ini(shell::settingsPath());
        ini.writeBool(QStringLiteral("Main"), QStringLiteral("ChangeLanguage"), true);
        ASSERT_TRUE(ini.save());
        shell::StartupSettings settings = shell::readStartupSettings();
        settings.language = language;
        data = std::make_unique<shell::TF_Data>();
        QString error;
        ASSERT_TRUE(data->open(*scratch->location(), settings, &error)) << qPrintable(error);
        // Were the flag still set, the next start would load the lists again.
        EXPECT_FALSE(shell::readStartupSettings().changeLanguage);
    };
    const auto caption = [&] {
        return table("bilanparam").select(QStringLiteral("TYPE = 1 AND COTE = 0")).front()["NOM"].toString();
    };
    reopen(16); // an empty Italian folder changes nothing
    EXPECT_EQ(caption(), QStringLiteral("Type de pied"));
    reopen(9);
    EXPECT_EQ(caption(), QStringLiteral("Foot type"));

    // What the practice added to a language's lists comes back with that language.
    table("bilanparam").insert({{"TYPE", 10}, {"COTE", 1}, {"NOM", "Custom insoles"}});
    QString error;
    // Has to run while the lists of language 9 are still in the table: it keeps them for later and
    // records 12 as the language to start with.
    ASSERT_TRUE(shell::prepareLanguageChange(data->db(), folder, 9, 12, &error)) << qPrintable(error);
    EXPECT_EQ(shell::readStartupSettings().language, 12);
    reopen(12);
    EXPECT_EQ(caption(), QStringLiteral("Type de pied"));
    EXPECT_EQ(table("bilanparam").count(QStringLiteral("NOM = ?"), {"Custom insoles"}), 0);
    reopen(9);
    EXPECT_EQ(table("bilanparam").count(QStringLiteral("NOM = ?"), {"Custom insoles"}), 1);
    EXPECT_EQ(caption(), QStringLiteral("Foot type"));
}

// Seven exits on consecutive days with a limit of five leave the copies of 3 to 7 March. The time
// is passed in, so the file names are known beforehand.
TEST_P(DataModuleTest, ExitBackupsKeepTheNewestDatedCopiesAndOutliveAFailedOne)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    if (GetParam() != Backend::SQLite)
        GTEST_SKIP() << "a PostgreSQL server is saved by its own pg_dump";
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QDateTime first(QDate(2026, 3, 1), QTime(18, 30));
    for (int exit = 0; exit < 7; ++exit)
        ASSERT_TRUE(shell::backupDatabase(*data, dir.path(), 5, first.addDays(exit)).made);
    const QStringList kept{"kvbase-20260303-183000.sqlite", "kvbase-20260304-183000.sqlite", "kvbase-20260305-183000.sqlite",
                           "kvbase-20260306-183000.sqlite", "kvbase-20260307-183000.sqlite"};
    // The listing is sorted by name, which for these names is also the order of their dates.
    EXPECT_EQ(dir.entryList(QDir::Files), kept);

    // The next copy cannot be written: every earlier copy stays, whole.
    ASSERT_TRUE(dir.mkpath("kvbase-20260308-183000.sqlite.partial/blocked"));
    // A folder with something in it now stands where the partial file would go, so the copy fails.
    // The limit of 1 would remove four copies if old ones were deleted after a failure too.
    const shell::BackupResult failed = shell::backupDatabase(*data, dir.path(), 1, first.addDays(7));
    EXPECT_FALSE(failed.made);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(dir.entryList(QDir::Files), kept);
    // Opened under a connection name of its own, so the one the data module uses is left alone.
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "t.copy");
    copy.setDatabaseName(dir.filePath(kept.last()));
    ASSERT_TRUE(copy.open());
    EXPECT_TRUE(copy.tables().contains("patient"));
    copy.close();
    // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so the variable
    // is emptied first.
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase("t.copy");

    // Only dated copies are ever chosen, and one always stays.
    EXPECT_EQ(shell::backupsBeyond({"kvbase.sqlite", "kvbase-20260102-000000.sqlite", "x.sqlite.partial",
                                    "kvbase-20260101-000000.sqlite"},
                                   0),
              QStringList{"kvbase-20260101-000000.sqlite"});
}

// Without this, the parameterised tests above would have no instance to run.
INSTANTIATE_ON_BOTH_BACKENDS(DataModuleTest);

// Reads the settings once without a file and once with one. The video folder comes back with
// forward slashes and a final one, so a file name can be appended to it directly.
TEST(StartupSettings, MissingFileGivesDefaultsAndFoldersEndWithASlash)
{
    TestHome::instance().remove("Soleva.INI");
    shell::StartupSettings s = shell::readStartupSettings();
    EXPECT_FALSE(s.fileFound);
    EXPECT_EQ(s.language, 12);
    EXPECT_EQ(s.ageAdulte, 14);
    EXPECT_TRUE(s.videoFolder.endsWith('/'));
    EXPECT_EQ(shell::missingSettingsText(), "Fichier de configuration absent Soleva.ini");

    // Replaces the missing file with one that sets a few keys, among them the two that make
    // backupAtExit() true here.
    TestHome::instance().write("Soleva.INI", "[Main]\nLanguage=7\n[Options]\nSaveFreq=3\nSaveIndex=3\n"
                                             "[Video]\nDefaultFolder=C:\\films\n");
    s = shell::readStartupSettings();
    EXPECT_TRUE(s.fileFound);
    EXPECT_EQ(s.language, 7);
    EXPECT_TRUE(s.backupAtExit());
    EXPECT_EQ(s.videoFolder, "C:/films/");
}

// The delay is limited to what an int can hold: 2147484 seconds would be 2147484000 ms, above
// 2147483647, so the largest int is returned. A negative delay gives 0.
TEST(StartupSettings, AnyHintDelayFitsInMilliseconds)
{
    shell::StartupSettings s;
    for (const auto &[seconds, ms] : {std::pair{5, 5000}, {-3, 0}, {2147484, 2147483647}, {2147483647, 2147483647}}) {
        s.tempsEtiquette = seconds;
        EXPECT_EQ(s.hintMilliseconds(), ms) << seconds;
    }
}

// LogLine() does not create the file, so a line written before StartLog() is dropped. StartLog()
// creates the file, or empties an existing one.
TEST(LogLine, AppendsOnlyOnceTheLogExists)
{
    TestHome::instance().remove("_soleva.log");
    shell::LogLine("lost");
    EXPECT_FALSE(QFile::exists(TestHome::instance().file("_soleva.log")));
    shell::StartLog();
    shell::LogLine("first");
    shell::LogLine("second");
    EXPECT_EQ(TestHome::instance().read("_soleva.log"), "first\nsecond\n");
    shell::StartLog();
    EXPECT_EQ(TestHome::instance().read("_soleva.log"), "");
}

} // namespace
