#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace karvel {

// The drawing switches the program sets by number. Codes 1, 2 and 25 share one resolution
// factor (0, 2, 4 or 8; the last call wins); every other code 3..28 is one on/off switch.
class DrawOptions
{
public:
    static constexpr int kFirstCode = 1;
    static constexpr int kLastCode = 28;

    DrawOptions(); // the defaults the engine starts with

    // False for a code outside 1..28. `value` is taken as a byte; non-zero is on.
    bool set(int code, int value);
    bool isOn(int code) const;
    int resolutionFactor() const { return m_resolution; }

    // The block KVSaveConfig keeps: resolution factor, codes 3 to 16 and the axes (17).
    void copySavedBlockFrom(const DrawOptions &other);

    bool operator==(const DrawOptions &) const = default;

private:
    int m_resolution = 0;
    std::array<bool, kLastCode + 1> m_on{};
};

} // namespace karvel
