// The main window's measure slots: loading them, drawing the current one, navigation,
// animation and the analysis page's handlers.

#include "app/shell/main/KarvelMain.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/analysis/AnaDyn.h"
#include "app/shell/analysis/AnalyseView.h"
#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/MosaicWindow.h"
#include "app/shell/analysis/Navigation.h"
#include "app/shell/analysis/View3D.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>

namespace shell {

// ---- Measure slots -------------------------------------------------------------------------

int TfmKarvelMain::LoadSlot(int n, int key)
{
    if (key <= 0) {
        m_mesures.EmptySlot(n);
        return 0;
    }
    // The descriptive fields come from the current record, not from the key, so the caller must
    // have made the matching measure current first.
    const CurrentRecord &c = m_data.current();
    const auto measure = m_data.table(QStringLiteral("mesure")).find(c.measure());
    if (!measure)
        return 0;
    MeasureSlot s;
    s.type = measure->value(QStringLiteral("Type")).toString();
    const int loaded = KVLoadData(key, nullptr);
    if (loaded < 0) {
        ShowMessage(this, QStringLiteral("Erreur LoadData : ") + QString::number(loaded));
        return -1;
    }
    s.key = key;
    // Held at 1 or more, so the duration is never asked for image 0.
    s.count = std::max(1, KVNbImg(key));
    s.duration = KVGetTime(key, s.count);
    s.frequency = KVGetFreq(key);
    // A type S measure opens on image 1, any other on the position after its last image: with 40
    // images that is 41.
    s.image = s.type == QLatin1String("S") ? 1 : s.count + 1;
    s.footRole = s.type == QLatin1String("D") ? 1 : 0;
    const auto exam = m_data.table(QStringLiteral("examen")).find(c.examination());
    s.name = m_patient ? m_patient->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ')
                             + m_patient->value(QStringLiteral("PRENOM")).toString()
                       : QString();
    s.date = exam ? exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate) : QString();
    s.time = measure->value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm"));
    s.patientNotes = noteText(m_patient ? m_patient->value(QStringLiteral("NOTE")) : QVariant());
    s.examNotes = noteText(exam ? exam->value(QStringLiteral("Note")) : QVariant());
    s.measureNotes = noteText(measure->value(QStringLiteral("Note")));
    // RefreshMeasureDisplay uses these three keys to bring the record selection back to this slot.
    s.patientKey = c.patient();
    s.examKey = c.examination();
    s.measureKey = c.measure();
    KVIsoGetPc(&s.iso[0], &s.iso[1], &s.iso[2]);
    m_mesures.place(n, s);
    return 1;
}

void TfmKarvelMain::LoadCurrentMeasure(int)
{
    const int measureKey = m_data.current().measure();
    const auto measure = measureKey > 0 ? m_data.table(QStringLiteral("mesure")).find(measureKey) : std::nullopt;
    // Every slot is cleared before loading because LoadSlot can return without touching its slot,
    // and the previous measure would then stay on display.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        m_mesures.ClearSlot(n);
    m_mesures.setCurrent(1);
    if (measure && measure->value(QStringLiteral("Type")).toString() != QLatin1String("C"))
        LoadSlot(1, measure->value(QStringLiteral("FK_Dat")).toInt());
    // Coupled measures load through their protocol, which this version does not record yet.
    const QString type = m_mesures.currentSlot().type;
    m_painter.resetFraming();
    // Sets the flags and boxes without telling the engine, so the three KVConfig calls below must
    // follow it.
    resetLineBoxes(type);
    KVConfig(9, m_gaitLine);
    KVConfig(12, m_maxLine);
    KVConfig(27, m_phase);
    m_mesures.previousType = type;
    RefreshMeasureDisplay();
}

// Brings everything around the current slot in line with it: record selection, detail view,
// drawing, window title, timer pace and buttons. Call it after the current slot or its contents
// changed.
void TfmKarvelMain::RefreshMeasureDisplay()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    CurrentRecord &c = m_data.current();
    // The selection follows the slot, from the patient down to the measure. An empty slot leaves
    // the selection alone.
    if (s.occupied() && c.measure() != s.measureKey) {
        if (c.patient() != s.patientKey)
            c.setPatient(s.patientKey);
        if (c.examination() != s.examKey)
            c.setExamination(s.examKey);
        c.setMeasure(s.measureKey);
    }
    if (PC_PAGE->currentIndex() == PageDetail)
        showDetailView();
    else
        m_painter.resetFraming();
    RepaintCurrentPage();
    const QString title = SlotTitle(m_mesures.current());
    setWindowTitle(title.isEmpty() ? appTitle() : appTitle() + QStringLiteral(" - ") + title);
    const int interval = m_mesures.animationInterval(m_mesures.current(), sldVitesse->value());
    // An interval of 0 or less means there is no pace to set. Setting one changes a running timer
    // but does not start a stopped one.
    if (interval > 0)
        m_animation->setInterval(interval);
    UpdateMeasureButtons();
}

