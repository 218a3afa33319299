// Walkway drawings: the geometry of the overlays and of the phase chart, and the three drawing
// exports on a stored pass.

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"
#include "engine/display/WalkwayGeometry.h"
#include "tests/engine/EngineDatabase.h"
#include "tests/engine/StoredWalkway.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using karvel::Footprint;
using karvel::PhaseBar;
using karvel::WalkResults;

// A walk of `count` footprints: footprint k from image 10k to 10k + 15, starting at column 30k,
// the first on the left foot.
WalkResults walkOf(int count, uint8_t firstFoot = karvel::WalkFootLeft)
{
    WalkResults walk;
    // Only images is resized below. The footprints go straight into the storage WalkResults
    // already has, so count must fit it.
    walk.count = count;
    walk.firstFoot = firstFoot;
    for (int k = 0; k < count; ++k) {
        Footprint &f = walk.footprints[size_t(k)];
        f.start = 30 * k;
        f.end = 30 * k + 20;
        f.firstImage = 10 * k;
        f.endImage = 10 * k + 15;
        // Feet alternate from firstFoot: an even k gets the first foot and an odd k the other.
        // With the right foot first, k = 0 compares true with false and gives right, and k = 1
        // compares false with false and gives left.
        f.foot = uint8_t((k % 2 == 0) == (firstFoot == karvel::WalkFootLeft) ? karvel::WalkFootLeft
                                                                                : karvel::WalkFootRight);
    }
    // 50 recorded images plus one more: index 50 holds the global image, which is why the tests
    // pass 50, not 51, as the image count.
    walk.images.resize(51);
    return walk;
}

// Selects by the bar's y, so row is an index into kPhaseRows: 0 left contacts, 1 right contacts, 2
// double support, 3 single support. The order of the bars is kept, and the tests index the result
// on that basis.
std::vector<PhaseBar> barsOnRow(const std::vector<PhaseBar> &bars, int row)
{
    std::vector<PhaseBar> out;
    for (const PhaseBar &b : bars)
        if (b.y == karvel::kPhaseRows[row])
            out.push_back(b);
    return out;
}

TEST(WalkwayPhaseChart, BarsAndDurationsFollowTheContacts)
{
    struct Case
    {
        int footprints;
        double frequency;
        size_t left, right, doubles, singles;
        const char *firstDuration;
    };
    // Neighbouring footprints share 5 images (footprint 1 ends at 15, footprint 2 starts at 10),
    // so n footprints give n - 1 double supports. A single support needs a foot lifted before and
    // another landing after, which leaves n - 2. A contact of 15 images at 100 Hz lasts 150 ms.
    for (const Case &c : {Case{2, 100.0, 1, 1, 1, 0, "150 ms"}, Case{3, 100.0, 2, 1, 2, 1, "150 ms"},
                          Case{4, 100.0, 2, 2, 3, 2, "150 ms"}, Case{3, 0.0, 2, 1, 2, 1, ".. ms"}}) {
        SCOPED_TRACE(c.footprints);
        const auto bars = karvel::phaseBars(walkOf(c.footprints), 50, c.frequency, 500);
        EXPECT_EQ(barsOnRow(bars, 0).size(), c.left);
        EXPECT_EQ(barsOnRow(bars, 1).size(), c.right);
        EXPECT_EQ(barsOnRow(bars, 2).size(), c.doubles);
        EXPECT_EQ(barsOnRow(bars, 3).size(), c.singles) << "a two-footprint walk has no single support";
        EXPECT_EQ(bars.front().text, QString::fromLatin1(c.firstDuration));
        // Without a frequency no bar can have a duration, supports included, yet the bars
        // themselves are still laid out: the counts above are those of the 100 Hz walk.
        for (const PhaseBar &b : bars)
            if (c.frequency == 0.0)
                EXPECT_EQ(b.text, QStringLiteral(".. ms"));
    }
    // image t at t x W / N: footprint 2 (right) from image 10 to 25 on 500 pixels for 50 images
    const auto right = barsOnRow(karvel::phaseBars(walkOf(3), 50, 100.0, 500), 1);
    EXPECT_EQ(right[0].left, 100);
    EXPECT_EQ(right[0].right, 250);
    EXPECT_EQ(right[0].colour, QColor(0, 128, 0));
    // double support of footprints 1 and 2: from s_2 = 10 to e_1 = 15, 50 ms
    const auto doubles = barsOnRow(karvel::phaseBars(walkOf(3), 50, 100.0, 500), 2);
    EXPECT_EQ(doubles[0].left, 100);
    EXPECT_EQ(doubles[0].right, 150);
    EXPECT_EQ(doubles[0].text, QStringLiteral("50 ms"));
    // single support between e_1 = 15 and s_3 = 20
    const auto singles = barsOnRow(karvel::phaseBars(walkOf(3), 50, 100.0, 500), 3);
    // Only footprint 2 is on the ground between these images. At 10 pixels an image, 15 and 20
    // become 150 and 200.
    EXPECT_EQ(singles[0].left, 150);
    EXPECT_EQ(singles[0].right, 200);
}

