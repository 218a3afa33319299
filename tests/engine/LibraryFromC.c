/* The export table is a C header: a C program includes it and calls through it by name. */

#include "engine/include/karvel.h"

int32_t squaresFromC(void)
{
    return KVConfig(KV_OPT_SQUARES, 1);
}