void TfmKarvelMain::RepaintCurrentPage()
{
    if (m_closing)
        return;
    switch (PC_PAGE->currentIndex()) {
    case PageMesure: pbDessin1->clearCached(); pbDessin1->redraw(); break;
    // The label shown in place of an analysis has nothing to redraw, so only the two analysis
    // views are handled.
    case PageDetail:
        if (detailViews->currentWidget() == fmAnalyse)
            fmAnalyse->repaintMeasure();
        else if (detailViews->currentWidget() == fmAnaDyn)
            fmAnaDyn->repaintMeasure();
        break;
    default: break;
    }
}

void TfmKarvelMain::drawAcquisition(views::EngineView *view)
{
    // During an acquisition the view is only set as the target; no slot is drawn over it.
    if (m_acquiring) {
        view->targetWhole();
        return;
    }
    QRect area = view->rect();
    // A view 900 pixels wide is cut to 600 for measure plate 13, and to 300 when the acquisition
    // plate is 12 but the measure plate is neither 12 nor 13.
    if (KVGetPlateMeasure() == 13)
        area.setWidth(area.width() * 2 / 3);
    else if (KVGetPlateMeasure() != 12 && KVGetPlateAcq() == 12)
        area.setWidth(area.width() / 3);
    const MeasureSlot &s = m_mesures.currentSlot();
    if (s.occupied() && s.type == QLatin1String("T")) {
        // A walkway is many times longer than wide: drawn across the width in its own proportion,
        // footprints keep their shape.
        if (m_walkwayRows == 0)
            m_walkwayRows = m_data.plateRows(12); // read once: this runs at every repaint
        // With 64 rows and a size of 32768 there are 512 columns, so a width of 1024 gives a
        // height of 128. The height never grows beyond the view's, and a column count of 0 skips
        // the division.
        const int columns = KVSize(s.key) / m_walkwayRows;
        if (columns > 0)
            area.setHeight(std::min(area.height(), area.width() * m_walkwayRows / columns));
    }
    view->target(area);
    // A type D slot is drawn here with foot role 0 whatever its own role; exportImage passes the
    // slot's own.
    if (s.occupied())
        KVDraw(s.key, int16_t(s.image), uint8_t(s.type == QLatin1String("D") ? 0 : s.footRole), s.mode);
}

// Types C and T get the label, type D gets fmAnaDyn while B_Twice is checked, and everything else,
// an empty slot included, gets fmAnalyse.
void TfmKarvelMain::showDetailView()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    QWidget *view = fmAnalyse;
    if (s.type == QLatin1String("C") || s.type == QLatin1String("T")) {
        lDetailNotYet->setText((s.type == QLatin1String("C") ? QStringLiteral("Analyse posturographique")
                                                              : QStringLiteral("Analyse de la marche sur le tapis"))
                               + QStringLiteral(" : ") + kNotYet);
        view = lDetailNotYet;
    } else if (s.type == QLatin1String("D") && B_Twice->isChecked()) {
        view = fmAnaDyn;
    }
    // Framing restarts only when the view really switches to fmAnalyse, so a refresh within the
    // same view does not reset it here.
    if (detailViews->currentWidget() != view) {
        if (view == fmAnalyse)
            m_painter.resetFraming();
        detailViews->setCurrentWidget(view);
    }
    // Before drawing: a slot of the same view may call for other panels or another note.
    if (view == fmAnalyse)
        fmAnalyse->relayout();
    else if (view == fmAnaDyn)
        fmAnaDyn->relayout();
}

void TfmKarvelMain::setDisplayMode(int mode)
{
    MeasureSlot &s = m_mesures.currentSlot();
    s.mode = mode;
    // Both slots of a type D pair share one mode, so changing foot keeps the same kind of drawing.
    if (s.type == QLatin1String("D"))
        m_mesures.slot(TMesures::partner(m_mesures.current())).mode = mode;
    const platform::IniFile ini(settingsPath());
    // Engine option 14 serves two settings: the BordIso preference in mode 2, and the sensor box
    // for a type P measure in mode 3. It is therefore written again at each mode change, and is
    // off in the remaining cases.
    if (mode == 2) {
        KVConfig(14, ini.readBool(QStringLiteral("Options"), QStringLiteral("BordIso"), true));
        fIso->setValues({s.iso[0], s.iso[1], s.iso[2]});
        fIso->show();
    } else {
        fIso->hide();
        KVConfig(14, mode == 3 && s.type == QLatin1String("P") && fmAnalyse->cbSensor->isChecked());
    }
    // Mode 3 is the one mode that keeps the framing already in use.
    if (mode != 3)
        m_painter.resetFraming();
    if (mode == 5 || mode == 6)
        StopAnimation(false);
    RepaintCurrentPage();
    UpdateMeasureButtons();
}

