/*
 * Joins the examination form to the examination record level. Signals run from the level to the
 * form: a change refreshes the whole page, and a change of editing state enables or disables the
 * fields. Commands run the other way, each handler calling the level first and then setting the
 * focus or the names in the form. TfmKarvelMain calls these handlers and catches their database
 * errors, while the focus filter runs outside that path and has to catch its own.
 */
#include "app/shell/main/ExaminationPage.h"

#include "app/shell/main/FormFields.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/main/Examen.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/records/RecordLevels.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/search/Notes.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

ExaminationPage::ExaminationPage(PageContext &context, QWidget *parent)
    : RecordPage(context, 1, parent)
{
    setObjectName(QStringLiteral("TS_Examen"));
    auto *layout = new QVBoxLayout(this);
    QToolBar *bar = recordBar();
    bar->setObjectName(QStringLiteral("TB_Examen"));
    B_Notes = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Examens antérieurs"), this, [this] {
        // With no current examination there is nothing to compare with, so the window does not
        // open.
        if (m_context.data.current().examination() == 0)
            return;
        TfmNotes notes(m_context.data, this);
        // Capturing the local window by reference holds because exec() returns only after it is
        // closed. The print dialog takes that window as its parent.
        notes.print = [this, &notes] { m_context.print.printPreviousExaminations(m_context.data.current().patient(), &notes); };
        notes.exec();
    });
    B_Exa_Print = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"), this,
                                 [this] { m_context.print.printExamination(m_context.data.current().examination(), this); });
    B_Exa_Print->setToolTip(QStringLiteral("Imprimer les notes de l'examen"));
    B_Exa_Print->setShortcut(QKeySequence::Print);
    B_Exa_Print->setObjectName(QStringLiteral("B_Exa_Print"));
    layout->addWidget(bar);
    m_form = new TfmExamen(m_context.data, this);
    // Both boxes accept free text, and eventFilter() checks it as they lose the focus.
    m_form->T_Pres->installEventFilter(this);
    m_form->T_Path->installEventFilter(this);
    layout->addWidget(m_form, 1);

    ExaminationLevel &level = m_context.levels.examination;
    connect(&level, &ExaminationLevel::changed, this, &ExaminationPage::show);
    connect(&level, &ExaminationLevel::editingChanged, m_form, &TfmExamen::setEditing);
    // The patient's name heads the page.
    connect(&m_context.levels.patient, &PatientLevel::changed, this, &ExaminationPage::show);
    // The signals report later changes only, so the present state is shown once by hand.
    show();
    showFieldsAtRest(m_form);
}

// The units come from the engine. TfmKarvelMain::startEngine() stores them in the context before
// it calls this.
void ExaminationPage::engineStarted() { m_form->setUnits(m_context.units.weight, m_context.units.height); }

void ExaminationPage::show()
{
    const ExaminationLevel &level = m_context.levels.examination;
    m_form->show(level.row(), level.bilan());
    m_form->lPatient->setText(m_context.levels.patient.fullName());
}

void ExaminationPage::updateButtons()
{
    RecordPage::updateButtons();
    B_Notes->setEnabled(levelButtons(level(), m_context.levels.state()).extra);
}

// Needs a current patient to attach the examination to. If there is none, or create() declines,
// the focus stays where it was.
void ExaminationPage::newRecord()
{
    const std::optional<Row> &patient = m_context.levels.patient.row();
    if (patient && m_context.levels.examination.create(*patient))
        m_form->T_Titre->setFocus();
}

void ExaminationPage::modifyRecord()
{
    // The level goes first: its editing signal enables the form, and a disabled field would not
    // take the focus.
    m_context.levels.examination.modify();
    m_form->T_Pointure->setFocus();
}

// Hands over both rows at once, with the measures on display. TfmKarvelMain::validated() uses the
// outcome to decide which page comes next.
Validation ExaminationPage::validateRecord()
{
    return m_context.levels.examination.validate(m_form->examRow(), m_form->bilanRow(), m_context.display.mesures());
}

void ExaminationPage::cancelRecord()
{
    m_context.levels.examination.cancel();
    // Puts the stored names back over whatever was typed in the two reference boxes.
    m_form->restoreNames();
}

// Also reached from the search window through TfmKarvelMain::deleteRecord(), so this page need not
// be the visible one.
bool ExaminationPage::deleteRecord() { return m_context.levels.examination.remove(m_context.display.mesures(), m_context.appTitle); }

// Checks a typed prescriber or pathology when the focus leaves its box, but only during editing.
// If confirmNewReference() returns false, the record's stored names come back.
bool ExaminationPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && m_context.levels.examination.editing()) {
        // A database fault here must be said, never left to unwind through Qt's event delivery.
        try {
            if (watched == m_form->T_Pres) {
                if (!confirmNewReference(this, m_context.data, ReferenceList::pres(), m_form->T_Pres,
                                         QStringLiteral("Ajout du correspondant")))
                    m_form->restoreNames();
            } else if (watched == m_form->T_Path) {
                if (!confirmNewReference(this, m_context.data, ReferenceList::path(), m_form->T_Path,
                                         QStringLiteral("Ajout de la pathologie")))
                    m_form->restoreNames();
            }
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
        }
    }
    // The event is passed on in each case, even after an error: the box still needs its own
    // FocusOut to finish losing the focus.
    return RecordPage::eventFilter(watched, event);
}

} // namespace shell
