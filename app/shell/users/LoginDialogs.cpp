/*
 * Runs the login box, the prompt for ADMIN's first password and the user list, and leaves the
 * account rules to the functions of Users.h. A login goes from ShowModal or ShowModalFor through
 * run to accept, which either closes the dialog with the user's key set or keeps it open for
 * another try. The user list shows its own query of the users table, so newUser, modifyUser and
 * deleteUser call refresh after their change to bring the grid up to date.
 */
#include "app/shell/users/LoginDialogs.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/DatabaseFaults.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/users/Users.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

namespace {

// The heading panel of the program's windows: white text on dark blue.
QLabel *titlePanel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: rgb(0,0,64); color: white; padding: 6px;"));
    return label;
}

} // namespace

TfmLogin::TfmLogin(TF_Data &data, int lastUser, bool accountExpiry, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , eLogin(new QLineEdit(this))
    , ePassWd(new QLineEdit(this))
    , m_data(data)
    , m_lastUser(lastUser)
    , m_accountExpiry(accountExpiry)
{
    setWindowTitle(QStringLiteral("Droits d'accès"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Utilisateur"), eLogin);
    form->addRow(QStringLiteral("Mot de passe"), ePassWd);
    ePassWd->setEchoMode(QLineEdit::Password);
    // The user list accepts "." in a password, so the login must too.
    ePassWd->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\p{L}\\p{N}.]*")), ePassWd));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmLogin::accept);
    // The flag must be set before reject() runs, since reject() closes the dialog only when it
    // finds it set.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        m_cancelled = true;
        reject();
    });
    form->addRow(buttons);
    SetFormFonts(this);
}

// Returns the dialog's result code, not a user key; the key is read from user() afterwards. If the
// last user's name can't be read, the box opens with an empty name and the focus on it.
int TfmLogin::ShowModal(bool administrator)
{
    if (administrator)
        return run(kAdmin, true);
    QString name;
    try {
        name = userName(m_data, m_lastUser);
    } catch (const DbError &) {
        // Nothing to offer; the login itself meets the fault again and says it.
    }
    return run(name, false);
}

int TfmLogin::ShowModalFor(const QString &name) { return run(name, true); }

// Clears the outcome of an earlier run so that one dialog object can be shown again. A leftover
// m_cancelled would let Escape close the next login without a refusal. With `fixed` the name can
// be read but not edited.
int TfmLogin::run(const QString &name, bool fixed)
{
    m_user = 0;
    m_cancelled = false;
    m_databaseFailed = false;
    eLogin->setText(name);
    eLogin->setReadOnly(fixed);
    ePassWd->clear();
    // The first thing to type: the name when none is known, else the password.
    (name.isEmpty() ? eLogin : ePassWd)->setFocus();
    return exec();
}

void TfmLogin::accept()
{
    const QString name = eLogin->text().trimmed().toUpper();
    LoginResult result = LoginResult::Refused;
    // An exception must not leave a slot: the database's own words, and the dialog closes.
    try {
        // The key is looked up only after acceptance, so m_user stays 0 after a refusal, an
        // expired account or a database fault.
        result = checkLogin(m_data, name, ePassWd->text(), m_accountExpiry);
        if (result == LoginResult::Accepted)
            m_user = userKey(m_data, name);
    } catch (const DbError &e) {
        ShowMessage(this, databaseFaultText(m_data.where(), e.text()));
        // m_databaseFailed lets the caller tell this ending from "&Annuler". m_cancelled has to be
        // set as well, or reject() would report a refused login and leave the dialog open.
        m_databaseFailed = true;
        m_cancelled = true;
        reject();
        return;
    }
    switch (result) {
    case LoginResult::Accepted:
        // The base class closes the dialog; an unqualified call would come back to this method and
        // check the login again.
        QDialog::accept();
        return;
    case LoginResult::Expired:
        // An expired account leaves the dialog open, so another user can still log in.
        refuse(accountExpiredText());
        return;
    case LoginResult::Refused:
        refuse(loginRefusedText());
        return;
    }
}

// Qt sends Escape and the window's close button here too. Neither sets m_cancelled, so they get
// the refusal message and the dialog stays open.
void TfmLogin::reject()
{
    if (m_cancelled)
        QDialog::reject();
    else
        refuse(loginRefusedText());
}

// Leaves the dialog open with the name as typed; only the password has to be entered again.
void TfmLogin::refuse(const QString &text)
{
    ShowMessage(this, text);
    ePassWd->clear();
    ePassWd->setFocus();
}

// Asks until the database itself reports a password for ADMIN, checking again after each answer.
// An empty answer from the box ends the loop with false, while an empty password only brings a
// message and the question again. When a password already exists, no box is shown.
bool ensureAdminPassword(TF_Data &data, QWidget *parent)
{
    while (!adminHasPassword(data)) {
        TfmInputBox box(parent);
        box.setSecondMasked(true);
        if (box.ask(QStringLiteral("Mot de passe de l'administrateur"), QStringLiteral("Mot de passe"), true, {}, kAdmin)
                .isEmpty())
            return false;
        if (box.secondField().isEmpty())
            ShowMessage(parent, QStringLiteral("Le mot de passe de ADMIN ne peut être vide."));
        else
            setAdminPassword(data, box.secondField());
    }
    return true;
}

