#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace shell {

class TF_Data;

// The posturography row a coupled measure's acquisition links to (data.VP), as the slots and
// the search preview read it.
struct PosturoRecord
{
    int key = 0;            // posturo.ID_Acq, the engine's posturography key
    QString code;           // the protocol's code
    QString situation;      // the 7-character situation string
    int stimulation = 0;
    int norm = 0;
    int patientClass = 0;
    int durationMs = 0;
    int frequency = 0;
    QString height;

    // Samples recorded: duration x frequency.
    int samples() const;
    // The situation's first character: 0 eyes open, 1 eyes closed.
    int situationNumber() const;
};

std::optional<PosturoRecord> posturoRecordOf(const TF_Data &data, int acquisition);

// What a coupled measure needs before it can be shown: a height (the row's, else the
// examination's, else the patient's, else `ask`ed), written to the posturography row and to the
// examination and patient where they have none; and the acquisition's weight brought to the
// examination's. Returns the height, empty when nobody gave one (nothing is written then).
// Database failures throw DbError.
QString completeCoupledMeasure(TF_Data &data, int acquisition, int examination,
                               const std::function<QString()> &ask);

// Asked when a coupled measure has no height anywhere, and said when the answer is empty.
QString missingHeightText();

} // namespace shell
