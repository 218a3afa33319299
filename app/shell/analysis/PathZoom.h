#pragma once

#include <QPoint>

// The zoom and pan of the drawing of the centre-of-pressure paths: a rubber band drawn left to
// right zooms on it, drawn right to left goes back to the whole plate; a right drag pans.
namespace shell::pathzoom {

struct View
{
    double zoom = 1;
    int dx = 0, dy = 0; // offsets in pixels of the whole-plate drawing

    bool operator==(const View &) const = default;
};

// The view after a left drag from `press` to `release` over a box `boxWidth` pixels wide, `saved`
// being the view when the button went down: a band under 21 pixels, or a zoom already at 100,
// keeps the view.
View afterDrag(const View &saved, QPoint press, QPoint release, int boxWidth);

// The view moved by a right drag of `delta` pixels.
View panned(const View &view, QPoint delta);

} // namespace shell::pathzoom
