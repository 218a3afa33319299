/*
 * Keeps three levels in non-increasing order around the changed one: 75/50/25 with 80 in the
 * middle becomes 80/80/25.
 */
#include "app/shell/analysis/IsoOrder.h"

#include <algorithm>

namespace shell {

std::array<int, 3> orderIsoValues(std::array<int, 3> v, int changed)
{
    changed = std::clamp(changed, 0, 2);
    for (int i = changed + 1; i < 3; ++i)
        v[size_t(i)] = std::min(v[size_t(i)], v[size_t(i - 1)]);
    for (int i = changed - 1; i >= 0; --i)
        v[size_t(i)] = std::max(v[size_t(i)], v[size_t(i + 1)]);
    return v;
}

} // namespace shell
