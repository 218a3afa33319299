/*
 * Carries the record commands of the main window to the examination record and shows the result in
 * a form it owns through Qt parenting.
 */
#pragma once

#include "app/shell/main/RecordPage.h"

namespace shell {

class TfmExamen;

// "Examen": the current examination, its interview and clinical examination.
class ExaminationPage : public RecordPage
{
    Q_OBJECT
public:
    ExaminationPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Examen"); }
    void engineStarted() override;
    void updateButtons() override;

    void newRecord() override;
    void modifyRecord() override;
    Validation validateRecord() override;
    void cancelRecord() override;
    bool deleteRecord() override;

    // Lets the main window refill the form's lists after one of them was edited.
    TfmExamen *form() const { return m_form; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Hides QWidget::show(): within this class the name refreshes the fields and does not change
    // visibility.
    void show();

    TfmExamen *m_form;
    QAction *B_Notes, *B_Exa_Print;
};

} // namespace shell
