/*
 * Shows the current measure's row, starts recordings on the plate and draws the result in the
 * engine view. The patient, examination and measure levels drive the display: their signals refill
 * the fields and open or close the note. newRecord() raises the acquiring flag, asks for a kind
 * and hands over to one of three recording methods, which give the measure level functions to call
 * back for the note. While the flag is up, draw() leaves the whole view to the live picture; once
 * it is down, draw() paints the current slot again. Engine options are shared state, so methods
 * that change one for a recording rely on a later step to put it back.
 */
#include "app/shell/main/AcquisitionPage.h"

#include "app/shell/EnginePlate.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/acquisition/Multitrack.h"
#include "app/shell/acquisition/XAcqDyn.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/live/BalanceWindow.h"
#include "app/shell/main/CoupledProtocol.h"
#include "app/shell/main/FormFields.h"
#include "app/shell/main/MeasurePopup.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/records/RecordLevels.h"
#include "app/shell/users/Users.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

AcquisitionPage::AcquisitionPage(PageContext &context, QWidget *parent)
    : RecordPage(context, 2, parent)
{
    setObjectName(QStringLiteral("TS_Mesure"));
    auto *layout = new QVBoxLayout(this);
    QToolBar *bar = recordBar();
    bar->setObjectName(QStringLiteral("TB_Acqui"));
    B_Mes_Test = bar->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("Test"), this, &AcquisitionPage::test);
    B_Mes_Test->setObjectName(QStringLiteral("B_Mes_Test"));
    B_Mes_Test->setToolTip(QStringLiteral("Test de la plateforme"));
    btElectro = bar->addAction(style()->standardIcon(QStyle::SP_MediaVolume), QStringLiteral("Electro"), this,
                               [] { KVElectroPosturo(100); });
    btElectro->setObjectName(QStringLiteral("btElectro"));
    btElectro->setToolTip(QStringLiteral("Electro-Stabilogramme"));
    btLive = bar->addAction(style()->standardIcon(QStyle::SP_ComputerIcon), QStringLiteral("Temps réel"), this,
                            [] { KVLive(20); });
    btLive->setObjectName(QStringLiteral("btLive"));
    btLive->setToolTip(QStringLiteral("Visualisation temps réel"));
    B_BarGraph = bar->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Poussée G/D"), this, [this] {
        TfmBalance balance(m_context, this);
        balance.exec();
    });
    B_BarGraph->setObjectName(QStringLiteral("B_BarGraph"));
    B_BarGraph->setToolTip(QStringLiteral("Poussée G/D temps réel"));
    layout->addWidget(bar);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *info = new QGroupBox(QStringLiteral("Mesure"), this);
    auto *f = new QFormLayout(info);
    // Whose measures these are, without going back to the first two tabs.
    f->addRow(QStringLiteral("Patient"), T_Mes_Patient = lineEdit(info, "T_Mes_Patient", 61, true));
    f->addRow(QStringLiteral("Examen"), T_Mes_Examen = lineEdit(info, "T_Mes_Examen", 73, true));
    f->addRow(QStringLiteral("Utilisateur"), T_Mes_Use = lineEdit(info, "T_Mes_Use", 30, true));
    f->addRow(QStringLiteral("Heure"), T_Heure3 = lineEdit(info, "T_Heure3", 10, true));
    f->addRow(QStringLiteral("Nb images"), T_NbImg = lineEdit(info, "T_NbImg", 10, true));
    f->addRow(QStringLiteral("Fréquence (Hz)"), T_Freq = lineEdit(info, "T_Freq", 10, true));
    f->addRow(QStringLiteral("Durée (ms)"), T_Dur = lineEdit(info, "T_Dur", 10, true));
    TM_Note3 = new QPlainTextEdit(info);
    TM_Note3->setObjectName(QStringLiteral("TM_Note3"));
    TM_Note3->setMaximumHeight(120);
    f->addRow(QStringLiteral("Note"), TM_Note3);
    left->addWidget(info);
    auto *P_Mes = new QGroupBox(QStringLiteral("Acquisition"), this);
    P_Mes->setObjectName(QStringLiteral("P_Mes"));
    auto *p = new QVBoxLayout(P_Mes);
    B_Mes_Ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Acquisition"), P_Mes);
    B_Mes_Ok->setObjectName(QStringLiteral("B_Mes_Ok"));
    B_Mes_Cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Annuler"), P_Mes);
    B_Mes_Cancel->setObjectName(QStringLiteral("B_Mes_Cancel"));
    B_Pause = new QPushButton(style()->standardIcon(QStyle::SP_MediaPause), QStringLiteral("&Pause"), P_Mes);
    B_Pause->setObjectName(QStringLiteral("B_Pause"));
    for (QPushButton *button : {B_Mes_Ok, B_Mes_Cancel, B_Pause}) {
        button->setMinimumHeight(40);
        p->addWidget(button);
    }
    connect(B_Mes_Ok, &QPushButton::clicked, this, [] { KVValidate(); });
    connect(B_Mes_Cancel, &QPushButton::clicked, this, [] { KVCancel(); });
    connect(B_Pause, &QPushButton::clicked, this, [this] {
        // The buttons follow the value KVPause() returns: 1 greys Annuler, anything else enables
        // it again. During a plate test the Acquisition button is left as it stands, so leaving a
        // pause cannot enable it.
        const bool paused = KVPause() == 1;
        B_Mes_Cancel->setEnabled(!paused);
        if (!m_context.levels.measure.testing())
            B_Mes_Ok->setEnabled(!paused);
    });
    left->addWidget(P_Mes);
    left->addStretch();
    body->addLayout(left);
    pbDessin1 = new views::EngineView(this);
    pbDessin1->setObjectName(QStringLiteral("pbDessin1"));
    pbDessin1->drawer = [this](views::EngineView *v) { draw(v); };
    // The popup receives a function instead of a value, so it gets the measure that is current
    // when it asks, not the one present when the page was built.
    m_context.popup.attach(pbDessin1, [this] { return m_context.display.mesures().current(); });
    body->addWidget(pbDessin1, 1);
    layout->addLayout(body, 1);

    RecordLevels &levels = m_context.levels;
    connect(&levels.measure, &MeasureLevel::changed, this, &AcquisitionPage::show);
    connect(&levels.measure, &MeasureLevel::editingChanged, this, [this](bool on) { setMemoEditing(TM_Note3, on); });
    connect(&levels.measure, &MeasureLevel::acquiringChanged, this, &AcquisitionPage::acquisitionChanged);
    connect(&levels.patient, &PatientLevel::changed, this, &AcquisitionPage::showHeading);
    connect(&levels.examination, &ExaminationLevel::changed, this, &AcquisitionPage::showHeading);
    // The connections above only report later changes, so the fields are filled once by hand with
    // whatever the levels already hold.
    show();
    showHeading();
    setMemoEditing(TM_Note3, false);
    showFieldsAtRest(info);
}

