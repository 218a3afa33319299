/*
 * Edits the rows of one table, each identified by a parameter number (TYPE), a side (COTE: 0
 * caption, 1 left, 2 right) and a name (NOM). Choosing a radio button sets m_parameter and refills
 * both lists; the new, modify and delete actions work on that parameter, write to the table at
 * once and then reread it. The widgets hold names without keys, so findRow() finds the key again
 * from the displayed name before a change. Successful writes add the parameter to m_changed, which
 * the caller can read afterwards.
 */
#include "app/shell/lists/BilanEditor.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace shell {

namespace {

constexpr int kParameters = 11;
// Parameters 1 to 9 have a left and a right list; 10 and 11 use the left list alone.
constexpr int kPairedParameters = 9;
// Longest name, in characters, that the input box accepts.
constexpr int kNameWidth = 20;

const QString kTable = QStringLiteral("bilanparam");

} // namespace

TfmBilan::TfmBilan(TF_Data &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("fmBilan"));
    setWindowTitle(QStringLiteral("Examen clinique"));
    auto *layout = new QHBoxLayout(this);
    auto *params = new QGroupBox(QStringLiteral("Paramètres"), this);
    auto *paramLayout = new QVBoxLayout(params);
    rgParam = new QButtonGroup(this);
    for (int n = 1; n <= kParameters; ++n) {
        auto *choice = new QRadioButton(params);
        // The button's id is the parameter number, so idClicked passes it straight to
        // chooseParameter() and button(n) finds it again.
        rgParam->addButton(choice, n);
        paramLayout->addWidget(choice);
    }
    paramLayout->addStretch();
    layout->addWidget(params);
    connect(rgParam, &QButtonGroup::idClicked, this, &TfmBilan::chooseParameter);

    auto *right = new QVBoxLayout;
    auto *captionRow = new QHBoxLayout;
    edCaption = new QLineEdit(this);
    edCaption->setReadOnly(true);
    captionRow->addWidget(edCaption, 1);
    auto *modifyCaption = new QPushButton(QStringLiteral("Modifier"), this);
    connect(modifyCaption, &QPushButton::clicked, this, [this] { modifyValue(0); });
    captionRow->addWidget(modifyCaption);
    right->addLayout(captionRow);

    auto *lists = new QHBoxLayout;
    // Builds one side's label, list and three buttons, and returns the widgets that the members
    // must keep. It captures by reference because it runs only inside this constructor.
    const auto panel = [&](int side, const QString &title) {
        auto *box = new QGroupBox(this);
        auto *boxLayout = new QVBoxLayout(box);
        auto *label = new QLabel(title, box);
        boxLayout->addWidget(label);
        auto *values = new QListWidget(box);
        values->setMinimumWidth(180);
        boxLayout->addWidget(values, 1);
        auto *buttons = new QHBoxLayout;
        const auto button = [&](const QString &text, void (TfmBilan::*action)(int)) {
            auto *b = new QPushButton(text, box);
            // side and action are captured by value: the slot runs long after the locals of panel
            // and button are gone.
            connect(b, &QPushButton::clicked, this, [this, action, side] { (this->*action)(side); });
            buttons->addWidget(b);
        };
        button(QStringLiteral("Nouveau"), &TfmBilan::newValue);
        button(QStringLiteral("Modifier"), &TfmBilan::modifyValue);
        button(QStringLiteral("Supprimer"), &TfmBilan::deleteValue);
        boxLayout->addLayout(buttons);
        connect(values, &QListWidget::itemDoubleClicked, this, [this, side] { modifyValue(side); });
        lists->addWidget(box);
        return std::tuple{box, label, values};
    };
    QGroupBox *leftBox;
    std::tie(leftBox, lGauche, lbGauche) = panel(1, QStringLiteral("Gauche"));
    QLabel *rightLabel;
    std::tie(pnDroite, rightLabel, lbDroite) = panel(2, QStringLiteral("Droit"));
    right->addLayout(lists, 1);
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    // There is nothing left to save or cancel here, since each change has already been written.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    right->addWidget(close, 0, Qt::AlignRight);
    layout->addLayout(right, 1);
    resize(720, 460);

    // The captions come first, because chooseParameter() copies the radio button's text into
    // edCaption.
    reloadCaptions();
    rgParam->button(1)->setChecked(true);
    chooseParameter(1);
}

void TfmBilan::reloadCaptions()
{
    for (int n = 1; n <= kParameters; ++n) {
        // Should a parameter have several caption rows, the one with the lowest PK_PARAM is shown;
        // with none, the button stays blank.
        const QList<Row> caption = m_data.table(kTable).select(QStringLiteral("TYPE = ? AND COTE = 0"), {n}, QStringLiteral("PK_PARAM"));
        rgParam->button(n)->setText(caption.isEmpty() ? QString() : caption.front().value(QStringLiteral("NOM")).toString());
    }
}

