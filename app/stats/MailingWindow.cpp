/*
 * Asks which patients a mailing is for and writes their addresses to a file the user names.
 * accept() drives the sequence: criteria() turns the widgets into a MailingCriteria, askFile()
 * gets the path, and writeTo() queries the addresses and saves them. Each step runs only if the
 * one before gave a result, and messages are shown by the step that fails. follow() keeps the
 * visible and enabled fields in line with the chosen options.
 */
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/FormFields.h"
#include "app/stats/StatWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace stats {

namespace {

// Used both to fill the date fields and to read them back, so the two directions cannot drift
// apart.
const QString kDate = QStringLiteral("dd/MM/yyyy");

// The key goes into each item's data, and criteria() reads it back with currentData(), so the
// order and wording of the items do not matter to the selection.
QComboBox *referenceBox(QWidget *parent, const char *name, const QList<std::pair<int, QString>> &names)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    for (const auto &[key, text] : names)
        box->addItem(text, key);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

TfmPubli::TfmPubli(shell::TF_Data &data, QWidget *parent)
    : SmallDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("fmPubli"));
    setWindowTitle(QStringLiteral("Publipostage"));
    auto *layout = new QVBoxLayout(this);
    auto *criteria = new QGroupBox(QStringLiteral(" Critères "), this);
    auto *grid = new QGridLayout(criteria);
    rbAll = new QRadioButton(QStringLiteral("Tous les patients"), criteria);
    rbPathology = new QRadioButton(QStringLiteral("Par pathologie"), criteria);
    rbCorrespondent = new QRadioButton(QStringLiteral("Par correspondant"), criteria);
    rbAll->setChecked(true);
    cbPathology = referenceBox(criteria, "cbPathology", referenceNames(data, QStringLiteral("path")));
    cbCorrespondent = referenceBox(criteria, "cbCorrespondent", referenceNames(data, QStringLiteral("pres")));
    // A criterion without any name to choose could only select nobody.
    rbPathology->setEnabled(cbPathology->count() > 0);
    // An empty box has no current data, which criteria() would turn into key 0.
    rbCorrespondent->setEnabled(cbCorrespondent->count() > 0);
    grid->addWidget(rbAll, 0, 0);
    grid->addWidget(rbPathology, 1, 0);
    grid->addWidget(cbPathology, 1, 1);
    grid->addWidget(rbCorrespondent, 2, 0);
    grid->addWidget(cbCorrespondent, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 260);
    layout->addWidget(criteria);

    auto *period = new QHBoxLayout;
    cbDates = new QCheckBox(QStringLiteral("Par date d'examen :"), this);
    edFrom = shell::dateEdit(this, "edFrom");
    edTo = shell::dateEdit(this, "edTo");
    // The period offered runs from 1 January of the current year to today, but it has no effect
    // until cbDates is ticked.
    edFrom->setText(QDate(QDate::currentDate().year(), 1, 1).toString(kDate));
    edTo->setText(QDate::currentDate().toString(kDate));
    auto *from = new QLabel(QStringLiteral("du"), this), *to = new QLabel(QStringLiteral("au"), this);
    from->setBuddy(edFrom);
    to->setBuddy(edTo);
    period->addWidget(cbDates);
    period->addWidget(from);
    period->addWidget(edFrom);
    period->addWidget(to);
    period->addWidget(edTo);
    period->addStretch();
    layout->addLayout(period);

    layout->addWidget(shell::okCancel(this));
    // rbAll needs no connection: the three radio buttons exclude each other, so choosing it
    // unchecks one of the other two, and leaving it checks one of them.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rbPathology, rbCorrespondent, cbDates})
        connect(b, &QAbstractButton::toggled, this, &TfmPubli::follow);
    shell::SetFormFonts(this);
    // The buttons got their first state before they were connected, so the fields are matched to
    // it here.
    follow();
}

void TfmPubli::follow()
{
    cbPathology->setVisible(rbPathology->isChecked());
    cbCorrespondent->setVisible(rbCorrespondent->isChecked());
    edFrom->setEnabled(cbDates->isChecked());
    edTo->setEnabled(cbDates->isChecked());
}

std::optional<MailingCriteria> TfmPubli::criteria()
{
    // With rbAll checked, the criteria keep their default selection and only the period may be
    // added.
    MailingCriteria c;
    if (rbPathology->isChecked())
        c = {MailingCriteria::ByPathology, cbPathology->currentData().toInt(), {}};
    else if (rbCorrespondent->isChecked())
        c = {MailingCriteria::ByCorrespondent, cbCorrespondent->currentData().toInt(), {}};
    // The date texts are read only when the box is ticked, so a wrong date in a disabled field
    // does not block the mailing. A period of one day, with both dates equal, is accepted.
    if (cbDates->isChecked()) {
        const QDate from = QDate::fromString(edFrom->text(), kDate), to = QDate::fromString(edTo->text(), kDate);
        if (!from.isValid() || !to.isValid() || to < from) {
            shell::ShowMessage(this, shell::InterfaceLanguage::text(QStringLiteral("Format incorrect pour les dates ... Corrigez S.V.P. !")));
            return std::nullopt;
        }
        c.period = std::pair{from, to};
    }
    return c;
}

QString TfmPubli::askFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location is only a path and may not exist on disk; the home folder is then the
    // starting point.
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(this, windowTitle(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({shell::InterfaceLanguage::text(QStringLiteral("Fichier CSV (*.csv)")),
                           shell::InterfaceLanguage::text(QStringLiteral("Fichier texte (*.txt)"))});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The default suffix is added to a name typed without one, so it has to follow the filter:
    // "clients" becomes "clients.csv" or "clients.txt". A translated filter text must keep its
    // "*.txt" pattern for this test to work. The suffix does not change the content, which
    // writeTo() builds the same way for both.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("*.txt")) ? QStringLiteral("txt") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

bool TfmPubli::writeTo(const QString &file, const MailingCriteria &criteria)
{
    // The whole content is built before the file is opened, so a database failure leaves the disk
    // untouched.
    QByteArray content;
    try {
        content = mailingFile(mailingAddresses(m_data, criteria, restrictedUser(m_data.current())));
    } catch (const shell::DbError &e) {
        shell::ShowMessage(this, e.message());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit(). The checks
    // run from left to right, so a failed or short write never reaches commit() and a file already
    // there keeps its old content.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
        shell::ShowMessage(this, shell::InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + file);
        return false;
    }
    return true;
}

void TfmPubli::accept()
{
    // Without valid criteria the window stays open for a correction; criteria() has already shown
    // the message.
    const std::optional<MailingCriteria> chosen = criteria();
    if (!chosen)
        return;
    const QString file = askFile();
    // The window closes after a successful write and also when the save dialog was cancelled. Only
    // a failed write keeps it open, with the choices intact for another try.
    if (file.isEmpty() || writeTo(file, *chosen))
        QDialog::accept();
}

} // namespace stats
