// The main window's record levels (patient, examination, measure): New, Modify, Validate,
// Cancel and Delete with their rules, and the fields that check or complete themselves on exit.

#include "app/shell/main/KarvelMain.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/main/Examen.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/search/Load.h"
#include "app/shell/users/Users.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace shell {

namespace {

// Shown when a patient or an examination still has measures held in the display slots, which
// blocks its deletion.
const QString kInUse = QStringLiteral("Cette référence est en cours d'utilisation ... Suppression impossible !");

} // namespace

// ---- Record levels -------------------------------------------------------------------------

void TfmKarvelMain::B_NewClick()
{
    // The tab index doubles as the index into B_New, so the range test has to come first: a page
    // after PageMesure returns before the array is read. The enabled test makes a call from
    // elsewhere obey the same rule as the button.
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_New[page]->isEnabled())
        return;
    try {
        if (page == PagePatient)
            patientNew();
        else if (page == PageExamen)
            examNew();
        else
            measureNew();
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
}

void TfmKarvelMain::B_LoadClick()
{
    StopAnimation(false);
    const int result = fmLoad->ShowModal();
    if (result == QDialog::Rejected)
        return;
    // Clearing waits until a choice was made, so rejecting the dialog keeps the measures that were
    // loaded.
    KVMesureClear();
    fIso->hide(); // the loaded measures open in the normal mode
    switch (result) {
    case TfmLoad::PatientChosen: PC_PAGE->setCurrentIndex(PagePatient); break;
    case TfmLoad::ExamenChosen: PC_PAGE->setCurrentIndex(PageExamen); break;
    // A chosen measure opens the detail page, not PageMesure, whereas a patient or an examination
    // opens the page of its own level.
    case TfmLoad::MesureChosen: PC_PAGE->setCurrentIndex(PageDetail); break;
    default: break;
    }
    LoadCurrentMeasure(fmLoad->measureCount());
}

void TfmKarvelMain::B_ModifClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_Modif[page]->isEnabled())
        return;
    CurrentRecord &c = m_data.current();
    if (page == PagePatient) {
        // The warning needs both the link setting and FLAG1 equal to 1. The test of m_patient
        // before its use also covers the case where no patient is loaded.
        if (m_settings.link && m_patient && m_patient->value(QStringLiteral("FLAG1")).toInt() == 1
            && !TF_Confirm::ask(this, QStringLiteral("Ce patient est issu d'un logiciel externe! Souhaitez-vous quand même modifier ce patient ?")))
            return;
        m_newRecord = false;
        SetEditMode(page, true);
        T_Nom->setFocus();
    } else if (page == PageExamen) {
        // An examination may exist without its bilan row, so one is added before the fields open.
        // It remains even if the change is cancelled, because examCancel deletes only a new
        // examination.
        if (m_data.table(QStringLiteral("bilan")).count(QStringLiteral("FK_EXA = ?"), {c.examination()}) == 0)
            m_data.table(QStringLiteral("bilan")).insert({{QStringLiteral("FK_EXA"), c.examination()}});
        m_newRecord = false;
        SetEditMode(page, true);
        fmExamen->T_Pointure->setFocus();
    } else {
        // This level leaves m_newRecord alone: a measure is created by an acquisition, never by
        // typing, and only its note is written back on validation.
        SetEditMode(page, true);
        TM_Note3->setFocus();
    }
}

void TfmKarvelMain::B_ValidClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_OK[page]->isEnabled())
        return;
    try {
        if (page == PagePatient) {
            patientValidate();
        } else if (page == PageExamen) {
            // examValidate makes most of its table writes without a try of its own, so their
            // DbError ends up in the handler below. patientValidate catches the failure of its own
            // insert or update itself.
            examValidate();
        } else {
            const int key = m_data.current().measure();
            m_data.table(QStringLiteral("mesure")).update(key, {{QStringLiteral("Note"), TM_Note3->toPlainText()}});
            // The slot keeps its own copy of the note, which has to follow the table. The key test
            // prevents the text from landing on another measure that happens to be in the current
            // slot.
            if (m_mesures.currentSlot().measureKey == key)
                m_mesures.currentSlot().measureNotes = noteText(TM_Note3->toPlainText());
            SetEditMode(page, false);
            showMesure();
        }
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
}

