/*
 * Lays out the examination form, fills it from two records and reads it back as two rows. show()
 * keeps a copy of the examination in m_exam so that restoreNames() can later reset the two
 * reference boxes, while examRow() and bilanRow() read the widgets and not that copy. setEditing()
 * switches the whole form between rest and editing: fields in m_fields are enabled or disabled,
 * and the memos and the clinical part get the same state by their own means. Saving the rows is
 * left to the caller.
 */
#include "app/shell/main/Examen.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/main/ClinicalExam.h"
#include "app/shell/main/FormFields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

TfmExamen::TfmExamen(TF_Data &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("fmExamen"));
    auto *layout = new QVBoxLayout(this);
    lPatient = new QLabel(this);
    lPatient->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt;"));
    layout->addWidget(lPatient);

    auto *columns = new QHBoxLayout;
    auto *exam = new QGroupBox(QStringLiteral("Examen"), this);
    auto *form = new QFormLayout(exam);
    // A key field, read-only at all times. It therefore stays out of m_fields, and examRow() does
    // not return the date.
    T_Date = lineEdit(exam, "T_Date", 10, true);
    T_Date->setMaximumWidth(120);
    form->addRow(QStringLiteral("Date"), T_Date);
    T_Titre = new QLineEdit(exam);
    T_Titre->setMaxLength(60);
    form->addRow(QStringLiteral("Titre"), T_Titre);
    T_Pres = new QComboBox(exam);
    // Editable, so a name missing from the list can be typed. ExaminationPage watches the two
    // boxes and asks about such a name when the focus leaves them.
    T_Pres->setEditable(true);
    form->addRow(QStringLiteral("Correspondant"), T_Pres);
    T_Path = new QComboBox(exam);
    T_Path->setEditable(true);
    form->addRow(QStringLiteral("Pathologie"), T_Path);
    T_Presc = new QLineEdit(exam);
    T_Presc->setMaxLength(60);
    form->addRow(QStringLiteral("Prescription"), T_Presc);
    T_PrescDT = dateEdit(exam, "T_PrescDT");
    form->addRow(QStringLiteral("Date de prescription"), T_PrescDT);
    columns->addWidget(exam, 1);

    auto *body = new QGroupBox(QStringLiteral("Patient lors de l'examen"), this);
    auto *bform = new QFormLayout(body);
    T_Poids = decimalEdit(body);
    lExaKG = new QLabel(body);
    bform->addRow(QStringLiteral("Poids"), unitRow(T_Poids, lExaKG));
    T_Taille = decimalEdit(body);
    lExam = new QLabel(body);
    bform->addRow(QStringLiteral("Taille"), unitRow(T_Taille, lExam));
    T_Pointure = decimalEdit(body);
    bform->addRow(QStringLiteral("Pointure"), unitRow(T_Pointure, nullptr));
    auto *classRow = new QHBoxLayout;
    rbAdulte = new QRadioButton(QStringLiteral("Adulte"), body);
    rbEnfant = new QRadioButton(QStringLiteral("Enfant"), body);
    auto *group = new QButtonGroup(this);
    group->addButton(rbAdulte);
    group->addButton(rbEnfant);
    classRow->addWidget(rbAdulte);
    classRow->addWidget(rbEnfant);
    classRow->addStretch();
    bform->addRow(QStringLiteral("Classe"), classRow);
    columns->addWidget(body, 1);
    layout->addLayout(columns);

    auto *sheets = new QTabWidget(this);
    auto *memos = new QWidget(sheets);
    auto *memoLayout = new QHBoxLayout(memos);
    auto *notes = new QGroupBox(QStringLiteral("Notes"), memos);
    (new QVBoxLayout(notes))->addWidget(TM_Note = new QPlainTextEdit(notes));
    auto *interview = new QGroupBox(QStringLiteral("Interrogatoire"), memos);
    (new QVBoxLayout(interview))->addWidget(TM_Interro = new QPlainTextEdit(interview));
    memoLayout->addWidget(interview);
    memoLayout->addWidget(notes);
    sheets->addTab(memos, QStringLiteral("Interrogatoire et notes"));
    clinical = new ClinicalExam(data, sheets);
    sheets->addTab(clinical, QStringLiteral("Examen clinique"));
    layout->addWidget(sheets, 1);

    // The fields setEditing() enables and disables. The memos are left out because they turn
    // read-only instead, which still lets a long text be scrolled and selected at rest.
    m_fields = {T_Titre, T_Pres, T_Path, T_Presc, T_PrescDT, T_Poids, T_Taille, T_Pointure, rbAdulte, rbEnfant};
    const QList<QLineEdit *> required{T_Taille, T_Pointure};
    // The selector limits the tint to enabled fields, so it appears during editing and goes away
    // at rest.
    for (QLineEdit *edit : required)
        edit->setStyleSheet(QStringLiteral("QLineEdit:enabled { background: #fff7d6; }"));
    fillLists();
    // The form starts at rest. Afterwards ExaminationPage connects setEditing() to the examination
    // level's editingChanged signal.
    setEditing(false);
}

