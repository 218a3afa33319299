/*
 * Checks the exported trace calls on stored recordings by probing the picture presented for the
 * window. Recordings are straight walks of one sample a mm, so a pixel on the walk stands for a
 * known sample and shows where a frame or time window cut it. The fixture prepares palette, tool
 * switches and draw target; PlatformTraces draws on the posturography plate alone, CoupledTraces
 * over a pressure image. In the coupled case the trace call leaves the trace waiting, and the next
 * KVDraw puts it on the picture.
 */
#include "tests/engine/PosturoDatabase.h"

#include "engine/display/DisplayState.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/Palette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cmath>

namespace {

using namespace karvel;

// The colours all differ, so an exact match tells which trace or tool painted a pixel.
const QColor kBlack(0, 0, 0);
const QColor kPath(200, 10, 10);
const QColor kTool(10, 10, 200);
const QColor kFirst(250, 120, 0);
const QColor kSecond(0, 220, 90);

// The exported calls take colours as integers in the form windowsColour builds.
uint32_t windows(const QColor &c) { return windowsColour(c.red(), c.green(), c.blue()); }

// A walk at 10 samples a second along x from -100 mm, at height y.
SwayTrace walkAlongX(int samples, double y)
{
    SwayTrace t;
    t.frequency = 10.0;
    for (int i = 0; i < samples; ++i) {
        // Sample n, counted from 1, lies at x = n - 101: the first at -100, the 101st at 0, the
        // 200th at 99.
        t.x.push_back(i - 100.0);
        t.y.push_back(y);
    }
    return t;
}

class TraceViews : public PosturoDatabaseTest
{
protected:
    void SetUp() override
    {
        PosturoDatabaseTest::SetUp();
        // Starts from the default colours, so that nothing set by an earlier test shows through
        // the three slots changed below.
        KVInitColors();
        KVSetColor(kBackground, windows(kBlack));
        KVSetColor(kGaitLine, windows(kPath));
        KVSetColor(kHighlight, windows(kTool));
        KVSetOutilsDraw(0, 0.5, nullptr, nullptr);
        // size() is virtual and gives the derived fixture's value here in SetUp; a call from this
        // class's constructor would not.
        m_window.resize(size(), size());
        KVInitDraw(&m_window, 0, 0, uint16_t(size()), uint16_t(size()));
    }

    void TearDown() override
    {
        // Resets the colours before the base class tears its part down.
        KVInitColors();
        PosturoDatabaseTest::TearDown();
    }

    // Side of the square drawing in pixels, which the derived fixtures match to their plate.
    virtual int size() const { return 440; }
    QImage shown() const { return presentedImage(&m_window); }

    // Returns the new norm's key, or -1 when the insert fails. RETURNING makes the INSERT yield a
    // row, so next() has to step onto it before the value is read.
    int32_t insertNorm(double minX, double maxX, double minY, double maxY)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO norme (XMoy_Min, XMoy_Max, YMoy_Min, YMoy_Max, NOM) VALUES (?, ?, ?, ?, 'N') "
                                 "RETURNING PK_NORME"));
        for (double v : {minX, maxX, minY, maxY})
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    QWidget m_window;
};

// The posturography plate alone: 440 mm across 440 pixels.
class PlatformTraces : public TraceViews
{
protected:
    int32_t initFlags() const override { return TraceViews::initFlags() | KV_INIT_POSTURO_PLATE_MODE; }

    // The platform's y runs upwards and pixel rows downwards: y = 0 falls on 440 - 135.47 =
    // 304.53, so at(0, 20) is column 220, row 285.
    static QPoint at(double x, double y)
    {
        return {int(std::nearbyint(x + 220.0)), int(std::nearbyint(440.0 - 135.47005383792515 - y))};
    }
};

TEST_P(PlatformTraces, KVDrawCGDrawsTheRecordingUpToItsFrame)
{
    const int32_t key = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(walkAlongX(200, 20.0))});
    // Frame 150 draws up to the 150th sample, which lies at x = 49.
    ASSERT_EQ(KVDrawCG(key, 150, 0, 0, 1.f, KV_REF_TRIANGLE_CENTRE, KV_TRACE_TO_WINDOW), KV_TRACE_DRAWN);
    EXPECT_EQ(shown().pixelColor(at(0, 20)), kPath) << "sample 101";
    EXPECT_EQ(shown().pixelColor(at(60, 20)), kBlack) << "sample 161 is still to come";
    // Frames count from 1 in the call and from 0 in the state.
    EXPECT_EQ(displayState().traceView.frameIndex, 149);

    EXPECT_EQ(KVDrawCG(key, 201, 0, 0, 1.f, 0, 0), KV_TRACE_SAMPLE_REFUSED);
    EXPECT_EQ(KVDrawCG(key, 150, 0, 0, 1.f, 9, 0), KV_TRACE_REFUSED);
    EXPECT_EQ(KVDrawCG(key, 150, 0, 0, 0.f, 0, 0), KV_TRACE_REFUSED);
    // NaN fails every ordered comparison, so a plain test for a scale of 0 or less would let it
    // through.
    EXPECT_EQ(KVDrawCG(key, 150, 0, 0, NAN, 0, 0), KV_TRACE_REFUSED);
    // A key that cannot be loaded also wipes the trace drawn before.
    EXPECT_EQ(KVDrawCG(key + 50, 1, 0, 0, 1.f, 0, 0), KV_TRACE_NOT_LOADED);
    EXPECT_EQ(shown().pixelColor(at(0, 20)), kBlack) << "cleared";
    drawTarget() = {};
    EXPECT_EQ(KVDrawCG(key, 150, 0, 0, 1.f, 0, 0), KV_TRACE_NO_TARGET);
}

