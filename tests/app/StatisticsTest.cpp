// Statistics, patient lists and mailing files over a small practice: the rules as plain data,
// then the counts, lists and selections on both database engines.

#include "app/reports/ReportRenderer.h"
#include "app/reports/StatsLayouts.h"
#include "app/stats/StatsQueries.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/PdfText.h"

#include <QTemporaryDir>

namespace {

using namespace stats;

// Needs no database: one table pins how a single size is rewritten, then a small list of patients
// pins how sizes are grouped for counting.
TEST(StatisticsRules, ShoeSizesAreMadeUniformAndCountedByValue)
{
    // Each pair is a size as typed and its uniform text. A zero fraction or a trailing separator
    // goes, a whole size below ten gets a leading zero ("5" becomes "05"), and a missing whole
    // part becomes a single zero (",5" becomes "0,5", not "00,5"). The separator stays as typed,
    // so ".5" gives "0.5".
    const std::pair<const char *, const char *> stored[] = {
        {"42,0", "42"}, {"42.0", "42"}, {"42,", "42"}, {"5", "05"}, {",5", "0,5"}, {".5", "0.5"},
        {"38,5", "38,5"}, {"40", "40"}, {"", ""}, {" 41 ", "41"},
    };
    for (const auto &[before, after] : stored)
        EXPECT_EQ(normalisedShoeSize(QString::fromUtf8(before)), QString::fromUtf8(after)) << before;

    // Nine patients, five of them countable: "42,0" and "42" fall together, as do "38.5" and
    // "38,5", and "5" stands alone. The last four have no usable size and must not make a row.
    const QList<ShoeSize> patients{{"42,0", "M"}, {"42", "F"}, {"38.5", "F"}, {"38,5", "M"}, {"5", "M"},
                                   {"", "F"}, {"0", "M"}, {"abc", "F"}, {"-3", "M"}};
    // Counting goes further than the rewriting above: the point of "38.5" gives way to the comma
    // here, or the two spellings would make two bars. The leading zero of "05" also puts it first
    // when the labels are sorted as text.
    EXPECT_EQ(shoeSizeCounts(patients, Population::Total),
              (QList<Count>{{"05", 1}, {"38,5", 2}, {"42", 2}}))
        << "one size however it was typed; blank, zero and unreadable sizes left out";
    // The two sexes must add up to the total: 05 is 1+0, 38,5 is 1+1 and 42 is 1+1.
    EXPECT_EQ(shoeSizeCounts(patients, Population::Men), (QList<Count>{{"05", 1}, {"38,5", 1}, {"42", 1}}));
    // No woman takes size 5, so "05" is absent here instead of standing at zero.
    EXPECT_EQ(shoeSizeCounts(patients, Population::Women), (QList<Count>{{"38,5", 1}, {"42", 1}}));
}

TEST(StatisticsRules, BarTextsListFiltersAndTheMailingFile)
{
    // The counts add up to 8, which makes two of the three shares fall exactly on a half.
    const QList<Count> counts{{"A", 1}, {"B", 2}, {"C", 5}};
    EXPECT_EQ(barLabels(counts, false), (QStringList{"1", "2", "5"}));
    // Shares of the sum, halves rounded up: 1/8 is 12.5 and gives 13, 2/8 gives 25, 5/8 is 62.5
    // and gives 63. Rounded one by one, they may add up to 101.
    EXPECT_EQ(barLabels(counts, true), (QStringList{"13 %", "25 %", "63 %"}));
    // Without the colour option one colour serves for the whole chart, however many bars there
    // are.
    EXPECT_EQ(barColours(3, false).size(), 1);
    // With the option there is a colour for each bar. Checking the size first keeps the indexing
    // within the list if the number is wrong.
    const QList<QColor> own = barColours(3, true);
    EXPECT_TRUE(own.size() == 3 && own[0] != own[1] && own[1] != own[2]);

    // The filter looks at the group, the first field. The groups are in mixed case so that a
    // comparison that minds case would lose "Lombalgie".
    const QList<ListedPatient> lines{{"HALLUX VALGUS", "DUPONT Jean", {}, {}}, {"Lombalgie", "PETIT Luc", {}, {}},
                                     {"LOMBALGIE CHRONIQUE", "ROUX Marie", {}, {}}};
    // An empty text keeps the whole list. "LOMBALGIE C" drops the shorter "Lombalgie", which does
    // not reach that far, and "VALGUS" finds nothing because it stands inside the name, not at its
    // start.
    const struct
    {
        const char *typed;
        QStringList patients;
    } filters[] = {{"", {"DUPONT Jean", "PETIT Luc", "ROUX Marie"}},
                   {"lomb", {"PETIT Luc", "ROUX Marie"}}, // typed in any case
                   {"LOMBALGIE C", {"ROUX Marie"}},
                   {"%", {}}, // no wildcard
                   {"VALGUS", {}}};
    // The kept patients are compared as a list, so the filter must also leave their order alone.
    for (const auto &f : filters) {
        QStringList kept;
        for (const ListedPatient &l : startingWith(lines, QString::fromUtf8(f.typed)))
            kept << l.patient;
        EXPECT_EQ(kept, f.patients) << f.typed;
    }

    // The second address holds a semicolon, quotes and a line break, the characters that force a
    // field into quotes. The third has empty fields, which must still leave their separators so
    // that the columns stay aligned.
    const QByteArray file = mailingFile({{"DUPONT", "Jean", "12 rue des Lilas", "75011", "Paris"},
                                         {"L'HERMITE", "Zoé", "Bât. A; 3 \"Les Pins\"\nRésidence", "13001", "Marseille"},
                                         {"ROUX", "", "", "", ""}});
    // Written as UTF-8 bytes. A \x escape swallows any hexadecimal digits that follow it, so a
    // letter from a to f right after one would need the literal to be split. Inside the quoted
    // field the quotes are doubled and the line break stays a bare \n, while records end in \r\n;
    // the apostrophe of L'HERMITE calls for no quoting.
    EXPECT_EQ(file, QByteArray("NOM;PRENOM;ADRESSE;CP;VILLE\r\n"
                               "DUPONT;Jean;12 rue des Lilas;75011;Paris\r\n"
                               "L'HERMITE;Zo\xc3\xa9;\"B\xc3\xa2t. A; 3 \"\"Les Pins\"\"\nR\xc3\xa9sidence\";13001;Marseille\r\n"
                               "ROUX;;;;\r\n"));
}

// Five patients of two users; three pathologies, two correspondents, three professions, some
// unused; one patient seen three times for the same pathology by the same correspondent.
class StatisticsTest : public AppDatabaseTest
{
protected:
    // The expected values in the tests below are worked out by hand from these rows, so a changed
    // or added row means going through those tables again.
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        // Without a database there is nothing to fill; the tests then skip through their own first
        // line.
        if (!data)
            return;
        // The keys of the two professions in use are kept for the patients. RETRAITE, like
        // TENDINITE below, is referred to by nobody and must not show up in the results, not even
        // with zero.
        const int cadre = insert("prof", {{"Nom", "CADRE"}}), teacher = insert("prof", {{"Nom", "ENSEIGNANT"}});
        insert("prof", {{"Nom", "RETRAITE"}});
        hallux = insert("path", {{"NOM", "HALLUX VALGUS"}});
        lumbago = insert("path", {{"NOM", "LOMBALGIE"}});
        insert("path", {{"NOM", "TENDINITE"}});
        // BERNARD has all the details that the list by correspondent prints; AUBERT has a name
        // alone.
        bernard = insert("pres", {{"NOM", "BERNARD"}, {"PRENOM", "Paul"}, {"IDENT", "10001"}, {"ADRESSE", "3 place Bellecour"},
                                  {"CP", "69002"}, {"VILLE", "Lyon"}, {"TEL", "0478000000"}});
        aubert = insert("pres", {{"NOM", "AUBERT"}, {"PRENOM", "Claire"}});
        // The street is built from the first name ("1 rue Jean"), so that an address in a mailing
        // file can be told apart from another patient's. A profession of 0 stands for none.
        const auto patient = [&](const char *name, const char *first, const char *sex, const char *shoe, int prof, int user,
                                 QDate birth) {
            return insert("patient", {{"NOM", name}, {"PRENOM", first}, {"SEXE", sex}, {"POINTURE", shoe}, {"FK_PRO", prof},
                                      {"FK_USE", user}, {"BIRTHDT", birth}, {"ADRESSE", QStringLiteral("1 rue ") + first},
                                      {"CP", "69000"}, {"VILLE", "Lyon"}});
        };
        // "42,0" and the "7" of PETIT are the two sizes that rewriting has to change; the others
        // are uniform already or blank.
        const int dupont = patient("DUPONT", "Jean", "M", "42,0", cadre, 1, {1970, 5, 4});
        const int martin = patient("MARTIN", "Anne", "F", "38", teacher, 1, {1982, 11, 30});
        const int petit = patient("PETIT", "Luc", "M", "7", 0, 2, {2015, 2, 1});
        // ROUX and DURAND have no examination, so they count as patients but fall out of anything
        // selected through examinations, and their keys need not be kept.
        patient("ROUX", "Marie", "F", "42", cadre, 2, {1990, 1, 1});
        patient("DURAND", "Léa", "F", "", 0, 1, {});
        const auto exam = [&](int patientKey, int user, int pathology, int correspondent, QDate day) {
            return insert("examen", {{"FK_Pat", patientKey}, {"FK_USE", user}, {"FK_PTH", pathology}, {"FK_PRE", correspondent},
                                     {"DATE_EXA", day}});
        };
        // Three examinations with the same patient, pathology and correspondent: a query that
        // counted rows would give 3 where 1 is expected.
        const int first = exam(dupont, 1, hallux, bernard, {2024, 1, 10});
        exam(dupont, 1, hallux, bernard, {2024, 2, 10});
        exam(dupont, 1, hallux, bernard, {2024, 3, 10});
        // No correspondent, and a date after the first quarter of 2024. With PETIT's in 2023, this
        // leaves no lumbago examination inside that quarter.
        exam(dupont, 1, lumbago, 0, {2024, 6, 1});
        exam(martin, 1, hallux, aubert, {2024, 2, 15});
        const int last = exam(petit, 2, lumbago, bernard, {2023, 12, 1});
        // User 1 gets three measures of which two are to be counted, user 2 gets one. The first
        // element names std::tuple so that the braced ones after it have a type to convert to.
        for (const auto &[examKey, type, user] : {std::tuple{first, "S", 1}, {first, "D", 1}, {first, "W", 1}, {last, "P", 2}})
            insert("mesure", {{"FK_Exa", examKey}, {"Type", type}, {"FK_USE", user}});
    }

