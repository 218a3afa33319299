/*
 * Keeps the drawing switches in an array indexed by their code, with the resolution codes diverted
 * to one shared factor. Reading and writing go through the same range and resolution tests, so the
 * array entries of the resolution codes stay false and unused.
 */
#include "engine/frame/DrawOptions.h"

namespace karvel {

namespace {

bool isResolutionCode(int code)
{
    return code == KV_OPT_RESOLUTION_2 || code == KV_OPT_RESOLUTION_4 || code == KV_OPT_RESOLUTION_8;
}

// Call it only with a resolution code: whatever is not 2 or 4 counts as 8.
int resolutionOf(int code) { return code == KV_OPT_RESOLUTION_2 ? 2 : code == KV_OPT_RESOLUTION_4 ? 4 : 8; }

} // namespace

DrawOptions::DrawOptions()
{
    for (int code : {KV_OPT_CENTRE_ICON, KV_OPT_LEFT_CENTRE_ICON, KV_OPT_RIGHT_CENTRE_ICON, KV_OPT_MAXIMUM_ICON,
                     KV_OPT_GAIT_LINE, KV_OPT_LEFT_PATH, KV_OPT_RIGHT_PATH, KV_OPT_MAXIMA_LINE, KV_OPT_OVERLAYS,
                     KV_OPT_MEASURES, KV_OPT_JOINED_POINTS, KV_OPT_POSTURO_SERIES})
        m_on[size_t(code)] = true;
}

bool DrawOptions::set(int code, int value)
{
    if (code < kFirstCode || code > kLastCode)
        return false;
    // Only the low byte counts: 256 is off, 257 is on.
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
    // Relies on the codes from squares to axes being consecutive; switches outside that block keep
    // their own values.
    for (int code = KV_OPT_SQUARES; code <= KV_OPT_AXES; ++code)
        m_on[size_t(code)] = other.m_on[size_t(code)];
}

} // namespace karvel
