/*
 * Builds and colours the input fields of the record pages. Each builder creates its widget under
 * the given parent, which then owns it. A field that cannot be edited is shown in one of two ways:
 * memos and key fields are read-only and carry their own palette, while ordinary fields are
 * disabled and take their colours from the page's palette.
 */
#include "app/shell/main/FormFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace shell {

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, bool keyField)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    if (keyField)
        markKeyField(edit);
    return edit;
}

namespace {

// Moves the cursor of an empty masked field to its start once the click has placed it.
class StartAtTheBeginning : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) {
            auto *edit = static_cast<QLineEdit *>(watched);
            // An empty masked field still returns its separators, "//", so they are removed before
            // the test. The zero timer runs after the field has placed its own cursor, and is
            // dropped if the field is deleted first.
            if (edit->text().remove(QLatin1Char('/')).trimmed().isEmpty())
                QTimer::singleShot(0, edit, [edit] { edit->setCursorPosition(0); });
        }
        // The event is only observed, and the field still has to handle it.
        return false;
    }
};

} // namespace

QLineEdit *dateEdit(QWidget *parent, const char *name)
{
    QLineEdit *edit = lineEdit(parent, name, 10);
    edit->setInputMask(QStringLiteral("99/99/9999"));
    edit->setMaximumWidth(120);
    // The filter is a child of the field and is deleted with it.
    edit->installEventFilter(new StartAtTheBeginning(edit));
    return edit;
}

void markRequired(QWidget *field) { field->setStyleSheet(QStringLiteral("QLineEdit:enabled { background: #fff7d6; }")); }

QLineEdit *decimalEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    if (name)
        edit->setObjectName(QLatin1String(name));
    // Six characters are three digits, a separator and two decimals, as in "123.45".
    edit->setMaxLength(6);
    // "72", "72,5" and an empty field are accepted, while "1234" and "1.234" are not. The
    // separator is kept as typed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), edit));
    edit->setMaximumWidth(90);
    return edit;
}

QHBoxLayout *unitRow(QLineEdit *edit, QLabel *unit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    if (unit)
        row->addWidget(unit);
    row->addStretch();
    return row;
}

void setMemoEditing(QPlainTextEdit *memo, bool on)
{
    memo->setReadOnly(!on);
    QPalette p = memo->palette();
    // The colours come from the parent and not from the memo, whose own Base was replaced by the
    // previous call. Reading it back would give the colour at rest when editing starts.
    p.setColor(QPalette::Base, on ? memo->parentWidget()->palette().color(QPalette::Active, QPalette::Base)
                                  : memo->parentWidget()->palette().color(QPalette::Window));
    memo->setPalette(p);
}

void showFieldsAtRest(QWidget *page)
{
    QPalette p = page->palette();
    // Copies the active text colours over the disabled ones, which would otherwise be greyed. The
    // children inherit the page's palette.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
    page->setPalette(p);
}

void markKeyField(QLineEdit *field)
{
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    field->setPalette(p);
}

} // namespace shell
