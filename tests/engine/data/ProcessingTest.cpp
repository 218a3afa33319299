/*
 * Checks the image operations on acquisitions held in memory, with no database behind them. The
 * tests make an empty grid with blank, load single cells with set, run an operation and mostly
 * read the result back with at. Images follow one another in a single byte buffer, row by row. In
 * a dynamic acquisition the left foot's images come first, then the right foot's, then one maximum
 * image per foot, so with four recorded images the maxima are images 4 and 5.
 */
#include "engine/data/ImageProcessing.h"
#include "engine/data/MatrixExport.h"
#include "engine/include/karvel.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using karvel::Acquisition;

Acquisition blank(int kind, int columns, int rows, int images)
{
    Acquisition acq;
    acq.kind = uint8_t(kind);
    acq.plate.columns = uint16_t(columns);
    acq.plate.rows = uint16_t(rows);
    acq.cellsPerImage = uint16_t(columns * rows);
    acq.imageCount = uint16_t(images);
    acq.resizeImages(images);
    acq.hasData = true;
    return acq;
}

// Row and column must lie within the grid: nothing checks them, and a column too large would write
// into the next row.
void set(Acquisition &acq, int image, int row, int column, uint8_t value)
{
    acq.image(image)[size_t(row * acq.plate.columns + column)] = value;
}

uint8_t at(const Acquisition &acq, int image, int row, int column)
{
    return acq.image(image)[size_t(row * acq.plate.columns + column)];
}

TEST(Processing, MoveIsRefusedWhenALoadedCellWouldLeaveTheGrid)
{
    Acquisition acq = blank(KV_KIND_STATIC, 48, 48, 1);
    set(acq, 0, 5, 0, 40);
    set(acq, 0, 6, 3, 80);
    // Cell (5, 0) holds 40, above the threshold of 30, and already touches the left edge. One such
    // cell refuses the whole move.
    EXPECT_FALSE(karvel::moveImages(acq, karvel::imageRange(acq, 0), karvel::Direction::Left, 30));
    EXPECT_EQ(at(acq, 0, 6, 3), 80) << "nothing moved";
    // A value at the threshold does not count as load.
    set(acq, 0, 5, 0, 30);
    EXPECT_TRUE(karvel::moveImages(acq, karvel::imageRange(acq, 0), karvel::Direction::Left, 30));
    EXPECT_EQ(at(acq, 0, 6, 2), 80);
    EXPECT_TRUE(karvel::moveImages(acq, karvel::imageRange(acq, 0), karvel::Direction::Down, 30));
    EXPECT_EQ(at(acq, 0, 7, 2), 80);
    EXPECT_EQ(at(acq, 0, 0, 2), 0) << "the freed row is empty";
}

TEST(Processing, CentringMovesTheOccupiedRowsToTheMiddle)
{
    Acquisition acq = blank(KV_KIND_STATIC, 48, 48, 1);
    for (int row = 10; row <= 19; ++row)
        set(acq, 0, row, 24, 100);
    // Rows 10 to 19 leave 10 free rows above and 28 below. Centred they have 19 on both sides, so
    // the block moves down by 9 to rows 19 to 28.
    karvel::centreVertically(acq, 0, 30);
    EXPECT_EQ(acq.centreShiftY, 9.0);
    EXPECT_EQ(at(acq, 0, 19, 24), 100);
    EXPECT_EQ(at(acq, 0, 28, 24), 100);
    EXPECT_EQ(at(acq, 0, 18, 24), 0);
}

TEST(Processing, QuarterTurnsNeedASquareGrid)
{
    Acquisition acq = blank(KV_KIND_STATIC, 4, 4, 1);
    set(acq, 0, 0, 1, 9);
    ASSERT_TRUE(karvel::turnQuarter(acq, karvel::imageRange(acq, 0), true));
    EXPECT_EQ(at(acq, 0, 1, 3), 9) << "clockwise: (0,1) goes to (1,3)";
    ASSERT_TRUE(karvel::turnQuarter(acq, karvel::imageRange(acq, 0), false));
    EXPECT_EQ(at(acq, 0, 0, 1), 9);

    Acquisition walkway = blank(KV_KIND_DYNAMIC, 128, 64, 2);
    const QByteArray before = walkway.images;
    EXPECT_FALSE(karvel::turnQuarter(walkway, karvel::imageRange(walkway, 0), true));
    EXPECT_EQ(walkway.images, before);
}

TEST(Processing, TurningByDegreesMatchesTheQuarterTurnAwayFromTheEdges)
{
    Acquisition acq = blank(KV_KIND_STATIC, 8, 8, 1);
    set(acq, 0, 1, 2, 255);
    set(acq, 0, 3, 3, 20); // below the threshold
    set(acq, 0, 0, 7, 90); // turns onto the last column, which reads 0
    // The same rule as the clockwise quarter turn, (row, column) to (column, 7 - row): (1, 2)
    // lands on (2, 6), (3, 3) on (3, 4) and (0, 7) on (7, 7).
    karvel::rotateImage(acq.image(0), 8, 8, 90, 30);
    EXPECT_EQ(at(acq, 0, 2, 6), 255) << "a full-scale sensor survives";
    EXPECT_EQ(at(acq, 0, 3, 4), 0);
    EXPECT_EQ(at(acq, 0, 7, 7), 0);
    // A total of 255 shows that the one surviving value was not copied twice. The buffer holds
    // char, so without the cast 255 would count as -1 where char is signed.
    EXPECT_EQ(std::accumulate(acq.images.begin(), acq.images.end(), 0,
                              [](int sum, char v) { return sum + uint8_t(v); }),
              255);
}

