/*
 * Records footsteps one at a time into two rows, left and right, and joins the two selected ones
 * into a stored measure. The base class's run calls recordOne(), and recorded() turns the engine's
 * current acquisition into a Step that it appends to the row of its foot. showRow() then rebuilds
 * that foot's proposal, thumbnails and chart from the row. Menu and validation commands that edit
 * steps in the engine go through whenIdle(), so they carry step keys or look the rows up again
 * when they run.
 */
#include "app/shell/acquisition/XAcqDyn.h"

#include "app/shell/acquisition/Thumbnail.h"
#include "app/shell/acquisition/ZoomDyn.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell::acquisition {

namespace {

const char *const kFeet[] = {"Pied gauche", "Pied droit"};
constexpr QSize kStepPicture(300, 300);

// The values of the step just recorded, which the engine holds as its current acquisition: per
// image surface, maximal and mean pressure over the whole plate, and the force they give.
std::array<Curve, 4> stepCurves()
{
    // Asked first without a buffer, for the number of records, then again to fill a list of that
    // size. A count of zero or less gives four empty curves.
    const int count = KVResultZone(0, 1, 1, 1, INT16_MAX, INT16_MAX, nullptr, 0);
    std::vector<TResultValues> records(size_t(std::max(count, 0)));
    if (count > 0)
        KVResultZone(0, 1, 1, 1, INT16_MAX, INT16_MAX, records.data(), count);
    const int unit = KVGetUnitPressure();
    std::array<Curve, 4> curves;
    // The last record is the step's maximum image.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const TResultValues &r = records[i];
        // Images are numbered from 1: 41 records give 40 points, at x = 1 to 40. The loop tests i
        // + 1 against the size, so an empty list does not wrap round.
        const double x = double(i + 1);
        curves[TfmXAcqDyn::Surface] << QPointF(x, r.surface);
        curves[TfmXAcqDyn::MaxPressure] << QPointF(x, r.maxPressure);
        curves[TfmXAcqDyn::MeanPressure] << QPointF(x, r.meanPressure);
        curves[TfmXAcqDyn::Force] << QPointF(x, stepForce(r.surface, r.meanPressure, unit));
    }
    return curves;
}

// One foot's part of the printout: its caption, the chosen step and its chart side by side.
QImage footPanel(const QString &caption, const QImage &step, const QImage &chart)
{
    // The caption has the top 40 pixels and a gap of 20 parts the pictures: a 300 x 300 step
    // beside a 900 x 450 chart makes a 1220 x 490 panel.
    QImage panel(step.width() + chart.width() + 20, std::max(step.height(), chart.height()) + 40, QImage::Format_RGB32);
    panel.fill(Qt::white);
    QPainter p(&panel);
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, panel.width(), 36), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.drawImage(0, 40, step);
    p.drawImage(step.width() + 20, 40, chart);
    return panel;
}

} // namespace