    // Returns the new record's key, which the rows inserted later use as their reference.
    int insert(const char *name, const shell::Row &row) { return table(name).insert(row); }

    // Turns counts into texts such as "CADRE=2", so that a failed comparison is readable and the
    // order of the rows is checked too.
    static QStringList texts(const QList<Count> &counts)
    {
        QStringList t;
        for (const Count &c : counts)
            t << c.item + QLatin1Char('=') + QString::number(c.patients);
        return t;
    }

    int hallux = 0, lumbago = 0, bernard = 0, aubert = 0;
};

// The order matters: the sizes are rewritten first, the cases then count the rewritten values, and
// the last lines read the records back.
TEST_P(StatisticsTest, CountsPatientsOncePerItemBySexAndUser)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    // The shoe sizes are made uniform as their statistics open; the other subjects read only.
    EXPECT_EQ(normaliseShoeSizes(*data, std::nullopt), 2) << "42,0 and 7";
    // An empty user means all users. HALLUX VALGUS is 2 for DUPONT, seen three times, and MARTIN.
    // For user 1 LOMBALGIE falls to 1 because PETIT belongs to user 2. An item without a patient
    // is left out: both lumbago patients are men, so the women's row has no LOMBALGIE.
    const struct
    {
        Subject subject;
        Population population;
        std::optional<int> user;
        QStringList expected;
    } cases[] = {
        {Subject::Pathologies, Population::Total, {}, {"HALLUX VALGUS=2", "LOMBALGIE=2"}},
        {Subject::Pathologies, Population::Men, {}, {"HALLUX VALGUS=1", "LOMBALGIE=2"}},
        {Subject::Pathologies, Population::Women, {}, {"HALLUX VALGUS=1"}},
        {Subject::Pathologies, Population::Total, 1, {"HALLUX VALGUS=2", "LOMBALGIE=1"}},
        {Subject::ShoeSizes, Population::Total, {}, {"07=1", "38=1", "42=2"}},
        {Subject::ShoeSizes, Population::Men, {}, {"07=1", "42=1"}},
        {Subject::ShoeSizes, Population::Women, 2, {"42=1"}},
        {Subject::Correspondents, Population::Total, {}, {"AUBERT Claire=1", "BERNARD Paul=2"}},
        {Subject::Correspondents, Population::Women, {}, {"AUBERT Claire=1", "BERNARD Paul=2"}}, // both sexes only
        {Subject::Correspondents, Population::Total, 2, {"BERNARD Paul=1"}},
        {Subject::Professions, Population::Total, {}, {"CADRE=2", "ENSEIGNANT=1"}},
        {Subject::Professions, Population::Women, {}, {"CADRE=1", "ENSEIGNANT=1"}},
        {Subject::Professions, Population::Men, 2, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(texts(counts(*data, c.subject, c.population, c.user)), c.expected)
            << qPrintable(subjectTitle(c.subject)) << " " << int(c.population) << " user " << c.user.value_or(0);

    // Patients, examinations and measures, in that order. The figures of the two users below add
    // up to these: 3+2, 5+1 and 2+1.
    EXPECT_EQ(counters(*data, std::nullopt), (Counters{5, 6, 3})) << "the other program's measure is not counted";
    EXPECT_EQ(counters(*data, 1), (Counters{3, 5, 2}));
    EXPECT_EQ(counters(*data, 2), (Counters{2, 1, 1}));

    // Read in order of name: DUPONT, DURAND, MARTIN, PETIT, ROUX. DURAND's blank must still be
    // blank.
    QStringList sizes;
    for (const shell::Row &p : table("patient").select({}, {}, QStringLiteral("NOM")))
        sizes << p.value(QStringLiteral("POINTURE")).toString();
    EXPECT_EQ(sizes, (QStringList{"42", "", "38", "07", "42"})) << "rewritten in the records themselves";
    // Running it again must find its own results already uniform; otherwise the sizes would be
    // written anew at each opening.
    EXPECT_EQ(normaliseShoeSizes(*data, std::nullopt), 0) << "nothing left to rewrite";
}

TEST_P(StatisticsTest, ListsPatientsByGroupOnceEach)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    // Flattens a line to "group: patient year", enough to check grouping, order and the birth date
    // together.
    const auto lines = [&](Grouping g, std::optional<int> user) {
        QStringList t;
        for (const ListedPatient &l : patientList(*data, g, user))
            t << l.group + QStringLiteral(": ") + l.patient + QLatin1Char(' ') + l.birth.toString(QStringLiteral("yyyy"));
        return t;
    };
    // Lines are sorted by group, then by patient. Once each means once in a group: DUPONT stands
    // under both pathologies, but a single time under BERNARD despite three examinations.
    const struct
    {
        Grouping grouping;
        std::optional<int> user;
        QStringList expected;
    } cases[] = {
        {Grouping::Correspondent, {}, {"AUBERT Claire: MARTIN Anne 1982", "BERNARD Paul: DUPONT Jean 1970", "BERNARD Paul: PETIT Luc 2015"}},
        {Grouping::Pathology, {}, {"HALLUX VALGUS: DUPONT Jean 1970", "HALLUX VALGUS: MARTIN Anne 1982", "LOMBALGIE: DUPONT Jean 1970",
                                   "LOMBALGIE: PETIT Luc 2015"}},
        {Grouping::Profession, {}, {"CADRE: DUPONT Jean 1970", "CADRE: ROUX Marie 1990", "ENSEIGNANT: MARTIN Anne 1982"}},
        {Grouping::Pathology, 2, {"LOMBALGIE: PETIT Luc 2015"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lines(c.grouping, c.user), c.expected) << qPrintable(listTitle(c.grouping));
    // Index 1 relies on the order checked above: AUBERT's one line comes first, then DUPONT under
    // BERNARD.
    const QList<ListedPatient> byCorrespondent = patientList(*data, Grouping::Correspondent, std::nullopt);
    // From the fourth cell on, the details are the correspondent's, not the patient's, whose
    // street would be "1 rue Jean".
    EXPECT_EQ(listCells(Grouping::Correspondent, byCorrespondent[1]),
              (QStringList{"BERNARD Paul", "DUPONT Jean", "04/05/1970", "10001", "3 place Bellecour", "69002", "Lyon", "0478000000"}));

    // The printout of what the window shows, read back from the PDF.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(reports::writePdf(reports::patientsByGroup({}, Grouping::Correspondent, byCorrespondent), pdf));
    const QString text = pdfText(pdf);
    // On paper BERNARD's details come once, ahead of his patients, and the postcode and town are
    // joined, where the window has a cell for each.
    EXPECT_TRUE(inOrder(text, {"Liste des patients par correspondant", "Patient", "Date nais.", "AUBERT Claire", "MARTIN Anne",
                               "30/11/1982", "BERNARD Paul", "10001", "3 place Bellecour", "69002 Lyon", "0478000000", "DUPONT Jean",
                               "04/05/1970", "PETIT Luc", "01/02/2015"}))
        << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("DUPONT Jean")), 1);
}

