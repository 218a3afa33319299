// Examination exchange files: what an export writes and an import reads, from one database into
// another, on both database engines; archives that are broken or hostile; older files.

#include "tests/app/AppDatabase.h"

#include "app/exchange/ExchangeArchive.h"
#include "app/exchange/ExchangeTexts.h"
#include "app/exchange/ExportModel.h"
#include "app/exchange/ImportModel.h"
#include "app/shell/data/PosturoRecord.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

using exchange::Staging;
using shell::Row;

// The column keeps this spelling where rows are written or converted. Rows read back through
// rowsOf have lower-case names, so the tests look it up there as "crc".
const QString kCrcColumn = QStringLiteral("Crc");

// Byte i is 7 * i + seed, cut to eight bits: seed 1 gives 1, 8, 15 and so on, and 4 at i = 37,
// where 260 wraps. As 7 is odd, all 256 values occur within 256 bytes, zero included, so a
// recording cut at a null byte or treated as text would show. Different seeds keep the recordings
// apart.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

// A file that cannot be opened reads as empty, so comparing it with expected content fails in the
// ordinary way.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion requires a function returning void. When it fails it leaves this helper alone: the
// failure is recorded and the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The rows of a table as the test compares them, without the keys the two databases give.
QList<Row> rowsOf(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    // Values are bound to the question marks in the order given. A query that fails is recorded
    // with its text and yields an empty list, so callers that take the first row without asking
    // rely on the query having worked.
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << qPrintable(sql);
    QList<Row> rows;
    while (q.next()) {
        Row row;
        // Names are lowered so that the tests can write "pk_pat" whichever case the database
        // engine returns.
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toLower(), q.value(i));
        rows << row;
    }
    return rows;
}

int countOf(const QSqlDatabase &db, const char *table)
{
    // COUNT gives one row even for an empty table, which makes first() valid here.
    return int(rowsOf(db, QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table)).first().value(QStringLiteral("n")).toInt());
}