void TfmKarvelMain::B_CancelClick()
{
    const int page = PC_PAGE->currentIndex();
    if (page > PageMesure || !B_Cancel[page]->isEnabled())
        return;
    if (page == PagePatient) {
        patientCancel();
    } else if (page == PageExamen) {
        examCancel();
    } else {
        SetEditMode(page, false);
        showMesure();
    }
}

void TfmKarvelMain::B_DeleteClick(int level)
{
    CurrentRecord &c = m_data.current();
    // Level 0 is the patient, 1 the examination, and other values mean the measure. A key of 0
    // means nothing is selected at that level, so there is nothing to delete.
    const int key = level == 0 ? c.patient() : level == 1 ? c.examination() : c.measure();
    if (key == 0)
        return;
    const QString external = QStringLiteral("Suppression impossible depuis le logiciel ") + appTitle();
    try {
        if (level == 0) {
            if (m_settings.link && m_patient && m_patient->value(QStringLiteral("FLAG1")).toInt() == 1
                && !TF_Confirm::ask(this, QStringLiteral("Ce patient est issu d'un logiciel externe! Souhaitez-vous quand même modifier ce patient ?")))
                return;
            // The refusal comes before the question, so the user is never asked to confirm a
            // deletion that would then be denied.
            if (m_mesures.holds(0, key))
                return ShowMessage(this, kInUse);
            if (TF_Confirm::ask(this, QStringLiteral("Voulez-vous supprimer ce patient, les examens et les mesures associés ?")))
                m_data.deletePatient(key);
        } else if (level == 1) {
            // One measure of type W is enough to keep the whole examination, since deleting it
            // would take its measures along. The same type protects a single measure further down.
            if (m_data.table(QStringLiteral("mesure")).count(QStringLiteral("FK_Exa = ? AND Type = 'W'"), {key}) > 0)
                return ShowMessage(this, external);
            if (m_mesures.holds(1, key))
                return ShowMessage(this, kInUse);
            if (TF_Confirm::ask(this, QStringLiteral("Voulez-vous supprimer cet examen et les mesures associées ?")))
                m_data.deleteExamen(key);
        } else {
            const auto m = m_data.table(QStringLiteral("mesure")).find(key);
            if (m && m->value(QStringLiteral("Type")).toString() == QLatin1String("W"))
                return ShowMessage(this, external);
            if (!TF_Confirm::ask(this, QStringLiteral("Voulez-vous supprimer cette mesure ?")))
                return;
            // Unlike the two levels above, a measure on display does not block its own deletion:
            // the slots that hold it are emptied first. Slots are numbered from 1 up to and
            // including kSlots.
            for (int n = 1; n <= TMesures::kSlots; ++n)
                if (m_mesures.slot(n).measureKey == key)
                    m_mesures.EmptySlot(n);
            m_data.deleteMesure(key);
            RefreshMeasureDisplay();
        }
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    // Reached after a deletion, after a database error and when the patient or examination
    // question is answered no. The refusals above return earlier, as they change nothing.
    UpdateMeasureButtons();
}

Row TfmKarvelMain::patientFields() const
{
    // Names and build figures are trimmed, the other texts are taken as typed. A birth date that
    // does not match kDate becomes an invalid QDate, so callers must check it first, as
    // patientValidate does.
    Row row{{QStringLiteral("NOM"), T_Nom->text().trimmed()},
            {QStringLiteral("PRENOM"), T_Prenom->text().trimmed()},
            {QStringLiteral("BIRTHDT"), QDate::fromString(T_BirthDT->text(), kDate)},
            {QStringLiteral("BIRTHPLACE"), T_LieuNais->text()},
            {QStringLiteral("SEXE"), T_Sex->text()},
            {QStringLiteral("ADRESSE"), T_Adresse->text()},
            {QStringLiteral("CP"), T_CP->text()},
            {QStringLiteral("VILLE"), T_Ville->currentText()},
            {QStringLiteral("TELOFF"), T_TelOff->text()},
            {QStringLiteral("TELPRV"), T_TelPrv->text()},
            {QStringLiteral("NOTE"), TM_Note->toPlainText()},
            {QStringLiteral("POINTURE"), T_Pointure->text().trimmed()},
            {QStringLiteral("POIDS"), T_Poids->text().trimmed()},
            {QStringLiteral("TAILLE"), T_Taille->text().trimmed()}};
    // A profession without a key in the reference list leaves FK_PRO out of the row altogether,
    // instead of writing an empty reference.
    if (const auto key = referenceKey(m_data, ReferenceList::prof(), T_Prof->currentText()))
        row.insert(QStringLiteral("FK_PRO"), *key);
    return row;
}

void TfmKarvelMain::patientNew()
{
    // Remembered so that patientCancel can select this patient again.
    m_savedPatient = m_data.current().patient();
    m_newRecord = true;
    // With m_patient empty, no value of the previous patient can leak into the new one:
    // professionLeft falls back to key 0 and copyPatient does nothing.
    m_patient.reset();
    // T_DateCreat and T_Pat_Use are missing from this list because they are filled below with
    // today's date and the current user.
    for (QLineEdit *e : {T_NO, T_Nom, T_Prenom, T_BirthDT, T_LieuNais, T_Sex, T_Pointure, T_Poids, T_Taille, T_Adresse,
                         T_CP, T_TelOff, T_TelPrv})
        e->clear();
    T_Prof->setCurrentText(QString());
    T_Ville->setCurrentText(QString());
    TM_Note->clear();
    lPatAge->clear();
    T_DateCreat->setText(QDate::currentDate().toString(kDate));
    T_Pat_Use->setText(userName(m_data, m_data.current().user()));
    SetEditMode(PagePatient, true);
    T_Nom->setFocus();
}

namespace {

// The three format checks shared by the patient and the examination.
bool measuresReadable(QWidget *parent, const QString &weight, const QString &shoe, const QString &height)
{
    // Weight is the only optional figure: blank passes, while 0 is refused. Shoe size and height
    // must be above zero, so the first failing check shows its message and ends the test.
    if (!weight.trimmed().isEmpty() && ParseDecimal(weight) <= 0) {
        ShowMessage(parent, QStringLiteral("Format incorrect pour le poids du patient ... Corrigez S.V.P. !"));
        return false;
    }
    if (ParseDecimal(shoe) <= 0) {
        ShowMessage(parent, QStringLiteral("Format incorrect pour la pointure du patient ... Corrigez S.V.P. !"));
        return false;
    }
    if (ParseDecimal(height) <= 0) {
        ShowMessage(parent, QStringLiteral("Format incorrect pour la taille du patient ... Corrigez S.V.P. !"));
        return false;
    }
    return true;
}

// Treats a field holding nothing but separators as empty. For example \", .\" loses both marks,
// leaving a space that the second trim removes, while \"38,5\" becomes \"385\" and counts as
// filled.
bool blankNumber(const QString &text) { return text.trimmed().remove(QLatin1Char(',')).remove(QLatin1Char('.')).trimmed().isEmpty(); }

} // namespace

void TfmKarvelMain::patientValidate()
{
    const QDate birth = QDate::fromString(T_BirthDT->text(), kDate);
    // Weight is not among the mandatory fields. Blank shoe size and height are caught here, so
    // that they give the message about required fields and not the one about a wrong format.
    if (T_Nom->text().trimmed().isEmpty() || T_Prenom->text().trimmed().isEmpty() || blankNumber(T_Pointure->text())
        || blankNumber(T_Taille->text()) || !birth.isValid()) {
        ShowMessage(this, QStringLiteral("Les champs en couleur sont obligatoires !"));
        return;
    }
    if (!measuresReadable(this, T_Poids->text(), T_Pointure->text(), T_Taille->text()))
        return;
    Row row = patientFields();
    // The comparison is strict: with ageAdulte at 15, a patient aged 15 gets class 0 and one aged
    // 16 gets class 1.
    row.insert(QStringLiteral("CLASSE"), AgeInYears(birth) > m_settings.ageAdulte ? 1 : 0);
    // Copied now because m_newRecord is reset before the last steps, which still depend on it.
    const bool created = m_newRecord;
    int key = m_data.current().patient();
    try {
        if (created) {
            row.insert(QStringLiteral("FLAG"), QStringLiteral("A"));
            row.insert(QStringLiteral("DATE_PAT"), QDate::currentDate());
            row.insert(QStringLiteral("FK_USE"), m_data.current().user());
            key = m_data.table(QStringLiteral("patient")).insert(row);
        } else {
            // Only a stored flag of V turns into M. Any other flag stays out of the row, so a
            // patient created with A and then modified is not marked M here.
            if (m_patient && m_patient->value(QStringLiteral("FLAG")).toString() == QLatin1String("V"))
                row.insert(QStringLiteral("FLAG"), QStringLiteral("M"));
            m_data.table(QStringLiteral("patient")).update(key, row);
        }
    } catch (const DbError &e) {
        // Returning here leaves the page in edit mode with m_newRecord unchanged, so the user can
        // correct the fields and validate again.
        ShowMessage(this, e.message());
        return;
    }
    m_newRecord = false;
    SetEditMode(PagePatient, false);
    if (!created) {
        showPatient(); // the examination and measure on display stay current
        return;
    }
    // The order matters: examNew gives up when m_patient is empty, and patientNew emptied it, so
    // the new patient has to be selected and loaded before the call.
    m_data.current().setPatient(key);
    LoadCurrentMeasure(1);
    PC_PAGE->setCurrentIndex(PageExamen);
    examNew();
}

void TfmKarvelMain::patientCancel()
{
    SetEditMode(PagePatient, false);
    // The former patient must be current again before showPatient runs. A cancelled modification
    // never changed the selection and skips this.
    if (m_newRecord)
        m_data.current().setPatient(m_savedPatient);
    m_newRecord = false;
    showPatient();
}

void TfmKarvelMain::examNew()
{
    CurrentRecord &c = m_data.current();
    if (!m_patient)
        return;
    // The build is copied from the patient as it stands now, so the examination has its own
    // figures, which can then be edited separately.
    const Row exam{{QStringLiteral("FK_Pat"), c.patient()},
                   {QStringLiteral("DATE_EXA"), QDate::currentDate()},
                   {QStringLiteral("Poids"), m_patient->value(QStringLiteral("POIDS"))},
                   {QStringLiteral("Taille"), m_patient->value(QStringLiteral("TAILLE"))},
                   {QStringLiteral("Pointure"), m_patient->value(QStringLiteral("POINTURE"))},
                   {QStringLiteral("Classe"), m_patient->value(QStringLiteral("CLASSE"))},
                   {QStringLiteral("FK_USE"), c.user()}};
    // The row is written at once, not on validation, because the bilan row needs its key. That is
    // why examCancel has to delete a new examination.
    const int key = m_data.table(QStringLiteral("examen")).insert(exam);
    m_data.table(QStringLiteral("bilan")).insert({{QStringLiteral("FK_EXA"), key}});
    // Set only after both inserts: if one throws, B_NewClick shows the message and the page never
    // enters edit mode.
    m_newRecord = true;
    c.setExamination(key);
    SetEditMode(PageExamen, true);
    fmExamen->T_Titre->setFocus();
}

void TfmKarvelMain::examValidate()
{
    if (!measuresReadable(this, fmExamen->T_Poids->text(), fmExamen->T_Pointure->text(), fmExamen->T_Taille->text()))
        return;
    CurrentRecord &c = m_data.current();
    const int key = c.examination();
    const Row exam = fmExamen->examRow();
    Row bilan = fmExamen->bilanRow();
    // Updates the first bilan row of the examination, or inserts one if there is none, so
    // validation does not depend on the row having been created earlier.
    const QList<Row> bilans = m_data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {key});
    if (bilans.isEmpty()) {
        bilan.insert(QStringLiteral("FK_EXA"), key);
        m_data.table(QStringLiteral("bilan")).insert(bilan);
    } else {
        m_data.table(QStringLiteral("bilan")).update(bilans.front().value(QStringLiteral("PK_BIL")).toInt(), bilan);
    }
    m_data.table(QStringLiteral("examen")).update(key, exam);
    const bool created = m_newRecord;
    m_newRecord = false;
    SetEditMode(PageExamen, false);
    if (created) {
        c.setExamination(key);
        // A new examination leads straight into its first measure if acquisitions are allowed.
        // Otherwise the user stays on the examination page.
        if (m_acquisitionsAllowed) {
            LoadCurrentMeasure(1);
            PC_PAGE->setCurrentIndex(PageMesure);
            measureNew();
        }
        // Only a new examination passes its build and class on to the patient. Modifying an
        // existing one never gets here, so correcting an old examination does not overwrite the
        // patient's figures.
        m_data.table(QStringLiteral("patient")).update(c.patient(), {{QStringLiteral("POIDS"), exam.value(QStringLiteral("Poids"))},
                                                                     {QStringLiteral("TAILLE"), exam.value(QStringLiteral("Taille"))},
                                                                     {QStringLiteral("POINTURE"), exam.value(QStringLiteral("Pointure"))},
                                                                     {QStringLiteral("CLASSE"), exam.value(QStringLiteral("Classe"))}});
        showPatient();
        return;
    }
    // The acquisitions on display carry the examination's build; the measure on display stays.
    QList<int> shown;
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        const MeasureSlot &s = m_mesures.slot(n);
        // Several slots may show the same recording, so keys are collected once: slots 1 and 3
        // both holding key 40 give a single entry. Slots of other examinations are skipped.
        if (s.occupied() && s.examKey == key && !shown.contains(s.key))
            shown << s.key;
    }
    try {
        m_data.setAcquisitionsBuild(shown, ParseDecimal(exam.value(QStringLiteral("Poids")).toString()),
                                    exam.value(QStringLiteral("Classe")).toInt(), exam.value(QStringLiteral("Pointure")).toString(),
                                    exam.value(QStringLiteral("Taille")).toString());
    } catch (const DbError &e) {
        // Caught here and not by the caller, so that the examination is still redrawn below. Its
        // rows have already been written by then.
        ShowMessage(this, e.message());
    }
    showExamen();
    // A reload is needed only if a slot shows a measure of this examination; otherwise its new
    // build does not affect the display.
    if (m_mesures.holds(1, key))
        LoadCurrentMeasure(1);
}

