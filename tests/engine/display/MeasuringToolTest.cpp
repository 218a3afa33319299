/*
 * Checks the measuring tool at two levels: the text helpers on plain numbers, then the whole tool
 * driven through the KV calls on a drawn image. The fixture stores one synthetic static recording,
 * draws it in a 480 x 480 window and attaches the tool to that window. Each tool test then starts
 * a measure, feeds it pixel positions with KVMesureMove and KVMesureSet, and reads back the texts
 * and kept items. Start has to come before the first point, since points set with nothing pending
 * are refused.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/MeasureItems.h"
#include "engine/display/MeasuringTool.h"
#include "engine/display/Palette.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/Units.h"
#include "engine/include/karvel.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

TEST(MeasureTexts, LengthsAnglesAndAreas)
{
    const karvel::UnitLabels metric;
    EXPECT_EQ(karvel::lengthText(2, 3, 12, 3, 5.0, metric), QStringLiteral("   5.0 cm")) << "10 sensors of 5 mm";
    // The same 5 cm in inches is 1.97, or 0.197 tens of inches, hence 0.2.
    EXPECT_EQ(karvel::lengthText(0, 0, 10, 0, 5.0, karvel::buildUnitLabels(0, 1, metric)),
              QStringLiteral("   0.2 x10in"));
    struct Case { QPointF p1, vertex, p3; const char *text; };
    // The angle is taken at the middle point. When that point coincides with an end, no angle
    // exists and the text is empty.
    for (const Case c : {Case{{0, 0}, {10, 0}, {20, 0}, "180.0°"}, Case{{10, 0}, {0, 0}, {0, 10}, "90.0°"},
                         Case{{0, 0}, {0, 0}, {5, 5}, ""}, Case{{10, 0}, {0, 0}, {10, 10}, "45.0°"}})
        EXPECT_EQ(karvel::angleText(c.p1, c.vertex, c.p3), QString::fromUtf8(c.text));
    // The ellipse inscribed in 4 x 2 sensors of 10 mm: pi x 2 x 1 cm².
    EXPECT_EQ(karvel::areaText(0, 0, 4, 2, 10.0, 10.0, metric), QStringLiteral("  6.28 cm²"));
}

// Receives the engine's messages.
struct ProgramWindow : QWidget
{
    QList<int> messages;
    bool event(QEvent *e) override
    {
        // Keeps only application-defined event types, so Qt's own show, resize or paint events
        // never enter the list.
        if (e->type() >= QEvent::User && e->type() < QEvent::MaxUser)
            messages << int(e->type());
        return QWidget::event(e);
    }
};

class MeasuringToolTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(KVCheckDBVersion("KVBASE", true, 26), 1);
        KVInit(0, &m_program, "KVBASE", 0);
        // tool() dereferences this pointer, so a null stops the set-up here and the test body does
        // not run.
        ASSERT_TRUE(karvel::measuringTool());
        karvel::Acquisition acq;
        acq.kind = KV_KIND_STATIC;
        acq.plate.platform = 9;
        acq.plate.columns = acq.plate.rows = 48;
        acq.plate.pitchX = acq.plate.pitchY = 8.5f;
        acq.cellsPerImage = acq.plate.cellsPerImage = 48 * 48;
        acq.imageCount = 1;
        acq.weight = 70.0;
        acq.resizeImages(1);
        // Loads rows 10 to 29 and columns 10 to 19: 200 sensors of 0.7225 cm², about 144.5 cm²,
        // which the zone test relies on.
        for (int row = 10; row < 30; ++row)
            for (int column = 10; column < 20; ++column)
                acq.image(0)[size_t(row * 48 + column)] = 120;
        m_key = karvel::AcquisitionStore::savePressure(karvel::EngineTables::shared(), acq);
        m_window.resize(480, 480);
        KVInitDraw(&m_window, 0, 0, 480, 480); // 10 pixels per sensor
        ASSERT_EQ(KVDraw(m_key, 1, 1, 1), 1);
        KVMesureInit(&m_window, 0xFFFFFF);
    }

    karvel::TfmToolMes &tool() { return *karvel::measuringTool(); }

    ProgramWindow m_program;
    QWidget m_window;
    int32_t m_key = 0;
};

TEST_F(MeasuringToolTest, ALengthIsKeptDrawnAndAnnounced)
{
    // The return value is the number of points still to be set: 1 after a length's first point, 2
    // after an angle's. It is also 0 when nothing is pending.
    EXPECT_EQ(KVMesureSet(10, 10), 0) << "no measure pending";
    tool().start(karvel::MeasureKind::Length);
    KVMesureMove(50, 50);
    EXPECT_EQ(tool().coordinateText(), QStringLiteral("(5.0/5.0)"));
    EXPECT_EQ(KVMesureSet(50, 50), 1);
    KVMesureMove(150, 50);
    // 100 pixels are 10 sensors of 8.5 mm, hence 8.5 cm.
    EXPECT_EQ(tool().resultsText(), QStringLiteral("   8.5 cm")) << "the result follows the cursor";
    EXPECT_EQ(KVMesureSet(150, 50), 0);
    ASSERT_EQ(tool().items().size(), 1u);
    EXPECT_EQ(tool().memoryLabels(), QStringList{QStringLiteral("Longueur/   8.5 cm")});
    // No event loop runs here, so queued messages must be delivered by hand before the list is
    // read.
    QCoreApplication::sendPostedEvents(&m_program);
    EXPECT_TRUE(m_program.messages.contains(KV_MSG_MEASURES_CHANGED));

    // Drawn over the next image, on the row of its points, in the axes colour.
    ASSERT_EQ(KVDraw(m_key, 1, 1, 1), 1);
    const QImage drawn = karvel::presentedImage(&m_window);
    // (100, 50) lies halfway along the line from (50, 50) to (150, 50).
    EXPECT_EQ(drawn.pixelColor(100, 50), karvel::palette().colour(karvel::kAxes));
    KVConfig(20, 0);
    ASSERT_EQ(KVDraw(m_key, 1, 1, 1), 1);
    EXPECT_NE(karvel::presentedImage(&m_window).pixelColor(100, 50), karvel::palette().colour(karvel::kAxes));
    // Switches the kept measures back on for later drawing.
    KVConfig(20, 1);
}

TEST_F(MeasuringToolTest, ZonesSnapToTheGridAndAnEmptyZoneIsInvalid)
{
    tool().start(karvel::MeasureKind::Zone);
    // Corners go to the nearest grid line: 10.3 and 9.8 both give 10, and 19.9 and 30.2 give 20
    // and 30. The zone thus covers exactly the loaded block.
    KVMesureSet(103, 98);
    KVMesureMove(150, 150);
    KVMesureMove(199, 302);
    EXPECT_TRUE(tool().resultsText().isEmpty()) << "zone statistics wait for the band's repaint";
    tool().refreshPendingResult();
    EXPECT_TRUE(tool().resultsText().startsWith(QStringLiteral("Surf.   144")));
    KVMesureSet(199, 302);
    ASSERT_EQ(tool().items().size(), 1u);
    EXPECT_EQ(tool().memoryLabels().last(), QStringLiteral("Zone/(10/10),(20/30)"));
    // 200 loaded sensors of 8.5 x 8.5 mm; a still image has no contact time.
    EXPECT_TRUE(tool().items().back().text.startsWith(QStringLiteral("Surf.   144 cm²\r\nP.Max. ")))
        << qPrintable(tool().items().back().text);
    EXPECT_TRUE(tool().items().back().text.contains(QStringLiteral("Temps     0 ms")));

    tool().start(karvel::MeasureKind::Zone);
    KVMesureSet(100, 100);
    // Both corners snap to (10, 10), so the zone has no extent; it is still kept, with its area
    // figure left blank.
    KVMesureSet(102, 101);
    EXPECT_TRUE(tool().items().back().text.startsWith(QStringLiteral("Surf.  cm²"))) << "no columns nor rows";
}

TEST_F(MeasuringToolTest, EraseClearAndCancel)
{
    tool().start(karvel::MeasureKind::Angle);
    EXPECT_EQ(KVMesureSet(0, 0), 2);
    tool().cancel();
    EXPECT_FALSE(tool().isPending());
    EXPECT_EQ(KVMesureSet(10, 10), 0);

    tool().start(karvel::MeasureKind::Comment);
    tool().setComment(QStringLiteral("Hallux valgus"));
    KVMesureSet(10, 10);
    KVMesureSet(60, 60);
    EXPECT_EQ(tool().memoryLabels().last(), QStringLiteral("Commentaire/Hallux valgus"));
    // No selection is made first: the item just kept is already the selected one.
    tool().removeSelected();
    EXPECT_TRUE(tool().items().empty());
    tool().removeSelected(); // nothing selected: nothing happens
    tool().start(karvel::MeasureKind::Length);
    KVMesureSet(10, 10);
    KVMesureSet(60, 60);
    KVMesureClear();
    EXPECT_TRUE(tool().items().empty());
    EXPECT_TRUE(tool().memoryLabels().isEmpty());
}

} // namespace
