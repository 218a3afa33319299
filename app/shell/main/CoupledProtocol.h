#pragma once

#include "app/shell/data/Tables.h"
#include "app/shell/dialogs/Dialogs.h"

#include <QStringList>

#include <array>
#include <optional>

class QComboBox;
class QLabel;

namespace shell {

class TF_Data;

// A posturography protocol of the type table: its measures, each in a situation (the 7-digit
// string: the eyes, then the six stimulations) with its norm, all at one duration and rate.
struct Protocol
{
    QString code;
    double durationSeconds = 0;
    int frequency = 0;
    QStringList situations;        // one per measure, 1 to 4
    std::array<int, 4> norms{};    // FK_NORM_1..4
    bool pressures = false;        // the pressure plate records too

    static Protocol fromRow(const Row &row);
};

// "Paramètres d'acquisition" of the coupled acquisitions: the protocol, chosen among the type
// table's, with what it records.
class TfmParamCou : public SmallDialog
{
    Q_OBJECT
public:
    explicit TfmParamCou(TF_Data &data, QWidget *parent = nullptr);
    // The protocols anew, the one of the patient's latest coupled measure chosen: in the
    // examination `examination`, else in the ones before it.
    void prepare(int patient, int examination);
    std::optional<Protocol> protocol() const;

    QComboBox *cbCode;

private:
    void show(int index);

    TF_Data &m_data;
    QList<Row> m_protocols;
    QLabel *m_duration, *m_frequency, *m_measures, *m_images, *m_pressures;
};

// "Acquisition": where the patient stands for the next measure of a protocol. It stays up while
// the engine shows the live image: "&Ok" starts the recording, "&Annuler" stops it.
class TfmMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit TfmMsgBox(QWidget *parent = nullptr);
    void showSituation(const QString &situationText);

private:
    QLabel *m_text;
    QPushButton *m_ok;
};

} // namespace shell
