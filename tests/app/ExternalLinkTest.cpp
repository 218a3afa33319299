// The file link with a practice program: its patient commands, the picture names and the
// description it reads, and its window messages through the home's local socket.

#include "app/exchange/ExternalLink.h"
#include "app/shell/analysis/DetailPage.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/SingleInstance.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using exchange::ExternalCommand;

// One exchange record, a field per entry in the fixed order the reader expects: command, surname,
// first name, birth date, sex, weight, height, shoe size, street, town, postcode, phone. That
// makes 12 entries, and the reader finds fields by position alone. The weight is a parameter so
// that a test can pass an unreadable one.
QStringList record(const char *command, const char *surname, const char *birth, const char *weight = "70.5")
{
    return {QLatin1String(command), QLatin1String(surname), QStringLiteral("Anne"), QLatin1String(birth), QStringLiteral("F"),
            QLatin1String(weight), QStringLiteral("168"), QStringLiteral("39,5"), QStringLiteral("3 rue Haute"),
            QStringLiteral("Lyon"), QStringLiteral("69001"), QStringLiteral("04 00 00 00 00")};
}

TEST(ExternalCommands, ExchangeTextReadsWholeRecordsUpToAnUnknownCommand)
{
    // Two records and a last line too few for a third.
    QStringList lines = record("A", "martin", "12/03/1961") + record("M", "DURAND", "not a date", "x");
    // S is a known command, but 24 entries are already used by the two records and this 25th
    // stands alone, so no third command comes out.
    lines << QStringLiteral("S");
    const QList<ExternalCommand> read = exchange::readExchangeText(lines);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].command, QLatin1Char('A'));
    EXPECT_EQ(read[0].surname, QStringLiteral("MARTIN")) << "surnames match the stored upper case";
    // The day comes first: 12/03/1961 is 12 March, not 3 December.
    EXPECT_EQ(read[0].birth, QDate(1961, 3, 12));
    EXPECT_DOUBLE_EQ(read[0].weight, 70.5);
    EXPECT_DOUBLE_EQ(read[0].shoeSize, 39.5) << "a comma or a point";
    EXPECT_EQ(read[0].height, 168);
    EXPECT_FALSE(read[1].birth.isValid());
    // The M record carried "x" as its weight; the fallback is 1, not 0.
    EXPECT_DOUBLE_EQ(read[1].weight, 1) << "an unreadable weight";

    // An unknown letter ends the reading; what came before stays.
    lines = record("A", "MARTIN", "12/03/1961") + record("X", "DURAND", "") + record("S", "DUPONT", "");
    EXPECT_EQ(exchange::readExchangeText(lines).size(), 1);
}

// Only some keys are written, so the test covers both the mapping of those present and the
// defaults of those missing: birth date, height and shoe size.
TEST(ExternalCommands, CouplingFileGivesOneAddWithItsDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("COUPLAGE.INI"));
    {
        platform::IniFile ini(path);
        ini.writeInt(QStringLiteral("Patient"), QStringLiteral("CleUnique"), 4711);
        ini.writeString(QStringLiteral("Patient"), QStringLiteral("Nom"), QStringLiteral("Leroy"));
        ini.writeString(QStringLiteral("Patient"), QStringLiteral("Prenom"), QStringLiteral("Paul"));
        ini.writeInt(QStringLiteral("Patient"), QStringLiteral("Sexe"), 1);
        ini.writeString(QStringLiteral("Patient"), QStringLiteral("Adr1"), QStringLiteral("2 place"));
        ini.writeString(QStringLiteral("Patient"), QStringLiteral("Adr2"), QStringLiteral("Bellecour"));
        ini.writeString(QStringLiteral("DossierMedical"), QStringLiteral("Poids"), QStringLiteral("81.5"));
        // The values must be on disk before the file is opened again by path below.
        ASSERT_TRUE(ini.save());
    }
    const ExternalCommand c = exchange::readCouplingIni(platform::IniFile(path));
    // The file holds no command letter; reading it gives an add in every case tested here, and
    // runCommands turns that into an update when the patient exists.
    EXPECT_EQ(c.command, QLatin1Char('A'));
    EXPECT_EQ(c.externalKey, 4711);
    EXPECT_EQ(c.surname, QStringLiteral("LEROY"));
    // Sexe is a number in this file, and 1 becomes the letter M that the text records would carry
    // directly.
    EXPECT_EQ(c.sex, QStringLiteral("M"));
    // Adr1 and Adr2 are joined by one space into the single address field.
    EXPECT_EQ(c.address, QStringLiteral("2 place Bellecour"));
    EXPECT_EQ(c.birth, QDate(2003, 1, 15)) << "no birth date: the linked program's default";
    EXPECT_DOUBLE_EQ(c.weight, 81.5);
    EXPECT_EQ(c.height, 160);
    EXPECT_DOUBLE_EQ(c.shoeSize, 38);
}