TEST(Processing, MaximumImagesSummariseEachFoot)
{
    Acquisition acq = blank(KV_KIND_DYNAMIC, 4, 4, 4);
    set(acq, 0, 1, 1, 10);
    set(acq, 1, 1, 1, 30);
    set(acq, 2, 2, 2, 50);
    set(acq, 3, 1, 1, 70);
    // Two images a foot: image 4 takes the largest value of each cell over images 0 and 1, image 5
    // over 2 and 3. The 50 at (2, 2) is the right foot's and must not show in image 4.
    karvel::rebuildMaximumImages(acq);
    EXPECT_EQ(at(acq, 4, 1, 1), 30);
    EXPECT_EQ(at(acq, 4, 2, 2), 0);
    EXPECT_EQ(at(acq, 5, 1, 1), 70);
    EXPECT_EQ(at(acq, 5, 2, 2), 50);
}

TEST(Processing, TrimmingKeepsWhatTheLongerFootNeeds)
{
    Acquisition acq = blank(KV_KIND_DYNAMIC, 4, 4, 20); // 10 images per foot
    for (int i = 0; i < 4; ++i)
        set(acq, i, 1, 1, 60);        // left foot loaded for 4 images
    for (int i = 10; i < 16; ++i)
        set(acq, i, 2, 2, uint8_t(100 + i)); // right foot for 6
    set(acq, 9, 0, 0, 90);            // cell 0 does not count
    karvel::trimDynamic(acq, 30);
    // Both feet keep the length of the longer one: the right foot needs 6 images, so 2 * 6 remain.
    // Its first image moves from 10 to 6 and the maxima end up at 12 and 13.
    ASSERT_EQ(acq.imageCount, 12);
    EXPECT_EQ(at(acq, 6, 2, 2), 110) << "the right foot follows the left one";
    EXPECT_EQ(at(acq, 11, 2, 2), 115);
    EXPECT_EQ(at(acq, 13, 2, 2), 115) << "right maximum image";
    EXPECT_EQ(acq.images.size(), 14 * 16);
}

TEST(Processing, IntermediateSequencePadsEachFootWithEmptyImages)
{
    Acquisition acq = blank(KV_KIND_DYNAMIC, 4, 4, 40);
    // The value i + 1 marks the source image, so the result shows which images were taken.
    for (int i = 0; i < 40; ++i)
        set(acq, i, 0, 1, uint8_t(i + 1));
    acq.frequency = 50.f;
    acq.msPerImage = 20.f;
    const auto seq = karvel::intermediateSequence(acq, 2, 5, 4, 7);
    ASSERT_TRUE(seq);
    ASSERT_EQ(seq->imageCount, 12);
    // Normalised to 255 from the largest value, 28 (image 27).
    auto value = [&](int image) { return at(*seq, image, 0, 1); };
    // Ranges count from 0 within a foot, so left image 2 has the value 3. Two empty images follow
    // the left foot and two precede the right, whose image 4 is source image 20 + 4, value 25, at
    // position 8.
    EXPECT_EQ(value(0), uint8_t(std::nearbyint(3 * 255.f / 28)));
    EXPECT_EQ(value(3), uint8_t(std::nearbyint(6 * 255.f / 28)));
    EXPECT_EQ(value(4), 0);
    EXPECT_EQ(value(5), 0);
    EXPECT_EQ(value(6), 0);
    EXPECT_EQ(value(7), 0);
    EXPECT_EQ(value(8), uint8_t(std::nearbyint(25 * 255.f / 28)));
    EXPECT_EQ(value(11), 255);
    EXPECT_FALSE(karvel::intermediateSequence(acq, 2, 21, 4, 7)) << "past the left foot";
    EXPECT_FALSE(karvel::intermediateSequence(acq, 2, 5, 4, 21));
}

TEST(Processing, MatrixTextCutsAtTheThreshold)
{
    Acquisition acq = blank(KV_KIND_STATIC, 2, 2, 1);
    set(acq, 0, 0, 0, 5);
    set(acq, 0, 0, 1, 40);
    set(acq, 0, 1, 0, 0);
    set(acq, 0, 1, 1, 255);
    EXPECT_EQ(karvel::matrixText(karvel::matrixImages(acq, karvel::imageRange(acq, 0)), 2, 30, 1), QByteArray("Picture1\r\n0,40,\r\n0,255,\r\n"));
    // The length is given because the expected bytes contain zeros, at which a QByteArray made
    // from a plain literal would end.
    EXPECT_EQ(karvel::matrixBytes(karvel::matrixImages(acq, karvel::imageRange(acq, 0)), 30), QByteArray("\0\x28\0\xff", 4));
}

TEST(Processing, HalfPlateShareOfTheLoad)
{
    Acquisition acq = blank(KV_KIND_STATIC, 4, 4, 1);
    set(acq, 0, 1, 0, 60);
    set(acq, 0, 1, 3, 180);
    set(acq, 0, 2, 1, 20); // at or below the threshold: not load
    // 60 on the left and 180 on the right make 240, hence 25 and 75 percent. Counting the 20 would
    // give the left half 80 of 260.
    EXPECT_DOUBLE_EQ(karvel::halfPlateLoadShare(acq, 0, 1, 30), 25.0);
    EXPECT_DOUBLE_EQ(karvel::halfPlateLoadShare(acq, 0, 2, 30), 75.0);
    // Without any load the total is 0, and the share has to come out as 0 instead of a division by
    // zero.
    EXPECT_DOUBLE_EQ(karvel::halfPlateLoadShare(blank(KV_KIND_STATIC, 4, 4, 1), 0, 1, 30), 0.0);
}

} // namespace