// Holds two databases on the same engine: the inherited one is the source of the export, the
// target receives the import. Videos, the settings file and the exchange file live in one
// temporary folder. A test fills the source with buildSource, then calls exportChosen and
// importInto in that order.
class ExchangeTest : public AppDatabaseTest
{
protected:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        // Without a database there is nothing to open and the target stays null. Each test must
        // therefore begin with SKIP_WITHOUT_DATABASE, before it touches either side.
        if (!scratch->location())
            return;
        targetScratch = std::make_unique<ScratchDatabase>(GetParam());
        QString error;
        target = std::make_unique<shell::TF_Data>();
        ASSERT_TRUE(target->open(*targetScratch->location(), shell::StartupSettings{}, &error)) << qPrintable(error);
        settingsFile = work.filePath(QStringLiteral("Soleva.INI"));
        // The video counter starts at 7: the first video imported becomes media7 and the counter
        // then reads 8. The tests depend on these numbers.
        writeFile(settingsFile, "[Video]\nLastIndex=7\n");
        // Only the source folder is made. The target folder is left to the import, so its creation
        // is exercised too.
        QDir().mkpath(sourceVideos());
        file = work.filePath(QStringLiteral("MARTIN_Anne.KVI"));
    }
    void TearDown() override
    {
        // The connection is closed before the scratch database under it goes, and the base class
        // clears the source last.
        target.reset();
        targetScratch.reset();
        AppDatabaseTest::TearDown();
    }

    QString sourceVideos() const { return work.filePath(QStringLiteral("videos-source")); }
    QString targetVideos() const { return work.filePath(QStringLiteral("videos-target")); }

    // Inserts into a table keyed by ID_Acq and returns the key given. Column names are pasted into
    // the statement and the values bound, both in the order of keys(), so they stay paired. Three
    // columns, for instance, give "?,?,?".
    int engineRow(const QString &table, const Row &values) const
    {
        const QStringList names = values.keys();
        QSqlQuery q(data->db());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID_Acq")
                      .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')));
        for (const QString &n : names)
            q.addBindValue(values.value(n));
        // The step to the first row is needed as well as the execution: RETURNING hands the new
        // key back as a result row.
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toInt();
    }

    // A patient with three examinations: a static measure with a video (and a second video that
    // is gone), a coupled one with its posturography row and a clinical examination beside a
    // measure of another program, and a third examination that is not chosen.
    void buildSource()
    {
        // Most of these values must arrive unchanged. The file number and the profession must not,
        // and the user key 1 is to be replaced by that of the importing user.
        patient = table("patient").insert({{"NOM", "MARTIN"}, {"PRENOM", "Anne"}, {"BIRTHDT", QDate(1980, 5, 4)},
                                           {"DOSSIER", "D-17"}, {"POINTURE", "38"}, {"TAILLE", "165"}, {"CLASSE", 1},
                                           {"FLAG", "A"}, {"LIMIT_H", 5}, {"NOTE", "allergie"}, {"FK_USE", 1},
                                           {"DATE_PAT", QDate(2023, 1, 2)}, {"FK_PRO", 4}});
        // The height is left out here and the shoe size differs from the patient's 38, so the
        // import has to fill the first with 165 and keep the second at 39.
        staticExam = table("examen").insert({{"FK_Pat", patient}, {"Intitule", "Statique"}, {"Pointure", "39"},
                                             {"DATE_EXA", QDate(2024, 1, 10)}, {"Classe", 1}});
        coupledExam = table("examen").insert({{"FK_Pat", patient}, {"Intitule", "Posturo"}, {"Taille", "166"},
                                              {"DATE_EXA", QDate(2024, 2, 11)}, {"Classe", 1}});
        // Not exported by any test: it shows that unchosen examinations stay behind.
        otherExam = table("examen").insert({{"FK_Pat", patient}, {"Intitule", "Autre"}, {"DATE_EXA", QDate(2024, 3, 12)}});
        table("bilan").insert({{"FK_EXA", coupledExam}, {"PIED_G", "Creux"}, {"USURE_AI_G", true}, {"POINTURE", 38},
                               {"DETAIL", "semelles"}});
        staticImages = pattern(1024, 1);
        // No check value is given, so the column stays null, and VP is 0 because a static measure
        // has no posturography row.
        const int staticData = engineRow(QStringLiteral("data"), {{"TypeAcq", 0}, {"NbImages", 1}, {"DimImage", 1024},
                                                                  {"ID_Pla", 3}, {"Poids", 61.5}, {"Frequence", 0},
                                                                  {"Data", staticImages}, {"VP", 0}, {"zipped", 0}});
        // Just the first of the two videos named below is written to disk. The second exists as a
        // name in the measure and nowhere else.
        writeFile(QDir(sourceVideos()).filePath(QStringLiteral("clip.avi")), "moving pictures");
        table("mesure").insert({{"FK_Exa", staticExam}, {"FK_Dat", staticData}, {"Type", "S"}, {"NbImage", 1},
                                {"Heure", QTime(9, 15, 30)}, {"VIDEO_LEFT", "clip.avi"}, {"VIDEO_RIGHT", "gone.avi"},
                                {"FLAG1", 3}, {"Note", "debout"}});
        samples = pattern(200 * 32, 2);
        // This row must be inserted first, since the acquisition below stores its key in VP. Its
        // blank height and its stimulation key 1 are there to be changed by the import: the height
        // becomes the examination's 166, the key 0.
        const int posturo = engineRow(QStringLiteral("posturo"), {{"TypeAcq", 4}, {"ID_Pla", 0}, {"CodeType", "ROMBERG"},
                                                                  {"Duree", 40000}, {"Frequence", 5}, {"TypePatient", 1},
                                                                  {"Situation", "1000000"}, {"Data", samples},
                                                                  {"Pointure", "38"}, {"Taille", ""}, {"FK_Stimu", 1}});
        coupledImages = pattern(210000, 3); // stored compressed, with its check
        // The check 4000000000 is above 2147483647, the largest signed 32-bit number. A copy that
        // passed through an int anywhere on the way would come out different.
        const int coupledData = engineRow(QStringLiteral("data"), {{"TypeAcq", 4}, {"NbImages", 200}, {"DimImage", 1024},
                                                                   {"ID_Pla", 3}, {"Poids", 61.5}, {"Frequence", 5},
                                                                   {"Data", coupledImages}, {"VP", posturo}, {"zipped", 1},
                                                                   {"I3", 12}, {kCrcColumn, qint64(4000000000LL)}});
        table("mesure").insert({{"FK_Exa", coupledExam}, {"FK_Dat", coupledData}, {"Type", "C"}, {"NbImage", 200},
                                {"Duree", 40.0}, {"Frequence", 5.0}, {"POST_SEQ", true}});
        // It shares the acquisition of the coupled measure and differs by its type, so its absence
        // after the import can come from the type alone.
        table("mesure").insert({{"FK_Exa", coupledExam}, {"FK_Dat", coupledData}, {"Type", "W"}});
    }

    exchange::ExchangeOutcome exportChosen(const QList<int> &exams)
    {
        // Marking comes first: the export call takes no list of examinations, it works from the
        // marks left in the database. The count returned must match, or some examination was not
        // marked.
        EXPECT_EQ(exchange::markForExport(*data, patient, exams), exams.size());
        return exchange::exportExaminations(*data, patient, file, sourceVideos(), {});
    }

    // Opens and imports `archive` into the target; the message shown, and the prompts asked.
    exchange::ExchangeOutcome importInto(const QString &archive, QStringList *asked = nullptr, const QString &answer = {})
    {
        exchange::ExchangeFile opened;
        QString error;
        // A file refused at opening is turned into the same kind of outcome as a failed import.
        // The tests can thus compare one message without knowing at which stage the refusal came.
        if (!opened.open(archive, {}, &error))
            return {false, exchange::importFailure(error), {}, 0, 0};
        // The videos are read from the folder of the opened file, so that object has to outlive
        // this one. Both last until the import returns.
        exchange::VideoImport videos(opened.folder(), targetVideos(), settingsFile);
        // Each prompt is noted, when the caller wants them, and gets the same answer, empty by
        // default.
        const auto ask = [&](const QString &prompt) {
            if (asked)
                *asked << prompt;
            return answer;
        };
        // The 3 is the user key that new patients and examinations carry. The 14 and the date
        // decide the patient's class, as the test of older files shows.
        return exchange::importExchange(*target, opened, {3, 14, QDate(2024, 6, 1)}, ask, videos);
    }

    std::unique_ptr<ScratchDatabase> targetScratch;
    std::unique_ptr<shell::TF_Data> target;
    QTemporaryDir work;
    QString settingsFile, file;
    int patient = 0, staticExam = 0, coupledExam = 0, otherExam = 0;
    QByteArray staticImages, coupledImages, samples;
};

