// The posturography pages on the real engine: a coupled measure whose recording sways at 0.2 Hz
// sideways and 1 Hz forwards, sampled at 5 Hz, drawn as each graph of the "Graphes" page and
// analysed against its norm on the detailed analysis page.

#include "app/shell/analysis/FftWindows.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/ForeRearPanel.h"
#include "app/shell/analysis/PostComparison.h"
#include "app/shell/analysis/SplitLine.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/analysis/PosturoCalculs.h"
#include "app/shell/analysis/PathParameters.h"
#include "app/shell/analysis/PosturoView.h"
#include "app/shell/analysis/SectorHistogram.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/Units.h"
#include "app/shell/print/ComposerPage.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

using shell::GraphPage;
using shell::TfmAnaVarelo;

constexpr int kRate = MainWindowTest::kCoupledRate;
constexpr int kSeconds = MainWindowTest::kCoupledSeconds;
// One sample per tick of the rate over the whole recording; the curves drawn without a window must
// have this many points.
constexpr int kSamples = kRate * kSeconds;

// Adds to the main window fixture what these tests share: the graph page, two loaded measures with
// one norm between them, and readers for the curves of a chart.
class PosturoPagesTest : public MainWindowTest
{
protected:
    GraphPage &graphs() { return *w().page<GraphPage>(); }

    // Two coupled measures in slots 1 and 2, the second current; the first checked against a
    // new norm whose surface no one meets and whose path length bounds are both 0 (never checked).
    void loadTwoCoupledMeasures(const QString &normName)
    {
        // The key of the new norm comes back through RETURNING, so the statement must be stepped
        // to its row before value() can be read. It is finished before the measures are stored
        // through the same database.
        QSqlQuery q(data().db());
        q.prepare(QStringLiteral("INSERT INTO norme (NOM, SURF_Min, SURF_Max, SURF_Moy, LONG_Min, LONG_Max, LONG_Moy) "
                                 "VALUES (?, 1, 2, 1.5, 0, 0, 0) RETURNING PK_NORME"));
        q.addBindValue(normName);
        ASSERT_TRUE(q.exec() && q.next());
        const int norm = q.value(0).toInt();
        q.finish();
        const int first = storeCoupledMeasure(norm);
        const int second = storeCoupledMeasure();
        // The queue names both measures by examination and key, then the second is made current
        // and loaded. One load fills both slots in queue order, which the two checks below
        // confirm; the tests rely on slot 1 being the measure with the norm.
        w().display().mesures().queued = {{data().current().examination(), first}, {data().current().examination(), second}};
        data().current().setMeasure(second);
        w().display().loadCurrentMeasure();
        ASSERT_EQ(w().display().mesures().slot(1).measureKey, first);
        ASSERT_EQ(w().display().mesures().slot(2).measureKey, second);
    }

    // Only the first series is read. A chart without series gives an empty list, which is how a
    // slot taken out of the graphs is recognised.
    static QList<QPointF> points(views::ChartPanel *chart)
    {
        const auto series = chart->chart()->series();
        return series.isEmpty() ? QList<QPointF>() : chart->points(qobject_cast<QLineSeries *>(series.first()));
    }

    // The abscissa of the highest point.
    static double peakAt(const QList<QPointF> &points)
    {
        // The search starts from (0, 0) with a strict comparison: the first of equal peaks wins,
        // and a list with nothing above 0 answers 0.
        QPointF best;
        for (const QPointF &p : points)
            if (p.y() > best.y())
                best = p;
        return best.x();
    }
};

