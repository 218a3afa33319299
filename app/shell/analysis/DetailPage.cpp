/*
 * Runs the page of one current measure: two tool bars above a stack of four views, from which the
 * slot's type and the two-feet button pick one. Commands change the shared display state or the
 * engine's switches; showSlots() then chooses and prepares the view, updateButtons() derives what
 * the bars show and allow, and repaintMeasure() draws the view on top. Slots, animation and line
 * switches belong to the shared display, and the widgets here mirror them. The mosaic and 3D
 * dialogs stop the animation before opening and refresh the display after closing.
 */
#include "app/shell/analysis/DetailPage.h"

#include "app/exchange/ExternalLink.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/analysis/AnaDyn.h"
#include "app/shell/analysis/AnalyseView.h"
#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/MosaicWindow.h"
#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/analysis/PosturoView.h"
#include "app/shell/analysis/SpatioTemporal.h"
#include "app/shell/analysis/walkway/AnaOrvane.h"
#include "app/shell/analysis/View3D.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/MeasurePopup.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/views/EngineView.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

DetailPage::DetailPage(PageContext &context, QWidget *parent)
    : MainPage(context, parent)
{
    setObjectName(QStringLiteral("TS_Detail"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBars());

    SlotDisplay &display = m_context.display;
    m_views = new QStackedWidget(this);
    m_analyse = new TfmAnalyse(display.mesures(), display.painter(), m_views);
    // A function rather than a value: the weight is looked up for the slot that is current when
    // the view calls it.
    m_analyse->examinationWeight = [this] { return examinationWeight(); };
    connect(m_analyse, &TfmAnalyse::sensorContoursChanged, this, [this](bool on) {
        // The box commands the engine's contour switch only in the pressure centres mode; the
        // redraw follows in every mode.
        if (m_context.display.current().mode == KV_DRAW_PRESSURE_CENTRES)
            KVConfig(KV_OPT_ISO_CONTOUR, on);
        repaintMeasure();
    });
    // The animation rests while the walkway zoom changes.
    connect(m_analyse->tbZoom, &QSlider::sliderPressed, &display, [&display] { display.holdAnimation(true); });
    connect(m_analyse->tbZoom, &QSlider::sliderReleased, &display, [&display] { display.holdAnimation(false); });
    m_twoFeet = new TfmAnaDyn(display.mesures(), display.painter(), m_views);
    m_posturo = new TfmAnaVarelo(m_context, m_views);
    connect(m_posturo, &TfmAnaVarelo::slotsChanged, &display, &SlotDisplay::refresh);
    m_walkway = new TfmAnaOrvane(m_context, m_views);
    m_views->addWidget(m_analyse);
    m_views->addWidget(m_twoFeet);
    m_views->addWidget(m_posturo);
    m_views->addWidget(m_walkway);
    layout->addWidget(m_views, 1);

    // The window gets a callback to the page's own repaint, so a change made there redraws
    // whichever view is on top.
    m_iso = TF_Iso::forSlots(display, this, [this] { repaintMeasure(); });

    // Each drawing's popup exports the measure drawn there: on the two feet side by side, the
    // right-hand drawing is the pair's second slot.
    const auto current = [this] { return m_context.display.mesures().current(); };
    for (views::EngineView *v : {m_analyse->pbDessin2, m_twoFeet->pbDessin3, m_walkway->pbTrack})
        m_context.popup.attach(v, current);
    // For a pair that starts at slot 1 this gives slot 2, whichever of the two feet is current.
    m_context.popup.attach(m_twoFeet->pbDessin4, [current] { return TMesures::pairFirst(current()) + 1; });
    connect(&display, &SlotDisplay::animationChanged, this, &DetailPage::animationChanged);
}

// Builds both rows and fills the action members that updateButtons() later shows, enables and
// checks. No slot is consulted here, so the state set now is only the starting one.
QWidget *DetailPage::buildToolBars()
{
    auto *bars = new QWidget(this);
    auto *rows = new QVBoxLayout(bars);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(bars);
    bar->setObjectName(QStringLiteral("TB_Analyse"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QStyle *st = style();
    // Each of these actions carries its mode number in data(), which updateButtons() reads back to
    // match it with the slot's mode.
    m_modeButtons = addExclusive(bar, displayModes("sbtNormal", "sbtIso", "sbtTrace", "B_Impulse_Det", "B_Time_Det"),
                                 [this](int mode) { setDisplayMode(mode); });
    m_modeButtons.front()->setChecked(true);
    bar->addSeparator();
    // m_navButtons gathers the image commands, the animation button and the speed slider's action,
    // so that updateButtons() can show or hide them as one.
    m_navButtons << addImageCommands(bar, [this](int tag) { m_context.display.navigate(tag); });
    btAnimate = bar->addAction(st->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Animer"), this,
                               [this](bool on) { m_context.display.setAnimated(on); });
    btAnimate->setObjectName(QStringLiteral("B_Ana_Anime"));
    btAnimate->setCheckable(true);
    m_navButtons << btAnimate;
    sldVitesse = new QSlider(Qt::Horizontal, bar);
    sldVitesse->setRange(0, 10);
    sldVitesse->setMaximumWidth(120);
    sldVitesse->setToolTip(QStringLiteral("Vitesse d'animation"));
    // The slider starts at 0 without announcing it; setSpeed() is first called when the value
    // changes.
    connect(sldVitesse, &QSlider::valueChanged, &m_context.display, &SlotDisplay::setSpeed);
    // A widget on a tool bar shows and hides through its action.
    m_navButtons << bar->addWidget(sldVitesse);
    lImage = new QLabel(bar);
    lImage->setObjectName(QStringLiteral("lImage"));
    lImage->setMinimumWidth(110);
    lImage->setAlignment(Qt::AlignCenter);
    bar->addWidget(lImage);
    rows->addWidget(bar);

    bar = new QToolBar(bars);
    bar->setObjectName(QStringLiteral("TB_Analyse2"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The actions come back in the order of the entries, which the three indexes below rely on.
    // The tags 1, 2 and 3 are what chooseFoot() receives.
    const QList<QAction *> feet = addExclusive(bar,
                                               {{1, "B_LeftFoot", QStringLiteral("Pied gauche")},
                                                {2, "B_RightFoot", QStringLiteral("Pied droit")},
                                                {3, "B_Twice", QStringLiteral("2 pieds")}},
                                               [this](int tag) { chooseFoot(tag); });
    B_LeftFoot = feet[0];
    B_RightFoot = feet[1];
    B_Twice = feet[2];
    B_Twice->setChecked(true);
    // The boxes are connected through clicked, which setChecked() does not emit, so
    // updateButtons() can set them without coming back into lineBoxChanged(). The connected lambda
    // copies the box pointer, because the local variable is gone by the time of a click.
    auto lineBox = [&](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, bar);
        box->setObjectName(QLatin1String(name));
        connect(box, &QCheckBox::clicked, this, [this, box] { lineBoxChanged(box); });
        bar->addWidget(box);
        return box;
    };
    cbMaxLine = lineBox("cbMaxLine", QStringLiteral("MaxLine"));
    cbGaitLine = lineBox("cbGaitLine", QStringLiteral("GaitLine"));
    cbPhase = lineBox("cbPhase", QStringLiteral("Phase de la marche"));
    bar->addSeparator();

    sbtMesure = bar->addAction(st->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Mesure"), this,
                               &DetailPage::showMeasuringTool);
    btMos = bar->addAction(st->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Mosaïque"), this, &DetailPage::openMosaic);
    B_3D_Det = bar->addAction(st->standardIcon(QStyle::SP_DesktopIcon), QStringLiteral("3D"), this, &DetailPage::open3D);
    B_Ana_Zoom = bar->addAction(st->standardIcon(QStyle::SP_TitleBarNormalButton), QStringLiteral("Echelle graphe 1:1"), this,
                                &DetailPage::oneToOne);
    B_SpacioTemp = bar->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Calculs"), this,
                                  &DetailPage::openSpatioTemporal);
    B_Ana_Print = bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"), this, &DetailPage::print);
    B_Ana_Print->setShortcut(QKeySequence::Print);
    B_Ana_Print->setToolTip(QStringLiteral("Imprimer (Ctrl+clic : taille réelle)"));
    // For the linked practice program: the picture and its description in the folder it reads.
    btSave2File = bar->addAction(st->standardIcon(QStyle::SP_DriveNetIcon), QStringLiteral("Enregistre l'image"), this,
                                 &DetailPage::saveForExternalProgram);
    // Visibility is decided once, from the settings; updateButtons() afterwards changes only
    // whether the command is enabled.
    btSave2File->setVisible(m_context.settings.link);
    const std::pair<QAction *, const char *> named[] = {{sbtMesure, "sbtMesure"}, {btMos, "btMos"}, {B_3D_Det, "B_3D_Det"},
                                                        {B_Ana_Zoom, "B_Ana_Zoom"}, {B_SpacioTemp, "B_SpacioTemp"},
                                                        {B_Ana_Print, "B_Ana_Print"}, {btSave2File, "btSave2File"}};
    for (const auto &[action, name] : named)
        action->setObjectName(QLatin1String(name));
    rows->addWidget(bar);
    return bars;
}

// Only these two views take their units here; the other two were built with the whole page
// context.
void DetailPage::engineStarted()
{
    m_analyse->setUnits(m_context.units);
    m_twoFeet->setUnits(m_context.units);
}

// KVConfig() sets switches for the engine as a whole, not for one page, so this page sends its
// stored states again each time it is entered. The isopressure window, hidden by left(), comes
// back only if the current slot is still in that mode.
void DetailPage::entered()
{
    SlotDisplay &display = m_context.display;
    const DrawSwitches &sw = display.switches();
    KVConfig(KV_OPT_GUIDE_LINES, sw.analysis[1]);
    KVConfig(KV_OPT_MEASURES, 1);
    display.painter().loadColours(settingsPath());
    display.sendLineSwitches();
    m_iso->setVisible(display.current().mode == KV_DRAW_ISOPRESSURE);
}

void DetailPage::left() { m_iso->hide(); }

QWidget *DetailPage::shownView() const { return m_views->currentWidget(); }

// Picks the view from the current slot: type C, type T, or type D with the two-feet button checked
// each have their own. Everything else, including a single foot of a D measure, falls to
// m_analyse. The chosen view is then prepared for the slot even when it was already on top.
void DetailPage::showSlots()
{
    const MeasureSlot &s = m_context.display.current();
    // The isopressure window is only hidden here, never opened, so a refresh cannot bring it up by
    // itself.
    if (s.mode != KV_DRAW_ISOPRESSURE)
        m_iso->hide();
    QWidget *view = m_analyse;
    if (s.type == QLatin1String("C")) {
        view = m_posturo;
    } else if (s.type == QLatin1String("T")) {
        view = m_walkway;
    } else if (s.type == QLatin1String("D") && B_Twice->isChecked()) {
        view = m_twoFeet;
    }
    if (m_views->currentWidget() != view) {
        // The framing is reset only when this view replaces another one; a change of slot within
        // it keeps the framing.
        if (view == m_analyse)
            m_context.display.painter().resetFraming();
        m_views->setCurrentWidget(view);
    }
    // Before drawing: a slot of the same view may call for other panels or another note.
    if (view == m_analyse)
        m_analyse->relayout();
    else if (view == m_twoFeet)
        m_twoFeet->relayout();
    else if (view == m_posturo)
        m_posturo->refresh();
    else if (view == m_walkway)
        m_walkway->GereInfosAnaTrack();
}

// Only the view on top is drawn. A view added to the stack needs a branch here as well as in
// showSlots(), or it would never be repainted.
void DetailPage::repaintMeasure()
{
    if (m_views->currentWidget() == m_analyse)
        m_analyse->repaintMeasure();
    else if (m_views->currentWidget() == m_twoFeet)
        m_twoFeet->repaintMeasure();
    else if (m_views->currentWidget() == m_posturo)
        m_posturo->drawing()->redraw();
    else if (m_views->currentWidget() == m_walkway) {
        m_walkway->NumImageChanged();
        m_walkway->repaintAll();
    }
}

// Works everything out again from the current slot and the switches and remembers nothing between
// calls, so it can be called after any change. An empty slot hides the image commands and disables
// the modes.
void DetailPage::updateButtons()
{
    const MeasureSlot &s = m_context.display.current();
    const auto is = [&s](const char *type) { return s.type == QLatin1String(type); };
    // There is nothing to step through in an S measure or in the two time modes, which hide the
    // image commands for any type.
    const bool navigable = s.occupied() && !is("S") && s.mode != KV_DRAW_PRESSURE_TIME && s.mode != KV_DRAW_CONTACT_TIME;
    for (QAction *a : m_navButtons)
        a->setVisible(navigable);
    for (QAction *a : m_modeButtons) {
        const int tag = a->data().toInt();
        a->setVisible((tag != KV_DRAW_PRESSURE_TIME && tag != KV_DRAW_CONTACT_TIME) || !is("S"));
        a->setEnabled(s.occupied());
        // The mode belongs to the slot, so moving to another slot may also move the checked
        // button.
        a->setChecked(tag == s.mode);
    }
    // A coupled measure steps through the samples of its recording, its images following.
    const bool samples = is("C");
    const int at = samples ? s.sample : s.image;
    // A position beyond the count stands for the global image: with a count of 40, position 40
    // reads "Image 40 / 40" and position 41 reads "Image globale". The pattern is translated
    // before the numbers go in, so the text looked up still holds its %1 and %2.
    lImage->setText(!s.occupied() ? QString()
                    : at > s.count ? InterfaceLanguage::text(QStringLiteral("Image globale"))
                                   : InterfaceLanguage::text(samples ? QStringLiteral("Echantillon %1 / %2") : QStringLiteral("Image %1 / %2"))
                                         .arg(at)
                                         .arg(s.count));
    const bool twoFeet = is("D") && B_Twice->isChecked();
    btMos->setVisible(!is("S") && !is("T"));
    for (QAction *foot : {B_LeftFoot, B_RightFoot, B_Twice})
        foot->setVisible(is("D"));
    // Skipped while both feet are shown: the foot buttons are exclusive, and checking one would
    // clear B_Twice.
    if (is("D") && !twoFeet)
        (s.footRole == 2 ? B_RightFoot : B_LeftFoot)->setChecked(true);

    const DrawSwitches &sw = m_context.display.switches();
    // The boxes are silenced while they take over the switches, so that showing a state is not
    // mistaken for changing it.
    const QSignalBlocker b1(cbGaitLine), b2(cbMaxLine), b3(cbPhase);
    cbGaitLine->setChecked(sw.gaitLine);
    cbMaxLine->setChecked(sw.maxLine);
    cbPhase->setChecked(sw.phase);
    // The walkway's phase marks need no gait line.
    cbPhase->setEnabled(sw.gaitLine || is("T"));
    cbMaxLine->setVisible(is("D") || is("S") || is("T"));
    cbGaitLine->setVisible(cbMaxLine->isVisible());
    cbPhase->setVisible(is("D") || is("T"));

    B_Ana_Zoom->setVisible(is("C") || is("P") || is("T"));
    B_SpacioTemp->setVisible(is("T"));
    // The tool needs one single drawing with positions on it. The pressure centres mode rules it
    // out for types C and P, but a single foot of a D measure in that same mode stays measurable.
    const bool measurable = s.occupied() && s.mode != KV_DRAW_PRESSURE_TIME && s.mode != KV_DRAW_CONTACT_TIME && !((is("C") || is("P")) && s.mode == KV_DRAW_PRESSURE_CENTRES) && !twoFeet;
    sbtMesure->setEnabled(measurable);
    btSave2File->setEnabled(s.occupied() && !twoFeet);
    // A tool still open from the previous slot or mode is closed when the present drawing does not
    // allow it.
    if (!measurable)
        KVMesureHide();
    for (QAction *a : {btMos, B_3D_Det, B_Ana_Zoom, B_SpacioTemp})
        a->setEnabled(s.occupied());
    B_Ana_Print->setEnabled(printable());
    m_analyse->cbSensor->setEnabled(s.mode == KV_DRAW_PRESSURE_CENTRES);
}

bool DetailPage::printable() const
{
    const TMesures &m = m_context.display.mesures();
    const MeasureSlot &s = m.currentSlot();
    // One foot of a dynamic measure prints with its partner beside it.
    return s.occupied() && (s.type != QLatin1String("D") || m.slot(TMesures::partner(m.current())).occupied());
}

// Collects what the reports need to match the screen. The split ratio and the line box are read
// from m_analyse even when another view is on top.
ShownSlot DetailPage::shownSlot() const
{
    const DrawSwitches &sw = m_context.display.switches();
    ShownSlot shown;
    shown.split = m_analyse->splitRatio();
    shown.twoFeet = m_context.display.current().type == QLatin1String("D") && B_Twice->isChecked();
    shown.lines = m_analyse->cbLine->isChecked();
    shown.gaitLine = sw.gaitLine;
    shown.maxLine = sw.maxLine;
    return shown;
}

// The m_posturo view prints itself; the others go through the print module. The button is off
// during the job and comes back according to printable(), not simply on.
void DetailPage::print()
{
    B_Ana_Print->setEnabled(false);
    if (m_views->currentWidget() == m_posturo)
        m_posturo->print();
    else
        m_context.print.printCurrentMeasure(shownSlot(), this);
    B_Ana_Print->setEnabled(printable());
}

// Writes the picture first and then its description, which is named after the patient's number:
// patient 12 gives INF_12.ini. If the picture fails, the description is not attempted.
void DetailPage::saveForExternalProgram()
{
    // The animation is stopped before the slot's image number is read for the picture.
    m_context.display.setAnimated(false);
    const MeasureSlot &s = m_context.display.current();
    const CurrentRecord &c = m_context.data.current();
    const exchange::ImageExport target = exchange::imageExportSettings(platform::IniFile(settingsPath()), platform::homeFolder());
    const QString picture = target.folder + exchange::exportedPictureName(s.type, c.patient(), c.examination(), c.measure(), target.format);
    const bool walkway = s.type == QLatin1String("T");
    // A walkway measure is saved at 1200 by 400 and any other at 500 by 500. The temporary UTF-8
    // path lives until the end of this statement, long enough for the engine's call.
    const bool drawn = KVSaveToFile(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, 0, 0, walkway ? 1200 : 500, walkway ? 400 : 500,
                                    picture.toUtf8().constData(), false)
                       == KV_DONE;
    const QString description = target.folder + QStringLiteral("INF_%1.ini").arg(c.patient());
    // The message names the file that failed: the description if the picture was drawn, otherwise
    // the picture.
    if (!drawn || !exchange::writeDescription(m_context.data, description, KVGetPlateAcq()))
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + (drawn ? description : picture));
}

// Returns true when the key has been used and false to leave it to the caller. The point counts as
// used in every mode, even in those where it changes nothing.
bool DetailPage::keyPressed(QKeyEvent *event)
{
    SlotDisplay &display = m_context.display;
    if (event->matches(QKeySequence::Copy)) {
        m_context.popup.exportImage(display.mesures().current(), false, QRect(0, 0, 500, 500));
        return true;
    }
    // The keys are recognised by the character they produce, so the numeric keypad and the main
    // keyboard count alike.
    const QString text = event->text();
    if (text == QLatin1String("-") || text == QLatin1String("/")) {
        const int which = text == QLatin1String("-") ? 0 : 1;
        // The stored switch is flipped through a reference and the same value goes to the engine.
        // The two must stay equal, because entered() and openMosaic() later restore the engine
        // from the stored states.
        bool &toggle = display.switches().analysis[which];
        toggle = !toggle;
        KVConfig(which == 0 ? KV_OPT_HEEL_LINES : KV_OPT_GUIDE_LINES, toggle);
        repaintMeasure();
        return true;
    }
    if (text == QLatin1String(".")) {
        const int mode = display.current().mode;
        if (mode == KV_DRAW_NORMAL || mode == KV_DRAW_PRESSURE_TIME || mode == KV_DRAW_CONTACT_TIME) {
            MeasurePainter &painter = display.painter();
            // Unlike the two line switches above, the legend's state is written to the settings
            // file at once.
            painter.legendShown = !painter.legendShown;
            platform::IniFile ini(settingsPath());
            ini.writeBool(QStringLiteral("Options"), QStringLiteral("Sample"), painter.legendShown);
            ini.save();
            repaintMeasure();
        }
        return true;
    }
    return false;
}

// The display takes the mode first, so that the slot read afterwards, the isopressure window and
// the buttons all see the new one.
void DetailPage::setDisplayMode(int mode)
{
    SlotDisplay &display = m_context.display;
    display.setDisplayMode(mode);
    const MeasureSlot &s = display.current();
    m_iso->follow(mode, s);
    // Isopressure mode leaves the contour switch as it is. Any other mode sets it afresh, on only
    // for a P measure in pressure centres mode with the box ticked, so contours from an earlier
    // mode do not linger.
    if (mode != KV_DRAW_ISOPRESSURE)
        KVConfig(KV_OPT_ISO_CONTOUR, mode == KV_DRAW_PRESSURE_CENTRES && s.type == QLatin1String("P") && m_analyse->cbSensor->isChecked());
    repaintMeasure();
    updateButtons();
}

// Makes the chosen foot's slot current. For a pair starting at slot 1, tags 1, 2 and 3 give slots
// 1, 2 and 1: "both feet" rests on the first slot, and B_Twice makes the difference in
// showSlots(). A slot that is not of type D stays current.
void DetailPage::chooseFoot(int tag)
{
    KVMesureClear();
    TMesures &mesures = m_context.display.mesures();
    const int first = TMesures::pairFirst(mesures.current());
    if (mesures.slot(first).type == QLatin1String("D"))
        mesures.setCurrent(tag == 2 ? first + 1 : first);
    m_context.display.refresh();
}

// Brings the switches to a consistent state before anyone reads them: the engine receives them
// first, then updateButtons() writes them back to the boxes. That is how a second box loses its
// tick when a rule below clears its switch.
void DetailPage::lineBoxChanged(QCheckBox *box)
{
    SlotDisplay &display = m_context.display;
    const MeasureSlot &s = display.current();
    DrawSwitches &sw = display.switches();
    const bool on = box->isChecked();
    if (s.occupied() && s.type != QLatin1String("T"))
        KVCenter(s.key, 0);
    if (box == cbPhase) {
        sw.phase = on;
    } else {
        (box == cbMaxLine ? sw.maxLine : sw.gaitLine) = on;
        // A static footprint shows one line at a time.
        if (on && s.type == QLatin1String("S"))
            (box == cbMaxLine ? sw.gaitLine : sw.maxLine) = false;
        // The phases go with the gait line, also when it was cleared by the rule above. Type T
        // keeps them, matching the enabling rule in updateButtons().
        if (!sw.gaitLine && s.type != QLatin1String("T"))
            sw.phase = false;
    }
    display.sendLineSwitches();
    updateButtons();
    repaintMeasure();
}

void DetailPage::showMeasuringTool()
{
    m_context.display.setAnimated(false);
    // The two-feet view has two drawings and no single one to measure, so it yields nullptr and
    // the tool stays closed.
    views::EngineView *drawing = m_views->currentWidget() == m_analyse   ? m_analyse->pbDessin2
                                 : m_views->currentWidget() == m_posturo ? m_posturo->drawing()
                                 : m_views->currentWidget() == m_walkway ? m_walkway->pbTrack
                                                                         : nullptr;
    if (!m_context.display.current().occupied() || !drawing)
        return;
    // The tool takes its drawing rectangle from the engine's last target: this drawing's.
    drawing->redraw();
    KVMesureInit(drawing, 0xFFFFFF);
    KVMesureShow(true);
}

// All three zooms are reset whichever view is on top, but only that view is redrawn now.
void DetailPage::oneToOne()
{
    m_context.display.painter().resetFraming();
    m_posturo->resetZoom();
    m_walkway->resetZoom();
    repaintMeasure();
}

QString DetailPage::windowTitle() const
{
    return m_context.appTitle + QStringLiteral(" - ") + m_context.display.slotTitle(m_context.display.mesures().current());
}

// Opens the mosaic with the heel, guide and phase lines switched off, since the engine's switches
// would apply to its images too, and sends the page's states back afterwards.
void DetailPage::openMosaic()
{
    SlotDisplay &display = m_context.display;
    const MeasureSlot &s = display.current();
    if (!s.occupied())
        return;
    display.setAnimated(false);
    for (int code : {KV_OPT_HEEL_LINES, KV_OPT_GUIDE_LINES, KV_OPT_GAIT_PHASES})
        KVConfig(code, 0);
    {
        // The dialog has its own block so that it is gone before the switches are restored.
        TfmMosaiq mosaic(display.mesures(), windowTitle(), this, &m_context.data);
        mosaic.footChosen = [this](int foot) {
            (foot == 2 ? B_RightFoot : B_LeftFoot)->setChecked(true);
            chooseFoot(foot);
        };
        // The dialog is captured by reference, which holds because the callback is a member of
        // that same dialog and ends with it.
        mosaic.print = [this, &mosaic] {
            QList<reports::ValueLine> phases;
            for (const auto &[caption, value] : mosaic.phaseTexts())
                phases << reports::ValueLine{caption, value};
            const reports::Report report = m_context.print.measureReports().mosaic(mosaic.firstShown(), mosaic.lastShown(), phases);
            m_context.print.run(report, m_context.display.current().name, &mosaic);
        };
        mosaic.exec();
    }
    // The engine cannot be asked for its switches: the page's own states go back.
    const DrawSwitches &sw = display.switches();
    // Heel lines stay off for a type C measure, whatever the stored switch says.
    KVConfig(KV_OPT_HEEL_LINES, s.type == QLatin1String("C") ? 0 : sw.analysis[0]);
    KVConfig(KV_OPT_GUIDE_LINES, sw.analysis[1]);
    KVConfig(KV_OPT_GAIT_PHASES, sw.phase);
    display.refresh();
}

void DetailPage::open3D()
{
    SlotDisplay &display = m_context.display;
    if (!display.current().occupied())
        return;
    display.setAnimated(false);
    Tfm3D view(display.mesures(), windowTitle(), m_context.data.plateGrid(KVGetPlateMeasure()).height(), display.interval(), this);
    view.print = [this, &view] {
        // The report receives a picture of the plot widget as it stands at the moment of printing,
        // together with the page's own line settings.
        const reports::Report report = m_context.print.measureReports().surface3D(view.plot->grab().toImage(), shownSlot());
        m_context.print.run(report, m_context.display.current().name, &view);
    };
    view.exec();
    display.refresh();
}

void DetailPage::openSpatioTemporal()
{
    SlotDisplay &display = m_context.display;
    if (display.current().type != QLatin1String("T"))
        return;
    display.setAnimated(false);
    // The window takes a list of slots; from this page it holds just the current one.
    TfmSpacioTemp window(m_context, {display.mesures().current()}, this);
    window.exec();
}

// Follows the display's signal rather than the click, so the button is also right when something
// else stops the animation, as openMosaic() does. setChecked() emits no triggered signal, so this
// does not switch the animation again.
void DetailPage::animationChanged(bool on)
{
    btAnimate->setChecked(on);
    btAnimate->setIcon(style()->standardIcon(on ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    btAnimate->setText(InterfaceLanguage::text(on ? QStringLiteral("Pause") : QStringLiteral("Animer")));
}

// Reads the weight from the examination record of the current slot. Without such a record the
// result is 0, so a caller must be ready for zero before dividing by it.
double DetailPage::examinationWeight() const
{
    const auto exam = m_context.data.table(QStringLiteral("examen")).find(m_context.display.current().examKey);
    return exam ? ParseDecimal(exam->value(QStringLiteral("Poids")).toString()) : 0;
}

} // namespace shell