// Plain rule tests need neither a database nor the fixture. The first case matters most: before
// any click the first examination alone is taken, though 20 and 30 look selected.
TEST(ExchangeRules, ExaminationsMarkedByTheGridAsTheUserLeftIt)
{
    const QList<int> shown{10, 20, 30};
    struct Case
    {
        const char *what;
        QList<int> shown;
        bool clicked;
        QList<int> selected;
        QList<int> marked;
    } cases[] = {
        {"never clicked: the first alone, whatever looks selected", shown, false, {20, 30}, {10}},
        {"clicked: the rows selected, in the grid's order", shown, true, {30, 20}, {20, 30}},
        {"clicked and nothing left selected: none", shown, true, {}, {}},
        {"a key that is not one of the patient's is no choice", shown, true, {99, 30}, {30}},
        {"no examination at all", {}, false, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exchange::markedExaminations(c.shown, c.clicked, c.selected), c.marked) << c.what;
}

TEST(ExchangeRules, FileNamesProposedAndAccepted)
{
    // Blanks become underscores inside the names as well as between them.
    EXPECT_EQ(exchange::proposedFileName(QStringLiteral("/home/u/Documents"), QStringLiteral("DE LA TOUR"), QStringLiteral("Jean Paul")),
              "/home/u/Documents/DE_LA_TOUR_Jean_Paul.KVI");
    EXPECT_EQ(exchange::proposedFileName(QStringLiteral("/d"), QStringLiteral("A/B"), QStringLiteral("C")), "/d/A_B_C.KVI")
        << "a name never leads into another folder";
    // The extension is accepted in any case. A further extension after it is refused, and so is
    // "KVI" without its dot.
    for (const char *accepted : {"x.KVI", "/tmp/x.kvi", "x.Kvi"})
        EXPECT_TRUE(exchange::isExchangeName(QLatin1String(accepted))) << accepted;
    for (const char *refused : {"", "   ", "x.zip", "x.KVI.bak", "KVI"})
        EXPECT_FALSE(exchange::isExchangeName(QLatin1String(refused))) << refused;
    for (const char *bare : {"TmpPat.db", "media3.asf", "a b.avi"})
        EXPECT_TRUE(exchange::isBareName(QLatin1String(bare))) << bare;
    // Backslashes and drive letters are refused on every platform, since an archive may have been
    // written on another system than the one reading it.
    for (const char *unsafe : {"", ".", "..", "../TmpPat.db", "sub/TmpPat.db", "sub\\TmpPat.db", "C:TmpPat.db", "/etc/passwd"})
        EXPECT_FALSE(exchange::isBareName(QLatin1String(unsafe))) << unsafe;
}

TEST_P(ExchangeTest, PatientAndTwoExaminationsTravelWithTheirRecordingsAndVideo)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    buildSource();
    const exchange::ExchangeOutcome exported = exportChosen({staticExam, coupledExam});
    // The import below reads this file, so a failed export must end the test here.
    ASSERT_TRUE(exported.ok) << qPrintable(exported.message);
    // Two measures are announced although the chosen examinations hold three: the one of type W is
    // not counted. The two blanks before the file name belong to the text.
    EXPECT_EQ(exported.message, QStringLiteral("Exportation réussie dans le fichier  %1\n\nMARTIN Anne\n2 examen(s)\n2 mesure(s)").arg(file));
    QList<int> marks;
    // The marks stay in FLAG2 after the export. In key order these are the static, the coupled and
    // the unchosen examination.
    for (const Row &r : rowsOf(data->db(), QStringLiteral("SELECT FLAG2 FROM examen WHERE FK_Pat = ? ORDER BY PK_Exa"), {patient}))
        marks << r.value(QStringLiteral("flag2")).toInt();
    EXPECT_EQ(marks, (QList<int>{1, 1, 0}));

    QStringList asked;
    const exchange::ExchangeOutcome imported = importInto(file, &asked);
    ASSERT_TRUE(imported.ok) << qPrintable(imported.message);
    EXPECT_EQ(imported.message, "Importation réussie !\n\nMARTIN Anne\n2 examen(s)\n2 mesure(s)");
    EXPECT_TRUE(asked.isEmpty()) << "the patient has a shoe size and a height";

    const QSqlDatabase db = target->db();
    const QList<Row> patients = rowsOf(db, QStringLiteral("SELECT * FROM patient"));
    ASSERT_EQ(patients.size(), 1);
    const Row &p = patients.first();
    // Values are compared as strings because a column may come back under another type than the
    // one written. The last entry is 3, the importing user, where the source had 1.
    for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"nom", "MARTIN"}, {"prenom", "Anne"}, {"pointure", "38"}, {"taille", "165"}, {"flag", "A"},
             {"limit_h", 5}, {"note", "allergie"}, {"classe", 1}, {"fk_use", 3}})
        EXPECT_EQ(p.value(QLatin1String(name)).toString(), value.toString()) << name;
    EXPECT_EQ(p.value(QStringLiteral("birthdt")).toDate(), QDate(1980, 5, 4));
    EXPECT_EQ(p.value(QStringLiteral("date_pat")).toDate(), QDate(2023, 1, 2));
    EXPECT_TRUE(p.value(QStringLiteral("dossier")).toString().isEmpty()) << "the outside file number stays behind";
    EXPECT_EQ(p.value(QStringLiteral("fk_pro")).toInt(), 0) << "the profession list is the practice's own";

    const QList<Row> exams = rowsOf(db, QStringLiteral("SELECT * FROM examen ORDER BY PK_Exa"));
    ASSERT_EQ(exams.size(), 2);
    EXPECT_EQ(exams[0].value(QStringLiteral("intitule")), "Statique");
    EXPECT_EQ(exams[0].value(QStringLiteral("taille")), "165") << "a blank height is the patient's";
    EXPECT_EQ(exams[0].value(QStringLiteral("pointure")), "39");
    EXPECT_EQ(exams[1].value(QStringLiteral("taille")), "166");
    EXPECT_EQ(exams[1].value(QStringLiteral("date_exa")).toDate(), QDate(2024, 2, 11));
    for (const Row &e : exams) {
        // The link must follow the key the target gave to its own patient, since the source's key
        // means nothing here.
        EXPECT_EQ(e.value(QStringLiteral("fk_pat")).toInt(), p.value(QStringLiteral("pk_pat")).toInt());
        EXPECT_EQ(e.value(QStringLiteral("fk_use")).toInt(), 3);
    }

    const QList<Row> bilans = rowsOf(db, QStringLiteral("SELECT * FROM bilan"));
    ASSERT_EQ(bilans.size(), 1) << "the static examination had no clinical examination";
    // The clinical examination has to hang on the second examination, through that one's new key.
    EXPECT_EQ(bilans[0].value(QStringLiteral("fk_exa")).toInt(), exams[1].value(QStringLiteral("pk_exa")).toInt());
    EXPECT_EQ(bilans[0].value(QStringLiteral("pied_g")), "Creux");
    EXPECT_TRUE(bilans[0].value(QStringLiteral("usure_ai_g")).toBool());
    EXPECT_EQ(bilans[0].value(QStringLiteral("detail")), "semelles");

    const QList<Row> measures = rowsOf(db, QStringLiteral("SELECT * FROM mesure ORDER BY PK_Mes"));
    ASSERT_EQ(measures.size(), 2) << "a measure of another program never travels";
    const Row &s = measures[0], &c = measures[1];
    EXPECT_EQ(s.value(QStringLiteral("type")), "S");
    EXPECT_EQ(s.value(QStringLiteral("heure")).toTime(), QTime(9, 15, 30));
    EXPECT_EQ(s.value(QStringLiteral("flag1")).toInt(), 3);
    EXPECT_EQ(s.value(QStringLiteral("note")), "debout");
    // The counter stood at 7, so clip.avi is stored as media7.avi: the number is new and the
    // extension kept.
    EXPECT_EQ(s.value(QStringLiteral("video_left")), "media7.avi");
    EXPECT_TRUE(s.value(QStringLiteral("video_right")).toString().isEmpty()) << "a video that was gone is left out";
    EXPECT_EQ(readFile(QDir(targetVideos()).filePath(QStringLiteral("media7.avi"))), "moving pictures");
    // The counter moves by one for the single video copied. The missing one uses up no number.
    EXPECT_EQ(platform::IniFile(settingsFile).readInt(QStringLiteral("Video"), QStringLiteral("LastIndex"), 0), 8);
    EXPECT_EQ(c.value(QStringLiteral("type")), "C");
    EXPECT_TRUE(c.value(QStringLiteral("post_seq")).toBool());
    EXPECT_EQ(c.value(QStringLiteral("fk_exa")).toInt(), exams[1].value(QStringLiteral("pk_exa")).toInt());

    // The recordings, byte for byte, with their compression marker and check.
    const Row sd = rowsOf(db, QStringLiteral("SELECT * FROM data WHERE ID_Acq = ?"), {s.value(QStringLiteral("fk_dat"))}).first();
    EXPECT_EQ(sd.value(QStringLiteral("data")).toByteArray(), staticImages);
    EXPECT_EQ(sd.value(QStringLiteral("zipped")).toInt(), 0);
    // A recording that had no check must not gain one: null stays null and does not become 0.
    EXPECT_TRUE(sd.value(QStringLiteral("crc")).isNull());
    EXPECT_EQ(sd.value(QStringLiteral("poids")).toDouble(), 61.5);
    const Row cd = rowsOf(db, QStringLiteral("SELECT * FROM data WHERE ID_Acq = ?"), {c.value(QStringLiteral("fk_dat"))}).first();
    EXPECT_EQ(cd.value(QStringLiteral("data")).toByteArray(), coupledImages);
    EXPECT_EQ(cd.value(QStringLiteral("zipped")).toInt(), 1);
    // Read as a 64-bit number, for the value does not fit in an int.
    EXPECT_EQ(cd.value(QStringLiteral("crc")).toLongLong(), 4000000000LL);
    EXPECT_EQ(cd.value(QStringLiteral("i3")).toInt(), 12);
    EXPECT_EQ(cd.value(QStringLiteral("nbimages")).toInt(), 200);
    const std::optional<shell::PosturoRecord> post = shell::posturoRecordOf(*target, cd.value(QStringLiteral("id_acq")).toInt());
    ASSERT_TRUE(post) << "the coupled acquisition links to its new posturography row";
    EXPECT_EQ(post->code, "ROMBERG");
    EXPECT_EQ(post->situation, "1000000");
    EXPECT_EQ(post->height, "166") << "a blank height is the examination's";
    // The norm and the stimulation are reset to 0, as the profession is above. The source had
    // stimulation 1.
    EXPECT_EQ(post->norm, 0);
    EXPECT_EQ(post->stimulation, 0);
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Data FROM posturo WHERE ID_Acq = ?"), {post->key}).first().value(QStringLiteral("data")).toByteArray(),
              samples);

    // The same file again: the same patient, its examinations twice.
    ASSERT_TRUE(importInto(file).ok);
    // The second import finds the patient again and adds no new one, while the examinations are
    // added without comparison: two and two make four.
    EXPECT_EQ(countOf(db, "patient"), 1);
    EXPECT_EQ(countOf(db, "examen"), 4);
    // In key order the rows are static, coupled, static, coupled. Index 2 is the static measure of
    // the second import, whose video took the next number, 8.
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT VIDEO_LEFT FROM mesure ORDER BY PK_Mes")).at(2).value(QStringLiteral("video_left")), "media8.avi");
}