void TfmKarvelMain::applyIsoValues(const std::array<int, 3> &values)
{
    // All slots take the same three values, not just the current one. Each is stored in 8 bits, so
    // callers must stay within 0 to 255: 300 would become 44.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        for (int i = 0; i < 3; ++i)
            m_mesures.slot(n).iso[size_t(i)] = uint8_t(values[size_t(i)]);
    RepaintCurrentPage();
}

void TfmKarvelMain::chooseFoot(int tag)
{
    KVMesureClear();
    // The type is read from the first slot of the pair. If that is slot 3, tag 2 selects slot 4
    // and any other tag slot 3. Other types keep their current slot and are only refreshed.
    const int first = TMesures::pairFirst(m_mesures.current());
    if (m_mesures.slot(first).type == QLatin1String("D"))
        m_mesures.setCurrent(tag == 2 ? first + 1 : first);
    RefreshMeasureDisplay();
}

void TfmKarvelMain::resetLineBoxes(const QString &type)
{
    m_gaitLine = type == QLatin1String("D") || type == QLatin1String("T");
    m_maxLine = false;
    m_phase = false;
    // The blockers keep the boxes silent while they are set, so no handler runs on a half-updated
    // state.
    const QSignalBlocker b1(cbGaitLine), b2(cbMaxLine), b3(cbPhase);
    cbGaitLine->setChecked(m_gaitLine);
    cbMaxLine->setChecked(false);
    cbPhase->setChecked(false);
    cbPhase->setEnabled(m_gaitLine);
}

// Carries one box into its flag and its engine option (9 gait line, 12 maximum line, 27 phase),
// then settles the boxes that depend on it.
void TfmKarvelMain::lineBoxChanged(QCheckBox *box)
{
    const MeasureSlot &s = m_mesures.currentSlot();
    const bool on = box->isChecked();
    if (s.occupied() && s.type != QLatin1String("T"))
        KVCenter(s.key, 0);
    if (box == cbPhase) {
        m_phase = on;
        KVConfig(27, on);
    } else {
        (box == cbMaxLine ? m_maxLine : m_gaitLine) = on;
        KVConfig(box == cbMaxLine ? 12 : 9, on);
        // A static footprint shows one line at a time.
        if (on && s.type == QLatin1String("S")) {
            QCheckBox *other = box == cbMaxLine ? cbGaitLine : cbMaxLine;
            // Should this change signal back into this method, the box is now off and the branch
            // is skipped, so the two boxes cannot keep switching each other.
            other->setChecked(false);
            (other == cbMaxLine ? m_maxLine : m_gaitLine) = false;
            KVConfig(other == cbMaxLine ? 12 : 9, 0);
        }
        cbPhase->setEnabled(m_gaitLine);
        // The phase needs the gait line. This also catches a static footprint whose gait line was
        // just switched off by ticking the maximum line.
        if (!m_gaitLine && m_phase) {
            cbPhase->setChecked(false);
            m_phase = false;
            KVConfig(27, 0);
        }
    }
    RepaintCurrentPage();
}

void TfmKarvelMain::showMeasuringTool()
{
    // Must come before KVMesureShow, since stopping the animation hides the measuring tool.
    StopAnimation(false);
    if (!m_mesures.currentSlot().occupied() || detailViews->currentWidget() != fmAnalyse)
        return;
    // The tool takes its drawing rectangle from the engine's last target: this drawing's.
    fmAnalyse->pbDessin2->redraw();
    KVMesureInit(fmAnalyse->pbDessin2, 0xFFFFFF);
    KVMesureShow(true);
}

void TfmKarvelMain::oneToOne()
{
    m_painter.resetFraming();
    RepaintCurrentPage();
}

double TfmKarvelMain::examinationWeight() const
{
    // The weight belongs to the examination of the slot on display; without such a row the answer
    // is 0.
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_mesures.currentSlot().examKey);
    return exam ? ParseDecimal(exam->value(QStringLiteral("Poids")).toString()) : 0;
}