void AcquisitionPage::engineStarted()
{
    // The walkway records passes only: no live views of the centre of pressure.
    const bool walkway = plateIsWalkway();
    // setVisible() is given both outcomes, so a second call with another kind of plate brings the
    // buttons back as well as hiding them.
    for (QAction *a : {btLive, btElectro, B_BarGraph})
        a->setVisible(!walkway);
}

// Refills the fields from the measure row, or empties them when there is none. A missing row makes
// v() return a null QVariant, which turns into an empty text or an invalid time that prints as
// nothing. The numeric fields test the row themselves, because a null value read as a double would
// print "0".
void AcquisitionPage::show()
{
    const std::optional<Row> &m = m_context.levels.measure.row();
    const auto v = [&](const char *field) { return m ? m->value(QLatin1String(field)) : QVariant(); };
    T_Mes_Use->setText(m ? userName(m_context.data, v("FK_USE").toInt()) : QString());
    T_Heure3->setText(v("Heure").toTime().toString(QStringLiteral("HH:mm:ss")));
    T_NbImg->setText(v("NbImage").toString());
    // Going through a double drops needless decimals: a stored 100.0 is shown as 100, and 12.5
    // stays 12.5.
    T_Freq->setText(m ? QString::number(v("Frequence").toDouble()) : QString());
    T_Dur->setText(m ? QString::number(v("Duree").toDouble()) : QString());
    TM_Note3->setPlainText(v("Note").toString());
}

