/*
 * A four-page wizard that deletes a reference still in use: it lists the records that use it, asks
 * whether to move them to another reference, lets the user pick that one, then sums up and carries
 * out the change. The constructor builds the pages in the order of the indexes 0 to 3 that show(),
 * next() and previous() rely on. The choices live in the radio buttons and the list, and
 * replacement() turns them into a key for both the summary and finish(). The data changes only in
 * finish(), through m_reassignment. m_forced shortens the path when no other reference exists, and
 * m_deleted locks the wizard once the deletion is done.
 */
#include "app/shell/lists/ChangeReference.h"

#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// The wizard's texts for each kind of reference, in mode order.
struct Texts
{
    const char *subject;   // "d'une pathologie"
    const char *the;       // "La pathologie :"
    const char *referred;  // "est référencé par ..."
    const char *associate, *remove;
    const char *choose;
    const char *goes;      // "La pathologie "%1" va être supprimée."
    const char *moved;     // "... associés à la pathologie "%1"."
    const char *orphaned;
};

// The entries are indexed directly by the mode, so their order must match the enumeration's. The
// table is static, so the returned reference stays valid.
const Texts &textsOf(Reassignment::Mode mode)
{
    static const Texts texts[] = {
        {"d'une pathologie", "La pathologie :", "est référencé par les patients et les examens suivants :",
         "Supprimer la pathologie et en définir une autre pour les examens concernés.",
         "Supprimer la pathologie, les examens concernés n'auront plus de pathologie", "Choix d'une nouvelle pathologie :",
         "La pathologie \"%1\" va être supprimée.", "Les examens concernés vont être associés à la pathologie \"%1\".",
         "Les examens concernés n'auront plus de pathologie"},
        {"d'un correspondant", "Le correspondant :", "est référencé par les patients et les examens suivants :",
         "Supprimer le correspondant et en définir un autre pour les examens concernés.",
         "Supprimer le correspondant, les examens concernés n'auront plus de correspondant.", "Choix d'un nouveau correspondant :",
         "Le correspondant \"%1\" va être supprimé.", "Les examens concernés vont être associés au correspondant \"%1\".",
         "Les examens concernés n'auront plus de correspondant."},
        {"d'une profession", "La profession :", "est référencée par les patients :",
         "Supprimer la profession et en définir une autre pour les patients concernés.",
         "Supprimer la profession, les patients concernés n'auront plus de profession.", "Choix d'une nouvelle profession :",
         "La profession \"%1\" va être supprimée.", "Les patients concernés vont être associés à la profession \"%1\".",
         "Les patients concernés n'auront plus de profession."},
        {"d'une norme :", "La norme :", "est référencé par les patients et les examens suivants :",
         "Supprimer la norme et en définir une autre pour les mesures concernées.",
         "Supprimer la norme, les mesures concernées n'auront plus de norme.", "Choix d'une nouvelle norme :",
         "La norme \"%1\" va être supprimée.", "Les mesures concernées vont être associées à la norme \"%1\".",
         "Les mesures concernées n'auront plus de norme."},
    };
    return texts[mode];
}

// Decodes the literal as UTF-8, so that accented texts match their catalogue keys. An untranslated
// text comes back in French.
QString text(const char *french) { return InterfaceLanguage::text(QString::fromUtf8(french)); }

} // namespace

