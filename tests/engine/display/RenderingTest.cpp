/*
 * Checks how pressure acquisitions become pictures, from palette and value grids up to the
 * exported KV calls. The first tests build small grids in memory, render them into a QImage and
 * probe pixels whose cell is known by arithmetic. The DrawExportTest cases store acquisitions in a
 * database, then draw, save or copy them by key and check return codes as well as pixels. Palette,
 * draw target and current acquisition are reached through global functions, so what one call
 * leaves there is seen by the next.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/display/ColourLegend.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"
#include "engine/display/PressureRendering.h"
#include "engine/display/ResolutionDoubling.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

namespace {

using karvel::Acquisition;

// One static image on square cells. Tests write just the cells they need and count on the others
// being 0.
Acquisition still(int columns, int rows)
{
    Acquisition acq;
    acq.kind = KV_KIND_STATIC;
    acq.plate.platform = 9;
    acq.plate.columns = uint16_t(columns);
    acq.plate.rows = uint16_t(rows);
    acq.plate.pitchX = acq.plate.pitchY = 10.f;
    // The acquisition and its plate both hold the cell count, and both must equal columns x rows.
    acq.cellsPerImage = acq.plate.cellsPerImage = uint16_t(columns * rows);
    acq.imageCount = 1;
    acq.weight = 70.0;
    acq.resizeImages(1);
    acq.hasData = true;
    return acq;
}

// Goes from value to level through the platform's own table, then to the palette slot of the same
// number. The platform has to be that of the acquisition, 9 for still(), as the same value can
// fall into different levels: 32 is level 4 on platform 11 but level 1 on platform 1.
QColor levelColour(int platform, uint8_t value)
{
    return karvel::palette().colour(karvel::pressureLevel(karvel::capabilitiesOf(platform).levels, value));
}

// Turns off what would be drawn over or around the cells, so that a probed pixel shows its cell's
// colour and nothing else.
karvel::RenderSettings plainSettings(uint8_t threshold)
{
    karvel::RenderSettings s;
    s.threshold = threshold;
    s.options.set(16, 0); // the image alone
    s.options.set(3, 1);  // squares, easier to sample
    return s;
}

TEST(Palette, DefaultsLevelsAndPrintSwaps)
{
    karvel::Palette p;
    EXPECT_EQ(p.get(13), karvel::windowsColour(255, 255, 0));
    EXPECT_EQ(p.get(14), p.get(13));
    EXPECT_EQ(p.get(38), 0u);
    p.set(40, 123);
    EXPECT_EQ(p.get(40), 0u) << "slots past the table are ignored";

    struct Case { int platform; uint8_t value; int level; };
    // Levels start at 1, even for value 0, and reach 20 at 255. Close values pin the limits: on
    // platform 10, 243 is level 19 and 244 is level 20; on platform 11, 14 is level 2 and 16 is
    // level 3.
    for (const Case c : {Case{11, 32, 4}, Case{14, 32, 4}, Case{3, 32, 4}, Case{1, 32, 1}, Case{10, 244, 20},
                         Case{10, 243, 19}, Case{8, 0, 1}, Case{11, 14, 2}, Case{11, 16, 3}, Case{2, 255, 20}})
        EXPECT_EQ(karvel::pressureLevel(karvel::capabilitiesOf(c.platform).levels, c.value), c.level)
            << c.platform << " " << int(c.value);

    // Saves do not stack: after two calls, a single restore() brings the colours back and a second
    // one has nothing left to restore.
    ASSERT_TRUE(p.save());
    EXPECT_FALSE(p.save()) << "a nested save keeps the first copy";
    p.useGreyLevels();
    p.usePrintColours();
    // The greys darken as the level rises, and the background turns from black to white for paper.
    EXPECT_EQ(p.get(1), karvel::windowsColour(235, 235, 235));
    EXPECT_EQ(p.get(20), karvel::windowsColour(26, 26, 26));
    EXPECT_EQ(p.get(0), karvel::windowsColour(255, 255, 255));
    EXPECT_EQ(p.get(31), 0u) << "a white gait line turns black on paper";
    ASSERT_TRUE(p.restore());
    EXPECT_EQ(p.get(0), 0u);
    EXPECT_EQ(p.get(31), karvel::windowsColour(255, 255, 255));
    EXPECT_FALSE(p.restore());
}

TEST(ColourLegend, OrientationAndSevenLevelShades)
{
    karvel::Palette p;
    // 140 rows for 7 shades make 20 rows a shade, so row 10 is the middle of the first and row 130
    // the middle of the last.
    QImage image(40, 140, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        karvel::drawColourLegend(painter, QRect(0, 0, 40, 140), {0, false, 6, false}, p);
    }
    EXPECT_EQ(image.pixelColor(20, 10), QColor(160, 160, 255)) << "lightest on top";
    EXPECT_EQ(image.pixelColor(20, 130), QColor(0, 0, 115)) << "darkest at the bottom";

    // A new QImage has undefined pixels and this one is not filled, so the probes must stay on
    // what the legend paints.
    QImage wide(200, 20, QImage::Format_RGB32);
    {
        QPainter painter(&wide);
        karvel::drawColourLegend(painter, QRect(0, 0, 200, 20), {0, false, 1, false}, p);
    }
    EXPECT_EQ(wide.pixelColor(5, 10), p.colour(1)) << "lowest level on the left";
    EXPECT_EQ(wide.pixelColor(195, 10), p.colour(20));
    // 200 pixels for 20 levels: x = 10 is the first pixel of level 2, and a cell drawn one pixel
    // too wide would still show level 1 there.
    EXPECT_EQ(wide.pixelColor(10, 10), p.colour(2)) << "cells are 10 pixels wide, right edge excluded";
}

TEST(ResolutionDoubling, InterpolatesWithIntegerMeans)
{
    const karvel::ValueGrid source{{100, 50, 20, 0}, 2, 2};
    const karvel::ValueGrid doubled = karvel::doubleResolution(source);
    ASSERT_EQ(doubled.columns, 4);
    // Source values land on even rows and columns, with means between them, and neighbours past
    // the edge count as 0. Row 0 ends with (50 + 0) / 2 = 25; row 1 starts with (100 + 20) / 2 =
    // 60, then (75 + 10) / 2 = 42.5 cut down to 42.
    const std::vector<uint8_t> expected = {100, 75, 50, 25,  //
                                           60,  42, 25, 12,  //
                                           20,  10, 0,  0,   //
                                           10,  5,  0,  0};
    EXPECT_EQ(doubled.values, expected);
    // A factor of 8 turns 2 x 2 into 16 x 16. Interpolation makes small values around the loaded
    // cells, and those under the threshold of 30 must end as 0.
    const karvel::ValueGrid eight = karvel::atResolution(source, 8, 30);
    EXPECT_EQ(eight.columns, 16);
    EXPECT_EQ(eight.rows, 16);
    EXPECT_TRUE(std::none_of(eight.values.begin(), eight.values.end(), [](uint8_t v) { return v > 0 && v < 30; }));
}

TEST(SensorCells, EveryCellOfTheGridIsDrawnInItsLevelColour)
{
    // 80 pixels for 4 cells make 20 pixels a cell, so index 5 covers pixels 20 to 39 both ways and
    // index 15 covers 60 to 79.
    Acquisition acq = still(4, 4);
    acq.image(0)[0] = 200;  // row 0, column 0: on the edge of the buffer
    acq.image(0)[5] = 60;   // row 1, column 1
    acq.image(0)[15] = 10;  // below the threshold
    const QImage image = karvel::renderPressureImage(acq, {1, 0, 1, 1, false}, QRect(0, 0, 80, 80), plainSettings(30));
    EXPECT_EQ(image.pixelColor(8, 8), levelColour(9, 200)) << "the first row and column are drawn";
    EXPECT_EQ(image.pixelColor(30, 30), levelColour(9, 60));
    EXPECT_EQ(image.pixelColor(70, 70), karvel::palette().colour(karvel::kBackground));
}

TEST(SensorCells, ZoomShiftsTheImageUpAndLeft)
{
    Acquisition acq = still(4, 4);
    acq.image(0)[15] = 200; // row 3, column 3
    acq.zoomPercent = 150.f;
    // Cells of 30 pixels, shifted by 200: the last cell spans 90-120, seen at -110..-80.
    const QImage zoomed = karvel::renderPressureImage(acq, {1, 0, 1, 1, false}, QRect(0, 0, 80, 80), plainSettings(30));
    // Probes 10 pixels apart cannot step over a cell of 30.
    for (int y = 0; y < 80; y += 10)
        for (int x = 0; x < 80; x += 10)
            ASSERT_EQ(zoomed.pixelColor(x, y), karvel::palette().colour(karvel::kBackground));
}

TEST(IsoPressure, ZonesFollowThePercentagesOfTheMaximum)
{
    Acquisition acq = still(4, 4);
    // The maximum of 200 sets the limits: 75 % is 150, 50 % is 100 and 30 % is 60, and a value on
    // a limit belongs to the higher zone.
    acq.image(0)[0] = 200;
    acq.image(0)[1] = 150; // exactly 75 %: zone 1
    acq.image(0)[2] = 100; // 50 %: zone 2
    acq.image(0)[3] = 60;  // 30 %: zone 3
    // 40 passes the threshold of 30 but is just 20 % of the maximum, so it is the zone limit that
    // leaves it out.
    acq.image(0)[4] = 40;  // below 30 %
    karvel::RenderSettings settings = plainSettings(30);
    const QImage image = karvel::renderPressureImage(acq, {2, 0, 1, 1, false}, QRect(0, 0, 80, 80), settings);
    // Takes the column first, so index 4, row 1 and column 0, is centre(0, 1).
    auto centre = [](int i, int j) { return QPoint(i * 20 + 10, j * 20 + 10); };
    EXPECT_EQ(image.pixelColor(centre(1, 0)), karvel::palette().colour(24));
    EXPECT_EQ(image.pixelColor(centre(2, 0)), karvel::palette().colour(25));
    EXPECT_EQ(image.pixelColor(centre(3, 0)), karvel::palette().colour(26));
    EXPECT_EQ(image.pixelColor(centre(0, 1)), karvel::palette().colour(karvel::kBackground));
}

TEST(TimeMaps, ContactCountsScaleIntoShades)
{
    const uint8_t a[] = {50, 50, 0, 0};
    const uint8_t b[] = {50, 0, 0, 0};
    const karvel::ValueGrid map = karvel::timeMap({a, b}, nullptr, 2, 2, 30, false);
    // Counts the images in which a cell is loaded: the first cell in both, the second in one.
    EXPECT_EQ(map.values, (std::vector<uint8_t>{2, 1, 0, 0}));
    const karvel::ValueGrid global{{200, 100, 0, 0}, 2, 2};
    // Each count is multiplied by the cell's value in the global image, 2 x 200 and 1 x 100, and
    // the largest product becomes 255: 100 x 255 / 400 = 63.75, cut down to 63.
    const karvel::ValueGrid pressure = karvel::timeMap({a, b}, &global, 2, 2, 30, true);
    EXPECT_EQ(pressure.values, (std::vector<uint8_t>{255, 63, 0, 0})) << "400 and 100 scaled into a byte";
}

class DrawExportTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(KVCheckDBVersion("KVBASE", true, 26), 1);
        KVInit(0, nullptr, "KVBASE", 0);
        m_window.resize(200, 200);
    }

    // Returns the key under which the KV calls find the acquisition.
    int32_t store(Acquisition acq) { return karvel::AcquisitionStore::savePressure(karvel::EngineTables::shared(), acq); }

    QWidget m_window;
};

TEST_F(DrawExportTest, DrawingNeedsATargetAndSelectsTheFootsImage)
{
    // Drops a target that an earlier test may have left, without which the first KVDraw could not
    // report -2.
    karvel::drawTarget() = {};
    Acquisition dynamic = still(48, 48); // stored acquisitions are of their plate's grid
    dynamic.kind = KV_KIND_DYNAMIC;
    dynamic.imageCount = 40;
    dynamic.frequency = 100.f;
    dynamic.resizeImages(40);
    // The one loaded cell rises from 40 to 79.
    for (int i = 0; i < 40; ++i)
        dynamic.image(i)[27] = uint8_t(40 + i);
    const int32_t key = store(dynamic);
    EXPECT_EQ(KVDraw(key, 5, 2, 1), -2);
    KVInitDraw(&m_window, 0, 0, 160, 160);
    EXPECT_EQ(KVDraw(key, 5, 2, 1), 1);
    // The 40 images are shared out as 20 a foot, so the fifth of foot 2 is 20 + 5 = 25th, index
    // 24.
    EXPECT_EQ(karvel::currentAcquisition().currentImage, 24);
    // Number 21 is one past a foot's 20 images and selects its maximum image. These follow the 40
    // real ones, at index 40 for foot 1 and 41 for foot 2.
    EXPECT_EQ(KVDraw(key, 21, 1, 1), 1);
    EXPECT_EQ(karvel::currentAcquisition().currentImage, 40) << "the left foot's maximum image";
    EXPECT_EQ(KVDraw(key, 21, 2, 1), 1);
    EXPECT_EQ(karvel::currentAcquisition().currentImage, 41);
    EXPECT_EQ(karvel::presentedImage(&m_window).size(), QSize(160, 160));
    EXPECT_EQ(KVDraw(key + 100, 1, 1, 1), -1);

    // A range from 3 to 3 is refused, while 1 to 5 is drawn.
    EXPECT_EQ(KVDrawMulti(key, 3, 3), -5);
    EXPECT_EQ(KVDrawMulti(key, 1, 5), 1);
    const QByteArray grid = home().file(QStringLiteral("grid.bmp")).toUtf8();
    const QByteArray nowhere = home().file(QStringLiteral("missing-folder/grid.bmp")).toUtf8();
    EXPECT_EQ(KVDrawMultiSave(key, 1, 5, 100, 100, grid.constData()), KV_DONE);
    EXPECT_EQ(KVDrawMultiSave(key, 3, 3, 100, 100, grid.constData()), KV_NOT_DONE) << "a range refused is no success";
    EXPECT_EQ(KVDrawMultiSave(key, 1, 5, 100, 100, nowhere.constData()), KV_PICTURE_NOT_WRITTEN);
    const int32_t stillKey = store(still(48, 48));
    // A static acquisition has no series of images to lay out.
    EXPECT_EQ(KVDrawMulti(stillKey, 1, 2), -3);
    EXPECT_EQ(KVDraw(stillKey, 0, 1, 1), -5) << "image 0 does not exist";
}

TEST_F(DrawExportTest, SavedImagesTakeTheirFormatFromTheExtension)
{
    Acquisition acq = still(48, 48);
    acq.image(0)[20] = 200;
    const int32_t key = store(acq);
    // The extension is in capitals to show that its case does not matter.
    const QString bmp = home().file(QStringLiteral("picture.BMP"));
    const QString jpg = home().file(QStringLiteral("picture.jpg"));
    const QString png = home().file(QStringLiteral("picture.png"));
    for (const QString &file : {bmp, jpg, png})
        EXPECT_EQ(KVSaveToFile(key, 1, 1, 1, 0, 0, 120, 120, file.toUtf8().constData(), false), KV_DONE) << file.toStdString();
    // The first two bytes identify the format whatever the name says. A file that cannot be opened
    // gives an empty array, which fails the comparison.
    auto header = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(2) : QByteArray();
    };
    EXPECT_EQ(header(bmp), QByteArray("BM"));
    EXPECT_EQ(header(jpg), QByteArray("\xFF\xD8"));
    EXPECT_EQ(header(png), QByteArray("\x89P"));
    // A file that cannot be written is a failure, never a picture the caller would look for.
    const QByteArray nowhere = home().file(QStringLiteral("missing-folder/picture.bmp")).toUtf8();
    EXPECT_EQ(KVSaveToFile(key, 1, 1, 1, 0, 0, 120, 120, nowhere.constData(), false), KV_PICTURE_NOT_WRITTEN);
    // Loaded into memory now, because later calls write to the same path.
    const QImage printed(bmp);
    EXPECT_EQ(printed.pixelColor(110, 110), QColor(Qt::white)) << "print colours";
    EXPECT_EQ(karvel::palette().get(karvel::kBackground), 0u) << "the screen colours are back";
    EXPECT_EQ(KVSaveToFile(key, 2, 1, 1, 0, 0, 120, 120, bmp.toUtf8().constData(), false), 0);

    ASSERT_EQ(KVCopyToClipBoard(key, 1, 1, 1, 0, 0, 120, 120), 1);
    // QImage equality also compares the pixel format, so both sides are converted to the same one.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), printed.convertToFormat(QImage::Format_RGB32))
        << "the clipboard holds the same picture as the file";

    KVConfig(28, 1);
    ASSERT_EQ(KVSaveToFile(key, 1, 1, 1, 0, 0, 120, 120, bmp.toUtf8().constData(), true), 1);
    const QImage page(bmp);
    EXPECT_GT(page.height(), page.width()) << "an A4 page";
    // Put back, as the setting would otherwise reach later saves.
    KVConfig(28, 0);
}

} // namespace
