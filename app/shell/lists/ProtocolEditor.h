#pragma once

#include "app/shell/lists/CodeListEditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace shell {

// "Protocoles d'Acquisition": the posturography protocols, each a code, a duration, a frequency
// and up to four measures, every measure a situation (eyes, six stimulations) and a norm.
class TfmGestionTypes : public CodeListEditor
{
    Q_OBJECT
public:
    explicit TfmGestionTypes(TF_Data &data, QWidget *parent = nullptr);

    // The longest duration a protocol takes, in seconds.
    static constexpr double kLongest = 102.4;

    QLineEdit *edCode;
    QComboBox *cbDuree, *cbFreq, *cbNbMesures, *cbNorm[4];
    QCheckBox *chkPressions;
    // Per measure: the eyes, then the six stimulations; item 1 ("Fermés", "Avec") is drawn red.
    std::array<std::array<QComboBox *, 7>, 4> situation;

protected:
    void showRow(const std::optional<Row> &row) override;
    Row formRow() const override;
    QString refusal() const override;
    void clearForm() override;

private:
    void showMeasures(int count);
    void capDuration();
    QWidget *m_panels[4];
};

} // namespace shell
