/*
 * Compares the two feet of a dynamic measure in a dialog of three charts over its images, with a
 * drawing and three result values for each foot. The constructor copies the pair's slots, builds
 * the widgets, then draws the curves once with drawCharts(). After that, a pick on the first chart
 * goes through selectImage(), which limits the number, to showImage(), which moves the marks,
 * drawings and values together. Both feet share one picked image, and print() sends pictures of
 * the same charts to a report.
 */
#include "app/shell/analysis/DynamicSynthesis.h"

#include "app/reports/MeasureLayouts.h"
#include "app/shell/analysis/FootCurves.h"
#include "app/shell/analysis/FootCurvesPanel.h"
#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLegend>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

using namespace footcurves;

namespace {

const char *kFeet[2] = {"Pied gauche", "Pied droit"};
// Parallel to kTitles and to m_charts: index 0 must stay the surface, because the constructor
// turns on picking for m_charts[0].
const Item kItems[3] = {Surfaces, MeanPressures, MaxPressures};
const char *kTitles[3] = {"Surfaces", "Pressions moyennes", "Pressions maximales"};

QString translated(const char *french) { return InterfaceLanguage::text(QString::fromUtf8(french)); }

} // namespace

TfmGraphDynLR::TfmGraphDynLR(PageContext &context, bool milliseconds, int penWidth, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_milliseconds(milliseconds)
    , m_penWidth(penWidth)
{
    setObjectName(QStringLiteral("fmGraphDynLR"));
    setWindowTitle(QStringLiteral("Graphe Synthèse"));
    const TMesures &m = context.display.mesures();
    const int first = TMesures::pairFirst(m.current());
    // Copies, not references: showImage() changes their image number without moving the slots of
    // the page behind.
    m_feet = {m.slot(first), m.slot(first + 1)};

    auto *layout = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    for (int foot = 0; foot < 2; ++foot) {
        auto *box = new QGroupBox(QString::fromUtf8(kFeet[foot]), this);
        box->setObjectName(foot == 0 ? QStringLiteral("P_Left") : QStringLiteral("P_Right"));
        auto *v = new QVBoxLayout(box);
        auto *drawing = new views::EngineView(box);
        drawing->setMinimumSize(220, 220);
        // The foot is captured by value because the loop variable is gone when the view draws. The
        // slot is looked up at each drawing, so a redraw() shows the image showImage() has just
        // set.
        drawing->drawer = [this, foot](views::EngineView *view) {
            if (!m_feet[size_t(foot)].occupied())
                return;
            view->targetWhole();
            m_context.display.painter().paint(m_feet[size_t(foot)], 0.5, false);
        };
        m_drawings[size_t(foot)] = drawing;
        v->addWidget(drawing, 1);
        auto *form = new QFormLayout;
        const std::array<QString, 3> captions = resultCaptions(context.units);
        for (size_t k = 0; k < 3; ++k) {
            auto *value = new QLabel(box);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            form->addRow(captions[k], value);
            m_values[size_t(foot)][k] = value;
        }
        v->addLayout(form);
        side->addWidget(box, 1);
    }
    layout->addLayout(side);

    auto *charts = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto *chart = new views::ChartPanel(this);
        chart->setObjectName(QStringList{QStringLiteral("chSurface"), QStringLiteral("chPmoy"), QStringLiteral("chPmax")}[k]);
        chart->setMinimumHeight(160);
        // Which curve is which foot, in the curves' colours.
        chart->chart()->legend()->setVisible(true);
        chart->chart()->legend()->setAlignment(Qt::AlignTop);
        charts->addWidget(chart, 1);
        m_charts[size_t(k)] = chart;
    }
    // The surface chart picks the image.
    m_charts[0]->setCursorMode(true);
    // The picked abscissa is in the chart's own unit, ms or images, so clickedImage() needs the
    // frequency and the unit to turn it back into an image number.
    connect(m_charts[0], &views::ChartPanel::picked, this, [this](const QPointF &value) {
        selectImage(clickedImage(value.x(), m_feet[0].frequency, m_milliseconds));
    });
    layout->addLayout(charts, 3);

    auto *rows = new QVBoxLayout(this);
    rows->addLayout(layout, 1);
    FinishClosableWindow(this, rows, [this] { print(); });
    // As large as the program's window, whatever the window manager does with "maximised".
    if (parent)
        resize(parent->window()->size());
    setWindowState(Qt::WindowMaximized);

    drawCharts();
    // Comes last, since showImage() writes into the charts, drawings and labels made above.
    selectImage(1);
}

