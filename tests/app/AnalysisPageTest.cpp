// The detailed analysis page on the real engine: a static and a dynamic measure of the simulated
// plate studied in every mode, with the mosaic, the 3D surface and the measuring tool.

#include "app/shell/EngineText.h"
#include "app/shell/analysis/AnaDyn.h"
#include "app/shell/analysis/ComparisonPage.h"
#include "app/shell/analysis/PodoComparison.h"
#include "app/shell/analysis/AnalyseView.h"
#include "app/shell/analysis/ForeRearPanel.h"
#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/MosaicWindow.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/analysis/View3D.h"
#include "app/shell/main/Examen.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using shell::TfmKarvelMain;

// The helpers build the expected texts from the engine itself, so the tests hold for whatever
// footprint the simulated plate delivers and need no fixed numbers.
class AnalysisPageTest : public MainWindowTest
{
protected:
    static QString engineFormat(int32_t (*query)(char *, int32_t)) { return engineText(query); }

    // The three values of a slot's image as the engine gives them.
    static QStringList engineValues(const shell::MeasureSlot &s, int foot)
    {
        TResultValues r{};
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(KVResult(s.key, int16_t(s.image), uint8_t(foot), &r), 1);
        const QString surface = engineFormat(KVGetSurfFormat), pressure = engineFormat(KVGetPressureFormat);
        return {shell::formatValue(surface, r.surface), shell::formatValue(pressure, r.maxPressure),
                shell::formatValue(pressure, r.meanPressure)};
    }

    // Finds the tool among the application's top-level windows by title and class name; null when
    // none matches.
    static QWidget *measuringTool()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->windowTitle() == QLatin1String("Mesures") && top->inherits("karvel::TfmToolMes"))
                return top;
        return nullptr;
    }
};

