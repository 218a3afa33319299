/*
 * Builds and drives a dialog that compares one step of each foot over a shared image number. The
 * constructor copies the current slot, sorts the pass's footprints by foot and creates the
 * widgets, then chooses the first step of each foot. Choosing a step loads its records and redraws
 * that foot's charts; picking an image on a surface chart only moves the shared image. Both paths
 * end in showImage, which brings cursors, values and drawings into line. Foot index 0 is left and
 * 1 is right in all the paired arrays.
 */
#include "app/shell/analysis/walkway/WalkSynthesis.h"

#include "app/shell/analysis/FootCurves.h"
#include "app/shell/analysis/FootCurvesPanel.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const char *kFeet[2] = {"Pied gauche", "Pied droit"};
const char *kTitles[3] = {"Surfaces", "Pressions moyennes", "Pressions maximales"};
// Shares its index with the titles and formats above, and puts mean before maximum pressure
// although the records store the maximum first. A change of order here must be made in those
// tables, in the captions and in the units too.
const walkway::RecordField kFields[3] = {walkway::Surface, walkway::MeanPressure, walkway::MaxPressure};
const char *kFormats[3] = {"%3.0f", "%4.1f", "%4.1f"};

QString translated(const char *french) { return InterfaceLanguage::text(QString::fromUtf8(french)); }

} // namespace

TfmSynthese::TfmSynthese(PageContext &context, bool milliseconds, int penWidth, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_slot(context.display.current())
    , m_milliseconds(milliseconds)
    , m_penWidth(penWidth)
{
    setObjectName(QStringLiteral("TfmSynthese"));
    setWindowTitle(QStringLiteral("Synthèse"));

    // The footprints of each foot along the pass: they alternate from the first foot.
    uint8_t first = KV_FOOT_LEFT;
    int32_t count = 0;
    // When the summary fails both lists stay empty, so the step buttons are disabled and no
    // footprint is chosen.
    if (KVGetSummaryOVCalculation(m_slot.key, &first, &count) == KV_WALK_OK)
        for (int k = 0; k < count; ++k) {
            const bool firstFoot = k % 2 == 0;
            // Five footprints starting with the left foot give left {0, 2, 4} and right {1, 3};
            // starting with the right foot the two lists change sides.
            const bool left = (first == KV_FOOT_LEFT) == firstFoot;
            m_footprints[left ? 0 : 1].push_back(k);
        }

    const Units &u = context.units;
    auto *columns = new QHBoxLayout;
    for (int foot = 0; foot < 2; ++foot) {
        auto *column = new QVBoxLayout;
        auto *caption = new QLabel(QString::fromUtf8(kFeet[foot]), this);
        caption->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(footColour(foot).name()));
        column->addWidget(caption);
        auto *steps = new QHBoxLayout;
        for (int step = 0; step < 3; ++step) {
            auto *b = new QPushButton(QString::number(step + 1), this);
            b->setObjectName(QStringLiteral("B_%1%2").arg(foot == 0 ? QStringLiteral("Left") : QStringLiteral("Right")).arg(step + 1));
            b->setCheckable(true);
            b->setToolTip(translated("Pas") + QLatin1Char(' ') + QString::number(step + 1));
            b->setEnabled(step < int(m_footprints[size_t(foot)].size()));
            connect(b, &QPushButton::clicked, this, [this, foot, step] { chooseStep(foot, step); });
            m_steps[size_t(foot)][size_t(step)] = b;
            steps->addWidget(b);
        }
        steps->addStretch();
        column->addLayout(steps);
        auto *top = new QHBoxLayout;
        auto *drawing = new views::EngineView(this);
        drawing->setMinimumSize(200, 200);
        // The footprint and image are read at each drawing, not captured, so a redraw is enough
        // after either changes. A foot without a chosen footprint (-1) draws nothing.
        drawing->drawer = [this, foot](views::EngineView *view) {
            view->targetWhole();
            const int k = m_chosen[size_t(foot)];
            if (k >= 0)
                KVDrawOVFoot(m_slot.key, m_image, k, KV_DRAW_NORMAL, KV_WALK_TO_WINDOW);
        };
        m_drawings[size_t(foot)] = drawing;
        top->addWidget(drawing, 1);
        auto *form = new QFormLayout;
        const QString units[3] = {u.area, u.pressure, u.pressure};
        const char *captions[3] = {"Surface", "P.Moy.", "P.Max."};
        for (size_t k = 0; k < 3; ++k) {
            auto *value = new QLabel(this);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(70);
            form->addRow(Units::captioned(QString::fromUtf8(captions[k]), units[k]), value);
            m_values[size_t(foot)][k] = value;
        }
        top->addLayout(form);
        column->addLayout(top);
        for (size_t k = 0; k < 3; ++k) {
            auto *chart = new views::ChartPanel(this);
            chart->setMinimumHeight(150);
            chart->setTitle(translated(kTitles[k]));
            if (k == 0) {
                chart->setCursorMode(true);
                // The picked x is in the chart's unit, images or milliseconds, and must be turned
                // back into an image number with the same frequency and mode that placed the
                // curve.
                connect(chart, &views::ChartPanel::picked, this, [this](const QPointF &value) {
                    selectImage(footcurves::clickedImage(value.x(), m_slot.frequency, m_milliseconds));
                });
            }
            m_charts[size_t(foot)][k] = chart;
            column->addWidget(chart, 1);
        }
        columns->addLayout(column, 1);
    }
    auto *rows = new QVBoxLayout(this);
    rows->addLayout(columns, 1);
    FinishClosableWindow(this, rows);
    if (parent)
        resize(parent->window()->size());
    setWindowState(Qt::WindowMaximized);
    // Must follow the creation of the widgets, since chooseStep uses buttons, charts, labels and
    // drawings of both feet.
    for (int foot = 0; foot < 2; ++foot)
        chooseStep(foot, 0);
}

