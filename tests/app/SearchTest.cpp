/*
 * Tests the patient search on both database engines. PatientIndex loads the patients once, and the
 * lookups then work on row numbers that at() turns back into names. nearest() always lands
 * somewhere for a typed text, while find() wants a surname that really starts with it.
 */
#include "app/shell/search/PatientIndex.h"
#include "tests/app/AppDatabase.h"

using SearchTest = AppDatabaseTest;

TEST_P(SearchTest, NearestPatientByTheStartOfTheSurname)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    for (const auto &[nom, prenom, owner] : {std::tuple{"martinez", "Zoé", 1}, std::tuple{"MARTIN", "Anne", 2},
                                             std::tuple{"Dupont", "Jean", 1}, std::tuple{"ÉMILE", "Luc", 2},
                                             std::tuple{"ZOLA", "Emile", 1}}) {
        table("patient").insert({{QStringLiteral("NOM"), QString::fromUtf8(nom)},
                                 {QStringLiteral("PRENOM"), QString::fromUtf8(prenom)},
                                 {QStringLiteral("FK_USE"), owner}});
    }
    shell::PatientIndex index;
    index.load(data->db());
    ASSERT_EQ(index.size(), 5);
    struct Case
    {
        const char *text;
        const char *nom, *prenom;
    };
    // Sorted without regard to case or accents, the names run Dupont, ÉMILE, MARTIN, martinez,
    // ZOLA. "n" matches none and lands on the next one, ZOLA; "zz" is past the end and stays on
    // the last.
    const Case cases[] = {{"mar", "MARTIN", "Anne"}, {"MARTIN", "MARTIN", "Anne"}, {"d", "Dupont", "Jean"},
                          {"n", "ZOLA", "Emile"},    {"e", "ÉMILE", "Luc"},        {"zz", "ZOLA", "Emile"}};
    for (const Case &c : cases) {
        const int row = index.nearest(QString::fromUtf8(c.text));
        ASSERT_GE(row, 0) << c.text;
        EXPECT_EQ(index.at(row).nom, QString::fromUtf8(c.nom)) << c.text;
        EXPECT_EQ(index.at(row).prenom, QString::fromUtf8(c.prenom)) << c.text;
    }
    EXPECT_EQ(index.nearest(QString()), -1) << "an empty box leaves the list where it is";
    for (const auto &[text, found] : {std::pair{"mar", "MARTIN"}, std::pair{"émi", "ÉMILE"}, std::pair{"n", ""}, std::pair{"zz", ""}}) {
        const int row = index.find(QString::fromUtf8(text));
        EXPECT_EQ(row >= 0 ? index.at(row).nom : QString(), QString::fromUtf8(found)) << text << ": a name that starts so, or none";
    }
    // Loading again replaces the rows: of five patients, the two with owner 2 remain.
    index.load(data->db(), QStringLiteral("FK_USE = ?"), {2});
    EXPECT_EQ(index.size(), 2) << "the user filter restricts the list";
}

INSTANTIATE_ON_BOTH_BACKENDS(SearchTest);
