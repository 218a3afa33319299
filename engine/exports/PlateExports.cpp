// The configured plate and the plate of the current acquisition.

#include "engine/data/CurrentAcquisition.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"

using namespace karvel;

extern "C" {

int32_t KVGetPlateAcq(void)
{
    return guarded("KVGetPlateAcq", int32_t(-1), [] { return int32_t(engine().plate.platform); });
}

// Can differ from KVGetPlateAcq when the current acquisition was recorded on another plate than
// the configured one.
int32_t KVGetPlateMeasure(void)
{
    return guarded("KVGetPlateMeasure", int32_t(-1),
                   [] { return int32_t(currentAcquisition().plate.platform); });
}

// Works from the platform number alone, so the posturo plate mode bit that KVGetConfiguration adds
// is not included.
int32_t KVGetPlateCapabilities(int32_t platform)
{
    return guarded("KVGetPlateCapabilities", int32_t(0), [&] { return capabilityBits(capabilitiesOf(platform)); });
}

} // extern "C"
