/*
 * Builds the three-page export dialog and leads the user from patient to examinations to
 * destination. The work is done on leaving a page: leavePatients loads the examinations,
 * leaveExams stores the marks in the database and proposes a file name, and runExport writes the
 * file and closes the dialog. m_patients and m_exams match the grid rows one for one, so a row
 * number is enough to find a key. m_filling and m_clicked tell the user's choices from selections
 * made by the code.
 */
#include "app/exchange/ExportWizard.h"

#include "app/exchange/ExportModel.h"
#include "app/exchange/WizardParts.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace exchange {

namespace {

// Starts without rows; the caller sets the row count and then fills each row with setRow. Cells
// cannot be edited, and a click selects the whole row.
QTableWidget *grid(const QStringList &columns, QAbstractItemView::SelectionMode mode, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(columns.size()), parent);
    table->setHorizontalHeaderLabels(columns);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(mode);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumSize(420, 240);
    return table;
}

// The row must already exist. The table owns the items and deletes the ones they replace, so a
// grid can be filled again without leaking.
void setRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// Hands back through `body` the layout for the page's content, which belongs to the page. Its
// stretch of 1 gives it the height left under the heading.
QWidget *wizardPage(const QString &heading, QWidget *parent, QVBoxLayout **body)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headingPanel(heading, w));
    *body = new QVBoxLayout;
    (*body)->setContentsMargins(9, 6, 9, 6);
    layout->addLayout(*body, 1);
    return w;
}

} // namespace

TfmExport::TfmExport(shell::TF_Data &data, const QString &videoFolder, QWidget *parent)
    : SmallDialog(parent)
    , m_data(data)
    , m_videoFolder(videoFolder)
{
    setObjectName(QStringLiteral("fmExport"));
    setWindowTitle(QStringLiteral("Assistant pour l'exportation"));
    auto *layout = new QVBoxLayout(this);
    // Holds the dialog at the size its content asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    // Shared by the three pages: each wizardPage call points it at the new page, so a page's
    // widgets must be added before the next page is made.
    QVBoxLayout *body;
    // Pages must be added in the order of the Page enum, because showPage uses the enum value as
    // the index in the stack.
    m_pages->addWidget(wizardPage(QStringLiteral("Choix du patient"), m_pages, &body));
    auto *search = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("Recherche"), this);
    search->addWidget(searchLabel);
    edSearchPat = new QLineEdit(this);
    edSearchPat->setObjectName(QStringLiteral("edSearchPat"));
    searchLabel->setBuddy(edSearchPat);
    search->addWidget(edSearchPat, 1);
    body->addLayout(search);
    dbgPat = grid({QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Date de nais.")},
                  QAbstractItemView::SingleSelection, this);
    dbgPat->setObjectName(QStringLiteral("dbgPat"));
    body->addWidget(dbgPat);

    m_pages->addWidget(wizardPage(QStringLiteral("Choix de l'examen"), m_pages, &body));
    body->addWidget(new QLabel(QStringLiteral("Sélectionner les examens à exporter :"), this));
    dbgExa = grid({QStringLiteral("Date"), QStringLiteral("Titre")}, QAbstractItemView::ExtendedSelection, this);
    dbgExa->setObjectName(QStringLiteral("dbgExa"));
    body->addWidget(dbgExa);

    m_pages->addWidget(wizardPage(QStringLiteral("Choix de la destination"), m_pages, &body));
    const FileRow destination = addFileRow(body, QStringLiteral("Fichier de destination :"), QStringLiteral("DestFile"), this);
    DestFile = destination.box;
    B_Load = destination.browse;
    progress = destination.progress;
    body->addStretch();

    auto *buttons = new QHBoxLayout;
    B_Prev = new QPushButton(QStringLiteral("< &Précédent"), this);
    B_Next = new QPushButton(QStringLiteral("&Suivant >"), this);
    B_Export = new QPushButton(QStringLiteral("&Exporter"), this);
    B_Cancel = new QPushButton(QStringLiteral("&Annuler"), this);
    buttons->addStretch();
    for (QPushButton *b : {B_Prev, B_Next, B_Export, B_Cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The button is hidden on the patient page, so the page number does not fall below 0.
    connect(B_Prev, &QPushButton::clicked, this, [this] { showPage(Page(page() - 1)); });
    connect(B_Next, &QPushButton::clicked, this, &TfmExport::next);
    connect(B_Export, &QPushButton::clicked, this, &TfmExport::runExport);
    // A double click on a patient does the same as Next.
    connect(dbgPat, &QTableWidget::cellDoubleClicked, this, &TfmExport::leavePatients);
    connect(edSearchPat, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A negative row leaves the selection where it was.
        const int row = m_patients.nearest(text);
        if (row >= 0)
            dbgPat->selectRow(row);
    });
    // A click in the grid, or a choice made with the keyboard, is the user's choice.
    connect(dbgExa, &QTableWidget::cellPressed, this, [this] { m_clicked = true; });
    // Also fires when the code selects rows, hence the m_filling test. Pressing the row already
    // selected changes no selection, which is why cellPressed is watched as well.
    connect(dbgExa->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_filling)
            m_clicked = true;
    });
    connect(B_Load, &QToolButton::clicked, this, [this] {
        // An empty answer keeps the name already in the box.
        const QString chosen = askExchangeFile(this, true);
        if (!chosen.isEmpty())
            DestFile->setText(chosen);
    });

    m_patients.load(m_data.db(), m_data.current().patientCondition(), m_data.current().patientValues());
    dbgPat->setRowCount(m_patients.size());
    for (int r = 0; r < m_patients.size(); ++r) {
        const shell::PatientIndex::Entry &e = m_patients.at(r);
        setRow(dbgPat, r, {e.nom, e.prenom, e.birth.toString(shell::kDate)});
    }
    dbgPat->resizeColumnsToContents();
    // When the current patient is not in the list, a negative row is raised to 0 and the first
    // patient is selected. An empty list gets no selection.
    const int current = m_patients.rowOf(m_data.current().patient());
    if (m_patients.size() > 0)
        dbgPat->selectRow(std::max(current, 0));
    showPage(PatientPage);
    shell::SetFormFonts(this);
}