TEST_F(AnalysisPageTest, StaticAndDynamicMeasuresInEveryModeMosaicAnd3D)
{
    acquireStatic(QStringLiteral("ANALYSE"));
    ASSERT_EQ(w().display().mesures().currentSlot().type, QStringLiteral("S"));
    w().showPage(w().indexOf<shell::DetailPage>());
    shell::TfmAnalyse *view = detail().analyseView();
    ASSERT_EQ(detail().shownView(), view);
    const shell::MeasureSlot &still = w().display().mesures().currentSlot();

    // Values and the feet's shares are the engine's.
    EXPECT_EQ((QStringList{view->lSurface->text(), view->lPMax->text(), view->lPMoy->text()}), engineValues(still, 0));
    EXPECT_FALSE(view->lSurface->text().trimmed().isEmpty());
    TLoadShare top{}, bottom{};
    // Splits foot 1 at half its height, the ratio the view is expected to open with.
    ASSERT_EQ(KVResultRepart(still.key, 1, 1, 0.5f, &top, &bottom), 1);
    EXPECT_EQ(view->feet[0]->topThrust->text(), shell::formatValue(QStringLiteral("%5.0f"), top.shareOfTotal));
    // The shares are percentages of the total: with 30 on top and 20 at the bottom, 80 * 50 * 0.01
    // gives 40.
    EXPECT_EQ(view->feet[0]->weight->text(),
              shell::formatValue(QStringLiteral("%5.0f"), 80 * (double(top.shareOfTotal) + bottom.shareOfTotal) * 0.01))
        << "the examination's weight times the foot's thrust";
    EXPECT_TRUE(view->P_Centre->isVisibleTo(view));
    ASSERT_TRUE(view->pLigne->isVisibleTo(view));

    // The split line dragged to 30 % of the drawing's height splits the feet there.
    const QRect drawing = view->pbDessin2->geometry();
    // Mouse positions are relative to the widget that receives them, hence the subtraction of the
    // line's own y. With the drawing at 20, 400 high, and the line at 220, the target is 20 + 120
    // - 220 = -80, that is 80 pixels up.
    const QPoint target(10, drawing.top() + drawing.height() * 3 / 10 - view->pLigne->y());
    QTest::mousePress(view->pLigne, Qt::LeftButton, {}, QPoint(10, 1));
    QTest::mouseMove(view->pLigne, target);
    QTest::mouseRelease(view->pLigne, Qt::LeftButton, {}, target);
    EXPECT_EQ(view->pHauteur->text(), QStringLiteral("30"));
    // Uses the ratio the view reached and not 0.3, since a drag in whole pixels may stop slightly
    // beside it.
    ASSERT_EQ(KVResultRepart(still.key, 1, 2, float(view->splitRatio()), &top, &bottom), 1);
    EXPECT_EQ(view->feet[1]->bottomSurface->text(), shell::formatValue(engineFormat(KVGetSurfFormat), bottom.surface));
    snapshot("analysis-1-static-normal");

    // A static footprint shows MaxLine or GaitLine, not both.
    find<QCheckBox>("cbGaitLine")->click();
    find<QCheckBox>("cbMaxLine")->click();
    EXPECT_TRUE(find<QCheckBox>("cbMaxLine")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("cbGaitLine")->isChecked());
    find<QCheckBox>("cbMaxLine")->click();

    // Iso-pressure: the dialog shows with mode 2 and its values reach every slot.
    detail().setDisplayMode(2);
    ASSERT_TRUE(detail().isoDialog()->isVisible());
    // The third box is index 2 of a slot's iso values. 10 lies below 75 and 50, so ordering leaves
    // those two alone, as the file checked below shows.
    detail().isoDialog()->eIso3->setValue(10);
    EXPECT_EQ(w().display().mesures().slot(1).iso[2], 10);
    EXPECT_EQ(w().display().mesures().slot(3).iso[2], 10);
    snapshot("analysis-2-static-iso");
    detail().setDisplayMode(1);
    EXPECT_FALSE(detail().isoDialog()->isVisible());
    EXPECT_TRUE(TestHome::instance().read(QStringLiteral("KARVEL.INI")).contains("[IsoPression]\nPC1=75\nPC2=50\nPC3=10"))
        << "kept in the engine's file at close";

    // The measuring tool opens on the drawing and goes with the animation's stop.
    ASSERT_TRUE(find<QAction>("sbtMesure")->isEnabled());
    find<QAction>("sbtMesure")->trigger();
    QWidget *tool = measuringTool();
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->isVisible());
    // A length placed with the mouse of the drawing reaches the tool's memory list.
    for (QPushButton *b : tool->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Longueur"))
            b->click();
    // The first click sets one end of the length and the second click the other, with a move
    // between them as a hand would make it.
    QTest::mouseClick(view->pbDessin2, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->pbDessin2, QPoint(150, 120));
    QTest::mouseClick(view->pbDessin2, Qt::LeftButton, {}, QPoint(200, 100));
    // Gathers the entries of every combo box in the tool, so the check does not depend on which
    // one is the memory list; exactly one length must have arrived.
    QStringList labels;
    for (QComboBox *box : tool->findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            labels << box->itemText(i);
    EXPECT_EQ(labels.filter(QStringLiteral("Longueur/")).size(), 1) << qPrintable(labels.join(u'|'));
    snapshot("analysis-3-static-measuring-tool");
    w().display().setAnimated(false);
    EXPECT_FALSE(tool->isVisible());

    // Framing moves the footprint on the plate.
    float before = 0, after = 0, y = 0;
    // Only x is compared, the horizontal place of the pressure centre, so both calls may share y.
    KVGetCgCoord(still.key, 1, 0, &before, &y);
    view->findChild<QPushButton *>(QStringLiteral("B_MoveRight"))->click();
    KVGetCgCoord(still.key, 1, 0, &after, &y);
    EXPECT_GT(after, before);
    // Takes the shift back.
    view->findChild<QPushButton *>(QStringLiteral("B_MoveLeft"))->click();

    // A dynamic measure opens on both feet.
    w().showPage(TfmKarvelMain::AcquisitionTab);
    acquireDynamic();
    ASSERT_EQ(w().display().mesures().currentSlot().type, QStringLiteral("D"));
    w().showPage(w().indexOf<shell::DetailPage>());
    ASSERT_EQ(detail().shownView(), detail().twoFeetView());
    EXPECT_FALSE(find<QAction>("sbtMesure")->isEnabled()) << "no measuring on two feet";
    // Whichever foot another window left current (the 3D window can), left stays on the left.
    for (int current : {1, 2}) {
        w().display().mesures().setCurrent(current);
        detail().twoFeetView()->repaintMeasure();
        // The columns count from 0, but the pair's slots and the engine's feet count from 1, hence
        // the additions.
        for (int foot = 0; foot < 2; ++foot) {
            const QStringList shown{detail().twoFeetView()->values[foot][0]->text(), detail().twoFeetView()->values[foot][1]->text(),
                                    detail().twoFeetView()->values[foot][2]->text()};
            EXPECT_EQ(shown, engineValues(w().display().mesures().slot(1 + foot), foot + 1)) << "foot " << foot + 1 << ", slot " << current << " current";
        }
    }
    // The loop ends with slot 2 current. Going back to 1 makes sure that the check after
    // B_RightFoot sees the action's own effect.
    w().display().mesures().setCurrent(1);
    snapshot("analysis-4-dynamic-two-feet");

    // One foot: the detailed view of the pair's second slot, without the feet's shares.
    find<QAction>("B_RightFoot")->trigger();
    EXPECT_EQ(w().display().mesures().current(), 2);
    ASSERT_EQ(detail().shownView(), view);
    EXPECT_FALSE(view->feet[0]->isVisibleTo(view));
    EXPECT_FALSE(view->pLigne->isVisibleTo(view));
    // navigate(1) goes to the first image and navigate(2) one back, which wraps round to count +
    // 1, the number that stands for the global image.
    w().display().navigate(1);
    w().display().navigate(2);
    EXPECT_EQ(w().display().mesures().slot(2).image, w().display().mesures().slot(2).count + 1) << "before the first image, the global one";
    EXPECT_EQ(w().display().mesures().slot(1).image, w().display().mesures().slot(2).image) << "the partner follows";
    // One step on from the global image wraps to image 1, where the key table below has to start.
    w().display().navigate(3);
    EXPECT_EQ(view->lSurface->text(), engineValues(w().display().mesures().slot(2), 2).front());
    // The keyboard steps images too, whichever widget of the page has the focus.
    QApplication::setActiveWindow(&w());
    view->tbZoom->setFocus();
    // Each row starts from the image the row before left, so their order matters: Right takes 1 to
    // 2, Page Down 2 to 3, Left and Page Up go back to 1, and Less then passes to the global
    // image.
    const struct
    {
        int key;
        int image; // expected, 0 for the global image
    } keys[] = {{Qt::Key_Right, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_Left, 2}, {Qt::Key_PageUp, 1},
                {Qt::Key_Less, 0}, {Qt::Key_Greater, 1}, {Qt::Key_End, 0}, {Qt::Key_1, 1}};
    for (const auto &k : keys) {
        QTest::keyClick(view->tbZoom, Qt::Key(k.key));
        const shell::MeasureSlot &s = w().display().mesures().slot(2);
        EXPECT_EQ(s.image, k.image ? k.image : s.count + 1) << "key " << k.key;
    }
    w().display().navigate(3);
    // Slot 2 is current here, so reading slot 1 shows that the mode reaches the other foot as
    // well.
    for (int mode : {1, 3, 5, 6}) {
        detail().setDisplayMode(mode);
        EXPECT_EQ(w().display().mesures().slot(1).mode, mode);
        snapshot(QStringLiteral("analysis-5-dynamic-mode-%1").arg(mode).toLatin1().constData());
    }
    detail().setDisplayMode(1);

    // GaitLine off takes the phases with it.
    ASSERT_TRUE(find<QCheckBox>("cbGaitLine")->isChecked()) << "on for a dynamic measure";
    // Phases are clicked on first, so that finding the box unchecked below is the work of
    // GaitLine.
    find<QCheckBox>("cbPhase")->click();
    find<QCheckBox>("cbGaitLine")->click();
    EXPECT_FALSE(find<QCheckBox>("cbPhase")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("cbPhase")->isEnabled());
    find<QCheckBox>("cbGaitLine")->click();
    EXPECT_TRUE(find<QCheckBox>("cbPhase")->isEnabled());

    // The mosaic: all images on one page; a double click shows image 2 of both feet and leaves
    // the step's phases as they were, though a double click starts with a press.
    const int count = w().display().mesures().slot(1).count;
    // Key and foot are copied now, so the phases are read for the same measure before and after
    // the mosaic.
    const int key = w().display().mesures().currentSlot().key;
    const auto foot = uint8_t(w().display().mesures().currentSlot().footRole);
    const auto phases = [key, foot] {
        std::array<int32_t, 4> t{};
        KVGetTimeDyn(key, foot, &t[0], &t[1], &t[2], &t[3]);
        return t;
    };
    for (int32_t i = 1; i <= 4; ++i) // no phase set: a stray click would set the first
        KVSetTimeDyn(key, foot, i, 0);
    // Read back from the engine instead of assuming four zeros, so the comparison needs no
    // knowledge of how it reports an unset phase.
    const auto phasesBefore = phases();
    // Filled by the script below, as the window's own state is not available once it has closed.
    shell::MosaicPaging paging;
    QString mosaicError;
    {
        // A modal window holds up its caller until it closes, so the steps are registered before
        // openMosaic() is called.
        ModalScript script;
        script.then<shell::TfmMosaiq>([&](shell::TfmMosaiq *m) {
            paging = m->paging();
            m->pbMosaic->redraw();
            mosaicError = m->lError->text();
            snapshot("analysis-6-mosaic");
            const int g = paging.grid;
            // The middle of the cell is one and a half cells across and half a cell down. With a
            // width of 600 and a grid of 10, x is 1800 / 20 = 90, inside column 1, which covers 60
            // to 120.
            const QPoint cell((3 * m->pbMosaic->width()) / (2 * g), m->pbMosaic->height() / (2 * g)); // row 0, column 1
            // As the window system delivers it: press, release, then the double click.
            QTest::mouseClick(m->pbMosaic, Qt::LeftButton, {}, cell);
            QTest::mouseDClick(m->pbMosaic, Qt::LeftButton, {}, cell);
            // Waits longer than the double-click interval, so that an action held back for a
            // single click would have run before the phases are compared.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        });
        detail().openMosaic();
    }
    EXPECT_EQ(phases(), phasesBefore);
    EXPECT_EQ(paging.first, 1);
    // A page opens with at most 10 x 10 images, so a longer measure shows its first 100.
    EXPECT_EQ(paging.last, std::min(count, 100));
    EXPECT_TRUE(mosaicError.isEmpty()) << qPrintable(mosaicError);
    EXPECT_EQ(w().display().mesures().slot(1).image, 2);
    EXPECT_EQ(w().display().mesures().slot(2).image, 2);

    // The 3D surface of the global image.
    w().display().navigate(4);
    QImage surface;
    int rows = 0;
    {
        ModalScript script;
        script.then<shell::Tfm3D>([&](shell::Tfm3D *v) {
            // Read before the turn, because a quarter turn swaps rows and columns.
            rows = v->plot->grid.rows;
            v->B_RotRight->click();
            snapshot("analysis-7-3d");
            // The picture is taken while the window is still open; accept() then closes it so that
            // trigger() can return.
            surface = v->plot->grab().toImage();
            v->accept();
        });
        find<QAction>("B_3D_Det")->trigger();
    }
    EXPECT_EQ(rows, 2 * 48) << "the plate's 48 rows, doubled";
    ASSERT_FALSE(surface.isNull());
    // The engine packs a colour with red in the lowest byte, the reverse of QRgb, so the channels
    // are taken apart: 0x0000FF becomes qRgb(255, 0, 0). qRgb() also sets full alpha, as the
    // pixels of an opaque picture have.
    const QRgb lowest = [] {
        const uint32_t c = KVGetColor(1);
        return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }();
    // Looks at every second pixel in both directions, a quarter of the picture, so 20 hits stand
    // for roughly 80 pixels of that colour.
    int coloured = 0;
    for (int y = 0; y < surface.height(); y += 2)
        for (int x = 0; x < surface.width(); x += 2)
            coloured += surface.pixel(x, y) == lowest;
    EXPECT_GT(coloured, 20) << "the footprint is painted in the level colours";
}

TEST_F(AnalysisPageTest, PosturographyOnThePlateShowsItsTraceOptions)
{
    acquireStatic(QStringLiteral("POSTURO"));
    {
        // The steps follow the windows that recording opens: first the choice of the type, then a
        // dialog that is accepted.
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btPosturo->click(); });
        script.then<QDialog>([](QDialog *d) { d->accept(); });
        // Held in a variable until the end of the block, so that what it returns outlives
        // runCommand().
        const auto live = pressAcquisitionWhenLive();
        w().runCommand(shell::RecordPage::New);
    }
    const shell::MeasureSlot &s = w().display().mesures().currentSlot();
    ASSERT_EQ(s.type, QStringLiteral("P"));
    w().showPage(w().indexOf<shell::DetailPage>());
    shell::TfmAnalyse *view = detail().analyseView();
    ASSERT_EQ(detail().shownView(), view);
    EXPECT_TRUE(view->P_Trace->isVisibleTo(view));
    EXPECT_FALSE(view->P_Centre->isVisibleTo(view));
    EXPECT_TRUE(find<QAction>("B_Ana_Zoom")->isVisible());
    float x = 0, y = 0;
    // Foot 0 asks for the whole image and not for one foot, as in the engineValues() call below.
    KVGetCgCoord(s.key, int16_t(s.image), 0, &x, &y);
    EXPECT_EQ(view->edCurX->text(), QString::asprintf("%3.1f", x));
    EXPECT_EQ(view->edCurY->text(), QString::asprintf("%3.1f", y));
    EXPECT_EQ((QStringList{view->lSurface->text(), view->lPMax->text(), view->lPMoy->text()}), engineValues(s, 0));
    detail().setDisplayMode(3);
    EXPECT_TRUE(view->cbSensor->isEnabled());
    EXPECT_FALSE(find<QAction>("sbtMesure")->isEnabled()) << "no measuring on the centres of a posturography";
    snapshot("analysis-8-posturography-centres");
    detail().setDisplayMode(1);
}

TEST_F(AnalysisPageTest, ComparisonKeepsMeasuresBesideEachOther)
{
    acquireStatic(QStringLiteral("COMPARAISON"));
    // The key is noted before the next recording makes another measure current; the loads below
    // bring it back by this key.
    const int still = data().current().measure();
    acquireDynamic();
    const int walk = data().current().measure();
    auto *page = w().page<shell::ComparisonPage>();
    w().showPage(w().indexOf<shell::ComparisonPage>());
    // Empties the slots the recordings filled, so that the loads below start from slot 1.
    w().display().unloadSlots(true);
    const auto load = [&](int measure) {
        // The measure has to be made current first, since loadCurrentMeasure() takes no argument
        // and works on that one.
        data().current().setMeasure(measure);
        w().display().loadCurrentMeasure();
    };
    // The same footprint twice, then the dynamic measure: each joins those on display.
    load(still);
    load(still);
    load(walk);
    const shell::TMesures &m = w().display().mesures();
    // Two footprints take a slot each and the dynamic measure takes two, one a foot: slots 1, 2
    // and the pair 3 and 4.
    EXPECT_EQ(m.occupied(), 4);
    EXPECT_EQ(m.slot(2).type, QStringLiteral("S"));
    EXPECT_EQ(m.slot(3).type, QStringLiteral("D")) << "a dynamic measure takes a free pair";
    EXPECT_EQ(m.current(), 3);
    // Stops the test on a missing window, since the geometry checks below dereference these
    // pointers.
    ASSERT_TRUE(page->slotWindow(1) && page->slotWindow(2) && page->slotWindow(3));
    EXPECT_FALSE(page->slotWindow(4)) << "one window for both feet";
    // Two columns put windows 1 and 2 side by side, and the third starts the next row.
    EXPECT_EQ(page->slotWindow(1)->geometry().top(), page->slotWindow(2)->geometry().top());
    EXPECT_GT(page->slotWindow(3)->geometry().top(), page->slotWindow(1)->geometry().top()) << "three windows: two rows";
    snapshot("comparison-three-measures");
    // Navigation steps every measure on display, a dynamic pair once.
    find<QAction>("B_Comp_Prem_Img")->trigger();
    EXPECT_EQ(m.slot(3).image, 1);
    EXPECT_EQ(m.slot(4).image, 1);
    find<QAction>("B_Comp_Img_Suiv")->trigger();
    EXPECT_EQ(m.slot(3).image, 2) << "one step, not one a foot";
    EXPECT_EQ(m.slot(4).image, 2);
    EXPECT_EQ(m.slot(1).image, 1) << "a footprint has one image";
    find<QAction>("B_Comp_Last_Img")->trigger();
    // The last position is the global image, one past the recorded ones.
    EXPECT_EQ(m.slot(3).image, m.slot(3).count + 1);
    // The podiatric table: the whole image of each, the feet's split of the footprints only.
    {
        ModalScript script;
        // Three steps for two windows: the click on B_Print opens the preview from the table, and
        // once the preview is rejected the table is there again to be closed.
        script.then<shell::TfmPodoComp>([&](shell::TfmPodoComp *t) {
            QTableWidget *g = t->table();
            EXPECT_EQ(g->rowCount(), 3) << "one row for the dynamic measure's two feet";
            EXPECT_EQ(g->item(0, 0)->text(), engineValues(m.slot(1), 0).value(0).trimmed());
            // QTableWidget::item() gives null for a cell never filled, so the pointer itself tells
            // whether the table has a value there.
            EXPECT_TRUE(g->item(0, 11)) << "a footprint's left foot bears a weight";
            EXPECT_TRUE(g->item(2, 0)) << "the dynamic measure's whole image";
            EXPECT_FALSE(g->item(2, 3)) << "no split of a dynamic measure";
            // The text is separated by tabs; the leading one leaves an empty heading above the row
            // titles.
            EXPECT_TRUE(t->text().startsWith(QStringLiteral("\tSurface (cm²)\tP.Max. (g/cm²)")));
            t->findChild<QPushButton *>(QStringLiteral("B_Print"))->click();
        });
        // Printed as the window shows it.
        script.then<shell::TfmPreview>([&](shell::TfmPreview *p) {
            EXPECT_TRUE(p->saveAsPdf(TestHome::instance().file(QStringLiteral("podocomp.pdf"))));
            p->reject();
        });
        script.then<shell::TfmPodoComp>([](shell::TfmPodoComp *t) { t->accept(); });
        find<QAction>("B_PodoComp")->trigger();
        // Without this check a step that never ran would leave its expectations untested and the
        // test would still pass.
        EXPECT_TRUE(script.finished());
    }
    const QString printed = pdfText(TestHome::instance().file(QStringLiteral("podocomp.pdf")));
    // The texts must also follow one another in this order in the PDF: title, name, column
    // heading, then the first footprint's surface.
    EXPECT_TRUE(inOrder(printed, {QStringLiteral("Comparaison des résultats podologiques"), QStringLiteral("COMPARAISON"),
                                  QStringLiteral("Surface (cm²)"), engineValues(m.slot(1), 0).value(0).trimmed()}))
        << qPrintable(printed);
    // Closing a window takes its measure out of the slots, not out of the database.
    page->slotWindow(1)->close();
    EXPECT_FALSE(m.slot(1).occupied());
    EXPECT_FALSE(page->slotWindow(1));
    // The other footprint, in slot 2, becomes the current one.
    EXPECT_EQ(m.current(), 2);
    EXPECT_TRUE(data().table(QStringLiteral("mesure")).find(still));
}

} // namespace