TEST(ExternalPictures, NamesAndFolder)
{
    // The three numbers are the patient, examination and measure keys, in that order. W is a type
    // without a prefix of its own and gets "no" with no underscore after it, so the name is
    // no3_5_9.bmp and not no_3_5_9.bmp.
    const struct
    {
        const char *type;
        const char *name;
    } cases[] = {{"S", "STA_3_5_9.bmp"}, {"D", "DYN_3_5_9.bmp"}, {"P", "POS_3_5_9.bmp"},
                 {"C", "COU_3_5_9.bmp"}, {"T", "TRK_3_5_9.bmp"}, {"W", "no3_5_9.bmp"}};
    for (const auto &c : cases)
        EXPECT_EQ(exchange::exportedPictureName(QLatin1String(c.type), 3, 5, 9, QStringLiteral("bmp")), QLatin1String(c.name));

    QTemporaryDir dir;
    platform::IniFile settings(dir.filePath(QStringLiteral("Soleva.INI")));
    // The settings are never saved here: imageExportSettings gets the object itself and sees the
    // values just written to it. The upper case checks that the format is lowered to jpg.
    settings.writeString(QStringLiteral("External"), QStringLiteral("img_format"), QStringLiteral("JPG"));
    settings.writeString(QStringLiteral("External"), QStringLiteral("Dir"), dir.filePath(QStringLiteral("absent")));
    const exchange::ImageExport e = exchange::imageExportSettings(settings, dir.path());
    EXPECT_EQ(e.format, QStringLiteral("jpg"));
    // The folder comes back with its trailing slash.
    EXPECT_EQ(e.folder, dir.path() + QLatin1Char('/')) << "a folder that does not exist: the home folder";
    settings.writeString(QStringLiteral("External"), QStringLiteral("img_format"), QStringLiteral("png"));
    // png is not among the accepted formats, so the result falls back to bmp instead of passing
    // the setting through.
    EXPECT_EQ(exchange::imageExportSettings(settings, dir.path()).format, QStringLiteral("bmp"));
}

// Runs the commands against a real patient table, once for each database engine the suite is
// instantiated with.
class ExternalCommandsTest : public AppDatabaseTest
{
protected:
    int patients() const { return table("patient").count(); }
    shell::Row patient(const char *surname) const
    {
        const auto rows = table("patient").select(QStringLiteral("NOM = ?"), {QLatin1String(surname)});
        // An empty row for an unknown surname makes the comparison fail, where front() on an empty
        // list would be undefined. When several patients share the surname, only the first is
        // returned.
        return rows.isEmpty() ? shell::Row{} : rows.front();
    }
};

