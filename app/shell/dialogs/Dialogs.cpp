/*
 * Builds small modal dialogs and the parts shared by larger windows. Constructors lay out the
 * controls; texts and defaults must be set before exec, because exec shows the dialog through
 * SmallDialog::setVisible, which translates, measures and places it from what it holds at that
 * moment. FinishClosableWindow does the last steps for windows whose content is already laid out,
 * and AskPictureFile returns a file name without writing anything.
 */
#include "app/shell/dialogs/Dialogs.h"

#include "app/shell/data/Routines.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

void ShowMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

// The roles decide which signal a button sends, so exec returns Accepted for Ok and Rejected for
// Annuler. Ok is the default button and answers to Enter.
QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void SmallDialog::setVisible(bool visible)
{
    // Runs just on the change from hidden to shown, so showing a visible dialog again does not
    // move it back.
    if (visible && !isVisible()) {
        // Sized and placed with the texts it shows with: translated first, children polished.
        InterfaceLanguage::translate(this);
        for (QWidget *child : findChildren<QWidget *>())
            child->ensurePolished();
        // A title measuring 250 pixels asks for a width of at least 390, so it is not cut short
        // when the message is brief.
        constexpr int decorations = 140; // the title bar's icon and buttons
        // A minimum set here stands in for the layout's own: it takes the content's minimum too.
        setMinimumWidth(std::max({minimumWidth(), minimumSizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + decorations}));
        adjustSize();
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect screen = (owner ? owner->screen() : this->screen())->availableGeometry();
        QRect frame(QPoint(), size());
        frame.moveCenter(owner ? owner->geometry().center() : screen.center());
        // With a screen from 0 to 1919 and a width of 400, left stays between 0 and 1519. The
        // inner max keeps the upper limit from dropping below the lower, which std::clamp does not
        // allow; a dialog wider than the screen starts at its left edge.
        frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height())));
        // A position set before showing keeps QDialog from choosing one of its own.
        setGeometry(frame);
    }
    QDialog::setVisible(visible);
}

TF_Confirm::TF_Confirm(QWidget *parent)
    : SmallDialog(parent)
    , m_message(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Confirmation..."));
    auto *layout = new QVBoxLayout(this);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    layout->addWidget(okCancel(this));
    SetFormFonts(this);
}

void TF_Confirm::setMessage(const QString &text) { m_message->setText(text); }

bool TF_Confirm::ask(QWidget *parent, const QString &text)
{
    TF_Confirm dialog(parent);
    dialog.setMessage(text);
    // Escape and the window's close button reject as well, so only Ok yields true.
    return dialog.exec() == QDialog::Accepted;
}

TfmInputBox::TfmInputBox(QWidget *parent)
    : SmallDialog(parent)
    , edName(new QLineEdit(this))
    , ed2emeChamp(new QLineEdit(this))
    , m_secondLabel(new QLabel(this))
{
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Nom"), edName);
    form->addRow(m_secondLabel, ed2emeChamp);
    form->addRow(okCancel(this));
    // Letters of any script, digits and points can be typed: "12.5" passes, "12,5" does not. The
    // pattern also matches an empty field.
    ed2emeChamp->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\p{L}\\p{N}.]*")), ed2emeChamp));
    SetFormFonts(this);
}

void TfmInputBox::setSecondMasked(bool masked)
{
    ed2emeChamp->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

// Shows the box and waits. An empty result means cancelled or a name left blank; the second text
// is read afterwards through secondField. The echo mode is not reset here, so call setSecondMasked
// first.
QString TfmInputBox::ask(const QString &title, const QString &secondLabel, bool showSecond,
                         const QString &secondDefault, const QString &firstDefault)
{
    setWindowTitle(title);
    edName->setText(firstDefault);
    m_secondLabel->setText(secondLabel);
    m_secondLabel->setVisible(showSecond);
    ed2emeChamp->setVisible(showSecond);
    ed2emeChamp->setText(secondDefault);
    // For exactly ADMIN the name is locked and the focus goes to the second field; the locked text
    // is still returned.
    const bool admin = firstDefault == QLatin1String("ADMIN");
    edName->setEnabled(!admin);
    (admin ? ed2emeChamp : edName)->setFocus();
    if (exec() != QDialog::Accepted)
        return {};
    return edName->text();
}

QString TfmInputBox::secondField() const { return ed2emeChamp->text(); }

void TableWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        return;
    }
    QDialog::keyPressEvent(event);
}

// Call it once the content is in place: fonts and translation are applied at the end, so controls
// added later miss both. An empty print gives no Imprimer button.
void FinishClosableWindow(QDialog *window, QBoxLayout *layout, const std::function<void()> &print)
{
    auto *close = new QDialogButtonBox(window);
    if (print) {
        QPushButton *b = close->addButton(QStringLiteral("Imprimer"), QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("B_Print"));
        b->setShortcut(QKeySequence::Print);
        QObject::connect(b, &QPushButton::clicked, window, print);
    }
    close->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::AcceptRole);
    QObject::connect(close, &QDialogButtonBox::accepted, window, &QDialog::accept);
    layout->addWidget(close);
    SetFormFonts(window);
    InterfaceLanguage::translate(window);
}

QString AskPictureFile(QWidget *parent)
{
    // PNG keeps every colour and is read everywhere; BMP for the programs that want it.
    const QString png = QStringLiteral("PNG (*.png)"), bmp = QStringLiteral("Bitmap (*.bmp)");
    QString chosen = png;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath(); // a folder that is not there would be taken for a file name
    QString file = QFileDialog::getSaveFileName(parent, QString(), folder, png + QStringLiteral(";;") + bmp, &chosen);
    if (file.isEmpty())
        return {};
    // A missing ending follows the chosen filter: with PNG, "scan" becomes "scan.png" and
    // "scan.v2" becomes "scan.v2.png". A typed .png or .bmp is kept whichever filter is chosen.
    const QString suffix = chosen == bmp ? QStringLiteral(".bmp") : QStringLiteral(".png");
    if (!file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && !file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        file += suffix;
    return file;
}

} // namespace shell
