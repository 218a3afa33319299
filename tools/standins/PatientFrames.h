#pragma once

#include "engine/hardware/SimulatedPatient.h"

#include <cstdint>
#include <vector>

namespace standin {

// The frame the stand-ins show at frame `index` of a plate scanning `rate` times a second: the
// standing patient, or steps of each foot in turn with a pause between them.
std::vector<uint8_t> patientFrame(int64_t index, double rate, bool walking, int columns, int rows);

} // namespace standin
