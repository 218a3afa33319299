#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace shell::walkway {

// A KVResultOV list of a pass (records of six values), nothing when the engine refuses it.
std::optional<std::vector<float>> walkList(int32_t key, int32_t selector, int32_t footprint);

} // namespace shell::walkway