TEST(WalkwayOverlayGeometry, StepAndStrideLinesSitUnderTheSecondFoot)
{
    const auto cells = karvel::walkCells(QSize(600, 200), 300, 100, 100.0, 0, 0); // 2 x 2 pixels a cell
    // The lines run between the start columns of the footprints: 0 and 30, so pixels 0 and 60 at 2
    // pixels a column. The length is counted in cells, 30 x 8.5 = 255 mm, and does not depend on
    // the pixel size.
    const auto two = karvel::stepDimensions(walkOf(2), cells, 200, 8.5);
    ASSERT_EQ(two.size(), 1u) << "no stride line with two footprints";
    EXPECT_EQ(two[0].y, 120);
    EXPECT_EQ(two[0].x1, 0);
    EXPECT_EQ(two[0].x2, 60);
    EXPECT_DOUBLE_EQ(two[0].millimetres, 30 * 8.5);
    const auto three = karvel::stepDimensions(walkOf(3, karvel::WalkFootRight), cells, 200, 8.5);
    // The third footprint adds one line, the stride from footprint 1 to footprint 3: 60 columns,
    // or 510 mm. It is drawn 25 pixels below the step line so that the two do not overlap.
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].y, 30) << "right foot first: the lines go to the top";
    EXPECT_TRUE(three[1].stride);
    EXPECT_EQ(three[1].y, 55);
    EXPECT_DOUBLE_EQ(three[1].millimetres, 60 * 8.5);
}

TEST(WalkwayOverlayGeometry, FootprintGaitLinesGrowWithTheImageShown)
{
    Footprint f;
    f.firstImage = 10;
    f.endImage = 20;
    struct Case
    {
        int shown, first, last;
        bool before;
    };
    // The four cases are an image before the contact, its first image, one inside it and one after
    // it. Before the contact the span is the placeholder 0..1 and the flag is set, so a caller
    // must test the flag before using the span. After the contact the span stops at endImage:
    // image 30 still gives 10..20.
    for (const Case &c : {Case{5, 0, 1, true}, Case{10, 10, 10, false}, Case{15, 10, 15, false},
                          Case{30, 10, 20, false}}) {
        bool before = false;
        const auto span = karvel::footprintGaitSpan(f, c.shown, before);
        EXPECT_EQ(span.first, c.first) << c.shown;
        EXPECT_EQ(span.last, c.last) << c.shown;
        EXPECT_EQ(before, c.before) << c.shown;
    }
}

TEST(WalkwayFootView, ImagesCountFromTheFirstContactAndTheSidesFollowTheFoot)
{
    Footprint f;
    f.start = 20;
    f.end = 40;
    f.firstImage = 10;
    f.endImage = 20;
    // Image numbers start at 1 and count from the first contact, so n maps to firstImage + n - 1.
    // Number 41 would give 10 + 40 = 50, which is the slot of the global image, and is therefore
    // refused. Only N + 1 may reach that slot.
    EXPECT_EQ(karvel::footViewImage(f, 1, 50), 10);
    EXPECT_EQ(karvel::footViewImage(f, 51, 50), 50) << "N + 1 is the global image";
    EXPECT_EQ(karvel::footViewImage(f, 41, 50), std::nullopt) << "past the recorded images";
    EXPECT_EQ(karvel::footViewImage(f, 0, 50), std::nullopt);

    // A straight gait line along row 8.5 of a left footprint: rows above it (columns left of it
    // in the upright view) are lateral.
    WalkResults walk = walkOf(1);
    walk.footprints[0] = f;
    walk.footprints[0].foot = karvel::WalkFootLeft;
    // Both centres lie in images 12 and 18, inside the contact 10..20, and in columns 22 and 38,
    // inside the footprint's 20..40. Two valid centres are the least that define a line.
    walk.images[12].zones[0].centre = {true, 22.f, 8.5f};
    walk.images[18].zones[0].centre = {true, 38.f, 8.5f};
    const auto sides = karvel::footViewSides(walk, 0);
    ASSERT_TRUE(sides);
    // The map has 64 cells a row and is indexed row x 64 + column. Column 3 is left of the line at
    // 8.5 and column 12 right of it. Value 1 is the lateral side, so the same cell becomes 2 once
    // the foot is a right one.
    EXPECT_EQ((*sides)[size_t(32 * 64 + 3)], 1);
    EXPECT_EQ((*sides)[size_t(32 * 64 + 12)], 2);
    walk.footprints[0].foot = karvel::WalkFootRight;
    EXPECT_EQ((*karvel::footViewSides(walk, 0))[size_t(32 * 64 + 3)], 2);
    walk.images[18].zones[0].centre.valid = false;
    EXPECT_FALSE(karvel::footViewSides(walk, 0)) << "one centre makes no line";
}