TfmUser::TfmUser(TF_Data &data, bool accountExpiry, QWidget *parent)
    : QDialog(parent)
    , eSearch(new QLineEdit(this))
    , grid(new QTableView(this))
    , m_data(data)
    , m_accountExpiry(accountExpiry)
    , m_model(new QSqlQueryModel(this))
{
    setWindowTitle(QStringLiteral("Utilisateurs"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titlePanel(QStringLiteral("Utilisateurs"), this));
    auto *tools = new QToolBar(this);
    // Each entry ties a button's label, its shortcut key and the method it runs, so a new command
    // needs just one more entry here.
    struct Action { const char *text; Qt::Key key; void (TfmUser::*slot)(); };
    for (const Action &a : {Action{"Nouveau", Qt::Key_F2, &TfmUser::newUser},
                            Action{"Modifier", Qt::Key_F3, &TfmUser::modifyUser},
                            Action{"Supprimer", Qt::Key_F4, &TfmUser::deleteUser}}) {
        QAction *action = tools->addAction(QString::fromUtf8(a.text));
        action->setShortcut(a.key);
        connect(action, &QAction::triggered, this, a.slot);
    }
    layout->addWidget(tools);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Rechercher"), this));
    searchRow->addWidget(eSearch);
    layout->addLayout(searchRow);
    layout->addWidget(grid);
    // textEdited reports typing only, so the setText below doesn't trigger this handler again.
    // setText moves the cursor to the end, hence the saved position: without it, typing in the
    // middle of a name would jump to its end. The text is raised to upper case because names are
    // stored that way.
    connect(eSearch, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = eSearch->cursorPosition();
        eSearch->setText(text.toUpper());
        eSearch->setCursorPosition(cursor);
        search(eSearch->text());
    });
    new QShortcut(Qt::Key_F5, this, this, &QDialog::accept);
    new QShortcut(Qt::Key_F6, this, eSearch, [this] { eSearch->setFocus(); });

    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    refresh(0);
    SetFormFonts(this);
    resize(360, 420);
}

// Runs the query again and selects the row holding selectKey among those in the model. A key that
// isn't found, such as 0, selects the first row; an empty list selects nothing.
void TfmUser::refresh(int selectKey)
{
    m_model->setQuery(QStringLiteral("SELECT NOM, PK_USE FROM users ORDER BY NOM"), m_data.db());
    m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral("NOM"));
    // The key column is hidden but stays in the model, where selectedUser and the loop below read
    // it.
    grid->hideColumn(1);
    int row = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->index(r, 1).data().toInt() == selectKey)
            row = r;
    if (m_model->rowCount() > 0)
        grid->selectRow(row);
}

// Gives 0 when no row is current, which modifyUser and deleteUser take as nothing to do.
int TfmUser::selectedUser() const
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? m_model->index(current.row(), 1).data().toInt() : 0;
}

// Relies on the query's ORDER BY NOM: the first name not below the text is the nearest one. With
// ANNE, MARC and PAUL, typing "M" selects MARC, and typing "Z" leaves the selection where it was.
void TfmUser::search(const QString &text)
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->index(r, 0).data().toString() >= text) {
            grid->selectRow(r);
            return;
        }
    }
}

void TfmUser::newUser()
{
    TfmInputBox box(this);
    box.setSecondMasked(true);
    const QString name = box.ask(QStringLiteral("Utilisateurs"), QStringLiteral("Mot de passe"), true, {}, {});
    if (name.trimmed().isEmpty())
        return;
    const QString message = addUser(m_data, name, box.secondField(), m_accountExpiry);
    if (!message.isEmpty())
        ShowMessage(this, message);
    // Selects the new user. If the name already existed, addUser gave no message and this moves to
    // the existing user; if the insertion failed, the key is 0 and the first row is selected.
    refresh(userKey(m_data, name));
}

void TfmUser::modifyUser()
{
    const int key = selectedUser();
    if (key == 0)
        return;
    TfmInputBox box(this);
    box.setSecondMasked(true);
    // The stored password is never shown; an empty field keeps it.
    const QString name = box.ask(QStringLiteral("Utilisateurs"), QStringLiteral("Mot de passe"), true, {},
                                 userName(m_data, key));
    if (name.trimmed().isEmpty())
        return;
    // The shell:: prefix is needed because the member of the same name hides the free function
    // here.
    const QString message = shell::modifyUser(m_data, key, name, box.secondField(), m_accountExpiry);
    if (!message.isEmpty())
        ShowMessage(this, message);
    // The key survives a change of name, so the same user stays selected even when the row moves
    // in the sort order.
    refresh(key);
}

void TfmUser::deleteUser()
{
    const int key = selectedUser();
    if (key == 0)
        return;
    const QString name = userName(m_data, key);
    // ADMIN is turned away before the confirmation, so nobody is asked to confirm a deletion that
    // can't happen.
    if (name == kAdmin) {
        ShowMessage(this, deletionRefusal(m_data, key));
        return;
    }
    if (!TF_Confirm::ask(this, InterfaceLanguage::text(QStringLiteral("Voulez-vous vraiment supprimer %1 ?")).arg(name)))
        return;
    // Asked after the confirmation, so the count of patients is taken just before the deletion and
    // not before a dialog that may stay open for long.
    const QString refusal = deletionRefusal(m_data, key);
    if (!refusal.isEmpty()) {
        ShowMessage(this, refusal);
        return;
    }
    shell::deleteUser(m_data, key);
    refresh(0);
}

} // namespace shell
