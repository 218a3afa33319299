#pragma once

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace shell {

// The small field builders the record pages share.

// A text field of at most `maxLength` characters, named for the interface catalogue and tests;
// a key field when the system fills it.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, bool keyField = false);

// A date typed as dd/MM/yyyy; a click into an empty one starts typing at the day.
QLineEdit *dateEdit(QWidget *parent, const char *name);

// A weight, height or shoe size: up to three digits and two decimals, either separator.
QLineEdit *decimalEdit(QWidget *parent, const char *name = nullptr);

// The fields a record cannot be validated without.
void markRequired(QWidget *field);

// A field followed by its unit label, kept to the left of the row.
QHBoxLayout *unitRow(QLineEdit *edit, QLabel *unit);

// Notes are read-only outside editing, on the background of fields at rest.
void setMemoEditing(QPlainTextEdit *memo, bool on);

// Fields at rest (disabled outside editing) show their text as plainly as in edit: only the
// background says they are not editable. Applied to the groups of a record page's fields.
void showFieldsAtRest(QWidget *page);

// A field the system fills (record number, dates and authors): never editable nor focused,
// drawn like a field at rest.
void markKeyField(QLineEdit *field);

} // namespace shell
