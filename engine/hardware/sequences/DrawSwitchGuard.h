#pragma once

#include "engine/frame/DrawOptions.h"

namespace karvel {

// The display switches an acquisition of `kind` clears while it runs (the gait line and the line
// of maxima; for a dynamic one also the heel lines, guide lines, fore/rear shares and the
// positioner), given back whatever happens.
class DrawSwitchGuard
{
public:
    explicit DrawSwitchGuard(int kind);
    ~DrawSwitchGuard();
    DrawSwitchGuard(const DrawSwitchGuard &) = delete;
    DrawSwitchGuard &operator=(const DrawSwitchGuard &) = delete;

private:
    DrawOptions m_options;
    int m_positioner;
};

} // namespace karvel