TEST_F(PosturoPagesTest, CoupledRecordingDrawnAsEachGraph)
{
    acquireStatic(QStringLiteral("GRAPHES"));
    {
        // The first band limit is set before the graphs are shown, and save() puts it in the file.
        // It splits the bands at 0.5 Hz, between the two sway frequencies of 0.2 and 1 Hz.
        platform::IniFile ini(shell::settingsPath());
        ini.writeString(QStringLiteral("Graphes"), QStringLiteral("borne1"), QStringLiteral("0.5"));
        ini.save();
    }
    const int measure = storeCoupledMeasure();
    data().current().setMeasure(measure);
    w().display().loadCurrentMeasure();
    const shell::MeasureSlot &s = w().display().current();
    ASSERT_EQ(s.type, QStringLiteral("C"));
    EXPECT_EQ(s.count, kSamples) << "a coupled measure counts the samples of its recording";
    EXPECT_EQ(s.frequency, kRate);
    EXPECT_GT(s.postKey, 0);

    const int page = w().indexOf<GraphPage>();
    ASSERT_TRUE(graphs().available());
    w().showPage(page);

    graphs().showGraph(GraphPage::Stabilograms);
    QList<QPointF> lateral = points(graphs().chart(0));
    ASSERT_EQ(lateral.size(), kSamples);
    // Sample 5 at 5 Hz falls at 1 s. The lateral sway has an amplitude of 8, so the curve there is
    // 8 x sin(2π x 0.2), about 7.61.
    EXPECT_NEAR(lateral[5].x(), 1.0, 1e-9) << "seconds along the time axis";
    EXPECT_NEAR(lateral[5].y(), 8 * std::sin(2 * std::numbers::pi * 0.2), 1e-4);
    EXPECT_TRUE(graphs().chart(0)->chart()->title().contains(QStringLiteral("Latéro-latéral")));

    // A window of 10 .. 30 s picked on the chart, then the whole recording again.
    for (const auto &[box, at] : {std::pair{"Définir le début", 10.0}, std::pair{"Définir la fin", 30.0}}) {
        // The ticked box tells which limit the next pick sets, so each box is ticked just before
        // its pick.
        for (QCheckBox *b : graphs().findChildren<QCheckBox *>())
            if (b->text() == QString::fromUtf8(box))
                b->setChecked(true);
        graphs().pickLimit(at);
    }
    // Picking alone is not enough: the window applies once validated. From 10 to 30 s at 5 Hz it
    // keeps 100 samples.
    graphs().validateLimits();
    EXPECT_EQ(points(graphs().chart(0)).size(), 20 * kRate);
    graphs().cancelLimits();
    EXPECT_EQ(points(graphs().chart(0)).size(), kSamples);

    // Spectra: the sway's frequencies, at the engine's bin spacing, with their band energies.
    graphs().showGraph(GraphPage::Spectra);
    const QList<QPointF> spectrumX = points(graphs().chart(0)), spectrumY = points(graphs().chart(1));
    // Half as many bins as samples, spaced by the inverse of the duration. The tight tolerance on
    // the peaks below holds because both sway frequencies fall exactly on a bin.
    ASSERT_EQ(spectrumX.size(), kSamples / 2);
    EXPECT_NEAR(spectrumX[1].x(), 1.0 / kSeconds, 1e-9);
    EXPECT_NEAR(peakAt(spectrumX), 0.2, 1e-6);
    EXPECT_NEAR(peakAt(spectrumY), 1.0, 1e-6);
    const auto *frequencies = qobject_cast<QValueAxis *>(graphs().chart(0)->chart()->axes(Qt::Horizontal).first());
    ASSERT_TRUE(frequencies);
    EXPECT_DOUBLE_EQ(frequencies->max(), 2.0) << "a 5 Hz recording shows up to 2 Hz";
    for (QCheckBox *b : graphs().findChildren<QCheckBox *>())
        if (b->text() == QStringLiteral("Tableaux d'énergie"))
            b->setChecked(true);
    QTableWidget *gridX = graphs().energyGrid(0), *gridY = graphs().energyGrid(1);
    EXPECT_TRUE(gridX->isVisibleTo(&graphs()));
    EXPECT_EQ(gridX->horizontalHeaderItem(0)->text(), QStringLiteral("0 -> 0.5"));
    // Column 0 covers 0 to 0.5 Hz and takes the lateral sway at 0.2 Hz; column 1 begins at that
    // limit and takes the forward sway at 1 Hz.
    EXPECT_GT(gridX->item(1, 0)->text().toDouble(), 80) << "the lateral sway lies below 0.5 Hz";
    EXPECT_GT(gridY->item(1, 1)->text().toDouble(), 80) << "the forward sway above";

    // The FFT windows list the same bands, and the peaks largest first.
    {
        // The FFT window is modal, so its steps are queued before it opens. Checking finished()
        // afterwards matters: had the window not appeared, none of the expectations inside would
        // have run.
        ModalScript script;
        script.then<shell::TfmFftTables>([&](shell::TfmFftTables *t) {
            // Tables are addressed by slot, then by axis, with 0 for X and 1 for Y. Comparing
            // texts ensures that the window and the page's grid round alike.
            EXPECT_EQ(t->table(1, 0)->item(1, 0)->text(), gridX->item(1, 0)->text());
            EXPECT_TRUE(t->text().startsWith(QStringLiteral("\tCalculs FFT Type : Amplitude Fenêtre : Hamming\n\n")));
            EXPECT_FALSE(t->table(3, 0)->isVisibleTo(t)) << "slots 3 and 4 hold nothing";
            t->accept();
        });
        graphs().openFftWindow(false);
        EXPECT_TRUE(script.finished());
    }
    {
        ModalScript script;
        script.then<shell::TfmFftTables>([&](shell::TfmFftTables *t) {
            // With true the same call opens the list of peaks. The first row is the strongest one,
            // read back from rounded text, hence a tolerance wider than for the curve itself.
            EXPECT_NEAR(t->table(1, 0)->item(0, 0)->text().toDouble(), 0.2, 0.01);
            EXPECT_NEAR(t->table(1, 1)->item(0, 0)->text().toDouble(), 1.0, 0.01);
            t->accept();
        });
        graphs().openFftWindow(true);
        EXPECT_TRUE(script.finished());
    }

    // The sector histogram and the cross-correlation take one chart.
    graphs().showGraph(GraphPage::Sectors);
    EXPECT_EQ(graphs().sectors()->outlines().size(), 1);
    // The outline holds 37 points, before any closing back to the first.
    EXPECT_EQ(graphs().sectors()->outlines().first().x.size(), 37u);
    graphs().showGraph(GraphPage::CrossCorrelation);
    EXPECT_EQ(graphs().chartLayout(), GraphPage::Single);
    EXPECT_FALSE(graphs().chart(1)->isVisibleTo(&graphs()));
    // Going back to a graph with one chart per axis must bring back the second chart that the
    // cross-correlation hid.
    graphs().showGraph(GraphPage::AutoCorrelation);
    const QList<QPointF> autocorrelation = points(graphs().chart(0));
    ASSERT_FALSE(autocorrelation.isEmpty());
    EXPECT_NEAR(autocorrelation.first().y(), 1.0, 1e-6) << "a series matches itself at lag 0";
    EXPECT_TRUE(graphs().chart(1)->isVisibleTo(&graphs()));

    // A marker lifted takes the slot out of the graphs.
    graphs().setPlotted(1, false);
    // The slot stays loaded; only its curve leaves the chart. It is plotted again so that the
    // snapshot shows it.
    EXPECT_TRUE(points(graphs().chart(0)).isEmpty());
    graphs().setPlotted(1, true);
    snapshot("graphs-autocorrelation");
}