void TfmKarvelMain::examCancel()
{
    CurrentRecord &c = m_data.current();
    const int key = c.examination();
    SetEditMode(PageExamen, false);
    if (m_newRecord) {
        m_newRecord = false;
        // examNew already stored this examination, so cancelling means deleting it. For a
        // modification nothing but the display has to be put back.
        m_data.deleteExamen(key);
    } else {
        showExamen();
    }
    fmExamen->restoreNames();
}

void TfmKarvelMain::measureNew()
{
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_data.current().examination());
    if (!exam)
        return;
    // The examination's date must be today, so an examination from yesterday can be modified but
    // takes no further measures.
    if (exam->value(QStringLiteral("DATE_EXA")).toDate() != QDate::currentDate()) {
        ShowMessage(this, QStringLiteral("L'examen et la mesure doivent être créés le même jour !"));
        return;
    }
    // From here on, each way out has to call SetAcquisitionMode(false), including the one where no
    // type was chosen.
    SetAcquisitionMode(true);
    int kind = -1;
    {
        // The inner block destroys the dialog before the acquisition starts; only the chosen kind
        // outlives it. A negative kind means that no choice was made.
        TfmType type(m_stationMode, KVGetPlateAcq() == 12, this);
        type.exec();
        kind = type.kind();
    }
    if (kind < 0) {
        SetAcquisitionMode(false);
        return;
    }
    try {
        acquire(kind);
    } catch (const DbError &e) {
        // Handled here so that the engine option, the acquisition mode and the page are still
        // restored below.
        ShowMessage(this, e.message());
    }
    const platform::IniFile ini(settingsPath());
    // acquire sets option 18 to 0 for the recording. This puts back the user's setting, which
    // counts as on when the file has no entry.
    KVConfig(18, ini.readBool(QStringLiteral("Options"), QStringLiteral("DynGlo"), true));
    SetAcquisitionMode(false);
    RepaintCurrentPage();
}

