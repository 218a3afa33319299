/*
 * Shows one patient's identity above a scrolling list of that patient's examinations, each in its
 * own panel with date, title and note. All the work is done in the constructor: it takes the
 * current patient's key from the shared data object, reads the patient row and the examination
 * rows once, and builds read-only widgets from them. Nothing is reloaded later, so a new dialog is
 * needed to show changed data.
 */
#include "app/shell/search/Notes.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace shell {

TfmNotes::TfmNotes(TF_Data &data, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmNotes"));
    setWindowTitle(QStringLiteral("Examens antérieurs"));
    auto *layout = new QVBoxLayout(this);
    const int patientKey = data.current().patient();
    const auto patient = data.table(QStringLiteral("patient")).find(patientKey);
    auto *header = new QFormLayout;
    // The lookup may find no row, for example when no patient is current. The labels are then
    // created empty instead of reading through a missing result.
    header->addRow(QStringLiteral("Nom"), new QLabel(patient ? patient->value(QStringLiteral("NOM")).toString() : QString(), this));
    header->addRow(QStringLiteral("Prénom"), new QLabel(patient ? patient->value(QStringLiteral("PRENOM")).toString() : QString(), this));
    header->addRow(QStringLiteral("Date de nais."),
                   new QLabel(patient ? patient->value(QStringLiteral("BIRTHDT")).toDate().toString(kDate) : QString(), this));
    layout->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    auto *panels = new QVBoxLayout(list);
    // Newest examination first. The key settles equal dates: of two examinations of one day with
    // keys 7 and 9, the one with key 9 comes first.
    for (const Row &exam : data.table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {patientKey},
                                                                      QStringLiteral("DATE_EXA DESC, PK_Exa DESC"))) {
        auto *panel = new QFrame(list);
        panel->setFrameShape(QFrame::StyledPanel);
        auto *f = new QFormLayout(panel);
        f->addRow(QStringLiteral("Date"), new QLabel(exam.value(QStringLiteral("DATE_EXA")).toDate().toString(kDate), panel));
        f->addRow(QStringLiteral("Titre"), new QLabel(exam.value(QStringLiteral("Intitule")).toString(), panel));
        auto *note = new QPlainTextEdit(exam.value(QStringLiteral("Note")).toString(), panel);
        note->setReadOnly(true);
        note->setMaximumHeight(70);
        f->addRow(note);
        panels->addWidget(panel);
    }
    // The stretch takes the spare height, so that a short list stays packed at the top.
    panels->addStretch();
    // The list gets its layout and panels before this call, because a scroll area does not show a
    // layout added to its widget afterwards.
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *printButton = buttons->addButton(QStringLiteral("Imprimer"), QDialogButtonBox::ActionRole);
    connect(printButton, &QPushButton::clicked, this, [this] {
        // The callback is tested at the click, not at construction, so the owner may set it after
        // creating the dialog or leave it empty.
        if (print)
            print();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 560);
    SetFormFonts(this);
}

} // namespace shell
