#pragma once

#include "engine/data/Acquisition.h"

#include <cstdint>
#include <optional>
#include <span>

namespace karvel {

// Geometric rework of an acquisition's images. Pure functions over the acquisition in memory;
// the caller rebuilds the results afterwards.

// The recorded images a foot selector names: 0 all, 1 the first half, 2 the second half.
struct ImageRange
{
    int first = 0;
    int count = 0;
};
ImageRange imageRange(const Acquisition &acq, int selector);

enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3 };

// Moves every image of the range by one cell; refused (false, nothing moved) when a cell that
// would leave the grid is occupied (above `threshold`) in any image.
bool moveImages(Acquisition &acq, ImageRange range, Direction direction, uint8_t threshold);

// Quarter turns on a square grid; false (nothing turned) on any other grid.
bool turnQuarter(Acquisition &acq, ImageRange range, bool clockwise);
void turnHalf(Acquisition &acq, ImageRange range);
void mirrorLeftRight(Acquisition &acq, ImageRange range);

// The image whose extent decides a centring of the selector; -1 when none.
int referenceImage(const Acquisition &acq, int selector);

// Centres the range on the reference image's occupied rows, then columns (or columns, then
// rows), one refusable move at a time. Keeps the shifts in the acquisition.
void centreVertically(Acquisition &acq, int selector, uint8_t threshold);
void centreHorizontally(Acquisition &acq, int selector, uint8_t threshold);
// Both, rows first.
void centreBoth(Acquisition &acq, int selector, uint8_t threshold);

// Per cell, the largest value of the images each maximum image summarises.
void rebuildMaximumImages(Acquisition &acq);

// Clears the columns of one half of the plate (1: the right half, 2: the left half) in the range.
void clearOtherHalf(Acquisition &acq, ImageRange range, int keptFoot);

// The share (%) of the image's load above the threshold carried by one half of the plate
// (foot 1: the left columns, 2: the right ones); 0 for an empty image.
double halfPlateLoadShare(const Acquisition &acq, int imageIndex, int foot, uint8_t threshold);

// The last image of a half (counted from 1) with a cell above the threshold outside cell 0,
// searching from the end down to its second image; 1 when none.
int lastValidImage(const Acquisition &acq, int foot, uint8_t threshold);

// Drops the empty tail of both feet of a dynamic acquisition, keeping as many images per foot
// as the longer foot needs.
void trimDynamic(Acquisition &acq, uint8_t threshold);

// A time window of the acquisition as a new acquisition (0-based image numbers within each
// foot); nothing when the window does not fit.
std::optional<Acquisition> intermediateSequence(const Acquisition &acq, int leftFrom, int leftTo,
                                                int rightFrom, int rightTo);

// Turns a freshly recorded step so that it points up the plate and tells which foot it is
// (1 left, 2 right), from how its centre of pressure travels; then centres it. The results must
// be those of the step's images.
int orientStep(Acquisition &acq, uint8_t threshold);

// Turns one image about its centre by whole degrees (positive: clockwise on screen), as a
// picture of 8 x 8 pixels per sensor in greys is turned with nearest-neighbour sampling and read
// back 4 pixels inside each cell: values below the threshold and sensors turned in from outside
// the picture read 0, and so do the last row and column.
void rotateImage(std::span<uint8_t> image, int columns, int rows, int degrees, uint8_t threshold);

// Scales the recorded images so that the largest cell (of the first image for still kinds)
// becomes 255.
void normaliseTo255(Acquisition &acq);

} // namespace karvel
