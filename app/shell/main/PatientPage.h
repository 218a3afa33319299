/*
 * Declares the page that edits one patient record. The record commands come in as overrides of
 * RecordPage, a pair of field-exit handlers and an event filter deal with single fields, and
 * typed() hands over the form's content as one PatientForm.
 */
#pragma once

#include "app/shell/main/RecordPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace shell {

// "Patient": the patient's identity, build, address and notes.
class PatientPage : public RecordPage
{
    Q_OBJECT
public:
    PatientPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Patient"); }
    void engineStarted() override;

    void newRecord() override;
    void modifyRecord() override;
    Validation validateRecord() override;
    void cancelRecord() override;
    bool deleteRecord() override;

    // The profession list after its editor changed it.
    void refillProfessions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Being private, this name hides any show() a base class offers to code holding a PatientPage.
    void show();
    void setEditing(bool on);
    PatientForm typed() const;
    void postalCodeLeft();
    void professionLeft();
    void copyPatient();

    QLineEdit *T_NO, *T_Nom, *T_Prenom, *T_BirthDT, *T_LieuNais, *T_Sex, *T_DateCreat, *T_Pat_Use, *T_Pointure, *T_Poids,
        *T_Taille, *T_Adresse, *T_CP, *T_TelOff, *T_TelPrv;
    QComboBox *T_Prof, *T_Ville;
    QPlainTextEdit *TM_Note;
    QLabel *lPatKG, *lPatm, *lPatAge;
    QAction *B_Pat_Print, *B_Pat_List;
};

} // namespace shell