TEST_F(PosturoPagesTest, CoupledMeasuresAnalysedAgainstTheirNorm)
{
    acquireStatic(QStringLiteral("VARELO"));
    loadTwoCoupledMeasures(QStringLiteral("ESSAI"));
    const shell::TMesures &m = w().display().mesures();
    const int first = m.slot(1).measureKey, second = m.slot(2).measureKey;
    EXPECT_EQ(m.current(), 2);

    w().showPage(w().indexOf<shell::DetailPage>());
    TfmAnaVarelo *view = detail().posturoView();
    ASSERT_EQ(detail().shownView(), view);
    // Slot 1 carries the norm, so it has to be current for the checks below. Setting the current
    // slot is followed by a refresh before the view's parameters are read.
    w().display().mesures().setCurrent(1);
    w().display().refresh();
    const QList<shell::PathParameter> values = view->parameters();
    ASSERT_EQ(values.size(), 10);
    // Each foot's load either side of the split line, the line shown with "Axe Podo".
    {
        const shell::MeasureSlot &s = m.slot(1);
        TLoadShare top{}, bottom{};
        // The engine divides the foot at the split line, here at 0.5, and returns both parts. The
        // panel's thrust must be their sum, so the two shares are added before the common format
        // rounds them.
        ASSERT_EQ(KVResultRepart(s.key, int16_t(s.image), 1, 0.5f, &top, &bottom), 1);
        EXPECT_EQ(view->footPanel(0)->thrust->text(), shell::formatValue(QStringLiteral("%5.0f"), double(top.shareOfTotal) + bottom.shareOfTotal));
        QCheckBox *axes = nullptr;
        for (QCheckBox *box : view->findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("Axe Podo"))
                axes = box;
        ASSERT_TRUE(axes);
        axes->setChecked(true);
        EXPECT_TRUE(view->splitLine()->line->isVisibleTo(view));
        // On the centres, zoomed on a rubber band the line goes; a band drawn back brings the whole
        // plate again. (On the pressure image the mouse is the measuring tool's.)
        detail().setDisplayMode(KV_DRAW_PRESSURE_CENTRES);
        // A full press, move and release on the drawing, since the direction and length of the
        // band decide what happens.
        const auto drag = [&](QPoint from, QPoint to) {
            QTest::mousePress(view->drawing(), Qt::LeftButton, {}, from);
            QTest::mouseMove(view->drawing(), to);
            QTest::mouseRelease(view->drawing(), Qt::LeftButton, {}, to);
        };
        // A band of 200 pixels to the right is long enough to zoom; the same band drawn back to
        // the left restores the whole plate.
        drag({20, 20}, {220, 220});
        snapshot("posturography-zoomed");
        EXPECT_FALSE(view->splitLine()->line->isVisibleTo(view));
        drag({220, 220}, {20, 20});
        EXPECT_TRUE(view->splitLine()->line->isVisibleTo(view));
        detail().setDisplayMode(KV_DRAW_NORMAL);
        axes->setChecked(false);
        EXPECT_FALSE(view->splitLine()->line->isVisibleTo(view));
    }
    TPostIndices indices{};
    TPostSpectrum spectrum{};
    // Calling the engine directly gives the reference figures. The page must show the same
    // numbers, so the expected texts are built from these indices rather than written as
    // constants.
    ASSERT_EQ(KVCalculPost(m.slot(1).postKey, KV_REF_TRIANGLE_CENTRE, &indices, &spectrum), KV_POST_OK);
    // The norm allows a surface between 1 and 2, and the stored sway covers far more, so this
    // parameter must be flagged. The hint shows the minimum, the mean and the maximum in that
    // order.
    EXPECT_EQ(values[0].value, QString::asprintf("%.01f mm²", indices.ellipseArea));
    EXPECT_TRUE(values[0].outside) << "far above the norm's surface";
    EXPECT_EQ(values[0].hint, QStringLiteral("(1.00 > 1.50 < 2.00)"));
    EXPECT_FALSE(values[1].outside) << "bounds of 0 check nothing";
    EXPECT_EQ(values[6].value, QString::asprintf("%.02f", indices.lfs));

    // Every parameter beside its norm.
    {
        ModalScript script;
        // Column 0 holds the measured value, in red when outside the norm; columns 1 to 3 hold the
        // minimum, the maximum and the mean, an order that differs from the hint's.
        script.then<shell::TfmCalculs>([&](shell::TfmCalculs *c) {
            EXPECT_EQ(c->shownSlot(), 1);
            QTableWidget *t = c->values();
            EXPECT_EQ(t->item(0, 0)->text(), QString::asprintf("%.01f", indices.ellipseArea));
            EXPECT_EQ(t->item(0, 0)->foreground().color(), QColor(Qt::red));
            EXPECT_EQ((QStringList{t->item(0, 1)->text(), t->item(0, 2)->text(), t->item(0, 3)->text()}),
                      (QStringList{QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("1.5")}));
            EXPECT_TRUE(c->otherParameters().last().startsWith(QStringLiteral("Pente : "))) << c->otherParameters().join(u'|').toStdString();
            c->showSlot(2);
            // A measure without a norm leaves the cell without any item, which is why a null
            // pointer is expected and not an empty text.
            EXPECT_EQ(t->item(0, 1), nullptr) << "no norm for the second measure";
            c->accept();
        });
        view->openCalculs();
        EXPECT_TRUE(script.finished());
    }

    // Side by side, with the quotients of the second measure's surface and length to the first's.
    {
        TPostIndices other{};
        // The first measure's indices are kept for the quotients. The spectrum only serves as an
        // output the engine fills; its contents are not read.
        ASSERT_EQ(KVCalculPost(m.slot(2).postKey, KV_REF_TRIANGLE_CENTRE, &other, &spectrum), KV_POST_OK);
        ModalScript script;
        script.then<shell::TfmPostComp>([&](shell::TfmPostComp *c) {
            EXPECT_EQ(c->values()->rowCount(), 2);
            EXPECT_TRUE(c->values()->verticalHeaderItem(0)->text().startsWith(QStringLiteral("1 : ")));
            // Read as the second over the first, in percent: 100 x other / first. Flipping a row
            // changes its heading and swaps numerator and denominator in its cells.
            EXPECT_EQ(c->quotients()->verticalHeaderItem(0)->text(), QStringLiteral("2/1"));
            EXPECT_EQ(c->quotients()->item(0, 0)->text(), QString::asprintf("%.02f", 100.0 * other.ellipseArea / indices.ellipseArea));
            EXPECT_TRUE(c->quotients()->isRowHidden(1)) << "slots 3 and 4 are empty";
            c->flipQuotient(0);
            EXPECT_EQ(c->quotients()->verticalHeaderItem(0)->text(), QStringLiteral("1/2"));
            EXPECT_EQ(c->quotients()->item(0, 1)->text(), QString::asprintf("%.02f", 100.0 * indices.pathLength / other.pathLength));
            c->flipQuotient(0);
            EXPECT_EQ(c->quotients()->verticalHeaderItem(0)->text(), QStringLiteral("2/1")) << "a second click turns it back";
            EXPECT_TRUE(c->text().startsWith(QStringLiteral("\tSurface (mm²)\tLongueur (mm)")));
            c->accept();
        });
        view->openComparison();
        EXPECT_TRUE(script.finished());
    }

    // Hiding the current slot moves the current one to the next slot shown.
    view->setShown(1, false);
    EXPECT_EQ(m.current(), 2);
    EXPECT_FALSE(view->parameters()[0].outside) << "the second measure has no norm";
    view->setShown(1, true);
    snapshot("posturography-analysis");

    // On paper: the recording, then the parameters with their norms, the one outside marked.
    w().display().mesures().setCurrent(1);
    w().display().refresh();
    {
        ModalScript script;
        // The preview is modal too: the script saves the PDF while it is open, then closes it so
        // that trigger() can return.
        script.then<shell::TfmPreview>([&](shell::TfmPreview *p) {
            EXPECT_TRUE(p->saveAsPdf(TestHome::instance().file(QStringLiteral("coupled.pdf"))));
            p->reject();
        });
        find<QAction>("B_Ana_Print")->trigger();
        EXPECT_TRUE(script.finished());
    }
    // The texts are sought one after another, each from the end of the previous one, so this
    // checks their order on the page as well as their presence. The star follows the value outside
    // its norm.
    EXPECT_TRUE(inOrder(pdfText(TestHome::instance().file(QStringLiteral("coupled.pdf"))),
                        {QStringLiteral("Analyse couplée"), QStringLiteral("VARELO"), QStringLiteral("%1 Hz").arg(kRate),
                         values[0].caption, values[0].value + QStringLiteral(" *"), QStringLiteral("(1.00 > 1.50 < 2.00)")}));
    // The program prints the same without a window.
    {
        // The batch run gets the key of the stored measure, not a slot. The texts expected of it
        // are the same as above, except for the norm's hint.
        const QString batch = TestHome::instance().file(QStringLiteral("coupled-batch.pdf"));
        QString error;
        ASSERT_EQ(runProgram({QStringLiteral("--report"), QString::number(first), QStringLiteral("--pdf"), batch}, &error), 0) << qPrintable(error);
        EXPECT_TRUE(inOrder(pdfText(batch), {QStringLiteral("Analyse couplée"), QStringLiteral("VARELO"), QStringLiteral("%1 Hz").arg(kRate),
                                             values[0].caption, values[0].value + QStringLiteral(" *")}))
            << qPrintable(pdfText(batch));
    }
    // The measure without a norm is made current again, as unloading acts here on the current one.
    w().display().mesures().setCurrent(2);
    w().display().refresh();

    // Unloading the current measure keeps it stored; the first slot still held becomes current.
    {
        ModalScript script;
        // Unloading asks for confirmation first; without a script ready to accept it the call
        // would wait.
        script.then<shell::TF_Confirm>([](shell::TF_Confirm *c) { c->accept(); });
        view->unloadMeasures(false);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_FALSE(m.slot(2).occupied());
    EXPECT_EQ(m.current(), 1);
    // Emptying the slot must not delete the row: the second measure can still be found in its
    // table.
    EXPECT_TRUE(data().table(QStringLiteral("mesure")).find(second));
}

// The report composer's blocks of coupled measures: a curve block pictured by the graph page,
// which shows what it showed afterwards; the parameters against the norm, those outside marked;
// the FFT tables; two measures' parameters side by side when superposed.
TEST_F(PosturoPagesTest, ComposedReportOfCoupledMeasures)
{
    acquireStatic(QStringLiteral("RAPPORT"));
    loadTwoCoupledMeasures(QStringLiteral("ETROITE"));
    const shell::TMesures &m = w().display().mesures();
    w().display().mesures().setCurrent(1);
    w().display().refresh();
    // An unrelated graph is chosen beforehand, so that a picture leaving the page changed would
    // show in the checks below.
    graphs().showGraph(GraphPage::Histograms);

    // Both axes one above the other, each with the first measure's curve in its print colour.
    const QImage xy = graphs().curvesPicture(27, {1}, {300, 240});
    ASSERT_EQ(xy.size(), QSize(900, 720));
    const QRgb ink = shell::slotColour(1, true).rgb();
    // Only pixels of exactly the print colour count; blended edge pixels are ignored. Rows 0 to
    // 359 hold one axis and 360 to 719 the other, so each half must have its own curve.
    const auto inked = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < xy.width(); ++x)
                count += xy.pixel(x, y) == ink;
        return count;
    };
    EXPECT_GT(inked(0, 360), 100);
    EXPECT_GT(inked(360, 720), 100);
    EXPECT_EQ(graphs().graph(), GraphPage::Histograms);
    // The picture was asked for slot 1 alone, so the other slot has to be plotted again once it is
    // done, with the current measure unchanged.
    EXPECT_TRUE(m.slot(2).shown) << "the second measure is plotted again";
    EXPECT_EQ(m.current(), 1);

    auto *composer = w().page<shell::ComposerPage>();
    w().showPage(w().indexOf<shell::ComposerPage>());
    for (const auto &[block, cell] : {std::pair{27, 0}, std::pair{35, 1}, std::pair{64, 2}, std::pair{63, 4}})
        EXPECT_TRUE(composer->drop(block, cell)) << block;
    const shell::Units units = shell::Units::ofEngine();
    const int reference = w().display().switches().posturoReference;
    // The expected texts come from the same parameter function and with the engine's units, so the
    // comparison holds whatever units are set.
    const QList<shell::PathParameter> values = shell::pathParameters(m.slot(1), reference, data().normes(), units);
    const QString pdf = TestHome::instance().file(QStringLiteral("coupled-composed.pdf"));
    ASSERT_EQ(printThroughPreview(composer->B_Rapport_Print, pdf), 1);
    QString text = pdfText(pdf);
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Stabilogramme XY"), QStringLiteral("FFT X"), QStringLiteral("Résultats posturo"),
                               QStringLiteral("Norme : ETROITE"), QStringLiteral("Surface"), values[0].value + QStringLiteral(" *"),
                               QStringLiteral("(1.00 > 1.50 < 2.00)"), QStringLiteral("Calculs FFT"), QStringLiteral("Fenêtre FFT : Hamming"),
                               QStringLiteral("FFT X"), QStringLiteral("FFT Y"), QStringLiteral("Energie (%)"), QStringLiteral("Pic 1")}))
        << qPrintable(text);
    const QList<QStringList> pictures = pdfImages(pdf);
    // The curve blocks 27 and 35 are printed as images, while the parameters and FFT tables are
    // text, hence two pictures for four blocks.
    ASSERT_EQ(pictures.size(), 2);
    // Column 3 of the listing is the width in pixels.
    EXPECT_GT(pictures[0][3].toInt(), 900) << "three times the pixels of the chart's layout";

    {
        ModalScript script;
        QString said;
        // Changing the mode with blocks placed raises a message. It is taken by the script so that
        // setMode() can return; its wording is not checked.
        script.message(&said);
        composer->setMode(reports::ReportMode::TwoSuperposed);
    }
    // Blocks 64 and 63 describe a single measure and are removed, while the two curve blocks stay.
    // That frees cell 2 for block 26, which sets both measures side by side.
    EXPECT_EQ(composer->composition().placed(), (QList<int>{27, 35})) << "one measure's tables leave";
    EXPECT_TRUE(composer->drop(26, 2));
    ASSERT_EQ(printThroughPreview(composer->B_Rapport_Print, pdf), 1);
    text = pdfText(pdf);
    // The second measure has no norm, so its surface is expected after the first one's starred
    // value.
    const QString other = shell::pathParameters(m.slot(2), reference, data().normes(), units)[0].value;
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Résultats 2 mesures"), QStringLiteral("Mesure n°1"), QStringLiteral("Mesure n°2"),
                               QStringLiteral("Surface"), values[0].value + QStringLiteral(" *"), other}))
        << qPrintable(text);
    // Empties the composition and returns to the single-measure mode, so nothing placed here
    // outlasts the test.
    composer->clear();
    composer->setMode(reports::ReportMode::Active);
}