TEST_P(PlatformTraces, KVDrawMultiCGSuperimposesTheSlotsWindowsAndLeavesTheSettingsAsTheyWere)
{
    const int32_t first = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(walkAlongX(200, 30.0))});
    const int32_t second = insertPosturo({KV_KIND_POSTURO_ONLY, 10, sampleBytes(walkAlongX(200, -30.0))});
    const int32_t still = insertPosturo({KV_KIND_POSTURO_ONLY, 0, sampleBytes(walkAlongX(200, 60.0))});
    const int32_t norm = insertNorm(-40, 40, 10, 50);
    // The remaining slots are 0 and hold no recording.
    int32_t keys[8] = {first, second, still};
    ASSERT_EQ(KVLoadMultiPost(keys), KV_DONE);
    // At 10 samples a second the window keeps x from -50 to 99.
    KVCutPosturo(5.f, 20.f); // samples 50 .. 199
    KVSetOutilsDraw(KV_TRACE_NORM | KV_TRACE_GRID, 0.5, nullptr, nullptr);
    // A copy taken before the drawing, to compare with the settings after it.
    const DrawOptions options = engine().drawOptions;

    // Frames count from the start of the window: 150 ends at index 50 + 149 = 199, x = 99, and 100
    // ends at index 149, x = 49. Counted from the start of the recording, 150 would stop at x = 49
    // and miss the probe at 90.
    const int16_t frames[8] = {150, 100, 200};
    const uint32_t colours[8] = {windows(kFirst), windows(kSecond), windows(kFirst)};
    const uint32_t tools[8] = {windows(kFirst), windows(kSecond), windows(kFirst)};
    // A key of 0 gives the second slot no norm.
    const int32_t norms[8] = {norm, 0};
    ASSERT_EQ(KVDrawMultiCG(frames, colours, tools, norms, first, 0, 0, 1.f, KV_REF_TRIANGLE_CENTRE, KV_TRACE_TO_WINDOW),
              KV_TRACE_DRAWN);
    const QImage image = shown();
    EXPECT_EQ(image.pixelColor(at(-40, 30)), kFirst) << "sample 60 of the window";
    EXPECT_EQ(image.pixelColor(at(90, 30)), kFirst) << "its 150th";
    EXPECT_EQ(image.pixelColor(at(-55, 30)), kBlack) << "before the window";
    EXPECT_EQ(image.pixelColor(at(20, -30)), kSecond) << "the second slot's 71st";
    EXPECT_EQ(image.pixelColor(at(60, -30)), kBlack) << "past its frame of 100";
    EXPECT_EQ(image.pixelColor(at(10, 60)), kBlack) << "a recording without frequency draws nothing";
    // A corner of the norm's rectangle, then a point on its lower edge.
    EXPECT_EQ(image.pixelColor(at(40, 50)), kFirst) << "the first slot's norm, in its colour";
    EXPECT_EQ(image.pixelColor(at(0, 10)), kFirst);

    // The slots were drawn in colours of their own, yet the palette must still hold those set in
    // SetUp.
    EXPECT_EQ(KVGetColor(kGaitLine), windows(kPath)) << "the palette as it was";
    EXPECT_EQ(KVGetColor(kHighlight), windows(kTool));
    EXPECT_EQ(engine().drawOptions, options);

    // Every colour below 1: the background alone, no grid.
    const uint32_t none[8] = {};
    ASSERT_EQ(KVDrawMultiCG(frames, none, none, nullptr, first, 0, 0, 1.f, 0, KV_TRACE_TO_WINDOW), KV_TRACE_DRAWN);
    const QImage blank = shown();
    int other = 0;
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            other += blank.pixelColor(x, y) == kBlack ? 0 : 1;
    EXPECT_EQ(other, 0);

    // The frame array is required, whereas a null norm array is accepted above.
    EXPECT_EQ(KVDrawMultiCG(nullptr, colours, tools, nullptr, first, 0, 0, 1.f, 0, 0), KV_TRACE_REFUSED);
    EXPECT_EQ(KVDrawMultiCG(frames, colours, tools, nullptr, first, 0, 0, 1.f, 7, 0), KV_TRACE_REFUSED);

    // The picture goes to a file of its own in a private folder, never to a shared name.
    char path[1024] = {};
    QStringList files;
    // Two drawings in a row show that a second picture does not reuse the first one's name.
    for (int drawing = 0; drawing < 2; ++drawing) {
        ASSERT_EQ(KVDrawMultiCG(frames, colours, tools, nullptr, first, 0, 0, 1.f, 0, KV_TRACE_TO_FILE), KV_TRACE_DRAWN);
        ASSERT_GT(KVGetPictureFile(path, sizeof path), 0);
        files << QString::fromUtf8(path);
        EXPECT_EQ(QImage(files.back()).pixelColor(at(90, 30)), kFirst);
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("_system.bmp"))));
    // Neither the group nor others may read the folder that holds the picture.
    EXPECT_EQ(QFileInfo(QFileInfo(files[0]).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

ON_EVERY_BACKEND(PlatformTraces);

// Coupled recordings on the 48 x 48 plate of 8.5 mm drawn on 480 pixels: 10 pixels a cell.
class CoupledTraces : public TraceViews
{
protected:
    int size() const override { return 480; }

    // 480 pixels over 48 x 8.5 = 408 mm make 1.176 pixels a mm, so x = 150 lies at column 416 and
    // y = 0 at row 357.
    static QPoint onPlatform(double x, double y)
    {
        const double k = 480.0 / (48 * 8.5);
        return {int(std::nearbyint(x * k + 240.0)), int(std::nearbyint(480.0 - 104.47005383792515 * k - y * k))};
    }
};

TEST_P(CoupledTraces, PendingTracesWaitForTheNextImageWithTheirOwnCopyOfTheArrays)
{
    // 400 samples at 40 a second last 10 s, so the cut from 0 to 10 s below keeps them all.
    SwayTrace walk = walkAlongX(400, 0.0);
    walk.frequency = 40.0;
    const int32_t recording = insertPosturo({KV_KIND_COUPLED, 40, sampleBytes(walk, true)});
    const int32_t coupled = insertPressure(KV_KIND_COUPLED, 50, 40, [](int) { return QPoint(20, 24); }, recording);
    ASSERT_EQ(KVLoadData(coupled, nullptr), 50);
    int32_t keys[4] = {recording};
    ASSERT_EQ(KVLoadMultiPost(keys), KV_DONE);
    KVCutPosturo(0.f, 10.f);
    KVSetOutilsDraw(KV_TRACE_FEET, 0.5, nullptr, nullptr);
    {
        int16_t frames[4] = {400};
        uint32_t colours[4] = {windows(kFirst)};
        uint32_t tools[4] = {windows(kFirst)};
        ASSERT_EQ(KVDrawMultiCG(frames, colours, tools, nullptr, coupled, 0, 0, 1.f, 0, KV_TRACE_TO_WINDOW), KV_TRACE_DRAWN);
        // Either change would hide the trace if the engine still read the caller's arrays at the
        // next KVDraw, and the arrays are gone by then.
        frames[0] = 0;
        colours[0] = 0;
    }
    EXPECT_TRUE(shown().isNull()) << "nothing drawn before the next image";
    ASSERT_EQ(KVDraw(coupled, 1, 0, KV_DRAW_NORMAL), KV_DRAWN);
    EXPECT_EQ(shown().pixelColor(onPlatform(150, 0)), kFirst) << "sample 251, in the colour given then";
    EXPECT_EQ(shown().pixelColor(245, 305), QColor(128, 128, 128)) << "the plate's centre of pressure, cell 24, 30";

    // A new drawing window drops the waiting traces: the acquisition's own trace is drawn
    // over its image up to its frame, in the palette's colour.
    KVInitDraw(&m_window, 0, 0, 480, 480);
    // Frame 200 ends at x = 99, between the two probes.
    ASSERT_EQ(KVDrawCG(coupled, 200, 0, 0, 1.f, 0, 0), KV_TRACE_DRAWN);
    ASSERT_EQ(KVDraw(coupled, 1, 0, KV_DRAW_NORMAL), KV_DRAWN);
    EXPECT_EQ(shown().pixelColor(onPlatform(50, 0)), kPath) << "sample 151";
    EXPECT_EQ(shown().pixelColor(onPlatform(150, 0)), kBlack) << "sample 251 is past the frame";
    // The limit is the trace's 400 samples, not the 50 pressure images.
    EXPECT_EQ(KVDrawCG(coupled, 401, 0, 0, 1.f, 0, 0), KV_TRACE_SAMPLE_REFUSED) << "400 samples";
}

ON_EVERY_BACKEND(CoupledTraces);

} // namespace
