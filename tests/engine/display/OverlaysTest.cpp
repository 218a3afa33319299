#include "engine/compute/Morphology.h"
#include "engine/display/Overlays.h"
#include "engine/display/Palette.h"
#include "engine/display/PressureRendering.h"
#include "engine/include/karvel.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using karvel::Acquisition;
using karvel::DrawOptions;
using karvel::OverlayContext;
using karvel::Palette;
using karvel::ResultPoint;

// A 48 x 48 plate of 10 mm cells drawn on 480 x 480 pixels: one cell is 10 pixels.
constexpr int kSide = 480;
constexpr int kCells = 48;

const QColor kAxesColour(10, 200, 10);
const QColor kGaitColour(200, 10, 10);
const QColor kMaxLineColour(10, 10, 200);
const QColor kPositionerColour(200, 200, 10);
const QColor kTextColour(250, 250, 250);

Palette testPalette()
{
    Palette p;
    p.set(karvel::kBackground, karvel::windowsColour(0, 0, 0));
    p.set(karvel::kTexts, karvel::windowsColour(250, 250, 250));
    p.set(karvel::kAxes, karvel::windowsColour(10, 200, 10));
    p.set(karvel::kGaitLine, karvel::windowsColour(200, 10, 10));
    p.set(karvel::kMaxLine, karvel::windowsColour(10, 10, 200));
    p.set(karvel::kPositioner, karvel::windowsColour(200, 200, 10));
    return p;
}

Acquisition blank(int kind, int images)
{
    Acquisition acq;
    acq.kind = uint8_t(kind);
    acq.plate.columns = kCells;
    acq.plate.rows = kCells;
    acq.plate.pitchX = 10.f;
    acq.plate.pitchY = 10.f;
    acq.cellsPerImage = kCells * kCells;
    acq.imageCount = uint16_t(images);
    acq.resizeImages(images);
    acq.frequency = 50.f;
    acq.msPerImage = 20.f;
    acq.hasData = true;
    acq.results.records.resize(size_t(acq.storedImageCount()));
    return acq;
}

ResultPoint at(float x, float y) { return {true, x, y}; }

void load(Acquisition &acq, int image, int row, int column, uint8_t value)
{
    acq.image(image)[size_t(row * kCells + column)] = value;
}

// Every switch off but the overlays themselves and the ones listed.
DrawOptions only(std::initializer_list<int> codes)
{
    DrawOptions o;
    for (int code = 3; code <= DrawOptions::kLastCode; ++code)
        o.set(code, 0);
    o.set(16, 1);
    for (int code : codes)
        o.set(code, 1);
    return o;
}

OverlayContext contextFor(const Acquisition &acq, int image, DrawOptions options)
{
    OverlayContext c;
    c.acquisition = &acq;
    c.results.kind = acq.kind;
    c.results.recordedImages = acq.imageCount;
    c.results.columns = kCells;
    c.results.rows = kCells;
    c.results.pitchX = 10.0;
    c.results.pitchY = 10.0;
    c.results.weight = 70.0;
    c.results.threshold = 10;
    c.results.frequency = acq.frequency;
    c.threshold = 10;
    c.imageIndex = image;
    c.displayFoot = 1;
    c.axesStyle = 0;
    c.size = QSize(kSide, kSide);
    c.targetRect = QRect(0, 0, kSide, kSide);
    c.options = options;
    return c;
}

QImage draw(const OverlayContext &context)
{
    QImage image(context.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    drawOverlays(painter, context, testPalette());
    return image;
}

QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

QFont overlayFont(QFont::Weight weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setWeight(weight);
    return font;
}

// The texts alone, drawn the way the overlays write them, to compare a band of the drawing with.
QImage textsOnly(const std::vector<std::pair<QPoint, QString>> &texts, QFont::Weight weight = QFont::Medium)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(overlayFont(weight));
    painter.setPen(kTextColour);
    for (const auto &[topLeft, text] : texts)
        painter.drawText(topLeft + QPoint(0, painter.fontMetrics().ascent()), text);
    return image;
}

