#pragma once

#include "app/exchange/SpreadsheetExport.h"

#include <array>

namespace shell {
class TF_Data;
struct MeasureSlot;
struct Units;
} // namespace shell

// What the spreadsheet exports read of a measure in the slots: its records in the database and
// the engine's results, through the helpers the views show them with.
namespace exchange::spreadsheet {

// The patient of a measure as the patient page shows it, "Age" in whole years.
QList<Figure> patientFigures(const shell::TF_Data &data, const shell::MeasureSlot &slot, const shell::Units &units);

// The acquisition block: patient, examination date, time, type, duration, frequency and foot
// (`foot` 1 left, 2 right, 0 none).
Acquisition acquisitionOf(const shell::MeasureSlot &slot, int foot = 0);

// The calculations of a measure: surface and pressures of its shown image, each foot's fore and
// rear load shares, and the path values of a posturography.
QList<Figure> calculationFigures(const shell::TF_Data &data, const shell::MeasureSlot &slot, int reference,
                                 const shell::Units &units);

// The centres of pressure of a measure per image: both feet of a dynamic footprint, each
// footprint of a walkway pass, the whole plate otherwise; a coupled measure's stabilogram.
Track trackOf(const shell::MeasureSlot &slot, int reference, const shell::Units &units);

// The band energies and peaks of a coupled measure's spectra, as the FFT windows show them.
std::optional<Spectrum> spectrumOf(const shell::MeasureSlot &slot, int reference, const std::array<QString, 4> &bands);

// The engine's sensor log of a coupled measure; empty when there is none.
QString sensorLog(const shell::TF_Data &data, const shell::MeasureSlot &slot);

// Decimals of a printf format ("%5.1f": 1); -1 without any.
int decimalsOf(const QString &format);

} // namespace exchange::spreadsheet
