// The shared library's own translation unit: it links the whole engine in and checks, at build
// time, that the export table still compiles as plain C declarations.

#include "engine/include/karvel.h"

static_assert(sizeof(int32_t) == 4, "the export table passes 32-bit integers");