TEST_P(StatisticsTest, MailingSelectsEachPatientOnceByCriteriaAndPeriod)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    using Period = std::optional<std::pair<QDate, QDate>>;
    // Takes in DUPONT's first three examinations and MARTIN's; PETIT's of December 2023 lies
    // before it.
    const Period early2024 = std::pair{QDate(2024, 1, 1), QDate(2024, 3, 31)};
    // The key means nothing for AllPatients and is left at 0. Without a period that kind takes in
    // patients never examined, such as DURAND and ROUX; with one it keeps those examined within
    // it.
    const struct
    {
        MailingCriteria::Kind kind;
        int key;
        Period period;
        std::optional<int> user;
        QStringList expected;
    } cases[] = {
        {MailingCriteria::AllPatients, 0, {}, {}, {"DUPONT", "DURAND", "MARTIN", "PETIT", "ROUX"}},
        {MailingCriteria::AllPatients, 0, {}, 1, {"DUPONT", "DURAND", "MARTIN"}},
        {MailingCriteria::AllPatients, 0, early2024, {}, {"DUPONT", "MARTIN"}},
        {MailingCriteria::ByCorrespondent, bernard, early2024, {}, {"DUPONT"}}, // three examinations, one line
        {MailingCriteria::ByCorrespondent, bernard, {}, {}, {"DUPONT", "PETIT"}},
        {MailingCriteria::ByPathology, lumbago, {}, {}, {"DUPONT", "PETIT"}},
        {MailingCriteria::ByPathology, hallux, std::pair{QDate(2024, 2, 15), QDate(2024, 2, 15)}, {}, {"MARTIN"}}, // both days included
        {MailingCriteria::ByPathology, lumbago, early2024, {}, {}},
    };
    for (const auto &c : cases) {
        QStringList names;
        for (const Address &a : mailingAddresses(*data, {c.kind, c.key, c.period}, c.user))
            names << a.name;
        EXPECT_EQ(names, c.expected) << int(c.kind) << " key " << c.key << " user " << c.user.value_or(0);
    }
    // Takes the selection straight into the file, to check that each address reaches its own
    // columns and that DUPONT gets one line for his three hallux examinations.
    EXPECT_EQ(mailingFile(mailingAddresses(*data, {MailingCriteria::ByPathology, hallux, {}}, std::nullopt)),
              QByteArray("NOM;PRENOM;ADRESSE;CP;VILLE\r\nDUPONT;Jean;1 rue Jean;69000;Lyon\r\nMARTIN;Anne;1 rue Anne;69000;Lyon\r\n"));
}

// The TEST_P bodies above are only patterns; this line makes them run, once for each engine.
INSTANTIATE_ON_BOTH_BACKENDS(StatisticsTest);

} // namespace
