#pragma once

#include "app/exchange/ExchangeArchive.h"

#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace exchange {

// The heading panel of a wizard page: white on the application's dark blue.
QLabel *headingPanel(const QString &text, QWidget *parent);

// The file part of a wizard page: its label, the name box `boxName` with its browse button
// `B_Load`, and the progress bar under them.
struct FileRow
{
    QLineEdit *box;
    QToolButton *browse;
    QProgressBar *progress;
};
FileRow addFileRow(QVBoxLayout *body, const QString &label, const QString &boxName, QWidget *parent);

// An exchange file asked in the user's documents folder: to write (`save`) or to read.
// Empty when cancelled.
QString askExchangeFile(QWidget *parent, bool save);

// A progress bar following the archiver: its maximum the whole, its position what is done.
Progress followOn(QProgressBar *bar);

} // namespace exchange