// Kept apart from show() because these two fields depend on the patient and examination levels and
// must follow them even when the measure does not change.
void AcquisitionPage::showHeading()
{
    T_Mes_Patient->setText(m_context.levels.patient.fullName());
    const std::optional<Row> &exam = m_context.levels.examination.row();
    // Without an examination the whole text is empty; building it anyway would leave a lone dash.
    T_Mes_Examen->setText(exam ? exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate) + QStringLiteral(" - ")
                                     + exam->value(QStringLiteral("Intitule")).toString()
                               : QString());
}

void AcquisitionPage::acquisitionChanged(bool acquiring)
{
    // The note of a new measure is typed while the plate records.
    setMemoEditing(TM_Note3, acquiring && !m_context.levels.measure.testing());
}

// Sends the display switches to the engine when the page is entered, since other code may have
// left its options in another state. The switches themselves are only read here.
void AcquisitionPage::entered()
{
    const MeasureSlot &s = m_context.display.current();
    const DrawSwitches &sw = m_context.display.switches();
    // A measure of type "C" leaves the heel line option as the engine has it; every other type
    // takes the page's own switch.
    if (s.type != QLatin1String("C"))
        KVConfig(KV_OPT_HEEL_LINES, sw.acquisition[0]);
    KVConfig(KV_OPT_GUIDE_LINES, sw.acquisition[1]);
    KVConfig(KV_OPT_GAIT_PHASES, 0);
    // For type "S" the maxima and gait lines are forced off in the engine only. With sw.gaitLine
    // on, an "S" measure sends 0, and entering later with another type sends the unchanged switch
    // again.
    const bool still = s.type == QLatin1String("S");
    KVConfig(KV_OPT_MAXIMA_LINE, still ? 0 : sw.maxLine);
    KVConfig(KV_OPT_GAIT_LINE, still ? 0 : sw.gaitLine);
}

// Drops the cached picture before asking for a new one, so that a change of option or measure
// shows at once. Callers change the option first and call this last.
void AcquisitionPage::repaintMeasure()
{
    pbDessin1->clearCached();
    pbDessin1->redraw();
}

void AcquisitionPage::updateButtons()
{
    RecordPage::updateButtons();
    const RecordState state = m_context.levels.state();
    // The plate test and the live views need both conditions: the level's buttons must allow the
    // extra tools and its row must not be in editing. The recording panel below follows its own
    // rules, from acquisitionPanel().
    const bool tools = levelButtons(level(), state).extra && !state.editing[level()];
    for (QAction *a : {B_Mes_Test, btLive, btElectro, B_BarGraph})
        a->setEnabled(tools);
    const AcquisitionPanel panel = acquisitionPanel(state);
    B_Mes_Ok->setEnabled(panel.ok);
    B_Mes_Cancel->setEnabled(panel.cancel);
    B_Pause->setEnabled(panel.pause);
}

// Returns true only for the keys it uses, leaving the others to the caller. The switches are taken
// by reference, so a toggle lasts and is sent again by entered() and record().
bool AcquisitionPage::keyPressed(QKeyEvent *event)
{
    const QString text = event->text();
    DrawSwitches &sw = m_context.display.switches();
    if (text == QLatin1String("-") || text == QLatin1String("/")) {
        // Index 0 is the heel lines and index 1 the guide lines, the same places that entered()
        // and record() read.
        const int which = text == QLatin1String("-") ? 0 : 1;
        sw.acquisition[which] = !sw.acquisition[which];
        KVConfig(which == 0 ? KV_OPT_HEEL_LINES : KV_OPT_GUIDE_LINES, sw.acquisition[which]);
        repaintMeasure();
        return true;
    }
    if (text == QLatin1String("*")) {
        m_context.display.setForeRearShares(!sw.foreRearShares);
        repaintMeasure();
        return true;
    }
    return false;
}