bool sameIn(const QImage &a, const QImage &b, const QRect &region)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// The opaque pixels of an icon, placed with its top-left 5 pixels above and left of `point`.
void expectIconAt(const QImage &image, const QString &name, QPoint point)
{
    const QImage icon(QStringLiteral(":/karvel/icons/") + name + QStringLiteral(".png"));
    ASSERT_FALSE(icon.isNull()) << name.toStdString();
    const QPoint topLeft = point - QPoint(5, 5);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255) {
                ASSERT_EQ(image.pixel(topLeft + QPoint(x, y)), icon.pixel(x, y) | 0xFF000000u)
                    << name.toStdString() << " at icon pixel " << x << "," << y;
            }
}

TEST(Overlays, AxesFollowTheStyleAndTheHeightRatio)
{
    struct Case
    {
        int kind;
        int style;
        double ratio;
        bool cross;
        int ratioLine; // row of the ratio line, -1 for none
    };
    const Case cases[] = {
        {KV_KIND_STATIC, 1, 0.5, true, -1},
        {KV_KIND_STATIC, 1, 0.3, true, 144},
        {KV_KIND_STATIC, 1, 0.0, true, -1},
        {KV_KIND_POSTURO_PLATE, 1, 0.5, false, 240},
        {KV_KIND_STATIC, 0, 0.3, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " style " << c.style << " ratio " << c.ratio);
        Acquisition acq = blank(c.kind, 1);
        OverlayContext context = contextFor(acq, 0, only({17}));
        context.axesStyle = c.style;
        context.heightRatio = c.ratio;
        const QImage image = draw(context);
        // Dotted: three pixels on, three off, from the start of each line.
        EXPECT_EQ(pixel(image, 240, 1) == kAxesColour, c.cross);
        EXPECT_EQ(pixel(image, 240, 4), c.cross && c.ratioLine == 4 ? kAxesColour : QColor(Qt::black));
        EXPECT_EQ(pixel(image, 7, 240) == kAxesColour, c.cross || c.ratioLine == 240);
        EXPECT_EQ(pixel(image, 100, 144) == kAxesColour, c.ratioLine == 144);
        if (c.kind == KV_KIND_POSTURO_PLATE) {
            EXPECT_EQ(pixel(image, 100, 240), kAxesColour) << "posturography always shows its ratio line";
        }
    }

    Acquisition acq = blank(KV_KIND_DYNAMIC, 4);
    OverlayContext grid = contextFor(acq, 0, only({17}));
    grid.axesStyle = 3;
    const QImage image = draw(grid);
    for (const QPoint corner : {QPoint(0, 0), QPoint(kSide - 1, kSide - 1), QPoint(0, kSide - 1), QPoint(200, 0)})
        EXPECT_EQ(pixel(image, corner.x(), corner.y()), QColor(192, 192, 192));
    EXPECT_EQ(pixel(image, 240, 240), QColor(Qt::black)) << "a frame, not a fill";
}

