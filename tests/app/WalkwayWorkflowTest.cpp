// A walkway station driven as a practitioner would: a pass recorded on the simulated walkway,
// then its footprints, gait values, force curves and phase chart on the detailed analysis.

#include "app/shell/EngineText.h"
#include "app/shell/analysis/ComparisonPage.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/SpatioTemporal.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/analysis/LateralWindow.h"
#include "app/shell/analysis/walkway/AnaOrvane.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/analysis/walkway/WalkSynthesis.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/main/Mesures.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QChart>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class Walkway : public ::testing::Environment
{
public:
    void SetUp() override { MainWindowTest::s_plate = "[PLATE]\nInterface=USB\nNAME=ORVANE\nDevice=simulator\n"; }
};
const auto *const walkway = ::testing::AddGlobalTestEnvironment(new Walkway);

using WalkwayWorkflowTest = MainWindowTest;

// Pixels of a drawing that are not its background.
int drawnPixels(QWidget *view)
{
    const QImage image = view->grab().toImage();
    const QRgb background = image.pixel(0, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

TEST_F(WalkwayWorkflowTest, APassShowsItsFootprintsGaitValuesCurvesAndPhases)
{
    newExamination(QStringLiteral("MARCHE"), QStringLiteral("01/01/1980"), QStringLiteral("42"), QStringLiteral("70"));
    {
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btDynamique->click(); });
        script.then<QDialog>([](QDialog *d) { d->accept(); });
        w().runCommand(shell::RecordPage::New);
    }
    ASSERT_TRUE(waitFor([this] { return w().display().current().type == QLatin1String("T"); }, 30000));
    const shell::MeasureSlot &slot = w().display().current();
    ASSERT_TRUE(slot.occupied());

    w().showPage(w().indexOf<shell::DetailPage>());
    shell::TfmAnaOrvane *view = detail().walkwayView();
    ASSERT_EQ(detail().shownView(), view);
    ASSERT_TRUE(waitFor([view] { return view->isVisible(); }, 2000));
    QCoreApplication::processEvents();
    snapshot("walkway-1-analysis");

    uint8_t first = 0;
    int32_t footprints = 0;
    ASSERT_EQ(KVGetSummaryOVCalculation(slot.key, &first, &footprints), KV_WALK_OK);
    ASSERT_GE(footprints, 2) << "the simulated walker leaves footprints";
    EXPECT_FALSE(view->edCadence->text().isEmpty());
    EXPECT_EQ(view->sb1->isEnabled(), footprints >= 2);
    EXPECT_EQ(view->sb2->isEnabled(), footprints >= 3);
    // two feet and their sum, the sum last
    const QList<QAbstractSeries *> series = view->Chart1->chart()->series();
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series.back()->name(), QStringLiteral("Somme"));
    EXPECT_EQ(series.front()->name(), first == KV_FOOT_RIGHT ? QStringLiteral("Pied droit") : QStringLiteral("Pied gauche"));
    // Each footprint's surface and pressures are those of its whole print: none is empty; a
    // footprint the pass does not have reads nothing, not 0.
    for (int k = 1; k <= 3; ++k)
        for (int row = 0; row < 3; ++row) {
            const QString cell = view->sgResults->item(row, k)->text();
            if (k <= footprints)
                EXPECT_GT(cell.toDouble(), 0.0) << "footprint " << k << ", row " << row;
            else
                EXPECT_TRUE(cell.isEmpty()) << "footprint " << k << ", row " << row;
        }
    EXPECT_GT(drawnPixels(view->pbTrack), 100) << "footprints on the walkway";
    EXPECT_GT(drawnPixels(view->pbBGraph), 100) << "the phase chart";

    // The position bar moves the image; the zoom shows the overview and its lens.
    view->TrackBar1->setValue(50);
    EXPECT_EQ(slot.image, 50 * slot.count / 100 + 1);
    view->tbZoom->setValue(300);
    EXPECT_TRUE(view->pZoom->isVisible());
    EXPECT_EQ(view->lens().width(), qRound(view->pbZoom->width() * 100.0 / 300));
    view->tbZoom->setValue(100);
    EXPECT_TRUE(view->pZoom->isVisible()) << "the overview stays a moment";
    EXPECT_TRUE(waitFor([view] { return !view->pZoom->isVisible(); }, 3000));

    // The synthesis from the graph page: a step of each foot, its footprint and its contact's
    // values; the step buttons the pass has, the image picked on a surface chart.
    w().showPage(w().indexOf<shell::GraphPage>());
    ModalScript script;
    script.then<shell::TfmSynthese>([&](shell::TfmSynthese *synthesis) {
        const int firstColumn = first == KV_FOOT_RIGHT ? 1 : 0;
        EXPECT_TRUE(synthesis->stepButton(firstColumn, 0)->isEnabled());
        EXPECT_EQ(synthesis->stepButton(firstColumn, 1)->isEnabled(), footprints >= 3);
        EXPECT_FALSE(synthesis->stepButton(0, 2)->isEnabled() && footprints < 5);
        int32_t count = 0;
        ASSERT_EQ(KVResultOV(slot.key, KV_WALK_CONTACT, 0, nullptr, 0, &count), KV_WALK_OK);
        std::vector<float> contact(size_t(std::max(0, count)));
        KVResultOV(slot.key, KV_WALK_CONTACT, 0, contact.data(), count, &count);
        ASSERT_GE(contact.size(), size_t(12));
        emit synthesis->chart(firstColumn, 0)->picked(QPointF(2.2, 0));
        EXPECT_EQ(synthesis->image(), 2);
        EXPECT_EQ(synthesis->value(firstColumn, 0), QString::asprintf("%3.0f", double(contact[6])).trimmed()) << "surface of image 2";
        EXPECT_EQ(synthesis->value(firstColumn, 1), QString::asprintf("%4.1f", double(contact[6 + 2])).trimmed());
        snapshot("walkway-2-synthesis");
        synthesis->accept();
    });
    w().findChild<QPushButton *>(QStringLiteral("B_GraphDynLR"))->click();
    EXPECT_TRUE(script.finished());

    // The medio-lateral view of the pass: each foot's first footprint against the next one of
    // the other foot over its contact, left minus right, and left over right for the index.
    QPushButton *lateralButton = w().findChild<QPushButton *>(QStringLiteral("B_AnaLateral"));
    EXPECT_FALSE(lateralButton->isHidden());
    ModalScript lateral;
    lateral.then<shell::TfmAnaLateral>([&](shell::TfmAnaLateral *l) {
        EXPECT_FALSE(l->panel(1, 1)->isHidden());
        EXPECT_TRUE(l->panel(2, 1)->isHidden()) << "one pass loaded";
        const int k = first == KV_FOOT_RIGHT ? 1 : 0; // the left foot's first footprint
        EXPECT_EQ(l->footprint(1, 1), k);
        EXPECT_TRUE(l->footprintButton(1, 1, k)->isChecked());
        EXPECT_FALSE(l->footprintButton(1, 1, 1 - k)->isEnabled()) << "the other foot's footprint";
        EXPECT_TRUE(l->errorLabel(1, 1)->isHidden());
        int32_t count = 0;
        ASSERT_EQ(KVResultOV(slot.key, KV_WALK_RATIOS, k, nullptr, 0, &count), KV_WALK_OK);
        std::vector<float> ratios(size_t(std::max(0, count)));
        KVResultOV(slot.key, KV_WALK_RATIOS, k, ratios.data(), count, &count);
        ASSERT_GE(ratios.size(), size_t(12));
        const int surface = int(shell::SideQuantity::Surface);
        EXPECT_EQ(l->curves(1, 1).difference[surface].size(), qsizetype(ratios.size() / 6 - 1)) << "one record per contact image";
        l->setQuantity(shell::SideQuantity::Surface);
        l->showImage(2);
        EXPECT_EQ(l->indexField(1, 1)->text(), QString::asprintf("%.03f", double(ratios[6])));
        EXPECT_GT(drawnPixels(l->panel(1, 1)->findChild<views::EngineView *>()), 100) << "the footprint split lateral and medial";
        snapshot("walkway-3-lateral");
        const QString pdf = TestHome::instance().file(QStringLiteral("walklateral.pdf"));
        ASSERT_EQ(printThroughPreview(l->B_Print, pdf), 1);
        const auto reading = shell::readingAt(l->curves(1, 1), shell::SideQuantity::Surface, 2);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(inOrder(text, {QStringLiteral("Analyse médio-latérale"), QStringLiteral("MARCHE"), QStringLiteral("Différence (cm²)"),
                                   QStringLiteral("Mesure 1 - Pied gauche - Empreinte ") + QString::number(k + 1),
                                   QString::asprintf("%.2f", reading->difference), l->indexField(1, 1)->text()}))
            << qPrintable(text);
        l->reject();
    });
    lateralButton->click();
    EXPECT_TRUE(lateral.finished());

    // On paper: the pass, its phases and force curves, its footprints' values and its
    // spatio-temporal table; the same from the program without a window.
    w().showPage(w().indexOf<shell::DetailPage>());
    const QList<QStringList> gait = shell::spatioTemporalRows(slot.key);
    ASSERT_EQ(gait.size(), 10);
    ASSERT_FALSE(gait[0][1].isEmpty() && gait[0][2].isEmpty()) << "the pass has step times";
    const auto footprint = shell::walkway::footprintValues(shell::walkway::walkList(slot.key, slot.count + 1, 0).value_or(std::vector<float>{}));
    ASSERT_GT(footprint[0], 0.0) << "the first footprint's surface";
    const QStringList detail{QStringLiteral("Analyse de la marche"), QStringLiteral("MARCHE"), QStringLiteral("Surface (cm²)"),
                             shell::formatValue(engineText(KVGetSurfFormat), footprint[0]).trimmed(), QStringLiteral("P.Moy. (g/cm²)"),
                             QStringLiteral("Durée du Pas (ms)"), gait[0][1].isEmpty() ? gait[0][2] : gait[0][1],
                             QStringLiteral("Longueur du Pas (mm)")};
    const QString pdf = TestHome::instance().file(QStringLiteral("walkway.pdf"));
    printThroughPreview(find<QAction>("B_Ana_Print"), pdf);
    EXPECT_TRUE(inOrder(pdfText(pdf), detail)) << qPrintable(pdfText(pdf));
    EXPECT_GE(pdfImages(pdf).size(), 3) << "the pass, its phases and its force curves";
    QString error;
    const QString batch = TestHome::instance().file(QStringLiteral("walkway-batch.pdf"));
    ASSERT_EQ(runProgram({QStringLiteral("--report"), QString::number(slot.measureKey), QStringLiteral("--pdf"), batch}, &error), 0)
        << qPrintable(error);
    EXPECT_TRUE(inOrder(pdfText(batch), detail)) << qPrintable(pdfText(batch));

    // Two passes compared: each under its picture with its spatio-temporal lines.
    w().display().mesures().place(2, slot);
    w().display().refresh();
    w().showPage(w().indexOf<shell::ComparisonPage>());
    const QString compared = TestHome::instance().file(QStringLiteral("walkway-compared.pdf"));
    printThroughPreview(find<QAction>("B_Comp_Print"), compared);
    EXPECT_TRUE(inOrder(pdfText(compared), {QStringLiteral("Comparaison de 2 mesures"), QStringLiteral("Gauche"), QStringLiteral("Droit"),
                                            QStringLiteral("Durée du Pas (ms)"), QStringLiteral("Angle (°)")}))
        << qPrintable(pdfText(compared));
    EXPECT_EQ(pdfText(compared).count(QStringLiteral("Durée du Pas (ms)")), 2) << "one table under each pass";

    // In a window taller than a third of its width the pass keeps its proportions: the feet stay
    // in a band a third as high as wide, where they were drawn stretched over the whole height.
    const auto views = w().page<shell::ComparisonPage>()->findChildren<views::EngineView *>();
    ASSERT_EQ(views.size(), 2);
    for (views::EngineView *view : views) {
        QWidget *window = view;
        while (window && !qobject_cast<QMdiSubWindow *>(window))
            window = window->parentWidget();
        ASSERT_TRUE(window);
        window->resize(500, 760);
        QCoreApplication::processEvents();
        const QImage image = view->grab().toImage();
        const QRgb background = image.pixel(0, image.height() - 1);
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top) << "the pass is drawn";
        EXPECT_LE(bottom - top, image.width() / 3 + 2) << image.width() << " x " << image.height();
    }
}

} // namespace