void TfmKarvelMain::acquire(int kind)
{
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    // Emptied and focused before the recording starts; whatever the field holds once KVCreate has
    // returned is stored as the note of the new measure.
    TM_Note3->clear();
    TM_Note3->setFocus();
    KVConfig(9, 1);
    KVConfig(12, 0);
    KVConfig(22, m_acqToggles[0]);
    KVConfig(23, m_acqToggles[1]);
    KVConfig(18, 0);
    const auto exam = m_data.table(QStringLiteral("examen")).find(m_data.current().examination());
    const double weight = exam ? ParseDecimal(exam->value(QStringLiteral("Poids")).toString()) : 0;
    uint16_t video = 0;
    // Films beside acquisitions come with the video view, not built yet: no device is offered.
    const int key = KVCreate(uint8_t(kind), weight, &video, 0, 0);
    if (key <= 0) {
        // A key above zero is a recording. Results from 0 down to -49 also need KVCancel, while
        // -50 and lower do not: -3 calls it, -60 skips it. Either way the current measure is
        // loaded again.
        if (key > -50)
            KVCancel();
        LoadCurrentMeasure(1);
        return;
    }
    const int count = KVNbImg(key);
    // The kind is tested before the plate, so a static recording is S and a posturographic one P
    // on any plate. Plate value 12 only decides between T and D for the remaining kinds.
    const QString type = kind == KV_KIND_STATIC ? QStringLiteral("S")
                         : kind == KV_KIND_POSTURO_PLATE ? QStringLiteral("P")
                         : KVGetPlateAcq() == 12 ? QStringLiteral("T")
                                                 : QStringLiteral("D");
    // FK_Dat ties the row to the engine's recording and FK_Exa to the examination, so one measure
    // joins the two stores.
    const Row measure{{QStringLiteral("Heure"), QTime::currentTime()},
                      {QStringLiteral("Note"), TM_Note3->toPlainText()},
                      {QStringLiteral("Type"), type},
                      {QStringLiteral("NbImage"), count},
                      {QStringLiteral("Duree"), KVGetTime(key, count)},
                      {QStringLiteral("Frequence"), KVGetFreq(key)},
                      {QStringLiteral("FK_Exa"), m_data.current().examination()},
                      {QStringLiteral("FK_Dat"), key},
                      {QStringLiteral("FK_USE"), m_data.current().user()},
                      {QStringLiteral("DIAGONALE"), false},
                      {QStringLiteral("FLAG1"), 0},
                      {QStringLiteral("FLAG2"), 0}};
    int measureKey = 0;
    try {
        measureKey = m_data.table(QStringLiteral("mesure")).insert(measure);
    } catch (const DbError &e) {
        // A recording no measure points to could never be found again.
        KVDelete(key);
        ShowMessage(this, e.message());
        LoadCurrentMeasure(1);
        return;
    }
    const platform::IniFile ini(settingsPath());
    // Only dynamic recordings from a plate other than 12 are turned, and only while the AutoRotate
    // option is on, which is its default. It runs after the insert, so a recording that is about
    // to be deleted is never rotated.
    if (kind == KV_KIND_DYNAMIC && KVGetPlateAcq() != 12 && ini.readBool(QStringLiteral("Options"), QStringLiteral("AutoRotate"), true))
        straighten(key);
    m_data.current().setExamination(m_data.current().examination());
    m_data.current().setMeasure(measureKey);
    // Cleared before the reload, so that LoadCurrentMeasure no longer runs under the acquiring
    // state.
    m_acquiring = false;
    LoadCurrentMeasure(1);
}