TEST_P(ExchangeTest, AnotherBirthDateIsAnotherPatientAndMissingBuildIsAsked)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    buildSource();
    // Both values are blanked before the export, so the file carries neither and the import has to
    // ask for them.
    table("patient").update(patient, {{"POINTURE", ""}, {"TAILLE", ""}});
    ASSERT_TRUE(exportChosen({staticExam}).ok);
    // Same name and first name, born a year later to the day: the birth date alone tells the two
    // patients apart.
    target->table(QStringLiteral("patient")).insert({{"NOM", "MARTIN"}, {"PRENOM", "Anne"}, {"BIRTHDT", QDate(1981, 5, 4)}});
    QStringList asked;
    const exchange::ExchangeOutcome imported = importInto(file, &asked, QStringLiteral("37"));
    ASSERT_TRUE(imported.ok) << qPrintable(imported.message);
    // The order counts: the shoe size is asked for first, then the height. Both received the
    // answer 37.
    EXPECT_EQ(asked, (QStringList{exchange::missingShoeSizeText(), shell::missingHeightText()}));
    // The birth date in the query picks the patient just created, not the one already there.
    const QList<Row> created = rowsOf(target->db(), QStringLiteral("SELECT POINTURE, TAILLE FROM patient WHERE BIRTHDT = ?"), {QDate(1980, 5, 4)});
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().value(QStringLiteral("pointure")), "37");
    EXPECT_EQ(countOf(target->db(), "patient"), 2);
}

