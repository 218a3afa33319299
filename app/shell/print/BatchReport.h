#pragma once

#include <QString>

namespace shell {

class TF_Data;

// The printout of one stored measure written as a PDF file, without a window: what
// `soleva --report N --pdf FILE` does once the engine runs. False with the reason in `error`
// when the measure is not stored, its recording cannot be loaded, or the file cannot be written.
bool writeMeasureReport(TF_Data &data, int measureKey, const QString &pdf, QString *error);

} // namespace shell
