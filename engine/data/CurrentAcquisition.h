#pragma once

#include "engine/data/Acquisition.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>

namespace karvel {

// The engine's one current acquisition. Every export that names an acquisition by its key
// makes it current first; a failed load leaves the object reset (key -1).
Acquisition &currentAcquisition();

// While an acquisition is being made into the current one, loads and edits of it answer
// KV_ACQUISITION_RUNNING.
bool acquisitionRunning();

// Loads `key` from the database, whether current or not: the image count, or a load error.
int32_t reloadAcquisition(int32_t key);
// Loads `key` only when it is not the current one.
int32_t useAcquisition(int32_t key);

// An acquisition loaded apart from the current one, with its results, for a drawing or a window
// of its own: the current acquisition is untouched. Nothing when it cannot be loaded.
std::optional<Acquisition> loadSeparateAcquisition(int32_t key);

// After the images changed: the maximum images and what is computed from the images (the
// results, or the walking-track analysis of a walkway).
void refreshDerivedData(Acquisition &acq);
// The results alone, the images as they are (maximum images included).
void recomputeResults(Acquisition &acq);

// The walking track of a walkway as the analysis reads it, with the engine's threshold and units.
WalkwayInput walkwayInput(const Acquisition &acq);
// The walking-track analysis of a walkway into acq.walk; its diagnostics go to the engine log.
void analyseWalk(Acquisition &acq);

// What the results of an acquisition depend on: its plate and weight, the engine's threshold
// and units.
ResultsContext resultsContext(const Acquisition &acq);

// The medial/lateral side of every sensor for a foot (1 or 2), kept until the images change.
const std::vector<uint8_t> &sensorSides(Acquisition &acq, int foot);

// The pressure (pressure unit) of the sensor under a point of the drawing of image
// `streamIndex` in `drawRect`: 0 at or below the threshold, -1 outside the grid.
double pressureUnderPoint(const Acquisition &acq, int streamIndex, const QRect &drawRect, QPoint point,
                          uint8_t threshold, double pressureFactor);

// An image number as the program gives it, with a foot selector (1 or 2) for dynamic
// acquisitions, to the number of the image in the stream (both 1-based): on a dynamic
// acquisition of 2N images a number above N names the foot's maximum image (2N + 1 or 2N + 2)
// and foot 2 adds N; a static acquisition has only image 1.
int translateImageNumber(const Acquisition &acq, int image, int foot);

// Checks an image number for the export `function`: tells the user and answers false for an
// acquisition without data or a number outside the kind's range (the number then becomes 1).
bool checkImageNumber(const Acquisition &acq, int &image, const char *function);

} // namespace karvel