// Archives that are broken, or made to harm: each is refused with its reason, and the database
// is left as it was.
TEST_P(ExchangeTest, BrokenOrHostileArchivesAreRefusedWhole)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    buildSource();
    ASSERT_TRUE(exportChosen({staticExam, coupledExam}).ok);
    QTemporaryDir parts;
    QStringList members;
    {
        QString error;
        // The good export is unpacked once, and each faulty archive below is made from its members
        // with a single change, so the reason given can be tied to that change.
        members = exchange::extractArchive(file, parts.path(), {}, &error);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }
    const auto part = [&](const QString &name) { return parts.filePath(name); };
    // An archive of the good members, some replaced or renamed.
    const auto archive = [&](const QString &name, const QList<exchange::ArchiveMember> &changed, const QStringList &dropped = {}) {
        // A good member is left out when it is dropped or when a changed one bears exactly its
        // name. A changed member with another name is added beside the good one: "tmppat.db" thus
        // stands next to "TmpPat.db", which makes the case of a name given twice.
        QList<exchange::ArchiveMember> list;
        for (const QString &m : members)
            if (!dropped.contains(m) && std::none_of(changed.begin(), changed.end(), [&](const auto &c) { return c.name == m; }))
                list << exchange::ArchiveMember{m, part(m)};
        list << changed;
        const QString path = work.filePath(name + QStringLiteral(".KVI"));
        QString error;
        // The number returned is that of the members written, so a partly written archive cannot
        // pass for the one intended.
        EXPECT_EQ(exchange::writeArchive(path, list, {}, &error), list.size()) << qPrintable(error);
        return path;
    };
    // A staging table altered by SQL on a copy.
    const auto altered = [&](const QString &member, const QStringList &statements) {
        const QString copy = work.filePath(QStringLiteral("altered-") + member);
        // Two cases alter TmpPat.db and share this copy's name. QFile::copy does not overwrite, so
        // the earlier copy has to go first. Its archive is already written by then, as the cases
        // are built one after another.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(part(member), copy));
        {
            // The inner block ends the query and the connection object before removeDatabase is
            // called. Qt requires this: a connection still in use when removed leaves its users
            // invalid and brings a warning.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alter"));
            db.setDatabaseName(copy);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString &sql : statements)
                EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("alter"));
        return copy;
    };
    const QByteArray whole = readFile(file);
    const QString truncated = work.filePath(QStringLiteral("truncated.KVI"));
    // A ZIP archive keeps its directory at the end, so the first half has valid beginnings of
    // members and no directory.
    writeFile(truncated, whole.left(whole.size() / 2));
    const QString notZip = work.filePath(QStringLiteral("text.KVI"));
    // The text begins with the signature of a ZIP member, so looking at the first four bytes would
    // not be enough to refuse it.
    writeFile(notZip, "PK\3\4 this is no archive");
    // The process number makes the name unique, so a test running at the same time, on the other
    // database engine for instance, cannot disturb this one.
    const QString escape = QStringLiteral("../exchange-escape-%1.db").arg(QCoreApplication::applicationPid());
    const QString garbage = work.filePath(QStringLiteral("garbage.db"));
    writeFile(garbage, "this is text, not a database");

    // All archives are built before the first import. The numbers in the last two reasons are
    // acquisition keys: 1 is the static recording and 2 the coupled one, in the order buildSource
    // writes them.
    struct Case
    {
        const char *what;
        QString archive;
        QString reason;
    } cases[] = {
        {"truncated", truncated, exchange::unreadableArchiveText()},
        {"not an archive", notZip, exchange::unreadableArchiveText()},
        {"a staging table missing", archive(QStringLiteral("missing"), {}, {QStringLiteral("TmpMes.db")}),
         exchange::missingMemberText(QStringLiteral("TmpMes.db"))},
        {"a name leading out of the folder", archive(QStringLiteral("escape"), {{escape, part(QStringLiteral("TmpPat.db"))}}),
         exchange::refusedMemberText(escape)},
        {"a name with a folder", archive(QStringLiteral("folder"), {{QStringLiteral("sub/TmpPat.db"), part(QStringLiteral("TmpPat.db"))}}),
         exchange::refusedMemberText(QStringLiteral("sub/TmpPat.db"))},
        {"a name twice", archive(QStringLiteral("twice"), {{QStringLiteral("tmppat.db"), part(QStringLiteral("TmpPat.db"))}}),
         exchange::twiceMemberText(QStringLiteral("tmppat.db"))},
        {"a table that is no database", archive(QStringLiteral("garbage"), {{QStringLiteral("TmpPat.db"), garbage}}),
         exchange::unreadableTableText(QStringLiteral("TmpPat"))},
        {"a table of another shape", archive(QStringLiteral("shape"), {{QStringLiteral("TmpPat.db"),
                                                                        altered(QStringLiteral("TmpPat.db"), {QStringLiteral("ALTER TABLE TmpPat DROP COLUMN NOM")})}}),
         exchange::missingColumnText(QStringLiteral("TmpPat"), QStringLiteral("NOM"))},
        {"a view in place of a table", archive(QStringLiteral("view"), {{QStringLiteral("TmpExa.db"),
                                                                         altered(QStringLiteral("TmpExa.db"), {QStringLiteral("ALTER TABLE TmpExa RENAME TO Other"), QStringLiteral("CREATE VIEW TmpExa AS SELECT * FROM Other")})}}),
         exchange::unreadableTableText(QStringLiteral("TmpExa"))},
        {"no patient", archive(QStringLiteral("nopatient"), {{QStringLiteral("TmpPat.db"), altered(QStringLiteral("TmpPat.db"), {QStringLiteral("DELETE FROM TmpPat")})}}),
         exchange::noPatientText()},
        {"a measure without its recording", archive(QStringLiteral("norecording"), {{QStringLiteral("TmpData.db"),
                                                                                       altered(QStringLiteral("TmpData.db"), {QStringLiteral("DELETE FROM TmpData WHERE ID_Acq = 1")})}}),
         exchange::noAcquisitionText(1)},
        {"a coupled measure without its posturography", archive(QStringLiteral("noposturo"), {}, {QStringLiteral("TmpPosturo.db")}),
         exchange::noPosturoText(2)},
    };
    for (const Case &c : cases) {
        const exchange::ExchangeOutcome outcome = importInto(c.archive);
        EXPECT_FALSE(outcome.ok) << c.what;
        // The complete message is compared, so an archive refused for a reason other than its own
        // fault also fails the test.
        EXPECT_EQ(outcome.message, exchange::importFailure(c.reason)) << c.what;
    }
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(escape))) << "nothing is written outside the work folder";
    // Counted once after all the cases. As the target began empty, zero everywhere proves that no
    // refused archive left a row.
    for (const char *t : {"patient", "examen", "bilan", "mesure", "data", "posturo"})
        EXPECT_EQ(countOf(target->db(), t), 0) << t;

    // A failure half-way (here a table the target lacks) takes back what was written before it,
    // the videos copied included.
    {
        // The archive itself is good this time. It passes the checks made on opening, and the
        // failure comes from the target once writing has begun. The query is confined to its block
        // so that it is finished before the import uses the connection.
        QSqlQuery q(target->db());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE bilan")));
    }
    const exchange::ExchangeOutcome broken = importInto(file);
    EXPECT_FALSE(broken.ok);
    // Just the opening words are compared. What follows them is not fixed here.
    EXPECT_TRUE(broken.message.startsWith(exchange::importFailedText())) << qPrintable(broken.message);
    // The same tables as before without bilan, which no longer exists and could not be counted.
    for (const char *t : {"patient", "examen", "mesure", "data", "posturo"})
        EXPECT_EQ(countOf(target->db(), t), 0) << t;
    EXPECT_TRUE(QDir(targetVideos()).entryList(QDir::Files).isEmpty());
    // The counter must be back at 7 too, or rather must not have moved: a failed import uses up no
    // video number.
    EXPECT_EQ(platform::IniFile(settingsFile).readInt(QStringLiteral("Video"), QStringLiteral("LastIndex"), 0), 7);
}