// The exports on a stored pass, drawn on 1024 x 256 pixels: 16/3 x 4 pixels a cell.
class WalkwayDrawing : public EngineDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: the tests use its db() to store their pass.
        EngineDatabaseTest::SetUp();
        m_window.resize(1024, 256);
        // KVInitDraw takes the height before the width. The target it sets stays in force for the
        // later draws that name no window, such as KVDrawWalkOV and KVDraw.
        KVInitDraw(&m_window, 0, 0, 256, 1024);
    }

    QImage drawn() const { return karvel::presentedImage(&m_window); }
    QColor background() const { return karvel::palette().colour(karvel::kBackground); }

    QWidget m_window;
};

TEST_P(WalkwayDrawing, APassShowsItsFootprintsAndPhaseMarks)
{
    const int32_t key = storeWalkwayPass(db());
    ASSERT_GT(key, 0);
    // The option is read when drawing, so it has to be set before each draw that should show the
    // marks.
    KVSetConfiguration(KV_OPT_GAIT_PHASES, 1);
    ASSERT_EQ(KVDrawWalkOV(key, 100, 1, 0), KV_WALK_DRAWN);
    const QImage image = drawn();
    ASSERT_EQ(image.size(), QSize(1024, 256));
    // a loaded cell of footprint 1 (row 20, column 20), an empty one (row 40, column 20)
    EXPECT_NE(image.pixelColor(20 * 16 / 3 + 2, 20 * 4 + 2), background());
    // The + 2 moves the probe inside the cell: column 20 starts at pixel 106.7, so x = 108, and
    // row 40 covers pixels 160 to 163, so y = 162.
    EXPECT_EQ(image.pixelColor(20 * 16 / 3 + 2, 40 * 4 + 2), background());
    // footprint 2's start (column 59) and end (86) marked in orange over the whole height
    const QColor orange(255, 128, 64);
    // Column 59 falls at 314.67 and column 86 at 458.67, so the marks are looked for at pixels 315
    // and 459. The probe must round to the nearest pixel, since truncating would look one pixel to
    // the left.
    for (int column : {59, 86})
        EXPECT_EQ(image.pixelColor(int(std::nearbyint(column * 16.0 / 3)), 250), orange) << column;

    // The same pixel without the option shows that the orange comes from the phase marks and not
    // from the pressure colours.
    KVSetConfiguration(KV_OPT_GAIT_PHASES, 0);
    ASSERT_EQ(KVDrawWalkOV(key, 100, 1, 0), KV_WALK_DRAWN);
    EXPECT_NE(drawn().pixelColor(int(std::nearbyint(59 * 16.0 / 3)), 250), orange);

    // the same pass through KVDraw: walkway overlays, not the pressure-plate ones
    KVSetConfiguration(KV_OPT_GAIT_PHASES, 1);
    ASSERT_EQ(KVDraw(key, 51, 1, KV_DRAW_NORMAL), KV_DRAWN);
    EXPECT_EQ(drawn().pixelColor(int(std::nearbyint(59 * 16.0 / 3)), 250), orange);
}

