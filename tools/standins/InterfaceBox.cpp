// Stand-in for the interface-box libraries (built under both of their names): 40 x 40 images
// of the simulated patient, 100 a second.

#include "tools/standins/PatientFrames.h"
#include "tools/standins/StandinScript.h"

#include <cstdint>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int32_t image(uint8_t *buffer, int side)
{
    standin::Script &s = standin::script();
    if (s.call())
        return -1;
    const auto frame = standin::patientFrame(s.frame++, s.rate > 0 ? s.rate : 100.0, s.walking != 0, side, side);
    std::memcpy(buffer, frame.data(), frame.size());
    if (s.busy > 0) {
        --s.busy;
        return -2;
    }
    return 0;
}

} // namespace

EXPORT int32_t init_interface_tessin(int32_t) { return standin::script().call() ? -1 : 0; }
EXPORT int32_t acquisition_image_tessin4040(int32_t, uint8_t *buffer) { return image(buffer, 40); }
EXPORT int32_t acquisition_image_tessin(int32_t, uint8_t *buffer) { return image(buffer, 40); }
// The oldest stub family: present so that binding finds it; no plate of it is read.
EXPORT int32_t init_interface_qor38(int32_t) { return -1; }
EXPORT int32_t reglage_tension_sortie_qor38(int32_t) { return -1; }
EXPORT int32_t acquisition_image_qor38(int32_t, uint8_t *) { return -1; }
