// Stand-in for the multiplexer mat's library: a 64 x 64 grid whose centre 48 x 48 cells carry
// the simulated patient, scanned 150 times a second.

#include "tools/standins/PatientFrames.h"
#include "tools/standins/StandinScript.h"

#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Value
{
    uint8_t value;
    uint8_t pad[3];
    int32_t reading;
};

uint8_t grid[64][64];
bool measuring = false;

void scan()
{
    standin::Script &s = standin::script();
    const auto image = standin::patientFrame(s.frame++, s.rate > 0 ? s.rate : 150.0, s.walking != 0, 48, 48);
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c)
            grid[r][c] = 0;
    // The engine reads cell (r, c) of its image at grid row r + 8, column 63 - (c + 8).
    for (int r = 0; r < 48; ++r)
        for (int c = 0; c < 48; ++c)
            grid[r + 8][63 - (c + 8)] = image[size_t(r) * 48 + c];
}

} // namespace

EXPORT int32_t muxTest() { return standin::script().call() ? 1 : 0; }

EXPORT int32_t muxOpen()
{
    if (standin::script().call())
        return 1;
    return 0;
}

EXPORT int32_t muxSetPictures(int32_t) { return standin::script().call() ? -1 : 0; }

EXPORT int32_t muxMeasure()
{
    measuring = !standin::script().call();
    return measuring ? 0 : -1;
}

EXPORT int32_t muxClose()
{
    measuring = false;
    return standin::script().call() ? -1 : 0;
}

EXPORT int32_t muxGetPictures(int32_t *count)
{
    standin::Script &s = standin::script();
    *count = 0;
    if (s.call() || !measuring || !s.ready)
        return -1;
    scan();
    *count = 1;
    return 0;
}

EXPORT int32_t muxGetWert(int32_t, int32_t row, int32_t column, Value *value)
{
    if (row < 0 || row > 63 || column < 0 || column > 63)
        return -1;
    value->value = grid[row][column];
    value->reading = grid[row][column];
    return 0;
}
