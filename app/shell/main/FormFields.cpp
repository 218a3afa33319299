#include "app/shell/main/FormFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace shell {

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

void markRequired(QWidget *field) { field->setStyleSheet(QStringLiteral("QLineEdit:enabled { background: #fff7d6; }")); }

QLineEdit *decimalEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    if (name)
        edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(6);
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
    p.setColor(QPalette::Text, on ? Qt::black : Qt::gray);
    memo->setPalette(p);
}

} // namespace shell
