#pragma once

#include <QPoint>
#include <QSize>

#include <vector>

namespace karvel {

// Appends the pixels of the segment from `from` to `to` as the window system draws a line: the
// end point left out (a polyline does not paint its joints twice; a line that the clipping cut
// short keeps its last pixel), clipped to a box a little larger than a drawing of `size` so that
// a steep line no one sees costs nothing, and with a dotted pen every other run of three pixels
// left out.
void appendSegmentPixels(QPoint from, QPoint to, QSize size, bool dotted, std::vector<QPoint> &pixels);

} // namespace karvel