int TfmExport::page() const { return m_pages->currentIndex(); }

int TfmExport::chosenPatient() const
{
    const int row = dbgPat->currentRow();
    // 0 stands for no patient, which leavePatients tests for.
    return row >= 0 && row < m_patients.size() ? m_patients.at(row).key : 0;
}

void TfmExport::showPage(Page p)
{
    m_pages->setCurrentIndex(p);
    B_Prev->setVisible(p != PatientPage);
    B_Next->setVisible(p != DestinationPage);
    B_Export->setVisible(p == DestinationPage);
    (p == DestinationPage ? B_Export : B_Next)->setDefault(true);
    // Runs on each arrival, also when coming back from the destination page, so an earlier
    // selection is dropped.
    if (p == ExamPage) {
        // What shows selected is what goes: the first examination alone until the user chooses.
        m_filling = true;
        // Clearing and selecting both emit selectionChanged; without m_filling they would pass for
        // a choice by the user.
        dbgExa->clearSelection();
        if (!m_exams.isEmpty())
            dbgExa->selectRow(0);
        m_filling = false;
        m_clicked = false;
        dbgExa->setFocus();
    } else if (p == PatientPage) {
        dbgPat->setFocus();
    } else {
        DestFile->setFocus();
    }
}

void TfmExport::next()
{
    if (page() == PatientPage)
        leavePatients();
    else if (page() == ExamPage)
        leaveExams();
}

void TfmExport::leavePatients()
{
    m_patient = chosenPatient();
    // The order matters beyond display: while nothing has been clicked, the first row, the
    // earliest date, is the one exported.
    const QList<shell::Row> exams = m_data.table(QStringLiteral("examen"))
                                        .select(QStringLiteral("FK_Pat = ?"), {m_patient}, QStringLiteral("DATE_EXA, PK_Exa"));
    // Stays on the patient page, with the examination grid and m_exams left as they were.
    if (m_patient == 0 || exams.isEmpty())
        return;
    m_exams.clear();
    m_filling = true;
    // Changing the row count can alter the selection, which m_filling keeps from counting as a
    // choice.
    dbgExa->setRowCount(int(exams.size()));
    for (int r = 0; r < exams.size(); ++r) {
        // Filled in step with the grid, so that leaveExams can turn a row number back into a key.
        m_exams << exams[r].value(QStringLiteral("PK_Exa")).toInt();
        setRow(dbgExa, r, {exams[r].value(QStringLiteral("DATE_EXA")).toDate().toString(shell::kDate),
                           exams[r].value(QStringLiteral("Intitule")).toString()});
    }
    dbgExa->resizeColumnsToContents();
    m_filling = false;
    showPage(ExamPage);
}

void TfmExport::leaveExams()
{
    QList<int> selected;
    for (const QModelIndex &index : dbgExa->selectionModel()->selectedRows())
        selected << m_exams.value(index.row());
    int marked = 0;
    try {
        // The marks are saved at this point, before a destination is chosen, and they stay if the
        // user then cancels. With no click, `selected` is ignored and the first examination is
        // marked.
        marked = markForExport(m_data, m_patient, markedExaminations(m_exams, m_clicked, selected));
    } catch (const shell::DbError &e) {
        shell::ShowMessage(this, e.message());
        return;
    }
    // Reached when the user has cleared the selection. The page stays, but the patient's earlier
    // marks have already been set to 0.
    if (marked == 0)
        return;
    const auto patient = m_data.table(QStringLiteral("patient")).find(m_patient);
    // Proposed afresh on each passage, replacing a name typed before the user went back.
    DestFile->setText(proposedFileName(shell::documentsFolder(), patient->value(QStringLiteral("NOM")).toString(),
                                       patient->value(QStringLiteral("PRENOM")).toString()));
    showPage(DestinationPage);
}

void TfmExport::runExport()
{
    const QString destination = DestFile->text().trimmed();
    // A name without the ".KVI" ending leaves the page open with its buttons still enabled.
    if (!isExchangeName(destination))
        return;
    // Neither button is enabled again, because the dialog closes after the message whether the
    // export succeeded or not.
    B_Export->setEnabled(false);
    B_Prev->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExchangeOutcome outcome = exportExaminations(m_data, m_patient, destination, m_videoFolder, followOn(progress));
    // Undone before the message, so that the user answers it with the normal cursor. Each override
    // needs its own restore.
    QApplication::restoreOverrideCursor();
    shell::ShowMessage(this, outcome.message);
    accept();
}

} // namespace exchange