void TfmGraphDynLR::drawCharts()
{
    const Units &u = m_context.units;
    const views::ChartPanel::Axis x{translated(m_milliseconds ? "Temps (ms)" : "Images"), {}, false};
    const MeasureSlot &s = m_feet[0];
    // The first slot's key and count give the curves of both feet. With that slot empty, both
    // lists stay empty.
    const std::array<QList<FootImage>, 2> feet = s.occupied() ? dynamicFeet(s.key, s.count) : std::array<QList<FootImage>, 2>{};
    for (size_t c = 0; c < 3; ++c) {
        views::ChartPanel *chart = m_charts[c];
        chart->setAxes(x, {kItems[c] == Surfaces ? u.area : u.pressure, {}, false});
        chart->setTitle(translated(kTitles[c]));
        QList<QList<QPointF>> curves;
        for (size_t foot = 0; foot < 2; ++foot) {
            curves << alongImages(quantity(feet[foot], kItems[c]), s.frequency, m_milliseconds);
            chart->addLine(translated(kFeet[foot]), curves.back(), footColour(foot), m_penWidth);
        }
        // Both feet from 0, on round ticks.
        const double top = std::max(1.0, highest(curves) * 1.05);
        // The axes are set again once the curves are known, this time with limits. The 5 % margin
        // keeps the peak off the upper edge: a highest value of 200 gives a top of 210, and a
        // highest value of 0 gives 1, so the axis keeps a height.
        chart->setAxes(x, {kItems[c] == Surfaces ? u.area : u.pressure, views::AxisLimits{0.0, top, tickStep(top)}, false});
    }
}

void TfmGraphDynLR::selectImage(int image)
{
    // With 40 images, 55 becomes 40 and 0 becomes 1. The inner max keeps the upper bound at 1 for
    // a count of 0, as std::clamp needs bounds in order.
    m_image = std::clamp(image, 1, std::max(1, m_feet[0].count));
    showImage();
}

void TfmGraphDynLR::showImage()
{
    // A one-point curve starting at the picked image: only its abscissa is used, the 0.0 is a
    // filler. Going through alongImages() as the curves do puts the mark exactly on their points.
    const double at = alongImages({0.0}, m_feet[0].frequency, m_milliseconds, m_image).constFirst().x();
    for (views::ChartPanel *chart : m_charts) {
        chart->clearMarks();
        chart->addMark({views::ChartPanel::Mark::Vertical, at, 0, {}, Qt::gray, Qt::SolidLine});
    }
    for (size_t foot = 0; foot < 2; ++foot) {
        MeasureSlot &s = m_feet[foot];
        if (!s.occupied())
            continue;
        // Set before the texts and the redraw, which both work from this slot.
        s.image = m_image;
        const std::array<QString, 3> texts = resultTexts(s, int(foot) + 1);
        for (size_t k = 0; k < 3; ++k)
            m_values[foot][k]->setText(texts[k]);
        m_drawings[foot]->redraw();
    }
}

// Reads the label back, so it returns the text on screen. foot is 0 or 1 and k is 0 to 2; neither
// is checked.
QString TfmGraphDynLR::value(int foot, int k) const { return m_values[size_t(foot)][size_t(k)]->text(); }

void TfmGraphDynLR::print()
{
    const QSize size = printPixels({190, 75});
    QList<QImage> pictures;
    // The pictures include the grey mark of the picked image, as the charts are taken in their
    // present state.
    for (views::ChartPanel *chart : m_charts)
        pictures << chart->picture(size);
    const QList<reports::CurveCaption> captions{{translated(kFeet[0]), footColour(0)}, {translated(kFeet[1]), footColour(1)}};
    // The patient block and the name given to the print job come from the pair's first slot.
    const MeasureSlot &s = m_feet[0];
    m_context.print.run(reports::graphReport(translated("Graphique dynamique : superposition pied gauche - pied droit"),
                                             practiceBlock(m_context.data), patientBlock(m_context.data, s, m_context.units),
                                             pictures, captions, {}),
                        s.name, this);
}

} // namespace shell
