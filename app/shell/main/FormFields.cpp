#include "app/shell/main/FormFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace shell {

QLineEdit *decimalEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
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
