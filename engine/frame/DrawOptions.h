#pragma once

#include "engine/include/karvel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace karvel {

// The drawing switches the program sets by number (KV_OPT_...). The three resolution codes
// share one factor (0, 2, 4 or 8; the last call wins); every other code is one on/off switch.
class DrawOptions
{
public:
    static constexpr int kFirstCode = KV_OPT_FIRST;
    static constexpr int kLastCode = KV_OPT_LAST;

    DrawOptions(); // the defaults the engine starts with

    // False for a code outside the KV_OPT_ range. `value` is taken as a byte; non-zero is on.
    bool set(int code, int value);
    bool isOn(int code) const;
    int resolutionFactor() const { return m_resolution; }

    // The block KVSaveConfig keeps: resolution factor, the switches from KV_OPT_SQUARES to KV_OPT_AXES.
    void copySavedBlockFrom(const DrawOptions &other);

    bool operator==(const DrawOptions &) const = default;

private:
    int m_resolution = 0;
    std::array<bool, kLastCode + 1> m_on{};
};

} // namespace karvel