TEST(Overlays, HeelLinesMarkTheLowestLoadedRowOfEachFoot)
{
    struct Case
    {
        int kind;
        int heelRow1; // 0-based rows of the loaded cells
        int heelRow2;
        QColor colour;
        int width;
    };
    const Case cases[] = {
        {KV_KIND_STATIC, 39, 39, kPositionerColour, 1},
        {KV_KIND_SINGLE_IMAGE, 39, 39, QColor(0, 128, 0), 2},
        {KV_KIND_SINGLE_IMAGE, 39, 29, QColor(255, 0, 0), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " rows " << c.heelRow1 << "/" << c.heelRow2);
        Acquisition acq = blank(c.kind, 1);
        load(acq, 0, c.heelRow1 - 5, 10, 200);
        load(acq, 0, c.heelRow1, 10, 50);
        load(acq, 0, c.heelRow2, 30, 50);
        load(acq, 0, 47, 12, 10); // at the threshold: not a heel
        const QImage image = draw(contextFor(acq, 0, only({22})));
        // Row r (1-based r = row + 1) is drawn at r x 10 + 5.
        const int y1 = (c.heelRow1 + 1) * 10 + 5;
        const int y2 = (c.heelRow2 + 1) * 10 + 5;
        EXPECT_EQ(pixel(image, 100, y1), c.colour);
        EXPECT_EQ(pixel(image, 300, y2), c.colour);
        EXPECT_EQ(pixel(image, 100, y1 - 1) == c.colour, c.width == 2);
        EXPECT_EQ(pixel(image, 100, y1 - 2), QColor(Qt::black));
        EXPECT_EQ(pixel(image, 300, y1 + 1), QColor(Qt::black));

        // The ruler: a positioner box under the middle, one digit high per row, right edge excluded.
        const QFontMetrics metrics(overlayFont(QFont::Medium));
        const int a = metrics.horizontalAdvance(QStringLiteral("9"));
        const int left = kSide / 2 - a / 2 - 1;
        const int right = kSide / 2 + a / 2 + 1;
        EXPECT_EQ(pixel(image, left, kSide - 3), kPositionerColour);
        EXPECT_EQ(pixel(image, left - 1, kSide - 3), QColor(Qt::black));
        EXPECT_EQ(pixel(image, right - 1, kSide - 3), kPositionerColour);
        EXPECT_EQ(pixel(image, right, kSide - 3), QColor(Qt::black));
        EXPECT_EQ(pixel(image, left, kSide - 10 * metrics.height() - 2), kPositionerColour);
    }
}

TEST(Overlays, WalkwayModulesSplitTheFeetAtTheStandingCentre)
{
    Acquisition acq = blank(KV_KIND_STATIC, 1);
    acq.plate.platform = 12;
    acq.results.records[0].centre = at(20.f, 20.f);
    load(acq, 0, 19, 10, 100);
    load(acq, 0, 29, 22, 10); // right of the centre: foot 2, and a value at the threshold counts
    const QImage image = draw(contextFor(acq, 0, only({22})));
    EXPECT_EQ(pixel(image, 100, 205), kPositionerColour);
    EXPECT_EQ(pixel(image, 300, 305), kPositionerColour);
    EXPECT_EQ(pixel(image, 100, 305), QColor(Qt::black));
}

