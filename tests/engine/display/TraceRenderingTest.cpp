/*
 * Checks drawTraces on scenes built by hand, with no database, engine or window. The tests fill a
 * TraceScene, mostly render it into a QImage through draw(), and compare pixels or pixel counts
 * with positions worked out in mm. Size, mode and plate cells come first, then placePlatform sets
 * where the platform lies in the drawing, and layers, view and options decide what is drawn. A
 * test that changes the mode therefore places the platform again.
 */
#include "engine/display/Palette.h"
#include "engine/display/TraceRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace karvel;

// A platform drawing of 440 x 440 pixels: one pixel a mm, the platform's y = 0 on row
// 440 - 135.47.
constexpr int kSide = 440;
// Distinct colours, so that a pixel names the part of the drawing that painted it.
const QColor kBlack(0, 0, 0);
const QColor kPath(200, 10, 10);
const QColor kTool(10, 10, 200);
const QColor kText(250, 250, 250);
const QColor kSilhouette(10, 200, 200);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// A palette local to the call, with just the three slots the checks read changed; the path and
// tool colours travel in the layer instead.
Palette tracePalette()
{
    Palette p;
    for (const auto &[slot, colour] : {std::pair{kBackground, kBlack}, {kTexts, kText}, {kGlobalImageFill, kSilhouette}})
        p.set(slot, windowsColour(colour.red(), colour.green(), colour.blue()));
    return p;
}

// Size and mode are set before placePlatform, which works on the finished scene.
TraceScene platformScene(QSize size = {kSide, kSide})
{
    TraceScene scene;
    scene.size = size;
    scene.platformMode = true;
    placePlatform(scene, 0.0);
    return scene;
}

TraceLayer layerThrough(std::vector<QPointF> points, int sampleCount = 100)
{
    TraceLayer layer;
    layer.platform = std::move(points);
    layer.sampleCount = sampleCount;
    // The index of the last sample to draw. It is taken from the layer because `points` has been
    // moved from, and an empty trace gives -1, which leaves just the layer's tools. It is
    // independent of sampleCount, which the caption and the ellipse check use.
    layer.last = int(layer.platform.size()) - 1;
    layer.frequency = 10.0;
    layer.colour = kPath;
    layer.toolColour = kTool;
    return layer;
}

QImage draw(const TraceScene &scene)
{
    QImage image(scene.size, QImage::Format_RGB32);
    // drawTraces has to paint the background itself: a pixel it leaves out stays magenta and
    // matches none of the expected colours.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    drawTraces(painter, scene, tracePalette());
    return image;
}

// The pixel of a platform point on a plain 440 x 440 drawing.
QPoint onPlatform(double x, double y) { return {int(std::nearbyint(x + 220.0)), int(std::nearbyint(kSide - 135.47005383792515 - y))}; }

