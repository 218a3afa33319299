/*
 * Shows one patient's record and lets the user edit, print or copy it. The record itself lives in
 * the context's PatientLevel: its changed signal makes show() refill the fields, and its
 * editingChanged signal makes setEditing() lock or unlock them. Typed values go the other way only
 * when validateRecord() passes typed() to the level. While editing, leaving the postal code, town
 * or profession field triggers lookups through eventFilter(). Commands that read the stored row,
 * such as copyPatient(), do not see what has been typed but not yet validated.
 */
#include "app/shell/main/PatientPage.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/main/FormFields.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/records/RecordLevels.h"
#include "app/shell/users/Users.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

PatientPage::PatientPage(PageContext &context, QWidget *parent)
    : RecordPage(context, 0, parent)
{
    setObjectName(QStringLiteral("TS_Patient"));
    auto *layout = new QVBoxLayout(this);
    QToolBar *bar = recordBar();
    bar->setObjectName(QStringLiteral("TB_Patient"));
    // The patient is looked up when the action fires, so the sheet follows the current selection
    // rather than the one at construction.
    B_Pat_Print = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"), this,
                                 [this] { m_context.print.printPatientSheet(m_context.data.current().patient(), this); });
    B_Pat_Print->setToolTip(QStringLiteral("Imprimer la fiche de ce patient"));
    B_Pat_Print->setShortcut(QKeySequence::Print);
    B_Pat_List = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Liste"), this,
                                [this] { m_context.print.printPatientList(this); });
    B_Pat_List->setToolTip(QStringLiteral("Imprimer la liste des patients"));
    B_Pat_Print->setObjectName(QStringLiteral("B_Pat_Print"));
    B_Pat_List->setObjectName(QStringLiteral("B_Pat_List"));
    layout->addWidget(bar);

    auto *columns = new QHBoxLayout;
    auto *identity = new QGroupBox(QStringLiteral("Identité"), this);
    auto *f = new QFormLayout(identity);
    f->addRow(QStringLiteral("N° Dossier"), T_NO = lineEdit(identity, "T_NO", 10, true));
    f->addRow(QStringLiteral("Nom"), T_Nom = lineEdit(identity, "T_Nom", 30));
    f->addRow(QStringLiteral("Prénom"), T_Prenom = lineEdit(identity, "T_Prenom", 30));
    T_BirthDT = dateEdit(identity, "T_BirthDT");
    // Filled by show() and cleared by newRecord(), so the age belongs to the stored birth date and
    // does not follow the typing in T_BirthDT.
    lPatAge = new QLabel(identity);
    auto *birthRow = new QHBoxLayout;
    birthRow->addWidget(T_BirthDT);
    birthRow->addWidget(lPatAge);
    birthRow->addStretch();
    f->addRow(QStringLiteral("Né(e) le"), birthRow);
    f->addRow(QStringLiteral("Lieu de nais."), T_LieuNais = lineEdit(identity, "T_LieuNais", 30));
    T_Sex = lineEdit(identity, "T_Sex", 1);
    T_Sex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MFmf]")), T_Sex));
    T_Sex->setMaximumWidth(40);
    // textEdited comes from user input only, so the setText() here does not trigger this handler
    // again. The validator accepts both cases to let a typed "m" through and become "M".
    connect(T_Sex, &QLineEdit::textEdited, this, [this](const QString &t) { T_Sex->setText(t.toUpper()); });
    f->addRow(QStringLiteral("Sexe"), T_Sex);
    T_Prof = new QComboBox(identity);
    T_Prof->setObjectName(QStringLiteral("T_Prof"));
    T_Prof->setEditable(true);
    // T_Prof, T_CP and T_Ville are watched for loss of focus. An editable combo box is the focus
    // proxy of its line edit, so the filter belongs on the box itself.
    T_Prof->installEventFilter(this);
    f->addRow(QStringLiteral("Profession"), T_Prof);
    f->addRow(QStringLiteral("Date de création"), T_DateCreat = lineEdit(identity, "T_DateCreat", 10, true));
    f->addRow(QStringLiteral("Utilisateur"), T_Pat_Use = lineEdit(identity, "T_Pat_Use", 30, true));
    columns->addWidget(identity, 1);

    auto *right = new QVBoxLayout;
    auto *body = new QGroupBox(QStringLiteral("Morphologie"), this);
    auto *b = new QFormLayout(body);
    T_Poids = decimalEdit(body, "T_Poids");
    // The unit labels stay blank until engineStarted() supplies their text.
    b->addRow(QStringLiteral("Poids"), unitRow(T_Poids, lPatKG = new QLabel(body)));
    T_Taille = decimalEdit(body, "T_Taille");
    b->addRow(QStringLiteral("Taille"), unitRow(T_Taille, lPatm = new QLabel(body)));
    T_Pointure = decimalEdit(body, "T_Pointure");
    b->addRow(QStringLiteral("Pointure"), unitRow(T_Pointure, nullptr));
    right->addWidget(body);
    auto *address = new QGroupBox(QStringLiteral("Coordonnées"), this);
    auto *a = new QFormLayout(address);
    a->addRow(QStringLiteral("Adresse"), T_Adresse = lineEdit(address, "T_Adresse", 60));
    T_CP = lineEdit(address, "T_CP", 15);
    T_CP->setMaximumWidth(120);
    T_CP->installEventFilter(this);
    a->addRow(QStringLiteral("Code postal"), T_CP);
    T_Ville = new QComboBox(address);
    T_Ville->setObjectName(QStringLiteral("T_Ville"));
    T_Ville->setEditable(true);
    T_Ville->installEventFilter(this);
    a->addRow(QStringLiteral("Ville"), T_Ville);
    a->addRow(QStringLiteral("Téléphone Privé"), T_TelPrv = lineEdit(address, "T_TelPrv", 30));
    a->addRow(QStringLiteral("Téléphone Professionnel"), T_TelOff = lineEdit(address, "T_TelOff", 30));
    // Postal codes are digits; telephone numbers digits in groups, with an international "+".
    T_CP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), T_CP));
    // The pattern also matches an empty string, so a telephone number can be left out. A "+" is
    // accepted only as the first character.
    for (QLineEdit *phone : {T_TelPrv, T_TelOff})
        phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\+?[0-9 .]*")), phone));
    right->addWidget(address);
    columns->addLayout(right, 1);
    layout->addLayout(columns);

    auto *notes = new QGroupBox(QStringLiteral("Notes"), this);
    (new QVBoxLayout(notes))->addWidget(TM_Note = new QPlainTextEdit(notes));
    TM_Note->setObjectName(QStringLiteral("TM_Note"));
    layout->addWidget(notes, 1);
    // This only marks the fields; whether a record is accepted is decided by
    // PatientLevel::validate().
    for (QWidget *w : std::initializer_list<QWidget *>{T_Nom, T_Prenom, T_BirthDT, T_Pointure, T_Taille})
        markRequired(w);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu can live on the stack because exec() returns only once it has closed.
        QMenu menu(this);
        menu.addAction(QStringLiteral("Copier dans le presse papier"), this, &PatientPage::copyPatient);
        menu.exec(mapToGlobal(pos));
    });
    // The list is filled before show() below puts the patient's own profession into the box.
    refillProfessions();

    // The signals report later changes only, so the page is also filled and locked once by hand.
    // Both calls touch nearly every field and must stay after the widgets are created.
    PatientLevel &level = m_context.levels.patient;
    connect(&level, &PatientLevel::changed, this, &PatientPage::show);
    connect(&level, &PatientLevel::editingChanged, this, &PatientPage::setEditing);
    show();
    setEditing(false);
    for (QWidget *fields : std::initializer_list<QWidget *>{identity, body, address, notes})
        showFieldsAtRest(fields);
}

