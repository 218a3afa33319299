#include "engine/frame/DrawOptions.h"

namespace karvel {

namespace {

bool isResolutionCode(int code) { return code == 1 || code == 2 || code == 25; }

int resolutionOf(int code) { return code == 1 ? 2 : code == 2 ? 4 : 8; }

} // namespace

DrawOptions::DrawOptions()
{
    for (int code : {5, 6, 7, 8, 9, 10, 11, 12, 16, 20, 21, 26})
        m_on[size_t(code)] = true;
}

bool DrawOptions::set(int code, int value)
{
    if (code < kFirstCode || code > kLastCode)
        return false;
    const bool on = static_cast<uint8_t>(value) != 0;
    if (isResolutionCode(code))
        m_resolution = on ? resolutionOf(code) : 0;
    else
        m_on[size_t(code)] = on;
    return true;
}

bool DrawOptions::isOn(int code) const
{
    if (code < kFirstCode || code > kLastCode)
        return false;
    if (isResolutionCode(code))
        return m_resolution == resolutionOf(code);
    return m_on[size_t(code)];
}

void DrawOptions::copySavedBlockFrom(const DrawOptions &other)
{
    m_resolution = other.m_resolution;
    for (int code = 3; code <= 17; ++code)
        m_on[size_t(code)] = other.m_on[size_t(code)];
}

} // namespace karvel