INSTANTIATE_ON_BOTH_BACKENDS(ExchangeTest);

// Files of older versions lack columns: each takes its fallback.
TEST(ExchangeOlderFiles, MissingColumnsTakeTheirFallbacks)
{
    const exchange::ImportContext context{3, 14, QDate(2024, 6, 1)};
    exchange::StagingTable old;
    // This list is what the file is said to contain. Several rows below carry values under names
    // absent from it, to show that the converters go by the list where a column may be missing.
    old.columns = {QStringLiteral("NOM"), QStringLiteral("BIRTHDT"), QStringLiteral("DATE")};
    // With the limit at 14 and the day at 1 June 2024, a patient born on 1 June 2010 is 14 and one
    // born on 2 June 2009 is still 14, both class 0. Born on 1 June 2009, the patient turns 15
    // that day and is class 1. An unknown birth date also gives 1.
    struct Birth
    {
        QDate birth;
        int classe;
    } births[] = {{QDate(2010, 6, 1), 0}, {QDate(2009, 6, 2), 0}, {QDate(2009, 6, 1), 1}, {QDate(), 1}};
    for (const Birth &b : births) {
        const Row p = exchange::patientFromFile(old, {{"NOM", "X"}, {"BIRTHDT", b.birth}, {"DATE", QDate(2020, 1, 1)}}, context);
        EXPECT_EQ(p.value(QStringLiteral("CLASSE")).toInt(), b.classe) << qPrintable(b.birth.toString());
        // The file has DATE and no DATE_PAT, so the older column supplies the date.
        EXPECT_EQ(p.value(QStringLiteral("DATE_PAT")).toDate(), QDate(2020, 1, 1));
        EXPECT_FALSE(p.value(QStringLiteral("FLAG")).isValid());
        // This key is left out of the row altogether, so an insert does not mention the column and
        // the database's own default applies.
        EXPECT_FALSE(p.contains(QStringLiteral("LIMIT_H")));
        EXPECT_EQ(p.value(QStringLiteral("FK_USE")).toInt(), 3);
    }
    const Row patient{{"TAILLE", "170"}, {"POINTURE", "41"}, {"CLASSE", 0}};
    // A height made of one blank counts as missing and takes the patient's 170, while the shoe
    // size 40 is kept over the patient's 41.
    const Row e = exchange::examFromFile(old, {{"DATE", QDate(2021, 2, 3)}, {"Taille", " "}, {"Pointure", "40"}}, patient, context);
    EXPECT_EQ(e.value(QStringLiteral("DATE_EXA")).toDate(), QDate(2021, 2, 3));
    EXPECT_EQ(e.value(QStringLiteral("Taille")), "170");
    EXPECT_EQ(e.value(QStringLiteral("Pointure")), "40");
    // The class comes from the patient's row, as the examination's gives none.
    EXPECT_EQ(e.value(QStringLiteral("Classe")).toInt(), 0);
    const Row m = exchange::measureFromFile(old, {{"Type", "S"}, {"FLAG1", 5}, {"VIDEO_LEFT", "a.avi"}}, context);
    // The row says 5 and "a.avi", yet neither column is in the file's list, so the fallbacks win:
    // 0 and an empty name.
    EXPECT_EQ(m.value(QStringLiteral("FLAG1")).toInt(), 0);
    EXPECT_EQ(m.value(QStringLiteral("VIDEO_LEFT")), "");
    EXPECT_FALSE(m.contains(QStringLiteral("POST_SEQ")));
    const Row d = exchange::dataFromFile(old, {{"TypeAcq", 0}, {"I1", 9}, {"zipped", 1}, {"Data", QByteArray("x")}});
    EXPECT_EQ(d.value(QStringLiteral("I1")).toInt(), 0);
    // Without the column a recording is taken as uncompressed, even though the row says 1, and it
    // has no check.
    EXPECT_EQ(d.value(QStringLiteral("zipped")).toInt(), 0);
    EXPECT_TRUE(d.value(kCrcColumn).isNull());
    // The 150 in the row is passed over because the list has no such column. The third argument,
    // the examination, provides 171.
    const Row p = exchange::posturoFromFile(old, {{"TypeAcq", 4}, {"Taille", "150"}}, Row{{"Taille", "171"}});
    EXPECT_EQ(p.value(QStringLiteral("Taille")), "171") << "a file without the column: the examination's";
}

