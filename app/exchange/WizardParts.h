#pragma once

#include "app/exchange/ExchangeArchive.h"

#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

namespace exchange {

// The heading panel of a wizard page: white on the application's dark blue.
QLabel *headingPanel(const QString &text, QWidget *parent);

// An exchange file asked in the user's documents folder: to write (`save`) or to read.
// Empty when cancelled.
QString askExchangeFile(QWidget *parent, bool save);

// The user's documents folder.
QString documentsFolder();

// A progress bar following the archiver: its maximum the whole, its position what is done.
Progress followOn(QProgressBar *bar);

} // namespace exchange
