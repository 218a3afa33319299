/*
 * Turns a frame number into a pressure image by converting it to seconds and asking one shared
 * simulated patient to stand or step.
 */
#include "tools/standins/PatientFrames.h"

namespace standin {

std::vector<uint8_t> patientFrame(int64_t index, double rate, bool walking, int columns, int rows)
{
    static const karvel::sim::SimulatedPatient patient(7);
    std::vector<uint8_t> image(size_t(columns) * rows);
    const double t = double(index) / rate;
    if (!walking) {
        patient.standing(t, columns, rows, image);
        return image;
    }
    constexpr double kPause = 0.5;
    const double cycle = karvel::sim::SimulatedPatient::kStepSeconds + kPause;
    // Even cycles use foot 1, odd ones foot 2. During the pause the phase passed on is beyond 1.
    const auto step = int64_t(t / cycle);
    patient.step((t - double(step) * cycle) / karvel::sim::SimulatedPatient::kStepSeconds, int(step % 2) + 1, columns,
                 rows, image);
    return image;
}

} // namespace standin
