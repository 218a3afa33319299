// The walkway's info and data blocks as they come off its two pipes.

#include "engine/hardware/WalkwayBlocks.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int modules = data[0] % 17; // 0 and 16 are no walkway at all
    uint16_t infoBytes = 0;
    std::memcpy(&infoBytes, data + 1, 2);
    data += 3;
    size -= 3;
    const size_t info = std::min<size_t>(infoBytes, size);
    const auto decoded = karvel::walkway::decodeBlock({data, info}, {data + info, size - info}, modules);
    if (decoded && decoded->images.size() != size_t(decoded->count()) * size_t(modules) * karvel::walkway::kModuleCells)
        __builtin_trap();
    return 0;
}