void TfmBilan::chooseParameter(int n)
{
    // Out-of-range numbers are pulled in, so button() below never gets an unknown id: 0 becomes 1
    // and 15 becomes 11.
    m_parameter = std::clamp(n, 1, kParameters);
    // Needed when the call comes from code and not from a click. setChecked() does not emit
    // idClicked, so this does not call itself again.
    rgParam->button(m_parameter)->setChecked(true);
    edCaption->setText(rgParam->button(m_parameter)->text());
    const bool paired = m_parameter <= kPairedParameters;
    // For 10 and 11 the "Gauche" label goes along with the right panel, as a single list has no
    // side.
    lGauche->setVisible(paired);
    pnDroite->setVisible(paired);
    reloadLists();
}

void TfmBilan::reloadLists()
{
    for (int side : {1, 2}) {
        QListWidget *values = list(side);
        // The name is copied before clear() deletes the items. It is selected again if the new
        // contents hold it, otherwise the first row is, for instance after a deletion.
        const QString kept = values->currentItem() ? values->currentItem()->text() : QString();
        values->clear();
        for (const Row &r : m_data.table(kTable).select(QStringLiteral("TYPE = ? AND COTE = ?"), {m_parameter, side}, QStringLiteral("PK_PARAM")))
            values->addItem(r.value(QStringLiteral("NOM")).toString());
        const QList<QListWidgetItem *> again = values->findItems(kept, Qt::MatchExactly);
        values->setCurrentRow(again.isEmpty() ? 0 : values->row(again.front()));
    }
}

// Returns the key of the named row under the current parameter, or 0 when there is none. store()
// likewise takes key 0 as "insert", so 0 must not be a real key.
int TfmBilan::findRow(int side, const QString &name) const
{
    const QList<Row> rows = m_data.table(kTable).select(QStringLiteral("TYPE = ? AND COTE = ? AND NOM = ?"), {m_parameter, side, name});
    return rows.isEmpty() ? 0 : rows.front().value(QStringLiteral("PK_PARAM")).toInt();
}

// Cancelling and typing only spaces both give an empty string, which the callers take as "do
// nothing".
QString TfmBilan::ask(const QString &value)
{
    TfmInputBox input(this);
    input.edName->setMaxLength(kNameWidth);
    return input.ask(edCaption->text(), QString(), false, QString(), value).trimmed();
}

bool TfmBilan::store(int side, int key, const QString &name)
{
    const int existing = findRow(side, name);
    // Finding the row being edited is no conflict; that can happen if the database's comparison
    // treats the old and new names as equal. A new value has key 0, so a match of its name is
    // refused.
    if (existing != 0 && existing != key) {
        ShowMessage(this, QStringLiteral("Référence existante !"));
        return false;
    }
    try {
        const Row row{{QStringLiteral("TYPE"), m_parameter}, {QStringLiteral("COTE"), side}, {QStringLiteral("NOM"), name}};
        if (key == 0)
            m_data.table(kTable).insert(row);
        else
            m_data.table(kTable).update(key, row);
    } catch (const DbError &e) {
        // The earlier lookup does not replace the table's own constraint: a key violation raised
        // by the write gives the same message, other database errors their own text.
        ShowMessage(this, e.keyViolation() ? QStringLiteral("Référence existante !") : e.message());
        return false;
    }
    // Reached only after a successful write, so refused values do not mark the parameter as
    // changed.
    m_changed.insert(m_parameter);
    return true;
}

void TfmBilan::newValue(int side)
{
    const QString name = ask(QString());
    if (name.isEmpty() || !store(side, 0, name))
        return;
    reloadLists();
    // The reload restored the former selection; this moves it to the new value.
    const QList<QListWidgetItem *> added = list(side)->findItems(name, Qt::MatchExactly);
    if (!added.isEmpty())
        list(side)->setCurrentItem(added.front());
}

void TfmBilan::modifyValue(int side)
{
    // Side 0 has to be handled before list() is called, because list() returns the right-hand list
    // for anything but 1.
    const QListWidgetItem *item = side == 0 ? nullptr : list(side)->currentItem();
    const QString old = side == 0 ? edCaption->text() : (item ? item->text() : QString());
    const int key = findRow(side, old);
    if (key == 0)
        return;
    const QString name = ask(old);
    // Confirming the same name writes nothing and leaves m_changed alone.
    if (name.isEmpty() || name == old || !store(side, key, name))
        return;
    if (side == 0) {
        reloadCaptions();
        // reloadCaptions() refreshes the radio buttons but not this field.
        edCaption->setText(name);
    } else {
        reloadLists();
        // value(0) gives null instead of failing when the name is not found, which leaves the list
        // without a current item.
        list(side)->setCurrentItem(list(side)->findItems(name, Qt::MatchExactly).value(0));
    }
}

void TfmBilan::deleteValue(int side)
{
    const QListWidgetItem *item = list(side)->currentItem();
    if (!item)
        return;
    const int key = findRow(side, item->text());
    // A name with no row ends here without a question. The sentence is translated before the name
    // is filled in, because the catalogue can only know it with its %1.
    if (key == 0 || !TF_Confirm::ask(this, InterfaceLanguage::text(QStringLiteral("Voulez-vous vraiment supprimer %1 ?")).arg(item->text())))
        return;
    m_data.table(kTable).remove(key);
    m_changed.insert(m_parameter);
    reloadLists();
}

} // namespace shell