TEST_F(PosturoPagesTest, AMeasureThatCannotLoadSaysWhy)
{
    acquireStatic(QStringLiteral("ABIMEE"));
    const int measure = storeCoupledMeasure();
    // The measure only refers to its recording, so the key of the recording is read from the
    // measure's row before that recording is altered.
    const auto row = data().table(QStringLiteral("mesure")).find(measure);
    QSqlQuery q(data().db());
    // The measure itself stays valid and only the mark on its recording changes, which makes the
    // failure appear when the data is loaded.
    q.prepare(QStringLiteral("UPDATE data SET Zipped = 2 WHERE ID_Acq = ?"));
    q.addBindValue(row->value(QStringLiteral("FK_Dat")));
    ASSERT_TRUE(q.exec());
    q.finish();
    QString said;
    {
        ModalScript script;
        // The error is shown in a modal box during the load, so its text is copied before the box
        // is closed.
        script.then<QMessageBox>([&](QMessageBox *box) {
            said = box->text();
            box->accept();
        });
        data().current().setMeasure(measure);
        w().display().loadCurrentMeasure();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(said.startsWith(QStringLiteral("Erreur LoadData : -3\n"))) << said.toStdString();
    // The expected beginning, line break included, is 21 characters long, so a longer text must
    // carry something after the number.
    EXPECT_GT(said.size(), 22) << "the engine's reason follows the number";
    // A failed load must leave the current slot empty, with no half-loaded measure in it.
    EXPECT_FALSE(w().display().current().occupied());
}

} // namespace