TEST_P(WalkwayDrawing, PicturesGoToPrivateFilesAndRefusalsAreNamed)
{
    const int32_t key = storeWalkwayPass(db());
    char path[1024] = {};
    ASSERT_EQ(KVDrawWalkOV(key, 200, 1, 1), KV_WALK_DRAWN);
    ASSERT_GT(KVGetPictureFile(path, sizeof path), 0);
    // Copied out at once, because the second KVGetPictureFile call overwrites the buffer.
    const QString pass = QString::fromUtf8(path);
    EXPECT_EQ(QImage(pass).size(), QSize(1024, 256));
    // A null widget is accepted when the chart goes to a file. The same call with
    // KV_WALK_TO_WINDOW is answered with NO_TARGET further down.
    ASSERT_EQ(KVDisplayOVPhases(nullptr, 0, 0, 600, 130, key, KV_WALK_TO_FILE), KV_WALK_DRAWN);
    ASSERT_GT(KVGetPictureFile(path, sizeof path), 0);
    EXPECT_NE(QString::fromUtf8(path), pass);
    EXPECT_EQ(QImage(QString::fromUtf8(path)).size(), QSize(600, 130));
    // This looks at the folder holding the picture, not at the picture file: neither the group nor
    // others may read it.
    EXPECT_EQ(QFileInfo(QFileInfo(pass).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    EXPECT_EQ(KVDrawWalkOV(key + 100, 0, 0, 0), KV_WALK_DRAW_NOT_LOADED);
    // The key is valid here, as the chart drawn above shows. KVDisplayOVPhases answers a last
    // argument of 2 with NOT_LOADED, while KVDrawOVFoot answers 7 with REFUSED.
    EXPECT_EQ(KVDisplayOVPhases(&m_window, 0, 0, 600, 130, key, 2), KV_WALK_DRAW_NOT_LOADED);
    EXPECT_EQ(KVDisplayOVPhases(nullptr, 0, 0, 600, 130, key, KV_WALK_TO_WINDOW), KV_WALK_DRAW_NO_TARGET);
    EXPECT_EQ(KVDrawOVFoot(key, 1, 3, KV_DRAW_NORMAL, KV_WALK_TO_WINDOW), KV_WALK_DRAW_REFUSED);
    EXPECT_EQ(KVDrawOVFoot(key, 1, 0, KV_DRAW_NORMAL, 7), KV_WALK_DRAW_REFUSED);
    // Dropping the target comes last, because a later draw without a window of its own would then
    // have nowhere to go.
    KVInitDraw(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(KVDrawWalkOV(key, 0, 0, 0), KV_WALK_DRAW_NO_TARGET);
}

TEST_P(WalkwayDrawing, TheFootViewStandsTheFootprintUpright)
{
    const int32_t key = storeWalkwayPass(db());
    KVInitDraw(&m_window, 0, 0, 256, 256); // 4 pixels a window cell
    // the global image of footprint 1: columns 10..35 of the track, rows 10..25 across
    ASSERT_EQ(KVDrawOVFoot(key, 51, 0, KV_DRAW_NORMAL, KV_WALK_TO_WINDOW), KV_WALK_DRAWN);
    const QImage view = drawn();
    // Read after the draw, which makes this pass the current acquisition.
    const int first = karvel::footWindowFirstColumn(karvel::currentAcquisition().walk.footprints[0]);
    // The view turns the track by a quarter: the track row becomes x, and the track column runs
    // upwards from the bottom. The first column lands in window row 63, at y = 254, so the heel is
    // at the bottom and the toes above it.
    const auto pixelOf = [&](int trackRow, int trackColumn) {
        return view.pixelColor(trackRow * 4 + 2, (63 - (trackColumn - first)) * 4 + 2);
    };
    EXPECT_NE(pixelOf(18, 12), background()) << "the heel";
    EXPECT_NE(pixelOf(18, 33), background()) << "the toes";
    EXPECT_EQ(pixelOf(40, 20), background()) << "beside the foot";

    // Emptied first, so that a picture left by an earlier test cannot satisfy the size check. The
    // clipboard picture is 400 x 400 although the window target is 256 x 256.
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(KVDrawOVFoot(key, 5, 1, KV_DRAW_ISOPRESSURE, KV_WALK_TO_CLIPBOARD), KV_WALK_DRAWN);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 400));
}

TEST_P(WalkwayDrawing, ThePhaseChartShowsEachContactInItsFootsRow)
{
    const int32_t key = storeWalkwayPass(db());
    ASSERT_EQ(KVDisplayOVPhases(&m_window, 0, 0, 500, 130, key, KV_WALK_TO_WINDOW), KV_WALK_DRAWN);
    const QImage chart = drawn();
    // 10 pixels an image: footprint 1 (left) images 0..20, footprint 2 (right) 12..32
    EXPECT_EQ(chart.pixelColor(150, 25 + 14), QColor(255, 0, 0));
    // Pixel 300 is image 30, within 12..32. Pixel 250 in the left row is image 25, after the left
    // foot has lifted at 20, so the empty row colour shows there.
    EXPECT_EQ(chart.pixelColor(300, 49 + 14), QColor(0, 128, 0));
    EXPECT_EQ(chart.pixelColor(250, 25 + 14), karvel::palette().colour(karvel::kPositioner)) << "no left contact";
    // Images 12 to 20 cover pixels 120 to 200, so 195 is just inside the right end of the bar.
    EXPECT_EQ(chart.pixelColor(195, 73 + 14), QColor(128, 0, 128)) << "double support from 12 to 20";

    // A stored record of another kind gets its own result, distinct from the NOT_LOADED of an
    // unknown key.
    const int32_t other = storeStaticImage(db());
    EXPECT_EQ(KVDisplayOVPhases(&m_window, 0, 0, 500, 130, other, KV_WALK_TO_WINDOW), KV_WALK_DRAW_NOT_WALKWAY);
    EXPECT_EQ(KVDrawWalkOV(other, 0, 0, 0), KV_WALK_DRAW_NOT_WALKWAY);
}

// TEST_P bodies run only once the suite is instantiated, so without this line none of the drawing
// tests above would run.
ON_EVERY_BACKEND(WalkwayDrawing);

} // namespace
