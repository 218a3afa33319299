/*
 * Offers the choice of an acquisition protocol and prompts for the patient's position before each
 * recording. prepare() reads the type table into m_protocols and fills the combo box in the same
 * order, so a combo index is also a row index. show() and protocol() turn the chosen row into a
 * Protocol on demand through fromRow(), and no parsed copy is kept. The message box works apart
 * from this: it is modeless, and its two buttons answer the engine directly instead of returning a
 * dialog result.
 */
#include "app/shell/main/CoupledProtocol.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

Protocol Protocol::fromRow(const Row &row)
{
    Protocol p;
    p.code = row.value(QStringLiteral("Code")).toString();
    p.durationSeconds = ParseDecimal(row.value(QStringLiteral("Duree")).toString());
    p.frequency = row.value(QStringLiteral("Freq")).toInt();
    // The count is held to 1..4: a NULL or 0 reads as 1 and a stored 7 as 4. There is thus at
    // least one situation, and no column beyond MES_4 is asked for.
    const int measures = std::clamp(row.value(QStringLiteral("Nb_Mesures")).toInt(), 1, 4);
    for (int n = 1; n <= measures; ++n)
        p.situations << row.value(QStringLiteral("MES_%1").arg(n)).toString();
    // All four norms are read whatever the number of measures. norms[n - 1] goes with situations[n
    // - 1], so with two measures norms[2] and norms[3] have no situation beside them.
    for (int n = 1; n <= 4; ++n)
        p.norms[size_t(n - 1)] = row.value(QStringLiteral("FK_NORM_%1").arg(n)).toInt();
    p.pressures = row.value(QStringLiteral("PRESSIONS")).toBool();
    return p;
}

TfmParamCou::TfmParamCou(TF_Data &data, QWidget *parent) : SmallDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("fmParamCou"));
    setWindowTitle(QStringLiteral("Paramètres d'acquisition"));
    auto *form = new QFormLayout;
    cbCode = new QComboBox(this);
    cbCode->setObjectName(QStringLiteral("cbCode"));
    form->addRow(QStringLiteral("Protocole"), cbCode);
    form->addRow(QStringLiteral("Durée (s)"), m_duration = new QLabel(this));
    form->addRow(QStringLiteral("Fréquence (Hz)"), m_frequency = new QLabel(this));
    form->addRow(QStringLiteral("Nb de mesures"), m_measures = new QLabel(this));
    form->addRow(QStringLiteral("Nombre d'images"), m_images = new QLabel(this));
    form->addRow(QStringLiteral("Pressions"), m_pressures = new QLabel(this));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole);
    // Both buttons just end the dialog. The choice stays in the combo box, where protocol() reads
    // it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Connected once the five labels exist, since show() writes to each of them.
    connect(cbCode, &QComboBox::currentIndexChanged, this, &TfmParamCou::show);
    SetFormFonts(this);
}

void TfmParamCou::prepare(int patient, int examination)
{
    m_protocols = m_data.table(QStringLiteral("type")).select();
    // Clearing and filling the box moves its current index, which would call show() while the list
    // is half built. The signal stays blocked to the end, hence the explicit show() below.
    const QSignalBlocker blocker(cbCode);
    cbCode->clear();
    for (const Row &row : m_protocols)
        cbCode->addItem(row.value(QStringLiteral("Code")).toString());
    // The code of the latest coupled measure, in this examination or an earlier one.
    QSqlQuery latest(m_data.db());
    // The newest examination date wins, then the highest measure key within it. The date limit
    // keeps out examinations later than the given one, and an unknown examination gives a NULL
    // date that matches no row.
    latest.prepare(QStringLiteral("SELECT p.CodeType FROM mesure m JOIN examen e ON e.PK_EXA = m.FK_Exa "
                                  "JOIN data d ON d.ID_Acq = m.FK_Dat JOIN posturo p ON p.ID_Acq = d.VP "
                                  "WHERE e.FK_Pat = ? AND m.Type = 'C' AND e.DATE_EXA <= "
                                  "(SELECT DATE_EXA FROM examen WHERE PK_EXA = ?) "
                                  "ORDER BY e.DATE_EXA DESC, m.PK_Mes DESC LIMIT 1"));
    latest.addBindValue(patient);
    latest.addBindValue(examination);
    // A failed query, a patient without a coupled measure and a code no longer in the list all
    // give -1.
    const int previous = latest.exec() && latest.next() ? cbCode->findText(latest.value(0).toString()) : -1;
    // -1 becomes 0, the first protocol. With an empty table the box has nothing to select and its
    // index stays at -1, which show() handles by clearing the labels.
    cbCode->setCurrentIndex(std::max(0, previous));
    show(cbCode->currentIndex());
}

void TfmParamCou::show(int index)
{
    if (index < 0 || index >= m_protocols.size()) {
        for (QLabel *label : {m_duration, m_frequency, m_measures, m_images, m_pressures})
            label->clear();
        return;
    }
    const Protocol p = Protocol::fromRow(m_protocols[index]);
    m_duration->setText(QString::number(p.durationSeconds));
    m_frequency->setText(QString::number(p.frequency));
    // Counted from the situations read, so it shows the limited 1..4 value and not the raw column.
    m_measures->setText(QString::number(p.situations.size()));
    // Images are rate times duration, rounded to a whole number: 40 Hz during 51.2 s shows 2048.
    m_images->setText(QString::asprintf("%.0f", p.frequency * p.durationSeconds));
    m_pressures->setText(InterfaceLanguage::text(p.pressures ? QStringLiteral("Oui") : QStringLiteral("Non")));
}

// Gives the protocol chosen in the box, or nothing when the type table was empty or prepare() has
// not run yet.
std::optional<Protocol> TfmParamCou::protocol() const
{
    const int index = cbCode->currentIndex();
    if (index < 0 || index >= m_protocols.size())
        return std::nullopt;
    return Protocol::fromRow(m_protocols[index]);
}

TfmMsgBox::TfmMsgBox(QWidget *parent) : QDialog(parent), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("fmMsgBox"));
    setWindowTitle(QStringLiteral("Acquisition"));
    setModal(false);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("btOk"));
    m_ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btCancel"));
    // The box goes once the recording starts; the engine's progress window takes over.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        hide();
        KVValidate();
    });
    // Hidden before the engine is told, as for "&Ok". Neither handler calls accept() or reject().
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        hide();
        KVCancel();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    SetFormFonts(this);
}

void TfmMsgBox::showSituation(const QString &situationText)
{
    m_text->setText(InterfaceLanguage::text(QStringLiteral("Positionnez le patient dans la situation :")) + u'\n'
                    + situationText);
    InterfaceLanguage::translate(this);
    // The size must fit the new text before the move, because the centring uses rect(). An owner
    // centred at (600, 400) and a box of 300 by 100 put its corner near (450, 350).
    adjustSize();
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    QDialog::show();
    raise();
    // The box is shown again for each situation: Return must start it, never cancel the protocol
    // because the focus was left on "Annuler".
    m_ok->setFocus();
}

} // namespace shell