// Needs the context's units to be set already; copyPatient() reads the same units, so the page and
// the copied text agree.
void PatientPage::engineStarted()
{
    lPatKG->setText(m_context.units.weight);
    lPatm->setText(m_context.units.height);
}

void PatientPage::refillProfessions() { fillReferenceBox(T_Prof, m_context.data, ReferenceList::prof()); }

// Hides QWidget::show(): calling it on a PatientPage fills the fields and does not make the page
// visible. With no current patient it blanks them instead, so the same path serves both selecting
// and deselecting.
void PatientPage::show()
{
    const PatientLevel &level = m_context.levels.patient;
    const std::optional<Row> &patient = level.row();
    // Without a patient this gives an empty QVariant, which converts to an empty string, 0 or an
    // invalid date. The lines below therefore need no test of their own unless they look something
    // up or take the key.
    const auto v = [&](const char *field) { return patient ? patient->value(QLatin1String(field)) : QVariant(); };
    T_NO->setText(patient ? QString::number(level.key()) : QString());
    T_Nom->setText(v("NOM").toString());
    T_Prenom->setText(v("PRENOM").toString());
    const QDate birth = v("BIRTHDT").toDate();
    T_BirthDT->setText(birth.toString(kDate));
    // The pattern is translated before the number goes in, so one entry serves every age. An
    // invalid birth date leaves the label blank.
    lPatAge->setText(birth.isValid() ? InterfaceLanguage::text(QStringLiteral("%1 ans")).arg(AgeInYears(birth)) : QString());
    T_LieuNais->setText(v("BIRTHPLACE").toString());
    T_Sex->setText(v("SEXE").toString());
    T_Prof->setCurrentText(referenceName(m_context.data, ReferenceList::prof(), v("FK_PRO").toInt()));
    T_DateCreat->setText(v("DATE_PAT").toDate().toString(kDate));
    // Tested explicitly so that an empty page does not look up the name of user 0.
    T_Pat_Use->setText(patient ? userName(m_context.data, v("FK_USE").toInt()) : QString());
    T_Pointure->setText(v("POINTURE").toString());
    T_Poids->setText(v("POIDS").toString());
    T_Taille->setText(v("TAILLE").toString());
    T_Adresse->setText(v("ADRESSE").toString());
    T_CP->setText(v("CP").toString());
    T_Ville->setCurrentText(v("VILLE").toString());
    T_TelOff->setText(v("TELOFF").toString());
    T_TelPrv->setText(v("TELPRV").toString());
    TM_Note->setPlainText(v("NOTE").toString());
}

