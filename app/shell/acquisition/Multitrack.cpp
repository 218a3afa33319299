/*
 * Runs a walkway session: passes are recorded one after another, shown as thumbnails and compared
 * as curves, and the practitioner stores some of them. MultipleRun calls recordOne(), which fills
 * m_recording, then recorded(), which moves it into m_passes and redraws through showPasses().
 * validate() asks what to store and store() notes the successes in m_kept. m_passes is what is on
 * show, while m_taken also keeps the keys of passes removed from view, so that finished() can
 * delete from the engine what was not stored.
 */
#include "app/shell/acquisition/Multitrack.h"

#include "app/shell/acquisition/MultipleCurves.h"
#include "app/shell/acquisition/SaveMulti.h"
#include "app/shell/acquisition/Thumbnail.h"
#include "app/shell/acquisition/ZoomDyn.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"

#include <QButtonGroup>
#include <QChart>
#include <QGridLayout>
#include <QGroupBox>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shell::acquisition {

namespace {

constexpr int kListCapacity = walkway::kRecordSize * 65536; // values of a foot's records: a pass has at most 65 535 images
constexpr QSize kPassPicture(600, 200);
// The value each choice of rgParam draws.
constexpr walkway::RecordField kFields[] = {walkway::Force, walkway::Surface, walkway::MaxPressure, walkway::MeanPressure};

void hideFromLegend(views::ChartPanel *chart, QLineSeries *series)
{
    for (QLegendMarker *marker : chart->chart()->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

TfmMultitrack::TfmMultitrack(PageContext &context, double weight, QWidget *parent)
    : MultipleRun(context, parent)
    , m_weight(weight)
{
    setObjectName(QStringLiteral("fmMultitrack"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (int j = 0; j < kPlaces; ++j) {
        auto *t = new Thumbnail(QString::number(j + 1), this);
        t->setObjectName(QStringLiteral("PB") + QString::number(j));
        t->setMinimumSize(330, 130);
        thumbnails[size_t(j)] = t;
        grid->addWidget(t, j / 3, j % 3);
        connect(t, &Thumbnail::clicked, this, [this, j] { select(j); });
        connect(t, &Thumbnail::doubleClicked, this, [this, j] {
            if (j >= m_passes.size())
                return;
            // The key is copied, not the place: a deletion before the put-off action runs would
            // shift the places. The zoom window is modal, so it waits for the engine.
            const int key = m_passes[j].key;
            whenIdle([this, key] {
                TfmZoomDyn zoom(TfmZoomDyn::Pass, key, this);
                zoom.exec();
            });
        });
        connect(t, &Thumbnail::menuRequested, this, [this, j](const QPoint &at) {
            if (j >= m_passes.size())
                return;
            m_menuPlace = j;
            Popmnu->popup(at);
        });
    }
    layout->addLayout(grid, 3);

    auto *chartRow = new QHBoxLayout;
    auto *group = new QGroupBox(this);
    auto *radios = new QVBoxLayout(group);
    rgParam = new QButtonGroup(this);
    const auto [surface, maxPressure, meanPressure] = quantityCaptions(m_context.units);
    // The order must match kFields, since the button's id q indexes that table: id 2 reads Pmax
    // and draws MaxPressure.
    const QString captions[] = {QStringLiteral("Force (%)"), surface, maxPressure, meanPressure};
    for (int q = 0; q < 4; ++q) {
        auto *b = new QRadioButton(captions[q], group);
        rgParam->addButton(b, q);
        radios->addWidget(b);
    }
    radios->addStretch();
    rgParam->button(0)->setChecked(true);
    connect(rgParam, &QButtonGroup::idClicked, this, &TfmMultitrack::showPasses);
    chartRow->addWidget(group);
    Chart = new views::ChartPanel(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    chartRow->addWidget(Chart, 1);
    layout->addLayout(chartRow, 2);
    layout->addLayout(commandRow());

    Popmnu = new QMenu(this);
    Popmnu->setObjectName(QStringLiteral("Popmnu"));
    Popmnu->addAction(QStringLiteral("Supprimer"), this, [this] { deletePass(m_menuPlace); })->setObjectName(QStringLiteral("mnuDelete"));
    addPictureCommands(Popmnu, [this] { return m_passes[m_menuPlace].picture; });

    // Needs the thumbnails, the buttons and the chart made above; with no pass it draws empty
    // places and bare axes. startRun() comes last because it translates the finished window and
    // arms the first recording.
    showPasses();
    startRun(300);
}

// Passes fill the places from the front, as a deletion closes its gap: with two passes the list is
// true, true, then false up to kPlaces.
QList<bool> TfmMultitrack::held() const
{
    QList<bool> on;
    for (int j = 0; j < kPlaces; ++j)
        on << (j < m_passes.size());
    return on;
}

QList<int> TfmMultitrack::passKeys() const
{
    QList<int> keys;
    for (const Pass &p : m_passes)
        keys << p.key;
    return keys;
}

int TfmMultitrack::recordOne(bool first)
{
    showState(m_passes.isEmpty() ? QStringLiteral("ATTENTE ACQUISITION") : QStringLiteral("ACQUISITION"), true);
    // This m_recording is the pass under way; the base class keeps a private flag of the same
    // name. Both lists get their full length, 6 × 65536 = 393,216 values, because the engine
    // writes into them during the blocking call; nothing may resize them until it returns.
    m_recording = {};
    m_recording.left.resize(kListCapacity);
    m_recording.right.resize(kListCapacity);
    int32_t leftCount = 0, rightCount = 0;
    const int key = KVCreateWalkOV(first, m_weight, m_recording.left.data(), kListCapacity, &leftCount,
                                   m_recording.right.data(), kListCapacity, &rightCount);
    // The counts are of values, six a record.
    m_recording.left.resize(size_t(std::clamp(leftCount, 0, kListCapacity)));
    // Cut down to what was written; the clamp keeps a negative count from wrapping in size_t and a
    // large one from growing the list.
    m_recording.right.resize(size_t(std::clamp(rightCount, 0, kListCapacity)));
    return key;
}

void TfmMultitrack::recorded(int result)
{
    if (result <= 0)
        return;
    showState(QStringLiteral("CALCUL"), false);
    Pass pass = std::move(m_recording);
    pass.key = result;
    // The engine is at rest again here, so it may draw. If the drawing fails, the pass is still
    // taken, with an empty picture.
    if (const auto picture =
            engineFilePicture(canvas(), kPassPicture, [result] { return KVDrawWalkOV(result, 200, 1, 1) == KV_WALK_DRAWN; }))
        pass.picture = *picture;
    m_passes << pass;
    m_taken << result;
    showPasses();
}

void TfmMultitrack::dropped(int result)
{
    // Stored as it was recorded, it would stay behind without a measure.
    if (result > 0)
        KVDelete(result);
}

void TfmMultitrack::showPasses()
{
    const walkway::RecordField field = kFields[std::max(rgParam->checkedId(), 0)];
    QList<Curve> left, right;
    for (const Pass &p : m_passes) {
        left << walkway::recordCurve(p.left, field);
        right << walkway::recordCurve(p.right, field);
    }
    // The proposal depends on the quantity shown. It replaces a choice made by click after a new
    // pass, a deletion or a change of quantity.
    m_selected = proposedPass(left, right);
    for (int j = 0; j < kPlaces; ++j) {
        thumbnails[size_t(j)]->setPicture(j < m_passes.size() ? m_passes[j].picture : QImage());
        thumbnails[size_t(j)]->setSelected(j == m_selected);
    }
    Chart->clear();
    Chart->setAxes({InterfaceLanguage::text(QStringLiteral("Images")), {}, false},
                   {rgParam->checkedButton()->text(), {}, false});
    for (int j = 0; j < left.size(); ++j) {
        Chart->addLine(QString::number(j + 1), left[j], seriesColour(j), 2);
        QLineSeries *r = Chart->addLine(QString::number(j + 1), right[j], seriesColour(j), 2);
        // Both feet of a pass share its colour, the left solid and the right dash-dotted. The
        // right one leaves the legend so that a pass has a single entry.
        QPen pen = r->pen();
        pen.setStyle(Qt::DashDotLine);
        r->setPen(pen);
        hideFromLegend(Chart, r);
    }
    // With one pass the average would lie on the pass's own curve.
    if (left.size() >= 2)
        for (const auto &[name, curves] : {std::pair{"ave 1", left}, std::pair{"ave 2", right}})
            hideFromLegend(Chart, Chart->addLine(QLatin1String(name), averageCurve(curves), Qt::black, 2));
}

void TfmMultitrack::select(int place)
{
    if (place >= m_passes.size())
        return;
    m_selected = place;
    for (int j = 0; j < kPlaces; ++j)
        thumbnails[size_t(j)]->setSelected(j == place);
}

void TfmMultitrack::deletePass(int place)
{
    if (place >= m_passes.size())
        return;
    // No engine call is made, so this can run during a recording. The key stays in m_taken, and
    // finished() deletes the acquisition.
    m_passes.removeAt(place);
    showPasses();
    // Restarts a run that came to rest because canRecord() refused; during a recording it does
    // nothing.
    resume();
}

void TfmMultitrack::validate()
{
    // The pass under way is given up: the practitioner chooses among those shown.
    whenIdle([this] {
        // Read when the action runs, not at the click: a pass that got through meanwhile has been
        // added by recorded() and the choice proposed anew.
        if (m_selected < 0) {
            ShowMessage(this, QStringLiteral("Il faut au moins un pied gauche et un pied droit"));
            return;
        }
        TfmSaveMulti selection(held(), m_selected, this);
        // Yes stores the held passes, No those checked.
        const int answer = selection.exec();
        // Closed without a choice: back to the run.
        if ((answer == QMessageBox::Yes || answer == QMessageBox::No) && store(answer == QMessageBox::Yes, selection.checked()))
            finish(QDialog::Accepted);
    });
}

bool TfmMultitrack::store(bool all, const QList<bool> &checked)
{
    QList<int> stored, failed;
    m_kept.clear();
    for (int place : placesToStore(all, held(), checked)) {
        // A positive answer is the key finished() compares with m_taken, so a pass that failed
        // here is deleted on closing.
        const int key = KVModifyStepDyn(KV_STEP_STORE_TRACK, m_passes[place].key, 0);
        if (key > 0) {
            m_kept << Kept{key, place};
            stored << place;
        } else {
            failed << place;
        }
    }
    if (!failed.isEmpty())
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Acquisition(s) non enregistrée(s) : ")) + placeNumbers(failed));
    // With nothing stored the window stays open for another try; one success is enough to close
    // it.
    if (stored.isEmpty())
        return false;
    ShowMessage(this, all ? InterfaceLanguage::text(QStringLiteral("%1 acquisition(s) enregistrée(s).")).arg(stored.size())
                          : InterfaceLanguage::text(QStringLiteral("Acquisition(s) enregistrée(s) : ")) + placeNumbers(stored));
    return true;
}

void TfmMultitrack::print()
{
    if (m_selected < 0)
        return;
    QList<reports::CurveCaption> captions;
    for (int j = 0; j < m_passes.size(); ++j)
        captions << reports::CurveCaption{QString::number(j + 1), seriesColour(j)};
    printPictures(QStringLiteral("Analyse de la marche"), {m_passes[m_selected].picture, Chart->picture(QSize(1200, 500))},
                  captions);
}

void TfmMultitrack::finished(int)
{
    // Runs for Accepted and Rejected alike, with no recording under way. With keys 5, 6 and 7
    // taken and 6 kept, 5 and 7 are deleted; when the window is given up m_kept is empty and the
    // three go.
    for (int key : m_taken)
        if (std::none_of(m_kept.begin(), m_kept.end(), [key](const Kept &k) { return k.key == key; }))
            KVDelete(key);
}

} // namespace shell::acquisition