void AcquisitionPage::newRecord()
{
    MeasureLevel &level = m_context.levels.measure;
    if (!level.acceptsNewMeasure())
        return;
    // Raised before the dialog opens, which already stops draw() from painting the stored measure
    // and opens the note for typing.
    level.setAcquiring(true);
    // Stays negative if the dialog gives no kind. No recording method runs then, but the restoring
    // steps at the end still do.
    int kind = -1;
    {
        // The inner block destroys the dialog before any recording starts; only the kind outlives
        // it.
        TfmType type(m_context.stationMode, plateIsWalkway(), this);
        type.exec();
        kind = type.kind();
    }
    // The two special kinds are tested first so that, whatever their values, they cannot fall into
    // the general branch and be recorded as a single measure.
    if (kind == KV_KIND_COUPLED)
        recordProtocol();
    else if (kind == kMultipleDynamic)
        recordMultiple();
    else if (kind >= 0)
        record(kind);
    const platform::IniFile ini(settingsPath());
    // record() switches the underlay off, so the user's setting is read back from the settings
    // file, with on as the default when the key is absent.
    KVConfig(KV_OPT_GLOBAL_UNDERLAY, ini.readBool(QStringLiteral("Options"), QStringLiteral("DynGlo"), true));
    // Needed although the recording methods lower the flag too: a dialog closed without a kind, or
    // a protocol given up early, returns with it still raised.
    level.setAcquiring(false);
    repaintMeasure();
}

void AcquisitionPage::record(int kind)
{
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    TM_Note3->clear();
    TM_Note3->setFocus();
    const DrawSwitches &sw = m_context.display.switches();
    // Recording has its own set of options: gait line on, maxima line and underlay off, heel and
    // guide lines as the user switched them. The underlay is put back by newRecord(), the gait and
    // maxima lines by the next entered().
    KVConfig(KV_OPT_GAIT_LINE, 1);
    KVConfig(KV_OPT_MAXIMA_LINE, 0);
    KVConfig(KV_OPT_HEEL_LINES, sw.acquisition[0]);
    KVConfig(KV_OPT_GUIDE_LINES, sw.acquisition[1]);
    KVConfig(KV_OPT_GLOBAL_UNDERLAY, 0);
    const platform::IniFile ini(settingsPath());
    const bool straighten = ini.readBool(QStringLiteral("Options"), QStringLiteral("AutoRotate"), true);
    // The note is passed as a function because it is typed during the recording; its text is read
    // when the level asks for it, not at the start.
    m_context.levels.measure.record(kind, [this] { return TM_Note3->toPlainText(); }, straighten);
    // The new measure, or the one shown before, is drawn as a measure again.
    m_context.levels.measure.setAcquiring(false);
    m_context.display.loadCurrentMeasure();
}

void AcquisitionPage::recordMultiple()
{
    pbDessin1->clearCached();
    TM_Note3->clear();
    using Kept = MeasureLevel::Kept;
    m_context.levels.measure.recordMultiple(
        [this](double weight) -> QList<Kept> {
            // The window depends on the plate of the workstation: single steps on an ordinary
            // plate, passes on a walkway. Both run modally inside the level's call, and an empty
            // list tells it that nothing was kept.
            if (!plateIsWalkway()) {
                acquisition::TfmXAcqDyn steps(m_context, weight, false, this);
                steps.exec();
                if (steps.acquisitionKey() <= 0)
                    return {};
                return {Kept{steps.acquisitionKey(), {}}};
            }
            // The passes are drawn at four times the sensor resolution, the settings' one after.
            KVSaveConfig();
            // This option lasts only until KVRestoreConfig() below. An early return added between
            // the two would leave the engine at the recording resolution.
            KVConfig(KV_OPT_RESOLUTION_4, 1);
            acquisition::TfmMultitrack passes(m_context, weight, this);
            passes.exec();
            KVRestoreConfig();
            // The last pass's row takes the note typed meanwhile, the others their place.
            QList<Kept> kept;
            for (const auto &[key, place] : passes.kept())
                kept << Kept{key, QStringLiteral("index ") + QString::number(place)};
            // Passes kept at places 1, 2 and 3 leave here with the notes "index 1", "index 2" and
            // an empty one. The test matters because last() may not be called on an empty list.
            if (!kept.isEmpty())
                kept.last().note.clear();
            return kept;
        },
        [this] { return TM_Note3->toPlainText(); });
    // Lowered before the load, since draw() ignores the slots for as long as the flag is up.
    m_context.levels.measure.setAcquiring(false);
    m_context.display.loadCurrentMeasure();
}

