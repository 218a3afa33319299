// The curves of footprints over their images: the arithmetic against direct formulas, and the
// "Graphes" page on a dynamic measure of the simulated plate (each foot's curves from the
// engine's results, phase times set by clicks and printed).

#include "app/shell/analysis/FootCurves.h"
#include "app/shell/analysis/DynamicSynthesis.h"
#include "app/shell/analysis/FootCurvesPanel.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace {

using namespace shell::footcurves;
using shell::PhaseTimes;

// Rebuilds the speeds from the centres with a formula of its own and compares them image by image.
// Of the seven centres only the first six count, as `last` ends the foot's contact.
TEST(FootCurves, SpeedsFollowTheirRecurrence)
{
    const QList<double> x{10, 9, 7, 4, 4, 6, 1};
    const int frequency = 50, last = 6; // the seventh image is past the foot's last contact
    const QList<double> y = speeds(x, last, frequency);
    ASSERT_EQ(y.size(), last);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[1], 0.0);
    // The contact lasts 6 / 50 = 0.12 s, and every displacement is divided by this whole duration,
    // not by the time between two images.
    const double contact = double(last) / frequency;
    QList<double> expected{0, 0};
    // k is the image number from 1, so the value appended has index k - 1 and rests on the two
    // before it. For k = 3 the centre moves from 9 to 7: v = 2 / 0.12 * 20 = 333.3, and with two
    // zeros before it the speed is 333.3 / 3.4 = 98.04.
    for (int k = 3; k <= last; ++k) {
        const double v = std::abs(x[k - 2] - x[k - 1]) / contact * 20;
        expected << (3.4 * expected[k - 2] + v - expected[k - 3]) / 3.4;
    }
    for (int k = 0; k < last; ++k)
        EXPECT_DOUBLE_EQ(y[k], expected[k]) << "image " << k + 1;
    EXPECT_TRUE(speeds(x, 0, frequency).isEmpty());
    EXPECT_TRUE(speeds(x, last, 0).isEmpty()) << "no rate, no speed";
    // `last` may exceed the number of centres: 10 is asked with two given, and two speeds come
    // back.
    EXPECT_EQ(speeds({1, 2}, 10, frequency).size(), 2) << "never past the centres given";
}

// A force is the product of the first and third values of an image, here 2000 and 6000 for one
// foot, 500 and 7500 for the other. Both feet are divided by the single largest product, 7500, so
// the first foot peaks at 80 % and only the second reaches 100 %.
TEST(FootCurves, ForcesInPercentOfTheLargerFoot)
{
    const std::array<QList<FootImage>, 2> feet{QList<FootImage>{{10, 0, 200}, {20, 0, 300}}, QList<FootImage>{{5, 0, 100}, {30, 0, 250}}};
    const auto forces = forcePercents(feet);
    const double peak = 30 * 250;
    EXPECT_DOUBLE_EQ(forces[0][0], 100 * 10 * 200 / peak);
    EXPECT_DOUBLE_EQ(forces[0][1], 100 * 20 * 300 / peak);
    EXPECT_DOUBLE_EQ(forces[1][1], 100.0);
    // The two feet may have different numbers of images; each list of results keeps the length of
    // its own foot.
    const auto none = forcePercents({QList<FootImage>{{}, {}}, QList<FootImage>{{}}});
    EXPECT_EQ(none[0], (QList<double>{0, 0})) << "no load: a flat 0 %, not a division by zero";
    EXPECT_EQ(none[1], QList<double>{0});
}