// Both edges are included, which is right for QRect, whose bottom() and right() are the last row
// and column inside it.
int countOf(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

TEST(TraceRendering, PlatformPointsLandOnTheirMillimetres)
{
    TraceScene scene = platformScene();
    // A V through the origin whose bottom sample is (0, 0), which is no point.
    scene.layers.push_back(layerThrough({{-50, -50}, {0, 0}, {50, -50}, {60, 30}}));
    const QImage image = draw(scene);
    EXPECT_EQ(image.pixelColor(onPlatform(-50, -50)), kPath);
    EXPECT_EQ(image.pixelColor(onPlatform(60, 30)), kPath);
    // The line from (-50, -50) to (50, -50) runs level through this point. Had (0, 0) counted as a
    // sample, the line would pass (-25, -25) instead, which is checked to be black.
    EXPECT_EQ(image.pixelColor(onPlatform(0, -50)), kPath) << "joined straight past the empty sample";
    EXPECT_EQ(image.pixelColor(onPlatform(0, 0)), kBlack) << "(0, 0) is never drawn";
    EXPECT_EQ(image.pixelColor(onPlatform(-25, -25)), kBlack);
    EXPECT_EQ(image.pixelColor(5, 5), kBlack) << "the background filled";

    scene.options.set(KV_OPT_JOINED_POINTS, 0);
    const QImage dots = draw(scene);
    EXPECT_EQ(dots.pixelColor(onPlatform(50, -50)), kPath);
    EXPECT_EQ(dots.pixelColor(onPlatform(0, -50)), kBlack) << "single points without option 21";

    // Without the series option not even the single points remain.
    scene.options.set(KV_OPT_POSTURO_SERIES, 0);
    EXPECT_EQ(draw(scene).pixelColor(onPlatform(50, -50)), kBlack) << "option 26 off";

    // Offset and scale: ((X - dx) s, (Y - dy) s).
    scene.options = DrawOptions();
    scene.view.dx = 100;
    scene.view.dy = 200;
    scene.view.scale = 2.0;
    // The row is scaled before it is rounded: (354.53 - 200) x 2 = 309.06 gives 309, while
    // rounding 354.53 first would give 310.
    const double row = kSide - 135.47005383792515 + 50; // y = -50 mm
    EXPECT_EQ(draw(scene).pixelColor((170 - 100) * 2, int(std::nearbyint((row - 200) * 2))), kPath);
}

TEST(TraceRendering, CoupledRecordingsDrawThePlateCentresInCells)
{
    TraceScene scene;
    scene.size = {480, 480};
    scene.platformMode = false;
    scene.columns = scene.rows = 48; // 10 pixels a cell
    placePlatform(scene, 48 * 8.5);
    TraceLayer layer = layerThrough({{20, 10}});
    // The (0, 0) in the middle is an empty sample here too, and the line goes straight from cell
    // 24 to cell 26, through pixel 255. A cell's centre is 10 x index + 5, so cell 24, 30 is pixel
    // 245, 305.
    layer.plate[0] = {{24, 30}, {0, 0}, {26, 30}};
    layer.plate[1] = {{10, 12}};
    layer.plate[2] = {{36, 12}};
    scene.layers.push_back(layer);
    const QImage image = draw(scene);
    EXPECT_EQ(image.pixelColor(245, 305), kGrey) << "the plate's centre of pressure, cell 24, 30";
    EXPECT_EQ(image.pixelColor(255, 305), kGrey);
    EXPECT_EQ(image.pixelColor(105, 125), kPath) << "foot 1";
    EXPECT_EQ(image.pixelColor(365, 125), kPath) << "foot 2";
    // The row of the platform's y = 0: 480 pixels for 408 mm place it at 357.09, and the sample at
    // y = 10 lies 11.76 pixels higher.
    const double e = 480 - 480 * 104.47005383792515 / 408.0;
    EXPECT_EQ(image.pixelColor(int(std::nearbyint(20 * 480 / 408.0 + 240)), int(std::nearbyint(e - 10 * 480 / 408.0))), kPath)
        << "the platform's own point across the plate's width";

    // Without the gait line option the plate's own centres disappear.
    scene.options.set(KV_OPT_GAIT_LINE, 0);
    EXPECT_EQ(draw(scene).pixelColor(245, 305), kBlack);

    scene.platformMode = true;
    placePlatform(scene, 0.0);
    scene.options = DrawOptions();
    EXPECT_EQ(draw(scene).pixelColor(245, 305), kBlack) << "no plate on the posturography plate alone";
}

TEST(TraceRendering, GridAndAxesFollowTheZoom)
{
    for (const double scale : {1.0, 2.0}) {
        TraceScene scene = platformScene();
        scene.view.scale = scale;
        // An offset of 110 mm at scale 2 keeps the platform's middle on pixel 220, as at scale 1.
        // With the step halved to 25 mm, the lines fall on the same pixels in both passes, from
        // 120 to 320.
        scene.view.dx = scale == 2.0 ? 110 : 0;
        scene.view.dy = scale == 2.0 ? 110 : 0;
        TraceLayer layer = layerThrough({});
        layer.grid = true;
        scene.layers.push_back(layer);
        const QImage image = draw(scene);
        const int step = scale == 2.0 ? 25 : 50; // mm
        // Vertical lines every step around the middle: x = (i step + 220 - dx) s.
        for (int i = -2; i <= 2; ++i) {
            const int x = int(std::nearbyint((i * step + 220 - scene.view.dx) * scale));
            // The count asks for a part of the 200 pixels, so the line need not be solid. Three
            // pixels aside, just the rows that cross the strip, 200 / 50 = 4 of them, may be grey.
            EXPECT_GT(countOf(image, QRect(x, 100, 1, 200), kGrey), 20) << "scale " << scale << " line " << i;
            EXPECT_LT(countOf(image, QRect(x + 3, 100, 1, 200), kGrey), 6) << "only the rows cross between lines";
        }
        EXPECT_EQ(countOf(image, QRect(2, kSide - 30, 100, 14), kText) > 0, scale != 1.0) << "the zoom's text";
    }

    // Shifted left of the platform's middle, the grid still covers the whole drawing.
    TraceScene shifted = platformScene();
    // The middle moves to pixel 370, so lines are due at 370 - 7 x 50 = 20, at 70 and at 420. A
    // grid of a fixed number of lines around the middle could miss the left edge.
    shifted.view.dx = -150;
    TraceLayer shiftedGrid = layerThrough({});
    shiftedGrid.grid = true;
    shifted.layers.push_back(shiftedGrid);
    const QImage left = draw(shifted);
    for (int x : {20, 70, 420})
        EXPECT_GT(countOf(left, QRect(x, 100, 1, 200), kGrey), 20) << "x " << x;

    // A drawing half as high as wide: the rows still stand 50 mm apart, on its vertical scale.
    TraceScene flat = platformScene({kSide, kSide / 2});
    TraceLayer gridded = layerThrough({});
    gridded.grid = true;
    flat.layers.push_back(gridded);
    const QImage rows = draw(flat);
    for (int j = -2; j <= 2; ++j) {
        // 220 rows for 440 mm make half a pixel a mm, so 50 mm are 25 pixels around the middle row
        // 110.
        const int y = 110 + 25 * j;
        EXPECT_GT(countOf(rows, QRect(40, y, 360, 1), kGrey), 60) << "row " << j;
        EXPECT_LT(countOf(rows, QRect(40, y + 12, 360, 1), kGrey), 20) << "between rows " << j;
    }

    TraceScene scene = platformScene();
    scene.view.originY = 25.0;
    TraceLayer layer = layerThrough({});
    layer.axes = true;
    scene.layers.push_back(layer);
    const QImage image = draw(scene);
    EXPECT_EQ(image.pixelColor(220, 20), kText) << "the vertical axis";
    // The origin reference of 25 mm lifts the axis from row 304.53 to 279.53, pixel row 280.
    const int originRow = onPlatform(0, 25).y();
    EXPECT_EQ(image.pixelColor(400, originRow), kText) << "the horizontal axis through the origin reference";
    EXPECT_EQ(image.pixelColor(270, originRow + 3), kText) << "a tick 50 mm to the right";
}

TEST(TraceRendering, EllipseMainAxisNormAndLoadCells)
{
    TraceScene scene = platformScene();
    scene.switches = KV_TRACE_ELLIPSE | KV_TRACE_MAIN_AXIS | KV_TRACE_LOAD_CELLS;
    scene.view.originY = 10.0;
    TraceLayer layer = layerThrough({}, 720);
    // Semi-axes of 100 and 40 mm around the mean at (0, 20) reach x = 100 and y = 60.
    layer.ellipse = PredictionEllipse{100.0, 40.0, 0.0, 0.0};
    layer.mean = {0.0, 20.0};
    layer.norm = QRectF(QPointF(-30, -20), QPointF(30, 40));
    scene.layers.push_back(layer);
    const QImage image = draw(scene);
    EXPECT_EQ(image.pixelColor(onPlatform(100, 20)), kTool) << "end of the major axis";
    EXPECT_EQ(image.pixelColor(onPlatform(0, 60)), kTool) << "end of the minor axis";
    // Far outside the ellipse, whose left end is at x = -100, so the main axis alone can colour
    // this pixel.
    EXPECT_EQ(image.pixelColor(onPlatform(-180, 20)), kTool) << "the main axis runs 15 semi-axes each way";
    // Inside the ellipse, which is an outline and not a filled shape.
    EXPECT_EQ(image.pixelColor(onPlatform(0, 35)), kBlack);
    // The norm's limits are relative to the origin reference of 10 mm, so its corners lie at y =
    // -10 and 50. The ellipse's mean is not shifted.
    EXPECT_EQ(image.pixelColor(onPlatform(-30, -20 + 10)), kPath) << "the norm, y from the origin";
    EXPECT_EQ(image.pixelColor(onPlatform(30, 40 + 10)), kPath);
    // The front cell at 230.94 mm, the rear ones at -115.47, 200 mm each side.
    EXPECT_EQ(image.pixelColor(onPlatform(0, 230.94) + QPoint(1, 1)), kRed);
    EXPECT_EQ(image.pixelColor(onPlatform(-200, -115.47) + QPoint(1, 1)), kRed);

    // The ellipse is still stored in the layer; the sample count alone must hide it.
    scene.layers[0].sampleCount = 0;
    const QImage empty = draw(scene);
    EXPECT_EQ(empty.pixelColor(onPlatform(100, 20)), kBlack) << "no ellipse without samples";
}

TEST(TraceRendering, CaptionNamesTheSampleOrTheWhole)
{
    auto captionArea = [](const TraceScene &scene) { return draw(scene).copy(0, 0, 200, 20); };
    // Draws the wanted text with the same font on the same background, so the comparison covers
    // every pixel without depending on the fonts installed. The base line must match the
    // renderer's: 2 pixels from the left, the ascent plus 1 from the top.
    auto expected = [](const QString &text) {
        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(kBlack);
        QPainter painter(&image);
        painter.setFont(QFont());
        painter.setPen(kText);
        painter.drawText(QPoint(2, 1 + painter.fontMetrics().ascent()), text);
        return image.copy(0, 0, 200, 20);
    };
    TraceScene scene = platformScene();
    TraceLayer layer = layerThrough({{1, 1}}, 100);
    layer.caption = true;
    // The index 41 is the 42nd sample. The valid indexes end at 99, so 100 below stands for the
    // whole recording.
    layer.last = 41;
    scene.layers.push_back(layer);
    EXPECT_EQ(captionArea(scene), expected(QStringLiteral("42/100")));
    scene.layers[0].last = 100;
    EXPECT_EQ(captionArea(scene), expected(QStringLiteral("G/100"))) << "past the last sample";
    scene.captionCount = false;
    scene.layers[0].frequency = 0.0;
    EXPECT_EQ(draw(scene).copy(0, 0, 200, 20), expected(QStringLiteral("G")));
    // The right end of the top strip, where a time would appear.
    EXPECT_EQ(countOf(draw(scene), QRect(300, 0, 140, 20), kText), 0) << "no time without a frequency";
}

TEST(TraceRendering, FeetStandOnThePlatformAtTheShoeSize)
{
    TraceScene scene = platformScene();
    QImage foot(9, 16, QImage::Format_RGB32);
    // The image is filled with black but must appear in the silhouette colour of the palette,
    // stretched to the shoe's size whatever its own 9 x 16 pixels.
    foot.fill(Qt::black);
    scene.leftFoot = scene.rightFoot = foot;
    TraceLayer layer = layerThrough({});
    layer.feet = true;
    layer.shoeSize = 42; // 273 mm long, 151.7 wide
    scene.layers.push_back(layer);
    const QImage image = draw(scene);
    // The toes' row: 304.53 - 202.5 = 102.03, pixel row 102.
    const int top = int(std::nearbyint(kSide - 135.47005383792515 - (273.0 - 115.5 + 45.0)));
    // The left foot ends 10 mm left of the middle and is 273 x 5 / 9 = 151.7 mm wide, so it starts
    // at 220 - 161.7 = 58.3, pixel 58.
    const int leftOfLeft = int(std::nearbyint(-273.0 * 5 / 9 - 10 + 220));
    EXPECT_EQ(image.pixelColor(leftOfLeft + 2, top + 2), kSilhouette);
    EXPECT_EQ(image.pixelColor(leftOfLeft - 2, top + 2), kBlack);
    // Near the far corner: the foot covers columns 230 to 381 and 273 rows from `top`, so both its
    // width and its length are checked.
    EXPECT_EQ(image.pixelColor(230 + 148, top + 270), kSilhouette) << "the right foot from 10 mm right of the middle";
    EXPECT_EQ(image.pixelColor(225, top + 100), kBlack) << "20 mm between the feet";

    scene.view.scale = 3.5;
    EXPECT_EQ(draw(scene).pixelColor(leftOfLeft + 2, top + 2), kBlack) << "no feet past a zoom of 3";
    // Back to a scale that shows feet, so that it is the coupled mode that hides them next.
    scene.view.scale = 1.0;
    scene.platformMode = false;
    scene.columns = scene.rows = 48;
    placePlatform(scene, 440.0);
    EXPECT_EQ(countOf(draw(scene), QRect(0, 0, kSide, kSide), kSilhouette), 0) << "no feet on a coupled drawing";
}

TEST(TraceRendering, DegenerateDrawingsDrawNothing)
{
    TraceScene scene = platformScene({0, 0});
    scene.layers.push_back(layerThrough({{1, 1}}));
    // A QImage of size 0 x 0 is null and cannot be painted on, so this case paints on an image of
    // its own instead of going through draw().
    QImage none(10, 10, QImage::Format_RGB32);
    QPainter painter(&none);
    drawTraces(painter, scene, tracePalette()); // no size: nothing, no division

    TraceScene coupled;
    coupled.size = {100, 100};
    coupled.platformMode = false;
    // With no columns and a plate width of 0, both the cell size and the mm scale would divide by
    // zero. The layer has a platform point and a plate point, and neither may leave a pixel.
    placePlatform(coupled, 0.0); // a plate without columns
    coupled.layers.push_back(layerThrough({{1, 1}}));
    coupled.layers[0].plate[0] = {{3, 3}};
    const QImage image = draw(coupled);
    EXPECT_EQ(countOf(image, image.rect(), kBlack), 100 * 100) << "the background only";
}

} // namespace