// Reloads the choices only. A caller that refills the boxes after a list was edited follows with
// restoreNames(), so that they show the record's names again.
void TfmExamen::fillLists()
{
    fillReferenceBox(T_Pres, m_data, ReferenceList::pres());
    fillReferenceBox(T_Path, m_data, ReferenceList::path());
}

void TfmExamen::setUnits(const QString &weight, const QString &height)
{
    lExaKG->setText(weight);
    lExam->setText(height);
}

// Looks the names up again from the foreign keys in m_exam, so a name renamed in its list appears
// under its new form and text typed but not validated is dropped. Without an examination both
// boxes are emptied.
void TfmExamen::restoreNames()
{
    T_Pres->setCurrentText(m_exam ? referenceName(m_data, ReferenceList::pres(), m_exam->value(QStringLiteral("FK_PRE")).toInt()) : QString());
    T_Path->setCurrentText(m_exam ? referenceName(m_data, ReferenceList::path(), m_exam->value(QStringLiteral("FK_PTH")).toInt()) : QString());
}

void TfmExamen::show(const std::optional<Row> &exam, const std::optional<Row> &bilan)
{
    // Stored before anything else, because restoreNames() at the end works from m_exam and not
    // from the argument.
    m_exam = exam;
    // Without an examination this gives an invalid QVariant, which converts to empty text and to a
    // date that prints as nothing. The same lines below thus fill the form or blank it.
    const auto v = [&](const char *field) { return exam ? exam->value(QLatin1String(field)) : QVariant(); };
    T_Date->setText(v("DATE_EXA").toDate().toString(kDate));
    T_Titre->setText(v("Intitule").toString());
    T_Poids->setText(v("Poids").toString());
    T_Taille->setText(v("Taille").toString());
    T_Pointure->setText(v("Pointure").toString());
    T_Presc->setText(v("PRESC").toString());
    T_PrescDT->setText(v("PRESCDT").toDate().toString(kDate));
    rbAdulte->setChecked(exam && v("Classe").toInt() == 1);
    // Class 1 is "Adulte" and any other value, NULL included, is "Enfant". examRow() writes the
    // pair back as 1 or 0.
    rbEnfant->setChecked(exam && v("Classe").toInt() != 1);
    TM_Note->setPlainText(v("Note").toString());
    // The interview belongs to the Bilan record, which can be absent even when there is an
    // examination.
    TM_Interro->setPlainText(bilan ? bilan->value(QStringLiteral("INTERRO")).toString() : QString());
    clinical->show(bilan);
    restoreNames();
}

// Collects the fields as they are typed: numbers and the prescription date stay text, with no
// conversion or check here. The examination date is not part of the row.
Row TfmExamen::examRow() const
{
    Row row{{QStringLiteral("Intitule"), T_Titre->text()},
            {QStringLiteral("Poids"), T_Poids->text().trimmed()},
            {QStringLiteral("Taille"), T_Taille->text().trimmed()},
            {QStringLiteral("Pointure"), T_Pointure->text().trimmed()},
            {QStringLiteral("PRESC"), T_Presc->text()},
            {QStringLiteral("PRESCDT"), T_PrescDT->text()},
            {QStringLiteral("Classe"), rbAdulte->isChecked() ? 1 : 0},
            {QStringLiteral("Note"), TM_Note->toPlainText()}};
    // A name without a key leaves the column out of the row altogether, instead of putting 0 in
    // it. The pathology below follows the same rule.
    if (const auto key = referenceKey(m_data, ReferenceList::pres(), T_Pres->currentText()))
        row.insert(QStringLiteral("FK_PRE"), *key);
    if (const auto key = referenceKey(m_data, ReferenceList::path(), T_Path->currentText()))
        row.insert(QStringLiteral("FK_PTH"), *key);
    return row;
}

// The clinical part builds the row and the interview is added to it, since both are stored in the
// one Bilan record.
Row TfmExamen::bilanRow() const
{
    Row row = clinical->row();
    row.insert(QStringLiteral("INTERRO"), TM_Interro->toPlainText());
    return row;
}

void TfmExamen::setEditing(bool on)
{
    m_editing = on;
    for (QWidget *w : m_fields)
        w->setEnabled(on);
    // Memos switch between read-only and writable and take a matching background, where the fields
    // above are disabled outright.
    setMemoEditing(TM_Note, on);
    setMemoEditing(TM_Interro, on);
    clinical->setEditing(on);
}

} // namespace shell