// Texts 0 to 3 are the four times and those from 4 on the phases between neighbours. At 10 ms per
// image, image 12 gives 120 ms; over 60 images it gives 100 * 12 / 60 = 20.0 %.
TEST(FootCurves, PhaseTextsAndClicks)
{
    const PhaseTimes t{1, 12, 30, 60};
    const auto ms = phaseTexts(t, 10, 60, false);
    EXPECT_EQ(ms[0], QStringLiteral("10"));
    EXPECT_EQ(ms[3], QStringLiteral("600"));
    EXPECT_EQ(ms[4], QStringLiteral("110")) << "Ph1 = T2 - T1";
    // (12 - 1) * 10 = 110 ms. Likewise text 6 is the third phase, (60 - 30) * 10 = 300 ms.
    EXPECT_EQ(ms[6], QStringLiteral("300"));
    const auto percent = phaseTexts(t, 10, 60, true);
    EXPECT_EQ(percent[1], QStringLiteral("20.0"));
    // The second phase in percent: 100 * (30 - 12) / 60 = 30.0.
    EXPECT_EQ(percent[5], QStringLiteral("30.0"));
    // -1 marks a time not set yet. Its own text and those of the phases it bounds stay empty,
    // while the first phase, with both ends known, still shows.
    const auto partial = phaseTexts({1, 12, -1, -1}, 10, 60, false);
    EXPECT_EQ(partial[2], QString());
    EXPECT_EQ(partial[4], QStringLiteral("110"));
    EXPECT_EQ(partial[5], QString()) << "a phase needs both ends";
    // An image lasts 20 ms at 50 images/s, so 119 ms is 5.95 images and goes to the nearest, 6.
    // With the flag off the position is already in images, as in the 6.4 below.
    EXPECT_EQ(clickedImage(119.0, 50, true), 6) << "119 ms at 50 images/s";
    // The steps are 1, 2 or 5 times a power of ten, leaving about three to five intervals under
    // the top: 1900 / 500 = 3.8. A top of 0 still gets a step of 1, never a zero step.
    for (const auto &[top, step] : {std::pair{101.0, 20.0}, {1.0, 0.2}, {1900.0, 500.0}, {0.0, 1.0}, {7.0, 2.0}})
        EXPECT_DOUBLE_EQ(tickStep(top), step) << top;
    EXPECT_EQ(clickedImage(6.4, 50, false), 6);
    // The two values belong to images 2 and 3, which fall at 40 and 60 ms.
    EXPECT_EQ(alongImages({3, 4}, 50, true, 2), (QList<QPointF>{{40, 3}, {60, 4}}));
    // The last argument scales the ordinates: 3 and 4 become 1.5 and 2.
    EXPECT_EQ(envelope({3, 4}, 1, 50, false, 2, 0.5), (QList<QPointF>{{2, 1.5}, {4, 2}}));
}

// Reads and drives the graph page through the shared main window, finding curves by series name
// and graphs by the text of their radio button.
class FootCurvesPageTest : public MainWindowTest
{
protected:
    shell::GraphPage *page() { return w().page<shell::GraphPage>(); }
    // `axis` is 0 for the left foot and 1 for the right, while the engine numbers the feet 1 and
    // 2. A name that matches no series gives an empty list, so callers check the size before they
    // index it.
    QList<QPointF> curve(int axis, const QString &name)
    {
        views::ChartPanel *chart = page()->chart(axis);
        for (QAbstractSeries *s : chart->chart()->series())
            if (s->name() == name)
                return chart->points(qobject_cast<QLineSeries *>(s));
        return {};
    }
    // The text must match the button's exactly, accents included. An unknown text clicks nothing
    // and leaves the previous graph in place.
    void choose(const char *item)
    {
        for (QRadioButton *r : page()->findChild<QWidget *>(QStringLiteral("rgGraphDyn"))->findChildren<QRadioButton *>())
            if (r->text() == QString::fromUtf8(item))
                r->click();
    }
};