TEST_P(ExternalCommandsTest, AddModifyFindAndDeleteOnThePatientTable)
{
    // The fixture leaves data null when the engine has no server; the skip returns before anything
    // dereferences it.
    if (!data)
        GTEST_SKIP() << "no server for this engine";
    int asked = 0;
    QStringList said;
    // The first callback answers whether a patient of the same name but another birth date is the
    // same person; false means a new patient. The second receives messages for the user. Counting
    // and collecting them lets the test also prove that nothing was asked or said.
    exchange::CommandPrompts prompts{[&] {
                                         ++asked;
                                         return false; // another patient
                                     },
                                     [&](const QString &text) { said << text; }};
    ExternalCommand add = exchange::readExchangeText(record("A", "Martin", "12/03/1961")).front();
    // Text records have no field for the external key, so it is set by hand; only the coupling
    // file supplies one.
    add.externalKey = 12;
    EXPECT_EQ(exchange::runCommands(*data, {add}, prompts), 1);
    ASSERT_EQ(patients(), 1);
    EXPECT_EQ(patient("MARTIN").value(QStringLiteral("FLAG")).toString(), QStringLiteral("A"));
    EXPECT_EQ(patient("MARTIN").value(QStringLiteral("FLAG1")).toInt(), 12);
    EXPECT_EQ(patient("MARTIN").value(QStringLiteral("POIDS")).toString(), QStringLiteral("70.5"));

    // Received again after a change there: found by name and birth date, updated, marked.
    table("patient").update(patient("MARTIN").value(QStringLiteral("PK_PAT")).toInt(), {{QStringLiteral("FLAG"), QStringLiteral("V")}});
    add.town = QStringLiteral("Paris");
    // The command is still A: a match on names and birth date turns the add into an update, so the
    // count stays at 1 while the town changes.
    exchange::runCommands(*data, {add}, prompts);
    EXPECT_EQ(patients(), 1);
    EXPECT_EQ(patient("MARTIN").value(QStringLiteral("VILLE")).toString(), QStringLiteral("Paris"));
    EXPECT_EQ(patient("MARTIN").value(QStringLiteral("FLAG")).toString(), QStringLiteral("M"));
    EXPECT_EQ(asked, 0);

    // The same names born another day: asked once, answered "another patient".
    exchange::runCommands(*data, exchange::readExchangeText(record("A", "MARTIN", "01/01/1990")), prompts);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(patients(), 2);

    // Find: the patient becomes current; an unknown one is said.
    exchange::runCommands(*data, exchange::readExchangeText(record("R", "MARTIN", "12/03/1961") + record("R", "NOBODY", "")), prompts);
    // Two patients are now called MARTIN. The record's birth date picks the 1961 one, and the
    // helper is expected to return that one as the first row.
    EXPECT_EQ(data->current().patient(), patient("MARTIN").value(QStringLiteral("PK_PAT")).toInt());
    // Comparing the whole list also shows that the adds and the update before it said nothing.
    EXPECT_EQ(said, QStringList{QStringLiteral("Introuvable : NOBODY Anne")});

    // Modify and delete leave unknown patients alone; delete takes the examinations along.
    const int martin = table("patient").select(QStringLiteral("BIRTHDT = ?"), {QDate(1990, 1, 1)}).front().value(QStringLiteral("PK_PAT")).toInt();
    // Gives the delete an examination to take along; without it the empty table checked below
    // would prove nothing.
    table("examen").insert({{QStringLiteral("FK_Pat"), martin}, {QStringLiteral("Intitule"), QStringLiteral("Bilan")}});
    exchange::runCommands(*data,
                          exchange::readExchangeText(record("M", "NOBODY", "") + record("S", "NOBODY", "") + record("S", "MARTIN", "01/01/1990")),
                          prompts);
    // From 2 to 1: only the last command had a match. Had the unknown M been turned into an add,
    // the count would be 2.
    EXPECT_EQ(patients(), 1);
    EXPECT_EQ(table("examen").count(), 0);
}

