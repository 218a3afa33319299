/*
 * Reads an engine list in two calls: the first passes no buffer and takes the count, the second
 * fills a vector of that size, trimmed to the count it reports.
 */
#include "app/shell/analysis/walkway/WalkLists.h"

#include "engine/include/karvel.h"

namespace shell::walkway {

std::optional<std::vector<float>> walkList(int32_t key, int32_t selector, int32_t footprint)
{
    int32_t count = 0;
    if (KVResultOV(key, selector, footprint, nullptr, 0, &count) <= 0)
        return std::nullopt;
    std::vector<float> values(size_t(count > 0 ? count : 0));
    if (KVResultOV(key, selector, footprint, values.data(), int32_t(values.size()), &count) <= 0)
        return std::nullopt;
    values.resize(size_t(count));
    return values;
}

} // namespace shell::walkway
