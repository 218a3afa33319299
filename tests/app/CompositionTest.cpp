// The composed report's rules: where a block may go, what a mode leaves out, and templates.

#include "app/reports/Composition.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace reports;

// The cells are numbered in rows of two: 0 1, 2 3, 4 5. A row therefore starts on an even cell, a
// column needs a cell two further on, so it starts at 3 at the latest, and a square needs both.
TEST(CompositionTest, BlocksGoWhereTheirShapeFits)
{
    const struct
    {
        Shape shape;
        QList<int> startCells;
    } cases[] = {
        {Shape::Cell, {0, 1, 2, 3, 4, 5}},
        {Shape::Row, {0, 2, 4}},
        {Shape::Column, {0, 1, 2, 3}},
        {Shape::Square, {0, 2}},
    };
    // Runs from one before the first cell to one past the last, where each shape has to be
    // refused.
    for (const auto &c : cases)
        for (int cell = -1; cell <= Composition::kCells; ++cell)
            EXPECT_EQ(Composition().canPlace(c.shape, cell), c.startCells.contains(cell)) << int(c.shape) << " at " << cell;

    Composition comp;
    ASSERT_TRUE(comp.place(26, Shape::Column, 1));
    EXPECT_EQ(comp.occupant(3), 26);
    EXPECT_FALSE(comp.place(8, Shape::Square, 0)) << "would cover the column's cells";
    // A refused block leaves no trace. cellOf() answers -1 for a block that is not placed, while
    // occupant() answers 0 for an empty cell.
    EXPECT_EQ(comp.cellOf(8), -1);
    ASSERT_TRUE(comp.place(22, Shape::Row, 4));
    // Moved: the block leaves its cells, and may cover them again.
    ASSERT_TRUE(comp.place(26, Shape::Column, 0));
    // The column held cells 1 and 3 and now holds 0 and 2. Its own old cells must not count as
    // taken when it moves.
    EXPECT_EQ(comp.occupant(1), 0);
    EXPECT_EQ(comp.occupant(2), 26);
    EXPECT_EQ(comp.placed(), (QList<int>{26, 22}));
}

// conformTo() removes the blocks the mode does not allow and tells whether it removed one. Here
// TwoSuperposed drops 19 and 64 and keeps 7.
TEST(CompositionTest, ModesLeaveTheirBlocksOut)
{
    Composition comp;
    comp.place(19, Shape::Cell, 0);
    comp.place(7, Shape::Cell, 1);
    comp.place(64, Shape::Row, 2);
    EXPECT_FALSE(comp.conformTo(ReportMode::Each));
    EXPECT_TRUE(comp.conformTo(ReportMode::TwoSuperposed));
    EXPECT_EQ(comp.placed(), (QList<int>{7}));
    for (ReportMode mode : {ReportMode::Active, ReportMode::Each, ReportMode::AllSuperposed})
        EXPECT_FALSE(allowedInMode(26, mode));
    EXPECT_TRUE(allowedInMode(26, ReportMode::TwoSuperposed));
    // What is offered beside the miniature follows the measure and the mode.
    EXPECT_TRUE(offeredFor(12, QStringLiteral("D"), ReportMode::Active));
    EXPECT_FALSE(offeredFor(12, QStringLiteral("S"), ReportMode::Active));
    EXPECT_TRUE(offeredFor(26, QStringLiteral("C"), ReportMode::TwoSuperposed));
    EXPECT_FALSE(offeredFor(22, QStringLiteral("S"), ReportMode::AllSuperposed));
    // A block's shape depends on the type of measure as well as its number.
    EXPECT_EQ(blockShape(22, QStringLiteral("D")), Shape::Cell);
    EXPECT_EQ(blockShape(22, QStringLiteral("S")), Shape::Row);
    EXPECT_EQ(blockName(22, QStringLiteral("D")), QStringLiteral("Résultats PG"));
}

// Covers both directions: a composition saved to a file and read back, then a template turned into
// a composition under the same placing rules.
TEST(CompositionTest, TemplatesKeepFirstCellsAndPlaceAsADropWould)
{
    Composition comp;
    comp.place(26, Shape::Column, 1);
    EXPECT_FALSE(comp.place(9, Shape::Square, 2)) << "cell 3 is the column's";
    comp.place(9, Shape::Cell, 0);
    std::array<bool, 12> full{};
    // The full-page flags start at block 7, so block 10 has index 3.
    full[size_t(10 - 7)] = true;
    const Template t = Template::of(comp, full, ReportMode::TwoSuperposed);
    // The column also covers cell 3, but that cell holds -1: a block is written at its first cell
    // alone.
    EXPECT_EQ(t.cells, (std::array<int, 6>{9, 26, -1, -1, -1, -1}));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("modele.CouRpt2"));
    ASSERT_TRUE(t.write(file));
    const auto read = Template::read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cells, t.cells);
    EXPECT_EQ(read->fullScreen, full);
    EXPECT_EQ(read->mode, ReportMode::TwoSuperposed);
    EXPECT_TRUE(read->fits(ReportMode::TwoSuperposed));
    EXPECT_FALSE(read->fits(ReportMode::Active)) << "block 26 belongs to mode 2";
    EXPECT_FALSE(Template::read(dir.filePath(QStringLiteral("absent.StaRpt"))));

    // A hand-edited template whose blocks overlap: the later one is left out, not laid over.
    Template edited;
    edited.fullScreen[0] = true; // block 7 full page
    edited.cells = {7, 8, -1, -1, 3, -1};
    const Composition rebuilt = edited.composition(QStringLiteral("S"));
    // Block 7, full page, becomes a square over cells 0 to 3, so block 8 at cell 1 has no room.
    EXPECT_EQ(rebuilt.placed(), (QList<int>{7}));
    EXPECT_EQ(rebuilt.shapeOf(7), Shape::Square);
    EXPECT_EQ(rebuilt.occupant(4), 0) << "photos are not kept in templates";
}

// The measure's type gives the start of the extension and the mode its ending: none for Active and
// Each, 2 for two superposed, 3 for all. An unsupported type gives an empty text.
TEST(CompositionTest, TemplateFilesByTypeAndMode)
{
    EXPECT_EQ(templateExtension(QStringLiteral("S"), ReportMode::Active), QStringLiteral("StaRpt"));
    EXPECT_EQ(templateExtension(QStringLiteral("D"), ReportMode::Each), QStringLiteral("DynRpt"));
    EXPECT_EQ(templateExtension(QStringLiteral("C"), ReportMode::AllSuperposed), QStringLiteral("CouRpt3"));
    EXPECT_EQ(templateExtension(QStringLiteral("T"), ReportMode::Active), QString());
    EXPECT_EQ(templateFilter(QStringLiteral("P"), ReportMode::Active), QStringLiteral("Modèle de rapport Posturo (*.PosRpt)"));
}

TEST(CompositionTest, AChoiceOfMeasuresNeedsTwoTicks)
{
    // Fewer than two ticks give an empty optional, not a pair with a filler.
    EXPECT_FALSE(chosenPair({}));
    EXPECT_FALSE(chosenPair({3}));
    EXPECT_EQ(chosenPair({1, 3}), (std::pair{1, 3}));
}

} // namespace