// Both files go through the same call but end differently: the text is consumed, while the
// coupling file is read again at each call and so must not create its patient twice.
TEST_P(ExternalCommandsTest, TheExchangeFileIsEmptiedTheCouplingFileStays)
{
    if (!data)
        GTEST_SKIP() << "no server for this engine";
    QTemporaryDir folder;
    // The variable has the name of the namespace, yet exchange:: below still compiles, because the
    // lookup of a name before :: ignores variables.
    QFile exchange(folder.filePath(QStringLiteral("EXCHANGE.TXT")));
    ASSERT_TRUE(exchange.open(QIODevice::WriteOnly));
    // One field per line, each line ended, which is the layout readExchangeText gets as a list.
    exchange.write((record("A", "MARTIN", "12/03/1961").join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closing flushes the text to disk before processExchangeFiles opens the file by its path.
    exchange.close();
    {
        platform::IniFile ini(folder.filePath(QStringLiteral("COUPLAGE.INI")));
        ini.writeString(QStringLiteral("Patient"), QStringLiteral("Nom"), QStringLiteral("LEROY"));
        // Dates are written year first in this file, 19700214 for 14 February 1970, unlike the
        // day-first dates of the text records.
        ini.writeString(QStringLiteral("Patient"), QStringLiteral("DateNaissance"), QStringLiteral("19700214"));
        ASSERT_TRUE(ini.save());
    }
    // One command from each file gives 2. The patient table is empty, so neither add finds a
    // namesake to ask about and the prompts can stay unset.
    EXPECT_EQ(exchange::processExchangeFiles(*data, folder.path(), {}), 2);
    EXPECT_EQ(QFileInfo(exchange.fileName()).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("COUPLAGE.INI"))));
    EXPECT_EQ(patients(), 2);
    EXPECT_EQ(table("patient").select(QStringLiteral("NOM = ?"), {QStringLiteral("LEROY")}).front().value(QStringLiteral("BIRTHDT")).toDate(),
              QDate(1970, 2, 14));
    // Read again at the next start: the coupling's patient is found and updated, not doubled.
    EXPECT_EQ(exchange::processExchangeFiles(*data, folder.path(), {}), 1);
    EXPECT_EQ(patients(), 2);
}

TEST_P(ExternalCommandsTest, TheDescriptionNamesTheCurrentRecords)
{
    if (!data)
        GTEST_SKIP() << "no server for this engine";
    // FLAG1 is the linked program's own key for the patient, and it goes back to that program as
    // CleUnique.
    const int patient = table("patient").insert({{QStringLiteral("NOM"), QStringLiteral("MARTIN")}, {QStringLiteral("PRENOM"), QStringLiteral("Anne")},
                                                  {QStringLiteral("BIRTHDT"), QDate(1961, 3, 12)}, {QStringLiteral("FLAG1"), 12}});
    const int exam = table("examen").insert({{QStringLiteral("FK_Pat"), patient}, {QStringLiteral("Intitule"), QStringLiteral("Bilan")},
                                             {QStringLiteral("DATE_EXA"), QDate(2026, 12, 15)}});
    const int measure = table("mesure").insert({{QStringLiteral("FK_Exa"), exam}, {QStringLiteral("Type"), QStringLiteral("S")},
                                                {QStringLiteral("NbImage"), 1}, {QStringLiteral("Note"), QStringLiteral("pieds nus")}});
    // writeDescription takes no record keys, so what it describes is chosen here, from the patient
    // down to the measure.
    data->current().setPatient(patient);
    data->current().setExamination(exam);
    data->current().setMeasure(measure);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("INF_%1.ini").arg(patient));
    // The platform is passed in because the sensor counts depend on it: this one must give 48 for
    // NbSensorsX.
    ASSERT_TRUE(exchange::writeDescription(*data, file, KV_PLATFORM_ZGT48LXM));
    const platform::IniFile ini(file);
    EXPECT_EQ(ini.readInt(QStringLiteral("Patient"), QStringLiteral("IDPatient"), 0), patient);
    EXPECT_EQ(ini.readInt(QStringLiteral("Patient"), QStringLiteral("CleUnique"), 0), 12);
    // The date is written day first, so 1961-03-12 in the table reads 12/03/1961 in the file.
    EXPECT_EQ(ini.readString(QStringLiteral("Patient"), QStringLiteral("DateNaissance")), QStringLiteral("12/03/1961"));
    // The examination's section is named by its key alone: key 7 would give a section called 7.
    // The patient and the measure have sections with fixed names.
    EXPECT_EQ(ini.readString(QString::number(exam), QStringLiteral("TitreExamen")), QStringLiteral("Bilan"));
    EXPECT_EQ(ini.readInt(QStringLiteral("Measurement"), QStringLiteral("IDMeasurement"), 0), measure);
    EXPECT_EQ(ini.readString(QStringLiteral("Measurement"), QStringLiteral("Note")), QStringLiteral("pieds nus"));
    EXPECT_EQ(ini.readInt(QStringLiteral("Measurement"), QStringLiteral("NbSensorsX"), 0), 48);
}

// A TEST_P runs only once its suite is instantiated; this gives the three tests above their
// database engines.
INSTANTIATE_ON_BOTH_BACKENDS(ExternalCommandsTest);