void TfmKarvelMain::straighten(int key)
{
    // Each foot is turned according to how the x coordinate from KVGetCgCoord moves between image
    // 1 and image count - 1; with 50 images these are 1 and 49. Going from 30 to 20, or staying
    // equal, rotates right; going from 10 to 25 rotates left.
    const int count = KVNbImg(key);
    for (uint8_t foot = 1; foot <= 2; ++foot) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        KVGetCgCoord(key, 1, foot, &x1, &y1);
        KVGetCgCoord(key, int16_t(count - 1), foot, &x2, &y2);
        if (x1 >= x2)
            KVRotateRight(foot);
        else
            KVRotateLeft(foot);
        KVCenter(key, foot);
    }
    // Saved once, after both feet have been rotated and centred.
    KVSaveModif();
}

void TfmKarvelMain::B_Mes_TestClick()
{
    // m_testing stays set for the whole call and is cleared before the buttons are updated, so
    // they reflect the normal state again.
    m_testing = true;
    SetAcquisitionMode(true);
    pbDessin1->clearCached();
    pbDessin1->targetWhole();
    uint16_t video = 0;
    // A test reads no examination, so the weight is a fixed 80. The returned key is ignored and no
    // measure row is written.
    KVCreate(KV_KIND_SINGLE_IMAGE, 80, &video, 0, 0);
    SetAcquisitionMode(false);
    m_testing = false;
    UpdateMeasureButtons();
    RepaintCurrentPage();
}

