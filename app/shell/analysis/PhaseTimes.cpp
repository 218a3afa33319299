/*
 * Fills a step's four phase times from successive clicks and returns the updated copy, sorted with
 * unset times last.
 */
#include "app/shell/analysis/PhaseTimes.h"

#include <algorithm>

namespace shell {

PhaseTimes addPhaseClick(PhaseTimes t, int image, int imageCount)
{
    const auto set = [](int time) { return time >= 1; };
    if (image < 2 || set(t[3]))
        return t;
    t[0] = 1;
    if (!set(t[1])) {
        t[1] = image;
    } else if (!set(t[2])) {
        // The second click may come before the first: 12 then 8 in 30 images gives 1, 12, 8, 30,
        // which the sort turns into 1, 8, 12, 30.
        t[2] = image;
        t[3] = imageCount;
    }
    // Unset times stay at the end.
    std::sort(t.begin(), t.end(), [&](int a, int b) { return set(a) && (!set(b) || a < b); });
    return t;
}

} // namespace shell
