/*
 * Runs the import window: it takes the name of an exchange file, has the import model read it and
 * write its records, then shows the resulting message. The name reaches SrceFile by typing or
 * through browse(), and runImport() reads it from there alone. Opening comes first; only a file
 * that opened goes on to importExchange(), with a VideoImport for its videos and a callback for
 * missing answers. One override cursor is held during the work, so each restore needs its matching
 * set.
 */
#include "app/exchange/ImportWizard.h"

#include "app/exchange/ExchangeTexts.h"
#include "app/exchange/ImportModel.h"
#include "app/exchange/WizardParts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/records/RecordPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace exchange {

TfmImport::TfmImport(shell::TF_Data &data, int adultAge, const QString &videoFolder, QWidget *parent)
    : SmallDialog(parent)
    , m_data(data)
    , m_adultAge(adultAge)
    , m_videoFolder(videoFolder)
{
    setObjectName(QStringLiteral("fmImport"));
    setWindowTitle(QStringLiteral("Assistant pour l'importation"));
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(headingPanel(QStringLiteral("Choix de la source"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 6, 9, 6);
    const FileRow source = addFileRow(body, QStringLiteral("Fichier source :"), QStringLiteral("SrceFile"), this);
    SrceFile = source.box;
    B_Load = source.browse;
    progress = source.progress;
    SrceFile->installEventFilter(this);
    layout->addLayout(body);

    auto *buttons = new QHBoxLayout;
    B_Import = new QPushButton(QStringLiteral("&Importer"), this);
    B_Cancel = new QPushButton(QStringLiteral("&Annuler"), this);
    B_Import->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(B_Import);
    buttons->addWidget(B_Cancel);
    layout->addLayout(buttons);

    connect(B_Load, &QToolButton::clicked, this, &TfmImport::browse);
    connect(B_Import, &QPushButton::clicked, this, &TfmImport::runImport);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    shell::SetFormFonts(this);
}

// The chooser is queued rather than called here, so the focus event is fully handled before a
// modal window opens. The event still goes on to the base class, as the box needs it to take the
// focus.
bool TfmImport::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the box chooses the file; the keyboard still lets a name be typed.
    if (watched == SrceFile && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &TfmImport::browse, Qt::QueuedConnection);
    return SmallDialog::eventFilter(watched, event);
}

void TfmImport::browse()
{
    const QString chosen = askExchangeFile(this, false);
    if (!chosen.isEmpty())
        SrceFile->setText(chosen);
}

void TfmImport::runImport()
{
    const QString source = SrceFile->text().trimmed();
    // A wrong or missing name leaves the window open and the button live, so the user can correct
    // it.
    if (!isExchangeName(source) || !QFileInfo(source).isFile())
        return;
    // No path below turns the button back on, since accept() closes the window after a failure as
    // well; the message alone tells the outcome.
    B_Import->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExchangeFile file;
    QString error;
    QString message;
    if (!file.open(source, followOn(progress), &error)) {
        message = importFailure(error);
    } else {
        // The extraction folder belongs to `file` and is removed with it, so `file` is declared
        // outside this block and outlives the copying.
        VideoImport videos(file.folder(), m_videoFolder, shell::settingsPath());
        shell::DialogPrompts prompts(this);
        // The questions are the user's business: no hourglass over them.
        const auto ask = [&prompts](const QString &prompt) {
            QApplication::restoreOverrideCursor();
            const QString answer = prompts.input(prompt);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return answer;
        };
        message = importExchange(m_data, file, {m_data.current().user(), m_adultAge}, ask, videos, followOn(progress)).message;
    }
    QApplication::restoreOverrideCursor();
    shell::ShowMessage(this, message);
    accept();
}

} // namespace exchange