// T_NO, T_DateCreat and T_Pat_Use are left out because the user does not type them. A new input
// field has to be added here, in show() and in typed().
void PatientPage::setEditing(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{T_Nom, T_Prenom, T_BirthDT, T_LieuNais, T_Sex, T_Prof, T_Pointure, T_Poids,
                                                       T_Taille, T_Adresse, T_CP, T_Ville, T_TelOff, T_TelPrv})
        w->setEnabled(on);
    // The note is switched through its own helper rather than with setEnabled() in the loop.
    setMemoEditing(TM_Note, on);
}

// The values are matched to PatientForm by position and are all strings, so two swapped entries
// would compile and store data in the wrong fields. The order differs from the one in show(): the
// note precedes shoe size, weight and height. Nothing is parsed here; dates and decimals leave as
// typed.
PatientForm PatientPage::typed() const
{
    return {T_Nom->text(),    T_Prenom->text(),         T_BirthDT->text(), T_LieuNais->text(), T_Sex->text(),
            T_Prof->currentText(), T_Adresse->text(), T_CP->text(),      T_Ville->currentText(), T_TelOff->text(),
            T_TelPrv->text(), TM_Note->toPlainText(),   T_Pointure->text(), T_Poids->text(),   T_Taille->text()};
}

// The creation date and user are written after create(), since a changed signal from it would run
// show() and overwrite them. They are for display only: typed() carries neither. The focus comes
// last because a disabled field cannot take it.
void PatientPage::newRecord()
{
    m_context.levels.patient.create();
    lPatAge->clear();
    T_DateCreat->setText(QDate::currentDate().toString(kDate));
    T_Pat_Use->setText(userName(m_context.data, m_context.data.current().user()));
    T_Nom->setFocus();
}

