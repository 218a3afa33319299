#pragma once

#include <QDialog>

#include <array>

class QFormLayout;
class QLabel;
class QTableWidget;
class QToolButton;

namespace shell {

struct PageContext;

// "Calculs et infos": every parameter of one coupled measure of the slots beside its norm, with
// the patient and the recording it comes from; the slot buttons choose the measure shown.
class TfmCalculs : public QDialog
{
    Q_OBJECT
public:
    TfmCalculs(PageContext &context, QWidget *parent);

    void showSlot(int n);
    int shownSlot() const { return m_slot; }
    QTableWidget *values() const { return m_values; }
    // "caption : value unit" of the other parameters, in order.
    QStringList otherParameters() const;

private:
    PageContext &m_context;
    int m_slot = 0;
    std::array<QToolButton *, 4> B_Calcul{};
    QLabel *m_patient, *m_measure, *m_normName;
    QTableWidget *m_values;
    QFormLayout *m_others;
};

} // namespace shell