bool TfmSynthese::chooseStep(int foot, int step)
{
    const std::vector<int> &footprints = m_footprints[size_t(foot)];
    if (step < 0 || step >= int(footprints.size()))
        return false;
    // Holds the footprint's index in the pass, not the step number: with left first, the left
    // foot's second step is footprint 2.
    m_chosen[size_t(foot)] = footprints[size_t(step)];
    // A refused list becomes an empty one, so the previous step's curves and values do not linger.
    m_records[size_t(foot)] = walkway::walkList(m_slot.key, KV_WALK_CONTACT, m_chosen[size_t(foot)]).value_or(std::vector<float>{});
    // A click toggles a checkable button, so the states are set again here: clicking the step
    // already chosen leaves it checked.
    for (int s = 0; s < 3; ++s)
        m_steps[size_t(foot)][size_t(s)]->setChecked(s == step);
    // The charts are redrawn before showImage places the cursor on them.
    drawCharts(foot);
    showImage();
    return true;
}

void TfmSynthese::drawCharts(int foot)
{
    const Units &u = m_context.units;
    const views::ChartPanel::Axis x{translated(m_milliseconds ? "Temps (ms)" : "Images"), {}, false};
    const std::vector<float> &records = m_records[size_t(foot)];
    for (size_t k = 0; k < 3; ++k) {
        views::ChartPanel *chart = m_charts[size_t(foot)][k];
        chart->clear();
        QList<double> values;
        // Advances one record of six floats at a time and ignores an incomplete tail: 12 floats
        // give two values, at r = 0 and 6. Unlike recordCurve, the last record is included.
        for (size_t r = 0; r + walkway::kRecordSize <= records.size(); r += walkway::kRecordSize)
            values << records[r + kFields[k]];
        const QList<QPointF> points = footcurves::alongImages(values, m_slot.frequency, m_milliseconds);
        // The top is 5 % above the peak, 42 for 40, and at least 1 so that an empty or flat zero
        // curve still has an axis with some height.
        const double top = std::max(1.0, footcurves::highest({points}) * 1.05);
        chart->setAxes(x, {k == 0 ? u.area : u.pressure, views::AxisLimits{0.0, top, footcurves::tickStep(top)}, false});
        chart->addLine(translated(kFeet[foot]), points, footColour(foot), m_penWidth);
    }
}

void TfmSynthese::selectImage(int image)
{
    // The longer contact sets the limit: with 20 and 26 records, images up to 26 can be picked.
    // The inner maximum of 1 keeps the clamp's bounds in order when neither foot has records.
    const size_t longest = std::max(m_records[0].size(), m_records[1].size()) / walkway::kRecordSize;
    m_image = std::clamp(image, 1, std::max(1, int(longest)));
    showImage();
}

void TfmSynthese::showImage()
{
    // Uses the same conversion as the curves, so the cursor's x is in the unit the charts show.
    const double at = footcurves::alongImages({0.0}, m_slot.frequency, m_milliseconds, m_image).constFirst().x();
    for (size_t foot = 0; foot < 2; ++foot) {
        for (views::ChartPanel *chart : m_charts[foot]) {
            chart->clearMarks();
            chart->addMark({views::ChartPanel::Mark::Vertical, at, 0, {}, Qt::gray, Qt::SolidLine});
        }
        const std::vector<float> &records = m_records[foot];
        // Images count from 1, so image 3 starts at float 12. A foot whose contact is shorter than
        // that gets blank values, while its drawing is still asked to redraw.
        const size_t r = size_t(m_image - 1) * walkway::kRecordSize;
        for (size_t k = 0; k < 3; ++k)
            m_values[foot][k]->setText(r + walkway::kRecordSize <= records.size()
                                           ? QString::asprintf(kFormats[k], double(records[r + kFields[k]])).trimmed()
                                           : QString());
        m_drawings[foot]->redraw();
    }
}

QString TfmSynthese::value(int foot, int k) const { return m_values[size_t(foot)][size_t(k)]->text(); }

} // namespace shell
