#pragma once

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace shell {

// The small field builders the record pages share.

// A text field of at most `maxLength` characters, named for the interface catalogue and tests.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, bool readOnly = false);

// A weight, height or shoe size: up to three digits and two decimals, either separator.
QLineEdit *decimalEdit(QWidget *parent, const char *name = nullptr);

// The fields a record cannot be validated without.
void markRequired(QWidget *field);

// A field followed by its unit label, kept to the left of the row.
QHBoxLayout *unitRow(QLineEdit *edit, QLabel *unit);

// Notes are greyed and read-only outside editing.
void setMemoEditing(QPlainTextEdit *memo, bool on);

} // namespace shell
