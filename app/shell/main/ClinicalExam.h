#pragma once

#include "app/shell/data/Tables.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace shell {

class TF_Data;

// One parameter of the clinical examination: its list in BilanParam and the Bilan fields that
// keep the choices. Parameters with one list keep it in `left`; `quantity` is an optional
// measured amount (degrees, millimetres) typed beside the choices.
struct ClinicalParameter
{
    int type;
    const char *left;
    const char *right;
    const char *quantity;
};

// The eleven parameters in the order of their lists.
const QList<ClinicalParameter> &clinicalParameters();
// The shoe wear and footwear boxes: field and caption in the interface's language.
QList<std::pair<QString, QString>> clinicalFlags();

// The clinical examination, shoe examination and orthoses groups of the examination page,
// kept in the examination's Bilan row.
class ClinicalExam : public QWidget
{
    Q_OBJECT
public:
    ClinicalExam(TF_Data &data, QWidget *parent = nullptr);

    // Captions and choices from BilanParam, in the language the lists were loaded in.
    void fillLists();
    void show(const std::optional<Row> &bilan);
    // The groups' fields for the Bilan row; the interview is the page's own.
    Row row() const;
    void setEditing(bool on);

    // The widgets of each parameter, in the order of clinicalParameters(); `right` is null for
    // single lists.
    struct Choices
    {
        QLabel *caption = nullptr;
        QComboBox *left = nullptr;
        QComboBox *right = nullptr;
    };
    QList<Choices> choices;
    QMap<QString, QLineEdit *> quantities;
    QMap<QString, QCheckBox *> flags;
    QButtonGroup *footShape;
    QLineEdit *T_PointureChauss, *T_PointureDeci, *T_DetailAutre, *T_Forme;
    QPlainTextEdit *TM_Detail;

private:
    QWidget *buildClinicalGroup();
    QWidget *buildShoeGroup();
    QWidget *buildOrthosesGroup();

    TF_Data &m_data;
    QList<QWidget *> m_fields;
};

} // namespace shell
