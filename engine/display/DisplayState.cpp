/*
 * Hands every caller the same DisplayState, built on first use.
 */
#include "engine/display/DisplayState.h"

namespace karvel {

DisplayState &displayState()
{
    static DisplayState state;
    return state;
}

} // namespace karvel