int TfmKarvelMain::plateRows() const { return m_data.plateRows(KVGetPlateMeasure()); }

void TfmKarvelMain::openMosaic()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    if (!s.occupied())
        return;
    StopAnimation(false);
    // These options are off while the mosaic is open and are set again from the page's own flags
    // once it has closed.
    for (int code : {22, 23, 27})
        KVConfig(code, 0);
    {
        TfmMosaiq mosaic(m_mesures, appTitle() + QStringLiteral(" - ") + SlotTitle(m_mesures.current()), this, &m_data);
        // The foot button is checked along with the slot change, so the main page agrees with the
        // mosaic when it closes.
        mosaic.footChosen = [this](int foot) {
            (foot == 2 ? B_RightFoot : B_LeftFoot)->setChecked(true);
            chooseFoot(foot);
        };
        mosaic.exec();
    }
    // The engine cannot be asked for its switches: the page's own states go back.
    KVConfig(22, s.type == QLatin1String("C") ? 0 : m_anaToggles[0]);
    KVConfig(23, m_anaToggles[1]);
    KVConfig(27, m_phase);
    RefreshMeasureDisplay();
}

void TfmKarvelMain::open3D()
{
    if (!m_mesures.currentSlot().occupied())
        return;
    StopAnimation(false);
    Tfm3D view(m_mesures, appTitle() + QStringLiteral(" - ") + SlotTitle(m_mesures.current()), plateRows(),
               m_mesures.animationInterval(m_mesures.current(), sldVitesse->value()), this);
    view.exec();
    RefreshMeasureDisplay();
}

void TfmKarvelMain::navigate(int tag)
{
    stepImage(m_mesures, m_mesures.current(), tag);
    RefreshMeasureDisplay();
}

// Starts as well as stops, depending on the argument. A start request turns into a stop when the
// slot is empty or has no positive interval, and the button shows the outcome rather than the
// request.
void TfmKarvelMain::StopAnimation(bool on)
{
    on = on && m_mesures.currentSlot().occupied() && m_mesures.animationInterval(m_mesures.current(), sldVitesse->value()) > 0;
    if (on) {
        m_animation->start(m_mesures.animationInterval(m_mesures.current(), sldVitesse->value()));
    } else {
        m_animation->stop();
        KVMesureHide();
    }
    btAnimate->setChecked(on);
    btAnimate->setIcon(style()->standardIcon(on ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    btAnimate->setText(on ? QStringLiteral("Pause") : QStringLiteral("Animer"));
}

void TfmKarvelMain::animationTick()
{
    // The timer stops itself at the first tick after the detail page was left.
    if (PC_PAGE->currentIndex() != PageDetail) {
        StopAnimation(false);
        return;
    }
    // Only the drawing and the buttons are renewed per image; layout, title and record selection
    // do not change within a slot, so the full refresh is spared.
    m_mesures.NextImage(m_mesures.current());
    RepaintCurrentPage();
    UpdateMeasureButtons();
}

void TfmKarvelMain::exportImage(int slot, bool toFile, QRect area)
{
    const MeasureSlot &s = m_mesures.slot(slot);
    if (!s.occupied())
        return;
    // A null rectangle asks for the default size, which is wider for type T and for type P on
    // plate 13.
    if (area.isNull()) {
        area = QRect(0, 0, 500, 500);
        if (s.type == QLatin1String("T"))
            area = QRect(0, 0, 1200, 400);
        else if (s.type == QLatin1String("P") && KVGetPlateMeasure() == 13)
            area = QRect(0, 0, 800, 400);
    }
    // QRect's right and bottom are the last pixels inside, while the engine gets the edges just
    // past them: a width of 500 from 0 has right() 499 and passes 500.
    const int right = area.right() + 1, bottom = area.bottom() + 1;
    if (!toFile) {
        KVCopyToClipBoard(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, area.left(), area.top(), right, bottom);
        return;
    }
    QString file = QFileDialog::getSaveFileName(this, QString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                QStringLiteral("Bitmap (*.bmp)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        file += QLatin1String(".bmp");
    // An older file of that name would make the existence test below succeed even if nothing was
    // written.
    QFile::remove(file);
    // Kept in a variable because the pointer handed to the engine is valid only while this array
    // lives.
    const QByteArray name = file.toUtf8();
    KVSaveToFile(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, area.left(), area.top(), right, bottom,
                 name.constData(), false);
    // The engine reports the drawing, not the writing: the file says whether it was written.
    if (!QFile::exists(file))
        ShowMessage(this, QStringLiteral("Impossible d'écrire ") + file);
}

} // namespace shell
