// The choice of a sequence's images on the mosaic, the engine's bounds and the new measure's note.

#include "app/shell/analysis/IntermediateSequence.h"

#include <gtest/gtest.h>

#include <vector>

using namespace shell;

namespace {

// One drag on the mosaic: `foot` is 1 for left and 2 for right, the images count from 1, and
// `from` may be greater than `to`.
struct Drag
{
    int foot, from, to;
};

// When only one foot is dragged, its range serves for both: images 3 to 8 on the left give 3 to 8
// on the right too.
TEST(IntermediateSequenceTest, ChosenImagesStandForBothFeet)
{
    const struct
    {
        const char *name;
        std::vector<Drag> drags;
        std::optional<FeetSpans> feet;
        // Left first and last, then right first and last, counted from 0: images 1 to 5 and 6 to
        // 12 become 0, 4, 5, 11.
        std::array<int, 4> bounds;
    } cases[] = {
        {"nothing chosen", {}, std::nullopt, {}},
        {"left only", {{1, 3, 8}}, FeetSpans{{{3, 8}, {3, 8}}}, {2, 7, 2, 7}},
        {"right only, dragged backwards", {{2, 9, 4}}, FeetSpans{{{4, 9}, {4, 9}}}, {3, 8, 3, 8}},
        {"both feet", {{1, 1, 5}, {2, 6, 12}}, FeetSpans{{{1, 5}, {6, 12}}}, {0, 4, 5, 11}},
        {"a new drag replaces the foot's range", {{1, 2, 9}, {1, 7, 7}}, FeetSpans{{{7, 7}, {7, 7}}}, {6, 6, 6, 6}},
    };
    for (const auto &c : cases) {
        SequenceSelection selection;
        for (const Drag &d : c.drags)
            selection.select(d.foot, d.from, d.to);
        const auto feet = selection.completed();
        EXPECT_EQ(selection.any(), c.feet.has_value()) << c.name;
        ASSERT_EQ(feet, c.feet) << c.name;
        // Without any drag there are no spans to convert, and the optional must not be read.
        if (feet) {
            EXPECT_EQ(engineBounds(*feet), c.bounds) << c.name;
        }
    }
}

// The note names the lowest first image and the highest last image of the two feet: 5 to 9 and 2
// to 6 give 2 to 9. A note of blanks counts as empty; any other is kept, with the source on a new
// line.
TEST(IntermediateSequenceTest, NoteTellsTheSourceAndTheOuterImages)
{
    const struct
    {
        QString note;
        FeetSpans feet;
        QString expected;
    } cases[] = {
        {{}, {{{3, 8}, {3, 8}}}, QStringLiteral("Extrait de 10:42:07 : Img 3 à 8")},
        {QStringLiteral("  "), {{{5, 9}, {2, 6}}}, QStringLiteral("Extrait de 10:42:07 : Img 2 à 9")},
        {QStringLiteral("Marche pieds nus"), {{{1, 12}, {4, 7}}},
         QStringLiteral("Marche pieds nus\nExtrait de 10:42:07 : Img 1 à 12")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractNote(c.note, QStringLiteral("10:42:07"), c.feet), c.expected) << qPrintable(c.note);
}

} // namespace
