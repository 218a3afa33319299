// The clinical examination groups of the examination page against the stored Bilan row.

#include "app/shell/main/ClinicalExam.h"
#include "tests/app/AppDatabase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using ClinicalExamTest = AppDatabaseTest;

// Takes a row through the whole page: inserted, shown, read back, written and shown again. In
// between, the page shows no row and then an almost empty one, so leftovers from the first would
// be noticed.
TEST_P(ClinicalExamTest, StoredChoicesComeBackAndListsComeFromTheLanguageFiles)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    shell::ClinicalExam page(*data);
    const shell::Repository params = table("bilanparam");
    for (int i = 0; i < page.choices.size(); ++i) {
        // The page's choices and clinicalParameters() run in the same order; the index is the link
        // between them.
        const int type = shell::clinicalParameters()[i].type;
        const QList<shell::Row> caption = params.select(QStringLiteral("TYPE = ? AND COTE = 0"), {type});
        ASSERT_EQ(caption.size(), 1) << "list " << type;
        EXPECT_EQ(page.choices[i].caption->text(), caption.front().value(QStringLiteral("NOM")).toString());
        EXPECT_EQ(page.choices[i].left->count(), 1 + params.count(QStringLiteral("TYPE = ? AND COTE = 1"), {type}))
            << "an empty choice, then the left list";
        // Parameters above 9 have a single list, and their right combo is a null pointer.
        EXPECT_EQ(page.choices[i].right != nullptr, type <= 9);
    }

    // A value no list holds any more (renamed, or written in another language) is kept.
    shell::Row stored{{QStringLiteral("FK_EXA"), 1},
                      {QStringLiteral("PIED_G"), page.choices[0].left->itemText(2)},
                      {QStringLiteral("PIED_D"), QStringLiteral("Ancien choix")},
                      {QStringLiteral("ORTHESES"), page.choices[9].left->itemText(1)},
                      {QStringLiteral("ARPQ_G"), QStringLiteral("12")},
                      {QStringLiteral("GENOU_Q"), QStringLiteral("3 cm")},
                      {QStringLiteral("USURE_PE_D"), true},
                      {QStringLiteral("CHAUSS_AUTRE"), true},
                      {QStringLiteral("DETAIL_AUTRE"), QStringLiteral("Sabots")},
                      {QStringLiteral("FORMULES_META"), 2},
                      {QStringLiteral("POINTURE"), 39},
                      {QStringLiteral("POINTURE_DECI"), QStringLiteral("1/2")},
                      {QStringLiteral("DETAIL"), QStringLiteral("Talons usés")}};
    // Stored first and then read back, so the page gets the values as the backend returns them.
    const int key = table("bilan").insert(stored);
    page.show(table("bilan").find(key));
    const shell::Row shown = page.row();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // The link to the examination is left out of the comparison. The others are compared as
        // text, so 39 matches whether it comes back as a number or a string.
        if (it.key() != QLatin1String("FK_EXA")) {
            EXPECT_EQ(shown.value(it.key()).toString(), it.value().toString()) << qPrintable(it.key());
        }
    }
    EXPECT_FALSE(shown.value(QStringLiteral("AVP_G")).isValid()) << "an empty choice stores no text";
    EXPECT_FALSE(shown.value(QStringLiteral("USURE_AI_G")).toBool());

    // Written back now, while the page still shows this row; the last check reads it again.
    table("bilan").update(key, shown);
    page.show(std::nullopt);
    // QButtonGroup answers -1 when no button is checked.
    EXPECT_EQ(page.footShape->checkedId(), -1) << "no clinical row, no foot shape chosen";
    page.show(table("bilan").find(table("bilan").insert({{QStringLiteral("FK_EXA"), 2}, {QStringLiteral("FORMULES_META"), QVariant()}})));
    EXPECT_EQ(page.footShape->checkedId(), -1) << "an empty clinical row shows none either";
    // A null turned into a number would be 0, so it has to be recognised before the conversion.
    EXPECT_TRUE(page.row().value(QStringLiteral("FORMULES_META")).isNull()) << "and none is written";
    EXPECT_TRUE(page.choices[0].left->currentText().isEmpty());
    page.show(table("bilan").find(key));
    // This compares every column, including those the stored row did not name.
    EXPECT_EQ(page.row(), shown) << "what is written reads back the same";
}

INSTANTIATE_ON_BOTH_BACKENDS(ClinicalExamTest);

} // namespace
