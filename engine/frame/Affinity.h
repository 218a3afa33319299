#pragma once

#include <cstdint>

namespace karvel {

// The processor mask the engine restricts its host to: two processors (mask 3) → processor 0,
// four (mask 15) → processors 0 and 1; any other mask stays as it is.
uint64_t restrictedAffinity(uint64_t systemMask);

// Applies that rule to the whole process (every thread) through sched_setaffinity.
void restrictProcessAffinity();

} // namespace karvel