// Receives the window messages the local socket delivers.
class MessageProbe : public QWidget
{
public:
    // Event type, wParam and lParam of each message, in order of arrival.
    QList<std::array<int, 3>> received;

protected:
    bool event(QEvent *e) override
    {
        // Ordinary widget events have types below QEvent::User and skip the cast. An event of a
        // higher type that is not a KVMessageEvent still goes to QWidget.
        if (e->type() >= QEvent::User)
            if (const auto *m = dynamic_cast<KVMessageEvent *>(e)) {
                received.append({int(e->type()), m->wParam(), m->lParam()});
                // Marks the message as handled, so it does not reach the base class.
                return true;
            }
        return QWidget::event(e);
    }
};

// Sends text lines as another program would and checks what arrives at the window: each accepted
// line holds a message number, wParam and lParam, separated by spaces.
TEST(ExternalMessages, LinesOfTheLocalSocketBecomeWindowMessages)
{
    QTemporaryDir home;
    shell::SingleInstance instance(home.path());
    // Acquired before the client connects, and expected to be first: the client needs this
    // instance's server to be listening.
    ASSERT_EQ(instance.acquire(), shell::SingleInstance::Start::First);
    MessageProbe window;
    instance.raiseOnKnock(&window);
    QLocalSocket socket;
    socket.connectToServer(instance.serverName());
    ASSERT_TRUE(socket.waitForConnected(1000));
    // Two messages, one split across writes; an unknown number and garbage are dropped.
    socket.write("32531 0 0\n999 1 2\nnot a message\n32535 7 ");
    socket.flush();
    // Running the event loop here lets the receiver take the first piece alone; without the wait
    // both writes could arrive together and the split would go untested.
    QTest::qWait(50);
    socket.write("655365\n");
    socket.flush();
    // Keeps the event loop running until both messages are in, for two seconds at most, and leaves
    // the test on failure, before the list is indexed.
    QTRY_COMPARE_WITH_TIMEOUT(window.received.size(), 2, 2000);
    EXPECT_EQ(window.received[0], (std::array<int, 3>{32531, 0, 0}));
    // lParam packs two numbers: 10 * 65536 + 5 = 655365, the measure in the high word and the
    // examination in the low one.
    EXPECT_EQ(window.received[1], (std::array<int, 3>{32535, 7, 655365})) << "examination 5, measure 10";
}

TEST_F(MainWindowTest, TheCurrentImageGoesToTheLinkedProgramWithItsDescription)
{
    acquireStatic(QStringLiteral("LIEN"));
    QTemporaryDir folder;
    {
        // saveForExternalProgram takes no arguments, so the folder and the format reach it through
        // the application's settings file, which must be saved before the call.
        platform::IniFile settings(shell::settingsPath());
        settings.writeString(QStringLiteral("External"), QStringLiteral("Dir"), folder.path());
        settings.writeString(QStringLiteral("External"), QStringLiteral("img_format"), QStringLiteral("jpg"));
        ASSERT_TRUE(settings.save());
    }
    // The detail page is brought up first, since the picture is saved from that page.
    w().showPage(w().indexOf<shell::DetailPage>());
    detail().saveForExternalProgram();
    const shell::CurrentRecord &c = data().current();
    // The name is rebuilt from the current keys with type S for the static measure: keys 3, 5 and
    // 9 would give STA_3_5_9.jpg.
    const QImage picture(folder.filePath(exchange::exportedPictureName(QStringLiteral("S"), c.patient(), c.examination(), c.measure(),
                                                                      QStringLiteral("jpg"))));
    // A QImage that could not be loaded has size 0 x 0, so this also proves that the file exists
    // under that name and can be read.
    EXPECT_EQ(picture.size(), QSize(500, 500));
    // The description lies beside the picture, but its name carries the patient's key only.
    const platform::IniFile description(folder.filePath(QStringLiteral("INF_%1.ini").arg(c.patient())));
    EXPECT_EQ(description.readString(QStringLiteral("Patient"), QStringLiteral("Nom")), QStringLiteral("LIEN"));
    EXPECT_EQ(description.readInt(QStringLiteral("Measurement"), QStringLiteral("IDMeasurement"), 0), c.measure());
}

} // namespace
