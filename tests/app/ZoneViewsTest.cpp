// The zone, sequential, trace and medio-lateral views on the real engine, on measures of the
// simulated plate: a static footprint and a dynamic step of each foot.

#include "app/shell/analysis/LateralWindow.h"
#include "app/shell/analysis/SequentialPage.h"
#include "app/shell/analysis/SevenZoneWindow.h"
#include "app/shell/analysis/TraceWindow.h"
#include "app/shell/analysis/TwelveZoneView.h"
#include "app/shell/analysis/TwelveZoneWindow.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/IsoDialog.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QPointer>
#include <QTest>

#include <cmath>

namespace {

using shell::SequentialPage;
using shell::TfmAnaSeq;
using shell::ZoneCurves;

class ZoneViewsTest : public MainWindowTest
{
protected:
    SequentialPage &sequential() { return *w().page<SequentialPage>(); }
    shell::PageContext &context() { return sequential().context(); }
    const shell::MeasureSlot &current() { return w().display().mesures().currentSlot(); }
    static QString file(const char *name) { return TestHome::instance().file(QLatin1String(name)); }
    // The cells of a table's row as printed: its heading, then its cells.
    static QStringList printedRow(const QTableWidget &table, int row)
    {
        QStringList cells;
        if (!table.verticalHeader()->isHidden())
            cells << table.verticalHeaderItem(row)->text();
        for (int c = 0; c < table.columnCount(); ++c)
            if (const QString t = table.item(row, c) ? table.item(row, c)->text() : QString(); !t.isEmpty())
                cells << t;
        return cells;
    }

