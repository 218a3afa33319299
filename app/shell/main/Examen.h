#pragma once

#include "app/shell/data/Tables.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace shell {

class ClinicalExam;
class TF_Data;

// The examination page: the current examination's fields, its interview and its clinical
// examination (the Bilan row).
class TfmExamen : public QWidget
{
    Q_OBJECT
public:
    TfmExamen(TF_Data &data, QWidget *parent = nullptr);

    void show(const std::optional<Row> &exam, const std::optional<Row> &bilan);
    // The fields as a row for the examination table (the prescription date as typed), and the
    // interview and clinical groups for its Bilan row.
    Row examRow() const;
    Row bilanRow() const;
    void setEditing(bool on);
    void setUnits(const QString &weight, const QString &height);
    // The prescriber and pathology lists; the clinical lists fill themselves.
    void fillLists();
    // The prescriber and pathology boxes show the record's own names again.
    void restoreNames();

    QLineEdit *T_Titre, *T_Poids, *T_Taille, *T_Pointure, *T_Presc, *T_PrescDT, *T_Date;
    QComboBox *T_Pres, *T_Path;
    QRadioButton *rbAdulte, *rbEnfant;
    QPlainTextEdit *TM_Note, *TM_Interro;
    QLabel *lExaKG, *lExam, *lPatient;
    ClinicalExam *clinical;

private:
    TF_Data &m_data;
    std::optional<Row> m_exam;
    bool m_editing = false;
    QList<QWidget *> m_fields;
};

} // namespace shell
