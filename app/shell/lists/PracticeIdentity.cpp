/*
 * Loads and saves the practice's identity as the one row of table clefs, and edits it in a dialog.
 * The constructor fills the fields from Practice::read, and nothing reaches the database until
 * done() gathers the fields into a Practice and calls write. The button, Escape and the title bar
 * all end in done(), so there is no way to leave that drops the edits. The logo is held in m_logo
 * as a file path, and showLogo draws whatever that path names at the time.
 */
#include "app/shell/lists/PracticeIdentity.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace shell {

// With no row in clefs yet, the members stay empty strings and the dialog opens blank.
Practice Practice::read(const TF_Data &data)
{
    QSqlQuery query(data.db());
    Practice p;
    if (query.exec(QStringLiteral("SELECT Nom, Adresse, Tel, Mail, Web, Logo FROM clefs")) && query.next())
        p = {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
             query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
    return p;
}

void Practice::write(TF_Data &data) const
{
    // One row: the practice is replaced whole.
    data.inTransaction([&] {
        QSqlQuery query(data.db());
        // The throw leaves the lambda before the insert is prepared, so a failed delete never
        // leads to a second row.
        if (!query.exec(QStringLiteral("DELETE FROM clefs")))
            throw DbError(QStringLiteral("clefs"), query.lastError().text(), false);
        query.prepare(QStringLiteral("INSERT INTO clefs (Nom, Adresse, Tel, Mail, Web, Logo) VALUES (?, ?, ?, ?, ?, ?)"));
        // Values are bound by position, so this order must match the column list above. Longer
        // texts are cut without notice: a name of 130 characters is stored as its first 120.
        for (const QString &v : {name.left(120), address.left(255), phone.left(255), mail.left(50), web.left(30), logo.left(255)})
            query.addBindValue(v);
        if (!query.exec())
            throw DbError(QStringLiteral("clefs"), query.lastError().text(), false);
    });
}

TfmCab::TfmCab(TF_Data &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("fmCab"));
    setWindowTitle(QStringLiteral("Identification du cabinet médical"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edNom = new QPlainTextEdit(this);
    edNom->setMaximumHeight(56);
    // Sends the key presses of the name field through eventFilter before the editor handles them.
    edNom->installEventFilter(this);
    form->addRow(QStringLiteral("Nom"), edNom);
    edAdresse = new QPlainTextEdit(this);
    edAdresse->setMaximumHeight(80);
    form->addRow(QStringLiteral("Adresse"), edAdresse);
    form->addRow(QStringLiteral("Tél / Fax"), edTel = new QLineEdit(this));
    form->addRow(QStringLiteral("E-mail"), edMail = new QLineEdit(this));
    form->addRow(QStringLiteral("Site Web"), edWeb = new QLineEdit(this));
    // The same limits as in Practice::write for these two fields, so what is typed here is not cut
    // on saving.
    edMail->setMaxLength(50);
    edWeb->setMaxLength(30);
    imLogo = new QLabel(this);
    imLogo->setMinimumSize(160, 100);
    imLogo->setFrameShape(QFrame::StyledPanel);
    imLogo->setAlignment(Qt::AlignCenter);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(imLogo, 1);
    auto *logoButtons = new QVBoxLayout;
    auto *change = new QPushButton(QStringLiteral("&Changer Logo"), this);
    auto *none = new QPushButton(QStringLiteral("&Aucun Logo"), this);
    logoButtons->addWidget(change);
    logoButtons->addWidget(none);
    logoButtons->addStretch();
    logoRow->addLayout(logoButtons);
    form->addRow(QStringLiteral("Logo"), logoRow);
    layout->addLayout(form);
    connect(change, &QPushButton::clicked, this, &TfmCab::chooseLogo);
    // Clears the path alone; the stored row keeps its logo until the window closes.
    connect(none, &QPushButton::clicked, this, [this] {
        m_logo.clear();
        showLogo();
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fermer"));
    // A Close button has the reject role, so the box emits rejected; routing it to accept gives
    // the dialog an Accepted result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons);

    const Practice p = Practice::read(m_data);
    edNom->setPlainText(p.name);
    edAdresse->setPlainText(p.address);
    edTel->setText(p.phone);
    edMail->setText(p.mail);
    edWeb->setText(p.web);
    m_logo = p.logo;
    showLogo();
    SetFormFonts(this);
}

void TfmCab::chooseLogo()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Images (*.jpg *.jpeg *.bmp *.png)"));
    // A cancelled file dialog returns an empty path, and the present logo stays.
    if (file.isEmpty())
        return;
    m_logo = file;
    showLogo();
}

void TfmCab::showLogo()
{
    // An empty path or an unreadable file gives a null pixmap, which blanks the label. Otherwise
    // the image is fitted to the label's minimum of 160 x 100 with its proportions kept: 800 x 400
    // is drawn as 160 x 80.
    const QPixmap logo(m_logo);
    imLogo->setPixmap(logo.isNull() ? QPixmap() : logo.scaled(imLogo->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TfmCab::eventFilter(QObject *watched, QEvent *event)
{
    // The name is printed on two lines at most.
    if (watched == edNom && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Each Return opens a new text block, so with two blocks present the key is swallowed by
        // returning true. Other keys still reach the editor.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edNom->document()->blockCount() >= 2)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmCab::done(int result)
{
    // Writing comes before QDialog::done: on a DbError the early return keeps the window open with
    // its fields intact, so the user can try again. The braces fill Practice in member order.
    try {
        Practice{edNom->toPlainText(), edAdresse->toPlainText(), edTel->text(), edMail->text(), edWeb->text(), m_logo}.write(m_data);
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
        return;
    }
    QDialog::done(result);
}

} // namespace shell
