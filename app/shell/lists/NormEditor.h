#pragma once

#include "app/shell/lists/CodeListEditor.h"
#include "app/shell/main/Units.h"

class QLineEdit;

namespace shell {

// "Normes": the posturography norms, each a code with the minimum, maximum and mean of ten
// indices. A norm still used goes through the reassignment wizard when deleted.
class TfmDefNormes : public CodeListEditor
{
    Q_OBJECT
public:
    TfmDefNormes(TF_Data &data, const Units &units, QWidget *parent = nullptr);

    // The field of an index ("SURF", "LONG", ...) and an end ("_Min", "_Max", "_Moy").
    QLineEdit *value(const QString &index, const QString &end) const;
    QLineEdit *edCode;

protected:
    void showRow(const std::optional<Row> &row) override;
    Row formRow() const override;
    QString refusal() const override;
    void clearForm() override;
    void remove(int key, const QString &code) override;

private:
    QList<QLineEdit *> m_values; // index by index, min, max, mean
};

} // namespace shell