TEST(ExchangeVideos, NamesRenumberedNeverOverwrittenNeverOutsideTheArchive)
{
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("source")), videos = work.filePath(QStringLiteral("videos"));
    QDir().mkpath(source);
    QDir().mkpath(videos);
    writeFile(QDir(source).filePath(QStringLiteral("walk.asf")), "walk");
    // The name with the counter's current number is already in use, so the import must go on to
    // the next free one and leave this file alone.
    writeFile(QDir(videos).filePath(QStringLiteral("media4.asf")), "kept");
    // A real file one folder above the source. Since it exists, its refusal below comes from its
    // name and not from its absence.
    writeFile(work.filePath(QStringLiteral("secret.asf")), "secret");
    const QString settings = work.filePath(QStringLiteral("Soleva.INI"));
    writeFile(settings, "[Video]\nLastIndex=4\n");
    // The status is 1 for a video copied, -1 when no name was given and -2 when the video is
    // missing or its name leads elsewhere. The stored name is empty in every case but the first.
    struct Case
    {
        QString name;
        int status;
        QString stored;
    } cases[] = {
        {QString(), -1, {}},
        {QStringLiteral("walk.asf"), 1, QStringLiteral("media5.asf")}, // media4 is taken
        {QStringLiteral("walk.asf"), 1, QStringLiteral("media6.asf")},
        {QStringLiteral("gone.asf"), -2, {}},
        {QStringLiteral("../secret.asf"), -2, {}},
    };
    // One object serves all the cases, so its numbering runs on: the same source file taken twice
    // becomes media5, then media6.
    exchange::VideoImport import(source, videos, settings);
    for (const Case &c : cases) {
        // take() rewrites the name it is given, so it works on a copy and the original remains for
        // the failure message.
        QString name = c.name;
        EXPECT_EQ(import.take(name), c.status) << qPrintable(c.name);
        EXPECT_EQ(name, c.stored) << qPrintable(c.name);
    }
    import.commit();
    EXPECT_EQ(readFile(QDir(videos).filePath(QStringLiteral("media4.asf"))), "kept");
    EXPECT_EQ(readFile(QDir(videos).filePath(QStringLiteral("media6.asf"))), "walk");
    // 4 was taken, 5 and 6 were used, so the next number is 7. The two refused names did not move
    // it.
    EXPECT_EQ(platform::IniFile(settings).readInt(QStringLiteral("Video"), QStringLiteral("LastIndex"), 0), 7);

    // With no settings file there is no counter to number from: even a video that exists is left
    // out, with status -1 and its name emptied.
    exchange::VideoImport withoutSettings(source, videos, work.filePath(QStringLiteral("none.INI")));
    QString name = QStringLiteral("walk.asf");
    EXPECT_EQ(withoutSettings.take(name), -1);
    EXPECT_TRUE(name.isEmpty());
}

} // namespace
