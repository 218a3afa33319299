/*
 * Builds the widgets that the exchange wizard's pages share, asks for the exchange file, and turns
 * the archiver's progress reports into movements of a bar. The widgets belong to the parent passed
 * in.
 */
#include "app/exchange/WizardParts.h"

#include "app/shell/data/StartupSettings.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace exchange {

QLabel *headingPanel(const QString &text, QWidget *parent)
{
    auto *panel = new QLabel(text, parent);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(36);
    panel->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 64); color: white; font-weight: bold; padding: 6px;"));
    return panel;
}

// Adds to `body` from top to bottom: caption, then box and button side by side, then bar. The
// caller connects the button, as no signal is connected here.
FileRow addFileRow(QVBoxLayout *body, const QString &label, const QString &boxName, QWidget *parent)
{
    auto *caption = new QLabel(label, parent);
    body->addWidget(caption);
    auto *row = new QHBoxLayout;
    FileRow parts{new QLineEdit(parent), new QToolButton(parent), new QProgressBar(parent)};
    parts.box->setObjectName(boxName);
    parts.box->setMinimumWidth(380);
    caption->setBuddy(parts.box);
    // The stretch of 1 gives the box the spare width; the button keeps its own.
    row->addWidget(parts.box, 1);
    parts.browse->setObjectName(QStringLiteral("B_Load"));
    parts.browse->setText(QStringLiteral("..."));
    parts.browse->setToolTip(QStringLiteral("Parcourir"));
    row->addWidget(parts.browse);
    body->addLayout(row);
    parts.progress->setValue(0);
    body->addWidget(parts.progress);
    return parts;
}


QString askExchangeFile(QWidget *parent, bool save)
{
    QFileDialog dialog(parent, QString(), shell::documentsFolder(),
                       shell::InterfaceLanguage::text(QStringLiteral("Fichiers échange Karvel (*.KVI)")));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Appended to a name typed without an extension: "export" becomes "export.KVI".
    dialog.setDefaultSuffix(QStringLiteral("KVI"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The callback keeps the bare pointer, so the bar must outlive the work it follows.
Progress followOn(QProgressBar *bar)
{
    return [bar](qint64 done, qint64 total) {
        // The bar counts in int: a total of 3,000,000,000 is cut to 2,147,483,647, and the bar
        // stays full from there on.
        const int whole = int(std::min<qint64>(total, std::numeric_limits<int>::max()));
        // A maximum of 0 would turn the bar into Qt's busy indicator, so an empty job gets 1.
        bar->setMaximum(std::max(whole, 1));
        bar->setValue(int(std::min<qint64>(done, whole)));
        // Paints at once, without waiting for the event loop to get its turn.
        bar->repaint();
    };
}

} // namespace exchange