    static double globalSurfaces(const TfmAnaSeq &view)
    {
        double sum = 0;
        for (int zone = 1; zone <= 12; ++zone)
            sum += view.curves(zone).global[shell::ZoneSurface];
        return sum;
    }
    // The zone whose curve carries the most surface, and its heaviest image.
    static std::pair<int, int> busiestZone(const TfmAnaSeq &view)
    {
        std::pair<int, int> best{0, 0};
        double most = 0;
        for (int zone = 1; zone <= 12; ++zone)
            for (const QPointF &p : view.curves(zone).series[shell::ZoneSurface])
                if (p.y() > most) {
                    most = p.y();
                    best = {zone, int(p.x())};
                }
        return best;
    }
};

TEST_F(ZoneViewsTest, StaticFootprintHasNoImagesToStepOrTurn)
{
    acquireStatic(QStringLiteral("SEQUENCE"));
    ASSERT_EQ(current().type, QStringLiteral("S"));
    w().showPage(w().indexOf<SequentialPage>());
    TfmAnaSeq &view = *sequential().view();
    EXPECT_TRUE(view.tbPodo->isHidden());
    EXPECT_FALSE(view.cbRotation->isEnabled());
    EXPECT_GT(globalSurfaces(view), 0) << "the foot lies within its twelve zones";
    EXPECT_EQ(view.foot(), 1);
    // The right foot alone: its zones are found again.
    sequential().chooseFoot(2);
    EXPECT_TRUE(sequential().B_SeqRight->isChecked());
    EXPECT_GT(globalSurfaces(view), 0);
    w().showPage(w().indexOf<shell::DetailPage>());
}

TEST_F(ZoneViewsTest, DynamicStepInTwelveZonesStraightenedIntoANewMeasure)
{
    acquireStatic(QStringLiteral("DOUZE"));
    acquireDynamic();
    ASSERT_EQ(current().type, QStringLiteral("D"));
    const int count = current().count;
    w().showPage(w().indexOf<SequentialPage>());
    TfmAnaSeq &view = *sequential().view();
    snapshot("zones-sequential");
    ASSERT_FALSE(view.tbPodo->isHidden());
    EXPECT_EQ(view.tbPodo->maximum(), count + 1);
    EXPECT_EQ(view.tbPodo->value(), count + 1) << "opens on the global image";

    // The table shows the curves at the image of the track bar, the global values past them.
    const auto [zone, image] = busiestZone(view);
    ASSERT_GT(zone, 0);
    EXPECT_EQ(view.curves(zone).series[shell::ZoneSurface].size(), count);
    view.tbPodo->setValue(image);
    const QList<QPointF> &surfaces = view.curves(zone).series[shell::ZoneSurface];
    EXPECT_EQ(view.ResGrid->item(zone - 1, 2)->text(), QString::asprintf("%.0f", surfaces[image - 1].y()));
    view.tbPodo->setValue(count + 1);
    EXPECT_TRUE(view.ResGrid->item(zone - 1, 1)->text().endsWith(QStringLiteral(" N"))) << "the global force is a weight";
    // The headings carry the engine's units, known only once it has started (after the page was made).
    EXPECT_EQ(view.ResGrid->horizontalHeaderItem(2)->text(), QStringLiteral("Surface (cm²)"));
    double largest = 0;
    for (int z = 1; z <= 12; ++z)
        for (const QPointF &p : view.curves(z).series[shell::ZoneForce])
            largest = std::max(largest, p.y());
    EXPECT_LE(largest, 100.0 + 1e-9) << "a zone's force is a share of the heaviest image's";

    // A zone hidden from the map leaves its charts, its row keeps its values.
    const QString kept = view.ResGrid->item(zone - 1, 2)->text();
    view.toggleZone(zone);
    EXPECT_FALSE(view.charts.charts[shell::ZoneSurface]->chart()->series()[zone - 1]->isVisible());
    view.tbPodo->setValue(image);
    EXPECT_EQ(view.ResGrid->item(zone - 1, 2)->text(), kept);
    view.toggleZone(zone);

    // Moving the toe-gap row moves the midfoot rows with it.
    const int y3 = view.lines()[2].a.y();
    const int y4 = view.lines()[3].a.y() + 2;
    view.moveLine(3, -1, QPoint(10, y4));
    EXPECT_EQ(view.lines()[5].a.y(), int(std::trunc(y4 + (y3 - y4) / 3.0)));

    // Straightening: both feet's angles, the right one in the edit.
    view.cbRotation->setChecked(true);
    EXPECT_FALSE(view.P_Rotation->isHidden());
    view.B_Rotate->click();
    EXPECT_EQ(view.lAngles->text(), QString::asprintf("%3d ; %3d", view.angle(1), view.angle(2)));
    EXPECT_EQ(view.eAngle->value(), view.angle(2));
    EXPECT_TRUE(sequential().B_SeqRight->isChecked());
    view.eAngle->setValue(7);
    EXPECT_EQ(view.angle(2), 7);

    const int sourceMeasure = current().measureKey;
    const int created = view.validateRotation();
    ASSERT_GT(created, 0);
    const auto row = data().table(QStringLiteral("mesure")).find(created);
    ASSERT_TRUE(row);
    const auto source = data().table(QStringLiteral("mesure")).find(sourceMeasure);
    EXPECT_EQ(row->value(QStringLiteral("Note")).toString(),
              QStringLiteral("Mesure retournée de ") + source->value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm:ss")));
    EXPECT_TRUE(row->value(QStringLiteral("POST_SEQ")).toBool());
    EXPECT_EQ(row->value(QStringLiteral("Type")).toString(), QStringLiteral("D"));
    EXPECT_EQ(row->value(QStringLiteral("NbImage")).toInt(), count);
    EXPECT_EQ(current().measureKey, created) << "the straightened measure is loaded";
    EXPECT_EQ(view.angle(1) + view.angle(2), 0);
    EXPECT_EQ(view.eAngle->value(), 0);
    w().showPage(w().indexOf<shell::DetailPage>());
}

TEST_F(ZoneViewsTest, ZoneWindowsTraceAndMedioLateralOfADynamicStep)
{
    acquireStatic(QStringLiteral("ZONES"));
    acquireDynamic();
    ASSERT_EQ(current().type, QStringLiteral("D"));
    const int count = current().count;

    {
        shell::TfrmAnal12Zone window(context(), &w());
        window.show();
        snapshot("zones-12-window");
        EXPECT_TRUE(window.view()->cbRotation->isHidden());
        EXPECT_EQ(window.view()->foot(), 1);
        window.B_Right->trigger();
        EXPECT_EQ(window.view()->foot(), 2);
        EXPECT_FALSE(window.btExcel->isEnabled());
        // The printout: the patient, the units in the headings, the zones' values in their rows.
        ASSERT_EQ(printThroughPreview(window.B_Print, file("twelve.pdf")), 1);
        const QTableWidget &grid = *window.view()->ResGrid;
        QStringList expected{QStringLiteral("Analyse 12 zones"), QStringLiteral("ZONES Anne"), QStringLiteral("Force (%)"),
                             QStringLiteral("Surface (cm²)"), QStringLiteral("P.Max. (g/cm²)"), QStringLiteral("P.Moy. (g/cm²)")};
        for (int row = 0; row < 12; ++row)
            expected << printedRow(grid, row);
        const QString text = pdfText(file("twelve.pdf"));
        EXPECT_TRUE(inOrder(text, expected)) << qPrintable(text);
    }

    {
        shell::TfrmAnalZone window(context(), &w());
        window.resize(1200, 800);
        window.show();
        double loaded = 0;
        for (int foot = 1; foot <= 2; ++foot)
            for (int zone = 1; zone <= 7; ++zone) {
                const ZoneCurves &c = window.curves(foot, zone);
                EXPECT_EQ(c.series[shell::ZoneSurface].size(), count) << foot << " " << zone;
                loaded += c.global[shell::ZoneSurface];
            }
        EXPECT_GT(loaded, 0);
        // h4 lowered: the heel row follows and snaps to a cell corner.
        const shell::ZoneTemplate before = window.zoneTemplateOf(1);
        window.dragHandle(1, 3, before.handles[3] + QPoint(0, 12));
        EXPECT_NE(window.zoneTemplateOf(1).y2, before.y2);
        EXPECT_EQ(window.zoneTemplateOf(1).handles[2].y(), window.zoneTemplateOf(1).y2);
        snapshot("zones-7-window");
        window.showImage(count + 10);
        EXPECT_EQ(window.image(), count);
        EXPECT_DOUBLE_EQ(window.left.charts[0]->marks().front().from, count);
        // The printout: both feet's zones with the global image's values under their units.
        ASSERT_EQ(printThroughPreview(window.B_Print, file("seven.pdf")), 1);
        QStringList expected{QStringLiteral("Analyse par zones"), QStringLiteral("ZONES Anne"), QStringLiteral("Force (N)"),
                             QStringLiteral("Surface (cm²)"), QStringLiteral("P.Moy. (g/cm²)"), QStringLiteral("P.Max. (g/cm²)"),
                             QStringLiteral("Durée (ms)")};
        for (int foot = 1; foot <= 2; ++foot)
            for (int zone = 1; zone <= 7; zone += 6) {
                const ZoneCurves &c = window.curves(foot, zone);
                expected << (foot == 1 ? QStringLiteral("Pied gauche - Zone") : QStringLiteral("Pied droit - Zone")) + QString::number(zone)
                         << QString::asprintf("%5.2f", c.global[shell::ZoneForce]).trimmed()
                         << QString::asprintf("%5.2f", c.global[shell::ZoneSurface]).trimmed();
            }
        const QString text = pdfText(file("seven.pdf"));
        EXPECT_TRUE(inOrder(text, expected)) << qPrintable(text);
    }

    {
        shell::TfmAnaTrace trace(context(), 1, &w());
        trace.resize(700, 800);
        trace.show();
        snapshot("zones-trace");
        w().display().mesures().currentSlot().image = count;
        QList<QPointF> centres;
        for (int i = 1; i <= count; ++i) {
            float x = 0, y = 0;
            KVGetCgCoord(current().key, int16_t(i), 1, &x, &y);
            centres << QPointF(x, y);
        }
        const int late = count * 3 / 4, early = count / 4;
        ASSERT_TRUE(trace.pickAt(trace.pixelOf(centres[late - 1]).toPoint()));
        ASSERT_TRUE(trace.pickAt(trace.pixelOf(centres[early - 1]).toPoint()));
        ASSERT_EQ(trace.picked().size(), 2);
        EXPECT_LT(trace.picked()[0], trace.picked()[1]) << "listed in image order";
        EXPECT_EQ(trace.sgTrace->item(0, 3)->text(), QStringLiteral("-"));
        // The printout: the points' rows under the headings with their units.
        ASSERT_EQ(printThroughPreview(trace.B_Print, file("trace.pdf")), 1);
        const QString printed = pdfText(file("trace.pdf"));
        // (the narrow headings break over lines: only those on one line are read)
        EXPECT_TRUE(inOrder(printed, QStringList{QStringLiteral("Analyse de la trace"), QStringLiteral("ZONES Anne"), QStringLiteral("Durée (ms)"),
                                                 QStringLiteral("Dist. (mm)")}
                                         + printedRow(*trace.sgTrace, 0) + printedRow(*trace.sgTrace, 1)))
            << qPrintable(printed);
        EXPECT_FALSE(printed.contains(QStringLiteral("Point 3"))) << "rows without a point stay off the paper";

        // On the centres of pressure a band drawn away from the trace zooms on it, drawn
        // leftwards goes back to the whole plate; a right drag pans; "1:1" resets.
        const QPoint away(4, 4);
        QTest::mouseClick(trace.pbDessin, Qt::LeftButton, {}, away);
        EXPECT_EQ(trace.view(), shell::pathzoom::View{}) << "the pressure image does not zoom";
        trace.findChild<QAction *>(QStringLiteral("B_Trace_Centres"))->trigger();
        QTest::mousePress(trace.pbDessin, Qt::LeftButton, {}, away);
        QTest::mouseRelease(trace.pbDessin, Qt::LeftButton, {}, away + QPoint(100, 100));
        const shell::pathzoom::View zoomed = trace.view();
        EXPECT_DOUBLE_EQ(zoomed.zoom, trace.pbDessin->width() / 100.0);
        EXPECT_EQ(trace.picked().size(), 2) << "a zoom picks nothing";
        EXPECT_EQ(w().display().painter().zoom, zoomed.zoom) << "the drawing frames as the main window does";
        QTest::mousePress(trace.pbDessin, Qt::RightButton, {}, QPoint(300, 300));
        QTest::mouseRelease(trace.pbDessin, Qt::RightButton, {}, QPoint(300, 300) - QPoint(60, 0));
        EXPECT_EQ(trace.view().dx, zoomed.dx + int(std::lround(60 / zoomed.zoom)));
        QTest::mousePress(trace.pbDessin, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseRelease(trace.pbDessin, Qt::LeftButton, {}, QPoint(150, 300));
        EXPECT_EQ(trace.view(), shell::pathzoom::View{});
        QTest::mousePress(trace.pbDessin, Qt::LeftButton, {}, away);
        QTest::mouseRelease(trace.pbDessin, Qt::LeftButton, {}, away + QPoint(100, 100));
        trace.B_Trace_Zoom->trigger();
        EXPECT_EQ(trace.view(), shell::pathzoom::View{});

        // "Isopression" brings the levels' dialog, whose levels go to the slots.
        trace.findChild<QAction *>(QStringLiteral("B_Trace_Iso"))->trigger();
        ASSERT_TRUE(trace.isoDialog()->isVisible());
        trace.isoDialog()->eIso2->setValue(40);
        EXPECT_EQ(current().iso[1], 40);
        trace.findChild<QAction *>(QStringLiteral("B_Trace_Normal"))->trigger();
        EXPECT_FALSE(trace.isoDialog()->isVisible());

        // "Animer" steps the images at the main window's pace.
        w().display().mesures().currentSlot().image = 1;
        trace.B_Trace_Anime->trigger();
        EXPECT_TRUE(trace.animated());
        EXPECT_TRUE(waitFor([&] { return current().image > 2; }, 5000));
        trace.B_Trace_Anime->trigger();
        EXPECT_FALSE(trace.animated());
        w().display().mesures().currentSlot().image = count;
        // Only images up to the one shown can be picked.
        w().display().mesures().currentSlot().image = early;
        if (trace.pickAt(trace.pixelOf(centres[count - 1]).toPoint())) {
            EXPECT_LE(trace.picked().back(), early);
        }
        trace.B_EffacerTout->trigger();
        EXPECT_TRUE(trace.picked().isEmpty());
        EXPECT_TRUE(trace.sgTrace->item(0, 0)->text().isEmpty());
    }

    {
        // Only measure 1: measure 2's panels hidden; one series per foot; the index of the image.
        shell::TfmAnaLateral lateral(context(), 1, 0, &w());
        EXPECT_TRUE(lateral.panel(2, 1)->isHidden());
        EXPECT_FALSE(lateral.panel(1, 2)->isHidden());
        EXPECT_EQ(lateral.chLeft->chart()->series().size(), 1);
        const int surface = int(shell::SideQuantity::Surface);
        const shell::SideCurves &c = lateral.curves(1, 1);
        EXPECT_EQ(c.difference[surface].size(), count + 1);
        EXPECT_EQ(lateral.image(), count + 1);
        EXPECT_EQ(w().display().mesures().slot(1).mode, KV_DRAW_LATERAL_MEDIAL);
        lateral.show();
        snapshot("zones-lateral");
        lateral.setQuantity(shell::SideQuantity::Surface);
        lateral.showImage(-4);
        EXPECT_EQ(lateral.image(), 1) << "left of the first image";
        const double medial = c.medial[surface][0];
        EXPECT_EQ(lateral.indexField(1, 1)->text(),
                  medial == 0 ? QStringLiteral("0.000") : QString::asprintf("%.03f", c.lateral[surface][0] / medial));
        // "Isopression" shows the levels' dialog over the footprints.
        lateral.setDisplayMode(KV_DRAW_ISOPRESSURE);
        EXPECT_TRUE(lateral.isoDialog()->isVisible());
        lateral.setDisplayMode(KV_DRAW_LATERAL_MEDIAL);
        EXPECT_FALSE(lateral.isoDialog()->isVisible());
        // The printout: each foot's sides, difference and index at the image, with their units.
        lateral.showImage(count / 2);
        ASSERT_EQ(printThroughPreview(lateral.B_Print, file("lateral.pdf")), 1);
        const auto left = shell::readingAt(c, shell::SideQuantity::Surface, count / 2);
        ASSERT_TRUE(left && left->lateral);
        const QString text = pdfText(file("lateral.pdf"));
        EXPECT_TRUE(inOrder(text, {QStringLiteral("Analyse médio-latérale"), QStringLiteral("ZONES Anne"), QStringLiteral("Latéral (cm²)"),
                                   QStringLiteral("Médial (cm²)"), QStringLiteral("Différence (cm²)"), QStringLiteral("Indice L/M"),
                                   QStringLiteral("Mesure 1 - Pied gauche"), QString::asprintf("%.2f", *left->lateral),
                                   QString::asprintf("%.2f", *left->medial), QString::asprintf("%.2f", left->difference),
                                   lateral.indexField(1, 1)->text(), QStringLiteral("Mesure 1 - Pied droit")}))
            << qPrintable(text);
    }
    EXPECT_NE(w().display().mesures().slot(1).mode, KV_DRAW_LATERAL_MEDIAL) << "the modes go back";

    // The trace stays beside the sequential page, maximised; its steps leave the page as it is
    // (the page would take its foot back and its track bar would jump to the global image);
    // closed, the page takes its foot back; leaving the page closes it.
    w().showPage(w().indexOf<SequentialPage>());
    sequential().view()->tbPodo->setValue(2);
    sequential().B_AnaTrace->trigger();
    QPointer<shell::TfmAnaTrace> beside = sequential().trace();
    ASSERT_TRUE(beside);
    EXPECT_FALSE(beside->isModal());
    EXPECT_TRUE(beside->windowState() & Qt::WindowMaximized);
    for (QAction *a : beside->findChildren<QAction *>())
        if (a->text() == QLatin1String(">"))
            a->trigger();
    EXPECT_EQ(sequential().view()->tbPodo->value(), 2);
    beside->close();
    ASSERT_TRUE(waitFor([&] { return !beside; }, 2000));
    EXPECT_EQ(sequential().view()->tbPodo->value(), count + 1);
    sequential().B_AnaTrace->trigger();
    beside = sequential().trace();
    w().showPage(w().indexOf<shell::DetailPage>());
    EXPECT_FALSE(beside);

    // The graph page opens each of them for its dynamic measures.
    w().showPage(w().indexOf<shell::GraphPage>());
    int opened = 0;
    {
        ModalScript script;
        script.then<shell::TfrmAnalZone>([&](shell::TfrmAnalZone *z) { ++opened; z->reject(); });
        script.then<shell::TfrmAnal12Zone>([&](shell::TfrmAnal12Zone *z) { ++opened; z->reject(); });
        script.then<shell::TfmAnaLateral>([&](shell::TfmAnaLateral *l) { ++opened; l->reject(); });
        for (const char *name : {"B_AnaZone", "B_Ana12Zone", "B_AnaLateral"})
            find<QPushButton>(name)->click();
    }
    EXPECT_EQ(opened, 3);
}

} // namespace