// ---- Field exits ---------------------------------------------------------------------------

void TfmKarvelMain::postalCodeLeft()
{
    const QStringList towns = m_data.recupListeVilles(T_CP->text().trimmed());
    // An unknown postal code keeps the town already entered. A known one replaces the list and
    // selects its first town.
    if (towns.isEmpty())
        return;
    T_Ville->clear();
    T_Ville->addItems(towns);
    T_Ville->setCurrentIndex(0);
}

void TfmKarvelMain::townLeft()
{
    const QString cp = T_CP->text().trimmed();
    const QString town = T_Ville->currentText().trimmed();
    if (town.isEmpty())
        return;
    const Repository villes = m_data.table(QStringLiteral("ville"));
    // The pair of code and town is what counts: the same town under another postal code is added
    // as a new row, while a pair already present is not repeated.
    if (villes.count(QStringLiteral("CP = ? AND NOM_Ville = ?"), {cp, town}) == 0)
        villes.insert({{QStringLiteral("CP"), cp}, {QStringLiteral("NOM_Ville"), town}});
}

void TfmKarvelMain::professionLeft()
{
    // If the new profession is not confirmed, the field goes back to the one stored with the
    // patient, or to key 0 while a new patient is being entered.
    if (!confirmNewReference(this, m_data, ReferenceList::prof(), T_Prof, QStringLiteral("Ajout de la profession")))
        T_Prof->setCurrentText(referenceName(m_data, ReferenceList::prof(),
                                             m_patient ? m_patient->value(QStringLiteral("FK_PRO")).toInt() : 0));
}

void TfmKarvelMain::copyPatient()
{
    if (!m_patient)
        return;
    // Reads the loaded record and not the fields, so text typed but not yet validated is not
    // copied. Empty columns still produce their line, which keeps the layout at ten entries.
    const auto v = [&](const char *field) { return m_patient->value(QLatin1String(field)).toString(); };
    const QStringList lines{
        v("NOM") + QLatin1Char(' ') + v("PRENOM"),
        v("ADRESSE"),
        v("CP") + QLatin1Char(' ') + v("VILLE"),
        QStringLiteral("Téléphone Privé : ") + v("TELPRV"),
        QStringLiteral("Téléphone Professionnel : ") + v("TELOFF"),
        QStringLiteral("Né(e) le : ") + m_patient->value(QStringLiteral("BIRTHDT")).toDate().toString(kDate),
        QStringLiteral("Lieu de nais. : ") + v("BIRTHPLACE"),
        QStringLiteral("Poids : ") + v("POIDS") + QLatin1Char(' ') + m_units.weight,
        QStringLiteral("Taille : ") + v("TAILLE") + QLatin1Char(' ') + m_units.height,
        QStringLiteral("Pointure : ") + v("POINTURE")};
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

} // namespace shell
