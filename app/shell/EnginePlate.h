#pragma once

#include "engine/include/karvel.h"

namespace shell {

// What the engine's plates are, for the windows that lay themselves out by them.

// The plate the engine records with is the walkway.
inline bool plateIsWalkway() { return KVGetPlateAcq() == 12; }
// The plate of the acquisition last loaded is the walkway.
inline bool measurePlateIsWalkway() { return KVGetPlateMeasure() == 12; }
// The plate of the acquisition last loaded is twice as wide as tall.
inline bool measurePlateIsWide() { return KVGetPlateMeasure() == 13; }

} // namespace shell