void AcquisitionPage::recordProtocol()
{
    // Both windows are created at the first protocol and reused afterwards. They are made
    // together, so testing one pointer is enough for both; the page is their parent and destroys
    // them.
    if (!fmParamCou) {
        fmParamCou = new TfmParamCou(m_context.data, this);
        fmMsgBox = new TfmMsgBox(this);
    }
    const CurrentRecord &c = m_context.data.current();
    // Repeated at every call, as the reused window may have served another patient or examination.
    fmParamCou->prepare(c.patient(), c.examination());
    // This return and the next come before anything is cleared, so giving up the protocol leaves
    // the displayed measures and the note untouched.
    if (fmParamCou->exec() != QDialog::Accepted)
        return;
    const auto protocol = fmParamCou->protocol();
    if (!protocol)
        return;
    TMesures &shown = m_context.display.mesures();
    // Slots are numbered from 1, with kSlots included.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        shown.ClearSlot(n);
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    TM_Note3->clear();
    TM_Note3->setFocus();
    // The program's panel waits: the box of each situation starts and stops the recording.
    for (QPushButton *button : {B_Mes_Ok, B_Mes_Cancel, B_Pause})
        button->setEnabled(false);
    // The level runs the whole protocol within this call, announcing each situation through the
    // first function and reading the note through the second. The box is therefore hidden only
    // after it returns.
    const auto recorded = m_context.levels.measure.recordProtocol(
        *protocol, [this](const QString &situation) { fmMsgBox->showSituation(situation); },
        [this] { return TM_Note3->toPlainText(); });
    fmMsgBox->hide();
    // Coupled measures go to the slots together, as the views load them.
    shown.queued = recorded;
    m_context.levels.measure.setAcquiring(false);
    m_context.display.loadCurrentMeasure();
}

// The test takes the whole view; the repaint at the end makes draw() work out the area of the
// stored measure again.
void AcquisitionPage::test()
{
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    m_context.levels.measure.test();
    repaintMeasure();
}

void AcquisitionPage::draw(views::EngineView *view)
{
    if (m_context.levels.measure.acquiring()) {
        view->targetWhole();
        return;
    }
    // A plate twice as wide as tall takes two thirds of the box; on a walkway workstation, a
    // measure of another plate stands in the third at the left.
    QRect area = view->rect();
    const int plate = KVGetPlateMeasure();
    // Read once per plate: this runs at every repaint.
    auto grid = m_grids.constFind(plate);
    if (grid == m_grids.constEnd())
        grid = m_grids.insert(plate, m_context.data.plateGrid(plate));
    // In a view 900 wide, a 64 by 32 grid gets 600, and a 48 by 48 grid gets 300 on a walkway
    // workstation or all 900 elsewhere. The first test asks about the plate of the measure, the
    // inner one about the plate of the workstation.
    if (!measurePlateIsWalkway()) {
        if (grid->width() >= 2 * grid->height())
            area.setWidth(area.width() * 2 / 3);
        else if (plateIsWalkway())
            area.setWidth(area.width() / 3);
    }
    const MeasureSlot &s = m_context.display.current();
    if (s.occupied() && s.type == QLatin1String("T")) {
        // A walkway is many times longer than wide: drawn across the width in its own proportion,
        // footprints keep their shape.
        const int columns = KVSize(s.key) / grid->height();
        if (columns > 0)
            area.setHeight(std::min(area.height(), area.width() * grid->height() / columns));
    }
    // The target is set before drawing, and also for an empty slot, for which nothing is then
    // drawn. Type "D" passes 0 in place of the slot's foot role.
    view->target(area);
    if (s.occupied())
        KVDraw(s.key, int16_t(s.image), uint8_t(s.type == QLatin1String("D") ? 0 : s.footRole), s.mode);
}

void AcquisitionPage::modifyRecord()
{
    // The note opens for typing through the editingChanged connection, so modify() comes before
    // the focus is moved there.
    m_context.levels.measure.modify();
    TM_Note3->setFocus();
}

// Takes the note as it stands now and turns the level's yes or no into the answer the record page
// expects.
Validation AcquisitionPage::validateRecord()
{
    return m_context.levels.measure.validate(TM_Note3->toPlainText(), m_context.display.mesures()) ? Validation::Saved
                                                                                                : Validation::Refused;
}

void AcquisitionPage::cancelRecord() { m_context.levels.measure.cancel(); }

bool AcquisitionPage::deleteRecord()
{
    // When the level removes nothing, the display is left alone and the caller is told so. After a
    // removal the display is refreshed, because the deleted measure may have been in one of its
    // slots.
    if (!m_context.levels.measure.remove(m_context.display.mesures(), m_context.appTitle))
        return false;
    m_context.display.refresh();
    return true;
}

} // namespace shell