void PatientPage::modifyRecord()
{
    // When the level refuses the change, the focus stays where it was.
    if (m_context.levels.patient.modify())
        T_Nom->setFocus();
}

// Hands over the raw field texts and returns the level's verdict unchanged.
Validation PatientPage::validateRecord() { return m_context.levels.patient.validate(typed()); }

void PatientPage::cancelRecord() { m_context.levels.patient.cancel(); }

bool PatientPage::deleteRecord() { return m_context.levels.patient.remove(m_context.display.mesures(), m_context.appTitle); }

bool PatientPage::eventFilter(QObject *watched, QEvent *event)
{
    // Outside editing, a loss of focus must not remember a town or ask about a profession, because
    // the fields only display the stored record.
    if (event->type() == QEvent::FocusOut && m_context.levels.patient.editing()) {
        // A database fault here must be said, never left to unwind through Qt's event delivery.
        try {
            if (watched == T_CP)
                postalCodeLeft();
            else if (watched == T_Ville)
                m_context.levels.patient.rememberTown(T_CP->text(), T_Ville->currentText());
            else if (watched == T_Prof)
                professionLeft();
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
        }
    }
    // The event is passed on in every case: the fields still need their own FocusOut handling, for
    // instance to hide the cursor.
    return RecordPage::eventFilter(watched, event);
}

// Offers the towns known for the postal code and selects the first, replacing whatever the town
// box held. A code with three towns lists three and shows the first; an unknown code leaves the
// box untouched, so a town can be typed by hand. Leaving T_Ville afterwards passes the code and
// town to rememberTown().
void PatientPage::postalCodeLeft()
{
    const QStringList towns = m_context.levels.patient.towns(T_CP->text());
    if (towns.isEmpty())
        return;
    // Without this, the towns of the previous code would stay in the list.
    T_Ville->clear();
    T_Ville->addItems(towns);
    T_Ville->setCurrentIndex(0);
}

// If the typed profession is not confirmed, the box returns to the one in the stored row, so no
// unconfirmed name reaches typed(). With no row, as may happen for a new patient, the name is
// looked up with key 0.
void PatientPage::professionLeft()
{
    const std::optional<Row> &patient = m_context.levels.patient.row();
    if (!confirmNewReference(this, m_context.data, ReferenceList::prof(), T_Prof, QStringLiteral("Ajout de la profession")))
        T_Prof->setCurrentText(
            referenceName(m_context.data, ReferenceList::prof(), patient ? patient->value(QStringLiteral("FK_PRO")).toInt() : 0));
}

// Builds the text from the stored row, so edits in progress are not copied. Empty values keep
// their line: a patient without an address leaves a blank second line, and one without a weight
// still gets the label and unit.
void PatientPage::copyPatient()
{
    const std::optional<Row> &patient = m_context.levels.patient.row();
    if (!patient)
        return;
    // Unlike the helper in show(), this one returns text, so the birth date is read separately to
    // be formatted with kDate.
    const auto v = [&](const char *field) { return patient->value(QLatin1String(field)).toString(); };
    const Units &u = m_context.units;
    const QStringList lines{v("NOM") + QLatin1Char(' ') + v("PRENOM"),
                            v("ADRESSE"),
                            v("CP") + QLatin1Char(' ') + v("VILLE"),
                            QStringLiteral("Téléphone Privé : ") + v("TELPRV"),
                            QStringLiteral("Téléphone Professionnel : ") + v("TELOFF"),
                            QStringLiteral("Né(e) le : ") + patient->value(QStringLiteral("BIRTHDT")).toDate().toString(kDate),
                            QStringLiteral("Lieu de nais. : ") + v("BIRTHPLACE"),
                            QStringLiteral("Poids : ") + v("POIDS") + QLatin1Char(' ') + u.weight,
                            QStringLiteral("Taille : ") + v("TAILLE") + QLatin1Char(' ') + u.height,
                            QStringLiteral("Pointure : ") + v("POINTURE")};
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

} // namespace shell
