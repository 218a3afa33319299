/*
 * Supplies the form with which CodeListEditor edits the acquisition protocols of table "type". A
 * row travels into the widgets through showRow and back out through formRow, and the widgets are
 * the only place where the edited values live. Each measure is stored as a string of seven 0/1
 * digits (MES_1 to MES_4) plus the key of a norm (FK_NORM_1 to FK_NORM_4). The form always holds
 * four measure rows, and showMeasures merely hides those beyond the chosen number.
 */
#include "app/shell/lists/ProtocolEditor.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace shell {

TfmGestionTypes::TfmGestionTypes(TF_Data &data, QWidget *parent)
    : CodeListEditor(data, QStringLiteral("type"), QStringLiteral("Code"), QStringLiteral("Protocoles d'Acquisition"), parent)
{
    setObjectName(QStringLiteral("fmGestionTypes"));
    auto *form = new QGroupBox(QStringLiteral("Protocole"), this);
    auto *layout = new QVBoxLayout(form);
    auto *fields = new QFormLayout;
    edCode = new QLineEdit(form);
    edCode->setMaxLength(30);
    fields->addRow(QStringLiteral("Code Acquisition : "), edCode);
    cbDuree = new QComboBox(form);
    cbDuree->setEditable(true);
    cbDuree->addItems({QStringLiteral("25.6"), QStringLiteral("51.2"), QStringLiteral("102.4")});
    // Takes up to three digits and an optional point with one decimal, so durations outside the
    // list, such as 76.8, can be typed. The empty text matches too, which is why refusal() tests
    // for it.
    cbDuree->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}([.][0-9]?)?")), cbDuree));
    connect(cbDuree->lineEdit(), &QLineEdit::editingFinished, this, &TfmGestionTypes::capDuration);
    fields->addRow(QStringLiteral("Durée (s) :"), cbDuree);
    cbFreq = new QComboBox(form);
    cbFreq->addItems({QStringLiteral("5"), QStringLiteral("40")});
    fields->addRow(QStringLiteral("Fréquence (Hz) :"), cbFreq);
    cbNbMesures = new QComboBox(form);
    cbNbMesures->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Connected after addItems on purpose: adding the first item moves the index from -1 to 0, and
    // the slot would then touch measure rows that are not built yet. Index 0 stands for one
    // measure, hence the + 1.
    connect(cbNbMesures, &QComboBox::currentIndexChanged, this, [this](int index) { showMeasures(index + 1); });
    fields->addRow(QStringLiteral("Nb de mesures :"), cbNbMesures);
    chkPressions = new QCheckBox(QStringLiteral("Pressions plantaires"), form);
    fields->addRow(chkPressions);
    layout->addLayout(fields);

    // The stimulations are named in the settings; the last row names them.
    const QList<Row> stimulations = m_data.table(QStringLiteral("stimulation")).select();
    // Must end up with seven headings, as the grid below indexes them from 0 to 6. Without a
    // stimulation row the last six are blank.
    QStringList columns{QStringLiteral("Yeux")};
    for (int i = 1; i <= 6; ++i)
        columns << (stimulations.isEmpty() ? QString() : stimulations.last().value(QStringLiteral("Nom%1").arg(i)).toString());
    const QList<Row> norms = m_data.table(QStringLiteral("norme")).select({}, {}, QStringLiteral("NOM"));
    auto *measures = new QGridLayout;
    for (int c = 0; c < 7; ++c)
        measures->addWidget(new QLabel(columns[c], form), 0, c + 1);
    measures->addWidget(new QLabel(QStringLiteral("Norme"), form), 0, 8);
    for (int m = 0; m < 4; ++m) {
        m_panels[m] = new QLabel(QStringLiteral("Mesure %1").arg(m + 1), form);
        measures->addWidget(m_panels[m], m + 1, 0);
        for (int c = 0; c < 7; ++c) {
            auto *box = new QComboBox(form);
            box->addItems(c == 0 ? QStringList{QStringLiteral("Ouverts"), QStringLiteral("Fermés")}
                                 : QStringList{QStringLiteral("Sans"), QStringLiteral("Avec")});
            // What differs from the usual situation stands out.
            connect(box, &QComboBox::currentIndexChanged, box, [box](int index) {
                box->setStyleSheet(index == 1 ? QStringLiteral("color: red;") : QString());
            });
            measures->addWidget(box, m + 1, c + 1);
            situation[size_t(m)][size_t(c)] = box;
        }
        cbNorm[m] = new QComboBox(form);
        // The first entry carries key 0 and stands for no norm; showRow falls back on it.
        cbNorm[m]->addItem(QString(), 0);
        for (const Row &norm : norms)
            cbNorm[m]->addItem(norm.value(QStringLiteral("NOM")).toString(), norm.value(QStringLiteral("PK_NORME")));
        measures->addWidget(cbNorm[m], m + 1, 8);
    }
    layout->addLayout(measures);
    layout->addStretch();
    setForm(form);
    resize(900, 420);
}