TEST(Overlays, GaitLineJoinsTheCentresOfTheImagesUpToTheOneDrawn)
{
    // Ten images, five per foot: foot 1's centres climb column 10, foot 2's column 30.
    Acquisition acq = blank(KV_KIND_DYNAMIC, 10);
    for (int i = 0; i < 10; ++i)
        acq.results.records[size_t(i)].centre = at(i < 5 ? 10.f : 30.f, 40.f - 5.f * float(i % 5));

    struct Case
    {
        int image;
        bool joined;
        std::vector<QPoint> drawn;
        std::vector<QPoint> empty;
    };
    const Case cases[] = {
        // Joined, with a tick from x - 3 to x + 2 at every point after the first.
        {4, true, {{100, 400}, {100, 375}, {100, 200}, {97, 350}, {102, 350}}, {{103, 350}, {98, 400}, {99, 190}}},
        // Single pixels only.
        {4, false, {{100, 400}, {100, 350}, {100, 200}}, {{100, 375}, {97, 350}}},
        // An image of foot 2 starts the path at foot 2's first image.
        {7, true, {{300, 400}, {300, 325}, {300, 300}}, {{100, 400}, {300, 290}}},
        // The global image of foot 1 shows its whole path.
        {10, true, {{100, 400}, {100, 200}}, {{300, 400}}},
        // The global image of foot 2.
        {11, true, {{300, 400}, {300, 200}}, {{100, 400}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.image << (c.joined ? " joined" : " dots"));
        const QImage image = draw(contextFor(acq, c.image, c.joined ? only({9, 21}) : only({9})));
        for (const QPoint p : c.drawn)
            EXPECT_EQ(pixel(image, p.x(), p.y()), kGaitColour) << p.x() << "," << p.y();
        for (const QPoint p : c.empty)
            EXPECT_EQ(pixel(image, p.x(), p.y()), QColor(Qt::black)) << p.x() << "," << p.y();
    }

    // The line of maxima is always joined; its first point is a pixel in the axes' colour, which
    // the first segment paints over, and the last segment stops short of its end.
    for (int i = 0; i < 5; ++i)
        acq.results.records[size_t(i)].maximum = at(20.f, 40.f - 5.f * float(i));
    OverlayContext maxima = contextFor(acq, 4, only({12}));
    maxima.tickMarks = false;
    const QImage image = draw(maxima);
    EXPECT_EQ(pixel(image, 205, 405), kMaxLineColour);
    EXPECT_EQ(pixel(image, 205, 380), kMaxLineColour);
    EXPECT_EQ(pixel(image, 205, 206), kMaxLineColour);
    EXPECT_EQ(pixel(image, 205, 205), QColor(Qt::black));
    EXPECT_EQ(pixel(image, 203, 355), QColor(Qt::black)) << "no ticks without the switch";
    maxima.imageIndex = 0;
    EXPECT_EQ(pixel(draw(maxima), 205, 405), kAxesColour);
}

TEST(Overlays, CaptionNamesTheImageWithinItsFoot)
{
    Acquisition acq = blank(KV_KIND_DYNAMIC, 10);
    acq.markers[5] = 3; // foot 2's second phase starts at its image 3
    struct Case
    {
        int image;
        int foot;
        bool count;
        QString text;
        QString time; // empty: no time written
    };
    const Case cases[] = {
        {10, 1, true, QStringLiteral("G/5"), {}},
        {11, 2, false, QStringLiteral("G"), {}},
        {7, 2, true, QStringLiteral("3/5 - T2"), QStringLiteral("60 ms")},
        {7, 2, false, QStringLiteral("3 - T2"), QStringLiteral("60 ms")},
        {1, 1, true, QStringLiteral("2/5"), QStringLiteral("40 ms")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        OverlayContext context = contextFor(acq, c.image, only({15}));
        context.displayFoot = c.foot;
        context.captionCount = c.count;
        std::vector<std::pair<QPoint, QString>> texts{{{1, 1}, c.text}};
        if (!c.time.isEmpty())
            // Right-aligned to the picture's edge, however wide the font draws it.
            texts.push_back({{kSide - QFontMetrics(overlayFont(QFont::Medium)).horizontalAdvance(c.time) - 2, 1}, c.time});
        EXPECT_TRUE(sameIn(draw(context), textsOnly(texts), QRect(0, 0, kSide, 24)));
    }
}

TEST(Overlays, ForeRearPercentagesSplitAtTheHeightRatio)
{
    Acquisition acq = blank(KV_KIND_STATIC, 1);
    load(acq, 0, 5, 10, 100);  // foot 1, front
    load(acq, 0, 40, 30, 100); // foot 2, rear
    load(acq, 0, 20, 30, 100); // foot 2: front at ratio 0.5, rear at ratio 0.25
    struct Case
    {
        double ratio;
        QString foot2Front;
        QString foot2Rear;
    };
    const Case cases[] = {{0.5, QStringLiteral("33 %"), QStringLiteral("33 %")},
                          {0.25, QStringLiteral("0 %"), QStringLiteral("67 %")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        OverlayContext context = contextFor(acq, 0, only({24}));
        context.heightRatio = c.ratio;
        const QImage expected = textsOnly({{{3, 24}, QStringLiteral("33 %")},
                                           {{3, kSide - 40}, QStringLiteral("0 %")},
                                           {{3, kSide - 16}, QStringLiteral("33 %")},
                                           {{kSide - 30, 24}, c.foot2Front},
                                           {{kSide - 30, kSide - 40}, c.foot2Rear},
                                           {{kSide - 30, kSide - 16}, QStringLiteral("67 %")}},
                                          QFont::Bold);
        EXPECT_TRUE(sameIn(draw(context), expected, QRect(0, 0, kSide, kSide)));
    }
}

TEST(Overlays, IconsMarkTheCentresAndTheMaximum)
{
    Acquisition acq = blank(KV_KIND_STATIC, 1);
    auto &r = acq.results.records[0];
    r.centre = at(20.f, 20.f);
    r.footCentre[0] = at(10.f, 30.f);
    r.footCentre[1] = at(30.f, 30.f);
    r.maximum = at(20.f, 40.f);
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "file" : "screen");
        OverlayContext context = contextFor(acq, 0, only({5, 6, 7, 8}));
        context.forFile = print;
        const QImage image = draw(context);
        const QString suffix = print ? QStringLiteral("_PRINT") : QString();
        expectIconAt(image, QStringLiteral("ICO_CGC") + suffix, {205, 205});
        expectIconAt(image, QStringLiteral("ICO_CG") + suffix, {105, 305});
        expectIconAt(image, QStringLiteral("ICO_CG") + suffix, {305, 305});
        expectIconAt(image, QStringLiteral("ICO_MAX") + suffix, {205, 405});
    }

    // A dynamic recording shows the maximum only without the line of maxima, and the centre
    // only without the gait line.
    Acquisition dynamic = blank(KV_KIND_DYNAMIC, 2);
    dynamic.results.records[0].centre = at(20.f, 20.f);
    dynamic.results.records[0].maximum = at(20.f, 40.f);
    const QImage shown = draw(contextFor(dynamic, 0, only({5, 8})));
    expectIconAt(shown, QStringLiteral("ICO_CGC"), {205, 205});
    expectIconAt(shown, QStringLiteral("ICO_MAX"), {205, 405});
    const QImage hidden = draw(contextFor(dynamic, 0, only({5, 8, 9, 12})));
    EXPECT_NE(pixel(hidden, 205, 205), pixel(shown, 205, 205));
    EXPECT_NE(pixel(hidden, 210, 405), pixel(shown, 210, 405));
}

TEST(Overlays, ZoomShiftsTheOverlaysByTheScrollOffset)
{
    Acquisition acq = blank(KV_KIND_STATIC, 1);
    acq.results.records[0].centre = at(30.f, 30.f);
    karvel::RenderSettings settings;
    settings.options = only({5});
    settings.threshold = 10;
    settings.heightRatio = 0.5;
    karvel::DrawRequest request;
    request.axesStyle = 0;
    struct Case
    {
        float zoom;
        QPoint centre;
    };
    // Zoom 150: cells of 15 pixels, offset nearest(50 x 4) = 200; 457.5 rounds to the even 458.
    const Case cases[] = {{100.f, {305, 305}}, {150.f, {258, 258}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        acq.zoomPercent = c.zoom;
        const QImage image = karvel::renderPressureImage(acq, request, QRect(0, 0, kSide, kSide), settings);
        expectIconAt(image, QStringLiteral("ICO_CGC"), c.centre);
    }
}

TEST(Overlays, StandingMorphologyDrawsWidthsAcrossTheAxisAndTheAngle)
{
    // Parallel lines of slope 10 (ten rows per column): foot 1's axis with its lateral line five
    // columns to the left and its medial line five to the right; foot 2's medial line for the angle.
    Acquisition acq = blank(KV_KIND_STATIC, 1);
    auto &r = acq.results.records[0];
    r.forefootCentre[0] = at(10.f, 10.f);
    r.rearfootCentre[0] = at(12.f, 30.f);
    r.lateralForefoot[0] = at(5.f, 10.f);
    r.lateralRearfoot[0] = at(7.f, 30.f);
    r.medialForefoot[0] = at(15.f, 10.f);
    r.medialRearfoot[0] = at(17.f, 30.f);
    r.medialForefoot[1] = at(35.f, 10.f);
    r.medialRearfoot[1] = at(37.f, 30.f);
    const QImage image = draw(contextFor(acq, 0, only({9})));

    // The forefoot width runs from the lateral point (50, 105) to one cell right of the medial
    // point (160, 95), across the axis.
    int crossings = 0;
    for (int y = 90; y <= 110; ++y)
        crossings += pixel(image, 105, y) == kAxesColour ? 1 : 0;
    EXPECT_EQ(crossings, 1);
    EXPECT_EQ(pixel(image, 105, 100), kAxesColour);
    // The axis itself, from column 3 on, at row nearest(10 c - 90).
    EXPECT_EQ(pixel(image, 100, 100), kAxesColour);
    EXPECT_EQ(pixel(image, 110, 200), kAxesColour);
    // Icons at the cell corners of the fore and rear centres, under the lines: a ring pixel
    // two pixels left of and below the corner.
    const QImage icon(QStringLiteral(":/karvel/icons/ICO_CG.png"));
    EXPECT_EQ(image.pixel(98, 102), icon.pixel(3, 7));
    EXPECT_EQ(image.pixel(118, 302), icon.pixel(3, 7));

    const auto angle = karvel::angleBetweenFeet(r, 2, 3);
    ASSERT_TRUE(angle);
    const QImage expected = textsOnly({{{kSide - 90, kSide - 156}, QString::asprintf("Angle=%2.1f °", *angle)}});
    EXPECT_TRUE(sameIn(image, expected, QRect(kSide - 90, kSide - 156, 90, 13)));
}

TEST(Overlays, GaitPhasesDrawTheStanceBarBesideTheFoot)
{
    // Foot 1's centres climb from row 40 to row 22, two rows per image; its global image is drawn.
    Acquisition acq = blank(KV_KIND_DYNAMIC, 20);
    for (int i = 0; i < 10; ++i)
        acq.results.records[size_t(i)].centre = at(10.f, 40.f - 2.f * float(i));
    acq.markers[1] = 5;  // second phase from image 5
    acq.markers[2] = 30; // past the last image: ignored
    const QImage image = draw(contextFor(acq, 20, only({9, 27})));
    // S = (105, 405), E = (105, 225), xr = 90, bar from x = 70 to 89 over D = 180 pixels.
    EXPECT_EQ(pixel(image, 80, 380), QColor(0, 0, 255));
    EXPECT_EQ(pixel(image, 80, 347), QColor(0, 0, 255));
    EXPECT_EQ(pixel(image, 80, 345), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, 80, 300), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, 80, 250), QColor(0, 128, 0));
    EXPECT_EQ(pixel(image, 80, 225), QColor(0, 128, 0));
    EXPECT_EQ(pixel(image, 80, 224), QColor(Qt::black));
    EXPECT_EQ(pixel(image, 69, 300), QColor(Qt::black));
    EXPECT_EQ(pixel(image, 90, 300), kGaitColour) << "the vertical at xr";
    EXPECT_EQ(pixel(image, 102, 405), kGaitColour) << "from the start";
    EXPECT_EQ(pixel(image, 102, 225), kGaitColour) << "to the end";
    EXPECT_EQ(pixel(image, 102, 305), kGaitColour) << "from the second phase's image";
    EXPECT_EQ(pixel(image, 102, 315), QColor(Qt::black));

    // Too far apart sideways: nothing.
    acq.results.records[9].centre = at(40.f, 22.f);
    const QImage apart = draw(contextFor(acq, 20, only({9, 27})));
    EXPECT_EQ(pixel(apart, 80, 300), QColor(Qt::black));
}

TEST(Overlays, DegenerateInputsDrawNothingOutOfPlace)
{
    Acquisition acq = blank(KV_KIND_DYNAMIC, 4);
    acq.markers = {30, 40, 50, 60, 30, 40, 50, 60};
    const DrawOptions all = only({5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 21, 22, 23, 24, 27});

    OverlayContext noPlate = contextFor(acq, 0, all);
    noPlate.results.columns = 0;
    const QImage empty = draw(noPlate);
    EXPECT_EQ(empty.pixel(1, 1), QColor(Qt::black).rgb());

    // An image past the results list and a list with no results at all.
    draw(contextFor(acq, 40, all));
    acq.results.records.clear();
    draw(contextFor(acq, 2, all));
}

} // namespace
