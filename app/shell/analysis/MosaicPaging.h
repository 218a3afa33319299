#pragma once

namespace shell {

// Which images of a measure a mosaic shows: first..last (1-based) in a grid x grid layout.
// The window never starts below 1 nor ends past the last image.
struct MosaicPaging
{
    int count = 0; // images of the measure
    int first = 1;
    int last = 1;
    int grid = 1;

    // Images 1..min(count, 100), with the grid that just holds them.
    static MosaicPaging open(int count);

    bool canZoomIn() const { return grid > 2; }
    bool canZoomOut() const { return grid * grid < count; }
    // Fewer, larger cells from the same first image.
    void zoomIn();
    // More, smaller cells; near the end the window moves back so that the last image shows.
    void zoomOut();
    // One page less one image back or forth, so the edge image stays in sight.
    void previous();
    void next();

    // The image under a cell, or 0 past the window's last image.
    int imageAt(int row, int column) const;

private:
    int page() const { return grid * grid; }
    void fit();
};

} // namespace shell