// Shows the first `count` measure rows and hides the rest; 0 hides all four. Hidden boxes keep
// their values.
void TfmGestionTypes::showMeasures(int count)
{
    for (int m = 0; m < 4; ++m) {
        m_panels[m]->setVisible(m < count);
        for (QComboBox *box : situation[size_t(m)])
            box->setVisible(m < count);
        cbNorm[m]->setVisible(m < count);
    }
}

void TfmGestionTypes::capDuration()
{
    // Compared in tenths of a second with half a tenth of margin, so floating-point error cannot
    // reject the limit itself: 102.4 gives 1024 against 1024.5 and passes, while 102.5 gives 1025
    // and is brought back to 102.4.
    if (cbDuree->currentText().toDouble() * 10 > kLongest * 10 + 0.5) {
        ShowMessage(this, QStringLiteral("La durée est limitée à %1 s !").arg(kLongest));
        cbDuree->setCurrentText(QString::number(kLongest));
    }
}

void TfmGestionTypes::showRow(const std::optional<Row> &row)
{
    // Without a row each field reads as an invalid QVariant, which turns into an empty text, 0 or
    // false below.
    const auto v = [&](const QString &field) { return row ? row->value(field) : QVariant(); };
    edCode->setText(v(QStringLiteral("Code")).toString());
    cbDuree->setCurrentText(v(QStringLiteral("Duree")).toString());
    cbFreq->setCurrentText(v(QStringLiteral("Freq")).toString());
    // Keeps the index within the list: a missing number reads as 0 and becomes 1, and 6 would
    // become 4.
    const int count = std::clamp(v(QStringLiteral("Nb_Mesures")).toInt(), 1, 4);
    cbNbMesures->setCurrentIndex(count - 1);
    // Called directly because the combo box emits no signal when its index stays the same. After
    // clearForm has hidden all rows with the index at 0, a protocol of one measure would otherwise
    // stay hidden.
    showMeasures(count);
    chkPressions->setChecked(v(QStringLiteral("PRESSIONS")).toBool());
    for (int m = 0; m < 4; ++m) {
        const QString digits = v(QStringLiteral("MES_%1").arg(m + 1)).toString();
        // Digit c belongs to column c: "1000001" means eyes closed and the sixth stimulation on. A
        // string that is too short reads as zeros for the missing columns.
        for (int c = 0; c < 7; ++c)
            situation[size_t(m)][size_t(c)]->setCurrentIndex(c < digits.size() && digits[c] == u'1' ? 1 : 0);
        // findData returns -1 for a key that is not in the list, and the max below turns that into
        // the blank entry.
        const int norm = cbNorm[m]->findData(v(QStringLiteral("FK_NORM_%1").arg(m + 1)).toInt());
        cbNorm[m]->setCurrentIndex(std::max(0, norm));
    }
}

Row TfmGestionTypes::formRow() const
{
    Row row{{QStringLiteral("Code"), edCode->text().trimmed()},
            {QStringLiteral("Duree"), cbDuree->currentText().trimmed()},
            {QStringLiteral("Freq"), cbFreq->currentText().toInt()},
            {QStringLiteral("Nb_Mesures"), cbNbMesures->currentIndex() + 1},
            {QStringLiteral("PRESSIONS"), chkPressions->isChecked()}};
    // Four situations whatever the number of measures: the hidden ones keep their choices.
    for (int m = 0; m < 4; ++m) {
        QString digits;
        // The boxes are walked in column order, eyes first, which is the order showRow reads the
        // digits in.
        for (const QComboBox *box : situation[size_t(m)])
            digits += box->currentIndex() == 1 ? u'1' : u'0';
        row.insert(QStringLiteral("MES_%1").arg(m + 1), digits);
        row.insert(QStringLiteral("FK_NORM_%1").arg(m + 1), cbNorm[m]->currentData().toInt());
    }
    return row;
}

QString TfmGestionTypes::refusal() const
{
    // Trims as formRow does, so a code made of spaces counts as empty. An empty answer means that
    // no field is missing.
    if (edCode->text().trimmed().isEmpty() || cbDuree->currentText().trimmed().isEmpty() || cbFreq->currentText().isEmpty())
        return QStringLiteral("Veuillez remplir tous les champs !");
    return {};
}

void TfmGestionTypes::clearForm()
{
    showRow(std::nullopt);
    cbDuree->setCurrentText(QStringLiteral("51.2"));
    // Needed although showRow has run: cbFreq is not editable and ignores a text it does not list,
    // so the empty one left the former frequency selected.
    cbFreq->setCurrentIndex(0);
    // Has to follow showRow, whose count is at least 1 and so leaves a row visible.
    showMeasures(0);
    edCode->setFocus();
}

} // namespace shell
