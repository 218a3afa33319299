/*
 * Supplies the fields of a norm to the shared code editor, and its own way of deleting one. Each
 * number field carries its database column as its object name, so the same loop over the fields
 * can show a row or build one to write. The constructor must create all of them before it calls
 * setForm, which shows the first row at once. An index without a value stays distinct from zero:
 * it is null in the table and empty on screen.
 */
#include "app/shell/lists/NormEditor.h"

#include "app/shell/lists/ChangeReference.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace shell {

namespace {

// An index joined to an end makes a column name, such as SURF_Min. The order here must match the
// captions in the constructor.
const char *const kIndices[] = {"SURF", "LONG", "XMoy", "YMoy", "LFS", "VFY", "VarVit", "AN02X", "AN02Y", "ROMBERG"};
const char *const kEnds[] = {"_Min", "_Max", "_Moy"};

} // namespace

TfmDefNormes::TfmDefNormes(TF_Data &data, const Units &units, QWidget *parent)
    : CodeListEditor(data, QStringLiteral("norme"), QStringLiteral("NOM"), QStringLiteral("Normes"), parent)
{
    setObjectName(QStringLiteral("fmDefNormes"));
    auto *form = new QGroupBox(QStringLiteral("Norme"), this);
    auto *layout = new QGridLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Code Norme"), form), 0, 0);
    edCode = new QLineEdit(form);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setMaxLength(30);
    layout->addWidget(edCode, 0, 1, 1, 3);
    const QStringList heads{QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Moy")};
    for (int c = 0; c < 3; ++c)
        layout->addWidget(new QLabel(heads[c], form), 1, c + 1, Qt::AlignCenter);
    const QString captions[] = {Units::captioned(QStringLiteral("Surface"), units.smallArea),
                                Units::captioned(QStringLiteral("Longueur XY"), units.length),
                                Units::captioned(QStringLiteral("X moyen"), units.length),
                                Units::captioned(QStringLiteral("Y moyen"), units.length),
                                QStringLiteral("LFS"),
                                QStringLiteral("VFY"),
                                Units::captioned(QStringLiteral("Var. Vit."), units.speed),
                                QStringLiteral("AN02X %"),
                                QStringLiteral("AN02Y %"),
                                QStringLiteral("Romberg")};
    const auto *numbers = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*[.]?[0-9]*")), this);
    // Rows 0 and 1 hold the code and the headings, hence i + 2. For i = 2 and c = 1 the field is
    // XMoy_Max, at row 4, column 2, and at position 2 * 3 + 1 = 7 in m_values.
    for (int i = 0; i < 10; ++i) {
        layout->addWidget(new QLabel(captions[i], form), i + 2, 0);
        for (int c = 0; c < 3; ++c) {
            auto *edit = new QLineEdit(form);
            edit->setObjectName(QLatin1String(kIndices[i]) + QLatin1String(kEnds[c]));
            edit->setValidator(numbers);
            edit->setMaximumWidth(90);
            layout->addWidget(edit, i + 2, c + 1);
            m_values << edit;
        }
    }
    // The base constructor has finished, so the showRow called from here is this class's own; it
    // needs edCode and m_values filled.
    setForm(form);
    resize(720, 480);
}

// Looks the field up by object name and gives nullptr for an unknown pair.
QLineEdit *TfmDefNormes::value(const QString &index, const QString &end) const
{
    return findChild<QLineEdit *>(index + end);
}

void TfmDefNormes::showRow(const std::optional<Row> &row)
{
    edCode->setText(row ? row->value(QStringLiteral("NOM")).toString() : QString());
    for (QLineEdit *edit : m_values) {
        const QVariant v = row ? row->value(edit->objectName()) : QVariant();
        // A null must not appear as 0, which would then be written back as a real value.
        edit->setText(v.isNull() ? QString() : QString::number(v.toDouble()));
    }
}

Row TfmDefNormes::formRow() const
{
    Row row{{QStringLiteral("NOM"), edCode->text().trimmed()}};
    for (QLineEdit *edit : m_values) {
        bool ok = false;
        const double v = edit->text().toDouble(&ok);
        // Every column is put in the row, so emptying a field clears its stored value: "12.5"
        // gives 12.5, an empty text gives null.
        row.insert(edit->objectName(), ok ? QVariant(v) : QVariant());
    }
    return row;
}

QString TfmDefNormes::refusal() const
{
    // Only the code is tested; indices may stay empty.
    return edCode->text().trimmed().isEmpty() ? QStringLiteral("Veuillez remplir tous les champs !") : QString();
}

void TfmDefNormes::clearForm() { showRow(std::nullopt); }

void TfmDefNormes::remove(int key, const QString &code)
{
    // An unused norm takes the direct path. Otherwise the wizard settles the records that use it,
    // and the caller, deleteRow, reloads the grid whatever the user chose.
    if (Reassignment(m_data, Reassignment::Norm, key).count() == 0) {
        CodeListEditor::remove(key, code);
        return;
    }
    TfmChangeRef wizard(m_data, Reassignment::Norm, key, code, this);
    wizard.exec();
}

} // namespace shell