TfmXAcqDyn::TfmXAcqDyn(PageContext &context, double weight, bool noDialog, QWidget *parent)
    : MultipleRun(context, parent)
    , m_weight(weight)
    , m_noDialog(noDialog)
{
    setObjectName(QStringLiteral("fmXAcqDyn"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QGridLayout;
    const char *const names[] = {"PBLeft", "PBRight"};
    for (int f = 0; f < 2; ++f) {
        rows->addWidget(new QLabel(QString::fromUtf8(kFeet[f]), this), f, 0);
        for (int i = 0; i < kRowSize; ++i) {
            auto *t = new Thumbnail(QString::number(i + 1), this);
            t->setObjectName(QLatin1String(names[f]) + QString::number(i + 1));
            t->setMinimumSize(110, 130);
            thumbnails[size_t(f)][size_t(i)] = t;
            rows->addWidget(t, f, i + 1);
            connect(t, &Thumbnail::clicked, this, [this, f, i] { select(f, i); });
            // The first press of a double click has already selected the step through clicked, so
            // zoom() needs just the foot. On an empty place it enlarges the step selected in that
            // row.
            connect(t, &Thumbnail::doubleClicked, this, [this, f] { zoom(f); });
            connect(t, &Thumbnail::menuRequested, this, [this, f, i](const QPoint &at) { openMenu(f, i, at); });
        }
    }
    layout->addLayout(rows, 2);

    auto *chartRow = new QHBoxLayout;
    const char *const chartNames[] = {"ChartPG", "ChartPD"};
    for (int f = 0; f < 2; ++f) {
        charts[size_t(f)] = new views::ChartPanel(this);
        charts[size_t(f)]->setObjectName(QLatin1String(chartNames[f]));
        charts[size_t(f)]->setTitle(QString::fromUtf8(kFeet[f]));
        chartRow->addWidget(charts[size_t(f)]);
    }
    layout->addLayout(chartRow, 3);

    auto *group = new QGroupBox(this);
    auto *radios = new QHBoxLayout(group);
    rgParam = new QButtonGroup(this);
    const auto [surface, maxPressure, meanPressure] = quantityCaptions(m_context.units);
    const QString captions[] = {surface, maxPressure, meanPressure, QStringLiteral("Force (N)")};
    for (int q = 0; q < 4; ++q) {
        auto *b = new QRadioButton(captions[q], group);
        // The button's id is the Quantity it stands for, which also indexes Step::curves;
        // captions, ids and enum must keep the same order.
        rgParam->addButton(b, q);
        radios->addWidget(b);
    }
    rgParam->button(Force)->setChecked(true);
    connect(rgParam, &QButtonGroup::idClicked, this, [this] {
        for (int f = 0; f < 2; ++f)
            showRow(f);
    });
    layout->addLayout(commandRow(group));

    stepMenu = new QMenu(this);
    stepMenu->setObjectName(QStringLiteral("PopStep"));
    // Both entries run the same command, since a step can only go to the other row. openMenu()
    // reaches them as actions 0 and 1, so they must stay first in the menu, left before right.
    for (int f = 0; f < 2; ++f)
        stepMenu->addAction(QString::fromUtf8(kFeet[f]), this, [this] { changeFoot(m_menuFoot, m_menuIndex); });
    stepMenu->addAction(QStringLiteral("Supprimer"), this, [this] { deleteStep(m_menuFoot, m_menuIndex); });
    addPictureCommands(stepMenu, [this] { return m_rows[size_t(m_menuFoot)][m_menuIndex].picture; });

    btnPrint->setEnabled(false);
    for (int f = 0; f < 2; ++f)
        showRow(f);
    // The run starts last: recorded() and showRow() use the thumbnails, charts and radio buttons
    // built above.
    startRun(500);
}

QList<int> TfmXAcqDyn::stepKeys(int foot) const
{
    QList<int> keys;
    for (const Step &s : m_rows[size_t(foot)])
        keys << s.key;
    return keys;
}

// checkedId() is -1 when no button is checked; that falls back to Surface rather than indexing
// before the curves.
TfmXAcqDyn::Quantity TfmXAcqDyn::quantity() const { return Quantity(std::max(rgParam->checkedId(), 0)); }

// One row with room is enough, because the foot of the next step is not known before it is
// recorded.
bool TfmXAcqDyn::canRecord() const { return m_rows[0].size() < kRowSize || m_rows[1].size() < kRowSize; }

int TfmXAcqDyn::recordOne(bool first)
{
    if (first)
        KVStartAcqContinue(); // the mat measures from the first step to the window's end
    showState(QStringLiteral("ATTENTE ACQUISITION"), true);
    // Cleared before the call, which receives its address to report the foot; recorded() then
    // picks the row from it.
    m_foot = 0;
    return KVCreateStepDyn(first, m_weight, &m_foot, nullptr, 0, m_noDialog);
}

void TfmXAcqDyn::recorded(int result)
{
    if (result <= 0)
        return;
    const int f = m_foot == KV_FOOT_RIGHT ? 1 : 0;
    QList<Step> &row = m_rows[size_t(f)];
    // canRecord() stays true while the other row has room, so a step can still arrive for a full
    // row; it is not added.
    if (row.size() >= kRowSize)
        return;
    showState(QStringLiteral("CALCUL"), false);
    // The curves come from the engine's current acquisition, so they are read before the step is
    // drawn or another one recorded.
    Step step{result, stepCurves(), {}};
    // A step whose picture fails is kept all the same: its thumbnail stays blank, but it counts in
    // the row and can be selected.
    if (const auto picture = engineFilePicture(canvas(), kStepPicture, [result] { return KVDrawStepDyn(2, result) == KV_STEP_DRAWN; }))
        step.picture = *picture;
    row << step;
    QApplication::beep();
    showRow(f);
    btnPrint->setEnabled(!m_rows[0].isEmpty() && !m_rows[1].isEmpty());
    // The foot leaves the plate before the next step is awaited.
    resume(700);
}

void TfmXAcqDyn::showRow(int foot)
{
    const QList<Step> &row = m_rows[size_t(foot)];
    const Quantity q = quantity();
    QList<Curve> curves;
    for (const Step &s : row)
        curves << s.curves[q];
    // The proposal is worked out on the quantity on display, so another radio button runs it again
    // for both feet. The previous selection is passed in with the curves.
    m_selected[size_t(foot)] = proposedStep(curves, m_selected[size_t(foot)]);
    for (int i = 0; i < kRowSize; ++i) {
        Thumbnail *t = thumbnails[size_t(foot)][size_t(i)];
        // Places past the end of the row get a null image, which wipes what a removed step left
        // there.
        t->setPicture(i < row.size() ? row[i].picture : QImage());
        t->setSelected(i == m_selected[size_t(foot)]);
    }
    views::ChartPanel *chart = charts[size_t(foot)];
    chart->clear();
    chart->setAxes({InterfaceLanguage::text(QStringLiteral("Images")), {}, false},
                   {rgParam->button(q)->text(), {}, false});
    for (int i = 0; i < curves.size(); ++i)
        chart->addLine(QString::number(i + 1), curves[i], seriesColour(i), 2);
    // With a single step the average would merely cover its own curve.
    if (curves.size() >= 2)
        chart->addLine(InterfaceLanguage::text(QStringLiteral("Moy")), averageCurve(curves), Qt::black, 2);
}

void TfmXAcqDyn::select(int foot, int index)
{
    if (index >= m_rows[size_t(foot)].size())
        return;
    // Changes the frames alone. Going through showRow() would run the proposal again over the
    // user's choice.
    m_selected[size_t(foot)] = index;
    for (int i = 0; i < kRowSize; ++i)
        thumbnails[size_t(foot)][size_t(i)]->setSelected(i == index);
}

void TfmXAcqDyn::changeFoot(int foot, int index)
{
    const int other = 1 - foot;
    if (index >= m_rows[size_t(foot)].size() || m_rows[size_t(other)].size() >= kRowSize) {
        QApplication::beep();
        return;
    }
    // The engine keeps the step's foot, and refuses edits while it records.
    const int key = m_rows[size_t(foot)][index].key;
    // The row may change before the engine is idle, so the step is found again by its key: one
    // clicked at index 2 is at index 1 if the first step was deleted meanwhile.
    whenIdle([this, foot, other, key] {
        const QList<int> keys = stepKeys(foot);
        const int at = int(keys.indexOf(key));
        // The tests run in this order: a step that has gone is not sent to the engine, and the
        // rows change only after the engine has accepted the new foot. moveAcross() checks the
        // room again, since the other row may have filled up while waiting.
        if (at < 0 || KVModifyStepDyn(foot == 0 ? KV_STEP_LEFT_TO_RIGHT : KV_STEP_RIGHT_TO_LEFT, key, 0) != KV_DONE
            || !moveAcross(m_rows[size_t(foot)], m_rows[size_t(other)], at, kRowSize)) {
            QApplication::beep();
            return;
        }
        // The selection is corrected for the removed place before showRow() uses it as its
        // starting point.
        m_selected[size_t(foot)] = indexAfterRemoval(m_selected[size_t(foot)], at);
        showRow(foot);
        showRow(other);
        resume();
    });
}

void TfmXAcqDyn::deleteStep(int foot, int index)
{
    QList<Step> &row = m_rows[size_t(foot)];
    if (index >= row.size())
        return;
    row.removeAt(index);
    m_selected[size_t(foot)] = indexAfterRemoval(m_selected[size_t(foot)], index);
    showRow(foot);
    btnPrint->setEnabled(!m_rows[0].isEmpty() && !m_rows[1].isEmpty());
    // Deleting frees a place, so a run that had stopped on two full rows can go on.
    resume();
}

void TfmXAcqDyn::openMenu(int foot, int index, const QPoint &at)
{
    if (index >= m_rows[size_t(foot)].size())
        return;
    m_menuFoot = foot;
    m_menuIndex = index;
    const QList<QAction *> actions = stepMenu->actions();
    // Only the move to the opposite foot is offered: the left entry for a right step, the right
    // entry for a left one.
    actions[0]->setEnabled(foot == 1);
    actions[1]->setEnabled(foot == 0);
    stepMenu->popup(at);
}

void TfmXAcqDyn::zoom(int foot)
{
    // Falls back to the left row when the requested one has no selection; with none there either,
    // nothing opens.
    const int f = m_selected[size_t(foot)] >= 0 ? foot : 0;
    if (m_selected[size_t(f)] < 0)
        return;
    const int key = m_rows[size_t(f)][m_selected[size_t(f)]].key;
    // The key is captured instead of the index, which could point at another step by the time the
    // engine is idle.
    whenIdle([this, key] {
        TfmZoomDyn zoom(TfmZoomDyn::Step, key, this);
        zoom.exec();
    });
}

void TfmXAcqDyn::print()
{
    QList<QImage> pictures;
    for (int f = 0; f < 2; ++f) {
        const int s = m_selected[size_t(f)];
        // Both feet are needed: one without a selection cancels the whole printout.
        if (s < 0)
            return;
        pictures << footPanel(InterfaceLanguage::text(QString::fromUtf8(kFeet[f])), m_rows[size_t(f)][s].picture,
                              charts[size_t(f)]->picture(QSize(900, 450)));
    }
    printPictures(QStringLiteral("Acquisition dynamique multiple"), pictures);
}

void TfmXAcqDyn::validate()
{
    // Assembled once the engine has stopped waiting for a step.
    whenIdle([this] {
        // Checked here and not before waiting, because steps can still be added or deleted until
        // the engine is idle. On either failure the window stays open with its rows intact.
        if (m_selected[0] < 0 || m_selected[1] < 0) {
            ShowMessage(this, QStringLiteral("Il faut au moins un pied gauche et un pied droit"));
            return;
        }
        const int key = KVModifyStepDyn(KV_STEP_ASSEMBLE, m_rows[0][m_selected[0]].key, m_rows[1][m_selected[1]].key);
        if (key <= 0) {
            ShowMessage(this, QStringLiteral("La mesure n'a pas pu être enregistrée."));
            return;
        }
        // Set before closing, so that acquisitionKey() is valid as soon as the caller regains
        // control.
        m_key = key;
        finish(QDialog::Accepted);
    });
}

// Ends the continuous measuring begun by the first recordOne(), whatever the result of the window.
void TfmXAcqDyn::finished(int)
{
    KVStopAcqContinue();
}

} // namespace shell::acquisition
