#pragma once

#include <array>

namespace shell {

// The three iso-pressure percentages, first >= second >= third. A changed box keeps its value:
// a neighbour that no longer fits takes it, and so on along the row.
std::array<int, 3> orderIsoValues(std::array<int, 3> values, int changed);

// "Défaut".
constexpr std::array<int, 3> kDefaultIsoValues{75, 50, 0};

} // namespace shell
