#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QBoxLayout;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace shell {

// Messages of the program's windows, with the program's title.
void ShowMessage(QWidget *parent, const QString &text);

// "&Ok" (the default, accepting) and "&Annuler" (rejecting) for `dialog`.
QDialogButtonBox *okCancel(QDialog *dialog);

// A window of tables whose Ctrl+C copies them as tab-separated text.
class TableWindow : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    // The tables as Ctrl+C puts them on the clipboard.
    virtual QString text() const = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A window's last row: "Imprimer" (Ctrl+P) when the window prints, "&Fermer" closing it; then
// the interface font and language over it all.
void FinishClosableWindow(QDialog *window, QBoxLayout *layout, const std::function<void()> &print = {});

// A picture file to write, PNG or BMP, asked in the user's pictures folder; the suffix of the
// chosen type is added when missing. Empty when cancelled.
QString AskPictureFile(QWidget *parent);

// A small window: as wide as its content and its title need, centred on the window it belongs to
// each time it shows, within the screen.
class SmallDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    void setVisible(bool visible) override;
};

// The confirmation every deletion asks: "&Ok" or "&Annuler".
class TF_Confirm : public SmallDialog
{
    Q_OBJECT
public:
    explicit TF_Confirm(QWidget *parent = nullptr);
    void setMessage(const QString &text);

    static bool ask(QWidget *parent, const QString &text);

private:
    QLabel *m_message;
};

// Two-field input box: a name, and optionally a second field (a first name, a password).
class TfmInputBox : public SmallDialog
{
    Q_OBJECT
public:
    explicit TfmInputBox(QWidget *parent = nullptr);

    // The first field's text on "&Ok", empty on "&Annuler". The caller reads the second field
    // with secondField(). A first default of "ADMIN" cannot be changed.
    QString ask(const QString &title, const QString &secondLabel, bool showSecond,
                const QString &secondDefault, const QString &firstDefault);
    QString secondField() const;
    // Typed passwords are masked.
    void setSecondMasked(bool masked);

    QLineEdit *edName;
    QLineEdit *ed2emeChamp;

private:
    QLabel *m_secondLabel;
};

} // namespace shell