TfmChangeRef::TfmChangeRef(TF_Data &data, Reassignment::Mode mode, int key, const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_reassignment(data, mode, key)
    , m_name(name)
{
    const Texts &t = textsOf(mode);
    // Both parts are translated before being joined, since the finished title would match no
    // catalogue entry as a whole. Plain captions below, such as the buttons, are left in French
    // for the translation done when the window shows.
    setWindowTitle(text("Assistant pour la suppression %1").arg(text(t.subject)));
    auto *layout = new QVBoxLayout(this);
    // The order of the addWidget() calls gives the page numbers: 0 referrers, 1 options, 2 choice
    // of another reference, 3 summary. Inserting a page means renumbering the navigation methods.
    m_pages = new QStackedWidget(this);

    auto *who = new QWidget(m_pages);
    auto *whoLayout = new QVBoxLayout(who);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new QLabel(text(t.the), who));
    auto *named = new QLabel(name, who);
    named->setStyleSheet(QStringLiteral("font-weight: bold;"));
    heading->addWidget(named, 1);
    whoLayout->addLayout(heading);
    whoLayout->addWidget(new QLabel(text(t.referred), who));
    grid = new QTableWidget(who);
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Nom "), QStringLiteral("Prénom"), QStringLiteral("Date"), QStringLiteral("Titre")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read once, when the wizard opens; moving between pages does not refresh the grid.
    const std::vector<Reassignment::Referrer> referrers = m_reassignment.referrers();
    grid->setRowCount(int(referrers.size()));
    for (int r = 0; r < int(referrers.size()); ++r) {
        const Reassignment::Referrer &f = referrers[size_t(r)];
        // Same order as the column headers set above.
        const QString cells[] = {f.name, f.firstName, f.date, f.title};
        for (int c = 0; c < 4; ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    whoLayout->addWidget(grid, 1);
    m_pages->addWidget(who);

    auto *options = new QWidget(m_pages);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(new QLabel(QStringLiteral("Options possibles :"), options));
    rbAssociate = new QRadioButton(text(t.associate), options);
    rbDelete = new QRadioButton(text(t.remove), options);
    // Moving the records is the default, so losing their reference takes a deliberate choice.
    rbAssociate->setChecked(true);
    optionsLayout->addWidget(rbAssociate);
    optionsLayout->addWidget(rbDelete);
    optionsLayout->addStretch();
    m_pages->addWidget(options);

    auto *choice = new QWidget(m_pages);
    auto *choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(new QLabel(text(t.choose), choice));
    edSearch = new QLineEdit(choice);
    edSearch->setPlaceholderText(QStringLiteral("Recherche"));
    choiceLayout->addWidget(edSearch);
    lstChoices = new QListWidget(choice);
    // Passing the list as parent appends the item to it. The key travels in UserRole, where
    // replacement() reads it back.
    for (const auto &[other, otherName] : m_reassignment.alternatives()) {
        auto *item = new QListWidgetItem(otherName, lstChoices);
        item->setData(Qt::UserRole, other);
    }
    // Preselecting the first row gives the choice page a valid answer from the start.
    if (lstChoices->count() > 0)
        lstChoices->setCurrentRow(0);
    choiceLayout->addWidget(lstChoices, 1);
    connect(edSearch, &QLineEdit::textChanged, this, [this](const QString &typed) {
        // Jumps to the first name not below the typed text, ignoring case: with "Asthme",
        // "Bronchite" and "Tabac", typing "c" selects "Tabac". This leads to the nearest name only
        // if the list is in the same order as compare(). When every name is lower, the selection
        // stays where it was.
        for (int r = 0; r < lstChoices->count(); ++r)
            if (lstChoices->item(r)->text().compare(typed, Qt::CaseInsensitive) >= 0) {
                lstChoices->setCurrentRow(r);
                return;
            }
    });
    connect(edSearch, &QLineEdit::returnPressed, this, &TfmChangeRef::next);
    // A double click selects the row and moves on, with the same check as the "Suivant" button.
    connect(lstChoices, &QListWidget::itemDoubleClicked, this, &TfmChangeRef::next);
    m_pages->addWidget(choice);

    auto *summary = new QWidget(m_pages);
    auto *summaryLayout = new QVBoxLayout(summary);
    lSummary = new QLabel(summary);
    lSummary->setWordWrap(true);
    summaryLayout->addWidget(lSummary);
    summaryLayout->addStretch();
    m_pages->addWidget(summary);
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    btPrevious = new QPushButton(QStringLiteral("< &Précédent"), this);
    btNext = new QPushButton(QStringLiteral("&Suivant >"), this);
    btFinish = new QPushButton(QStringLiteral("&Terminer"), this);
    btCancel = new QPushButton(QStringLiteral("&Annuler"), this);
    buttons->addStretch();
    for (QPushButton *b : {btPrevious, btNext, btFinish, btCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(btPrevious, &QPushButton::clicked, this, &TfmChangeRef::previous);
    connect(btNext, &QPushButton::clicked, this, &TfmChangeRef::next);
    connect(btFinish, &QPushButton::clicked, this, &TfmChangeRef::finish);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // With no other row to move to, deleting is the only way.
    m_forced = lstChoices->count() == 0;
    resize(620, 420);
    SetFormFonts(this);
    // Comes last because it touches the navigation buttons, which must exist by then.
    show(0);
}

// Key of the reference that takes over the records, or 0 for none. The m_forced test matters
// because rbAssociate starts checked and the options page is skipped in that case, so the radio
// button alone says nothing about the user's choice.
int TfmChangeRef::replacement() const
{
    const QListWidgetItem *item = lstChoices->currentItem();
    return rbAssociate->isChecked() && !m_forced && item ? item->data(Qt::UserRole).toInt() : 0;
}

// Single place where the page and the button states change together. It takes a page number and is
// not the QWidget::show() that opens the window.
void TfmChangeRef::show(int page)
{
    m_pages->setCurrentIndex(page);
    // Going back is pointless on the first page and barred once the reference has been deleted.
    btPrevious->setEnabled(page > 0 && !m_deleted);
    btNext->setVisible(page < 3);
    btFinish->setVisible(page == 3);
    if (page != 3)
        return;
    // The summary is composed again at each arrival on page 3, as the user may have gone back and
    // chosen otherwise. The name is inserted after translation, so the catalogue needs just the
    // sentence with %1.
    const Texts &t = textsOf(m_reassignment.mode());
    QString lines = text(t.goes).arg(m_name) + QLatin1Char('\n');
    const QListWidgetItem *item = lstChoices->currentItem();
    // item is not null in the first branch: a non-zero replacement() was read from that same
    // current item.
    lines += replacement() ? text(t.moved).arg(item->text()) : text(t.orphaned);
    lines += QStringLiteral("\n\n") + text("Cliquez sur terminer pour effectuer le changement.");
    lSummary->setText(lines);
}

// The usual path is 0, 1, 2, 3. Choosing plain deletion goes from 1 to 3, and m_forced goes from 0
// to 3.
void TfmChangeRef::next()
{
    switch (m_pages->currentIndex()) {
    case 0: show(m_forced ? 3 : 1); break;
    case 1: show(rbAssociate->isChecked() ? 2 : 3); break;
    case 2:
        // Without this stop replacement() would return 0, and the records would lose their
        // reference although the user asked to move them.
        if (!lstChoices->currentItem()) {
            ShowMessage(this, QStringLiteral("Choisissez une nouvelle référence"));
            return;
        }
        show(3);
        break;
    default: break;
    }
}

void TfmChangeRef::previous()
{
    switch (m_pages->currentIndex()) {
    case 1: show(0); break;
    case 2: show(1); break;
    // Retraces the way taken by next(): to 0 when forced, to 2 when a replacement was chosen, to 1
    // for plain deletion.
    case 3: show(m_forced ? 0 : rbAssociate->isChecked() ? 2 : 1); break;
    default: break;
    }
}

// Serves two clicks of the same button: the first applies the change, and after a success the next
// one closes the wizard as accepted.
void TfmChangeRef::finish()
{
    if (m_deleted) {
        accept();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // A replacement of 0 asks for deletion without moving the records. The result is kept in
    // m_deleted, which decides what the button does next.
    m_deleted = m_reassignment.apply(replacement(), &error);
    QApplication::restoreOverrideCursor();
    btPrevious->setEnabled(false);
    // After a failure m_deleted is still false and both "Terminer" and "Annuler" stay enabled, so
    // the user can try again or leave.
    if (!m_deleted) {
        // Nothing was changed: the user may leave.
        lSummary->setText(InterfaceLanguage::text(QStringLiteral("Echec... ")) + error);
        return;
    }
    // The deletion is done, so there is nothing left to cancel.
    btCancel->setEnabled(false);
    // The window is already open and its show-time translation is over, so texts set from here on
    // are translated by hand.
    btFinish->setText(InterfaceLanguage::text(QStringLiteral("&Fermer")));
    lSummary->setText(InterfaceLanguage::text(QStringLiteral("Opération réussie...")));
}

} // namespace shell