TEST_F(FootCurvesPageTest, DynamicMeasureCurvesAndPhaseTimes)
{
    // The static acquisition comes first because it creates the patient and the examination that
    // the dynamic measure then joins.
    acquireStatic(QStringLiteral("COURBES"));
    w().showPage(shell::TfmKarvelMain::AcquisitionTab);
    acquireDynamic();
    // Slot 1 holds the dynamic measure's left foot and slot 2 its right foot. The key and image
    // count taken here serve all the engine calls below, so a wrong type stops the test at once.
    const shell::MeasureSlot s = w().display().mesures().slot(1);
    ASSERT_EQ(s.type, QStringLiteral("D"));
    ASSERT_TRUE(page()->available());
    w().showPage(w().indexOf<shell::GraphPage>());
    // Clears the four times of both feet, so that the clicks below start from a state with nothing
    // set.
    for (int foot = 1; foot <= 2; ++foot)
        for (int i = 1; i <= 4; ++i)
            KVSetTimeDyn(s.key, uint8_t(foot), i, -1);

    // Each foot's surfaces are the engine's, image by image.
    choose("Surfaces");
    for (int foot = 1; foot <= 2; ++foot) {
        const QList<QPointF> surfaces = curve(foot - 1, QStringLiteral("Serie1"));
        ASSERT_EQ(surfaces.size(), s.count) << "foot " << foot;
        // The first, middle and last images are enough to catch a shift by one: the engine counts
        // images from 1, the curve's points from 0.
        for (int k : {1, s.count / 2, s.count}) {
            TResultValues r{};
            KVResult(s.key, int16_t(k), uint8_t(foot), &r);
            // Compared as floats, since the chart holds its ordinates as doubles.
            EXPECT_FLOAT_EQ(float(surfaces[k - 1].y()), r.surface) << "foot " << foot << ", image " << k;
        }
    }
    EXPECT_TRUE(page()->chart(0)->chart()->title().endsWith(QStringLiteral("Pied gauche")));
    EXPECT_TRUE(page()->chart(1)->chart()->title().endsWith(QStringLiteral("Pied droit")));

    // Forces: the stronger foot peaks at 100 %, neither goes above it.
    choose("Forces");
    // The peak is sought over both feet together, because they share one reference and only the
    // stronger one has to reach 100 %.
    double peak = 0;
    for (int axis = 0; axis < 2; ++axis)
        for (const QPointF &p : curve(axis, QStringLiteral("Serie1"))) {
            EXPECT_GE(p.y(), 0.0);
            peak = std::max(peak, p.y());
        }
    EXPECT_DOUBLE_EQ(peak, 100.0);
    EXPECT_DOUBLE_EQ(page()->chart(0)->range(Qt::Vertical).y(), 101.0) << "both charts on one scale, up to the peak + 1";
    EXPECT_DOUBLE_EQ(page()->chart(1)->range(Qt::Vertical).y(), 101.0);

    // Three clicks near the time axis of the left foot's chart: T1 = 1 and T2, then T3 and T4 =
    // the image count, then nothing until "RAZ".
    const int a = s.count / 4, b = s.count / 2;
    // The ordinate 1.0 is close to the time axis on a scale that goes up to 101. The third click
    // finds all four times set and must change none of them.
    for (int image : {a, b, s.count - 2})
        emit page()->chart(0)->clicked(QPointF(image, 1.0));
    emit page()->chart(0)->clicked(QPointF(3, 50.0)); // away from the axis: only read
    PhaseTimes t{};
    ASSERT_TRUE(KVGetTimeDyn(s.key, 1, &t[0], &t[1], &t[2], &t[3]));
    EXPECT_EQ(t, (PhaseTimes{1, a, b, s.count}));
    // The times were cleared to -1 above, so a value below 1 shows that clicks on the left chart
    // did not reach the right foot.
    PhaseTimes right{};
    KVGetTimeDyn(s.key, 2, &right[0], &right[1], &right[2], &right[3]);
    EXPECT_LT(right[0], 1) << "the other foot keeps its times";
    // Milliseconds from one image to the next; the second phase, T3 - T2, is b - a images times
    // this delay, rounded to a whole number.
    const double delay = KVGetDelaiImage(s.key);
    auto *left = page()->findChild<QWidget *>(QStringLiteral("gbDynG"));
    QStringList shown;
    // The labels are recognised by their text, so the whole group is read, and read again after
    // the switch to percent.
    for (QLabel *l : left->findChildren<QLabel *>())
        shown << l->text();
    EXPECT_TRUE(shown.contains(QString::number(std::lround((b - a) * delay)))) << qPrintable(shown.join(u'|'));
    page()->findChild<QCheckBox *>(QStringLiteral("cbPC"))->click();
    shown.clear();
    for (QLabel *l : left->findChildren<QLabel *>())
        shown << l->text();
    // T3 as a share of the image count: 30 of 60 images would read 50.0.
    EXPECT_TRUE(shown.contains(QString::asprintf("%3.1f", 100.0 * b / s.count).trimmed())) << qPrintable(shown.join(u'|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("%")));
    QStringList marks;
    for (const auto &m : page()->chart(0)->marks())
        marks << m.label;
    EXPECT_EQ(marks, (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")}));

    // Printed with the graph's name and the phase times.
    {
        // The script has to be ready before the click, because the preview is modal: the click
        // returns only once the script has closed it.
        ModalScript script;
        script.then<shell::TfmPreview>([&](shell::TfmPreview *p) {
            EXPECT_TRUE(p->saveAsPdf(TestHome::instance().file(QStringLiteral("forces.pdf"))));
            p->reject();
        });
        page()->findChild<QToolButton *>(QStringLiteral("B_Graph_Print"))->click();
        EXPECT_TRUE(script.finished());
    }
    // The texts must follow one another in this order on the paper. The percent box is still
    // ticked, so T3 is printed as a percentage.
    EXPECT_TRUE(inOrder(pdfText(TestHome::instance().file(QStringLiteral("forces.pdf"))),
                        {QStringLiteral("Forces"), QStringLiteral("COURBES"), QStringLiteral("T1"), QStringLiteral("Pied gauche"),
                         QString::asprintf("%3.1f", 100.0 * b / s.count).trimmed() + QStringLiteral(" %")}));

    // The reset must clear both the times kept by the engine and the marks drawn on the chart.
    page()->findChild<QPushButton *>(QStringLiteral("B_RAZ_G"))->click();
    KVGetTimeDyn(s.key, 1, &t[0], &t[1], &t[2], &t[3]);
    EXPECT_EQ(t, shell::kNoPhases);
    EXPECT_TRUE(page()->chart(0)->marks().isEmpty());

    // Speeds start at rest; the combined curves put the surface on an axis of its own.
    choose("Vitesses");
    // The recurrence needs two earlier values, so the first two images have no speed; the size is
    // asserted before they are read.
    const QList<QPointF> speed = curve(0, QStringLiteral("Serie1"));
    ASSERT_GE(speed.size(), 2);
    EXPECT_EQ(speed[0].y(), 0.0);
    EXPECT_EQ(speed[1].y(), 0.0);
    // "Graphe Synthèse": both feet on three charts; dragging on the surfaces picks the image whose
    // values show.
    {
        ModalScript script;
        script.then<shell::TfmGraphDynLR>([&](shell::TfmGraphDynLR *g) {
            EXPECT_EQ(g->chart(0)->chart()->series().size(), 2);
            // A position between two images goes to the nearest: b + 0.3 picks b.
            emit g->chart(0)->picked(QPointF(b + 0.3, 1000));
            EXPECT_EQ(g->image(), b);
            for (int foot = 0; foot < 2; ++foot) {
                // A local copy of the slot is set to image b, so the expected text is worked out
                // for the picked image without moving the display's own.
                shell::MeasureSlot at = w().display().mesures().slot(1 + foot);
                at.image = b;
                EXPECT_EQ(g->value(foot, 0), shell::resultTexts(at, foot + 1)[0]) << "foot " << foot + 1;
            }
            emit g->chart(0)->picked(QPointF(-5, 0));
            EXPECT_EQ(g->image(), 1) << "left of the first image: the first";
            snapshot("graph-dynamic-synthesis");
            g->accept();
        });
        page()->findChild<QPushButton *>(QStringLiteral("B_GraphDynLR"))->click();
        EXPECT_TRUE(script.finished());
    }
    choose("Surf+PMax+PMoy");
    // The combined graph names its series, hence "Surface" below in place of "Serie1".
    EXPECT_EQ(page()->chart(0)->chart()->axes(Qt::Vertical).size(), 2);
    EXPECT_EQ(curve(0, QStringLiteral("Surface")).size(), s.count);
    snapshot("graph-dynamic-combined");
    // The window is shared with other tests and keeps its state, so the choice left here is the
    // one they find.
    choose("Forces");
}

} // namespace
