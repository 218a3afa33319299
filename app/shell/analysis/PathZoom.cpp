#include "app/shell/analysis/PathZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shell::pathzoom {

View afterDrag(const View &saved, QPoint press, QPoint release, int boxWidth)
{
    if (release.x() < press.x())
        return {};
    const int side = std::max(std::abs(release.x() - press.x()), std::abs(release.y() - press.y()));
    if (side < 21 || saved.zoom >= 100 || boxWidth <= 0)
        return saved;
    // The band's corner becomes the drawing's corner, in pixels of the whole plate.
    // The engine draws at most a hundred times the whole plate.
    return {std::min(100.0, saved.zoom * boxWidth / side), saved.dx + int(std::lround(press.x() / saved.zoom)),
            saved.dy + int(std::lround(press.y() / saved.zoom))};
}

View panned(const View &view, QPoint delta)
{
    return {view.zoom, view.dx - int(std::lround(delta.x() / view.zoom)), view.dy - int(std::lround(delta.y() / view.zoom))};
}

} // namespace shell::pathzoom
