#pragma once

#include "engine/include/karvel.h"

namespace shell {

// What the engine's plates can do, for the windows that lay themselves out by them.

// The plate the engine records with is the walkway.
inline bool plateIsWalkway() { return KVGetConfiguration(KV_CONF_PLATE_CAPABILITIES) & KV_CAP_WALKWAY; }
// The plate of the acquisition last loaded is the walkway.
inline bool measurePlateIsWalkway() { return KVGetPlateCapabilities(KVGetPlateMeasure()) & KV_CAP_WALKWAY; }

} // namespace shell
