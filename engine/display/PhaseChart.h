#pragma once

#include "engine/compute/WalkwayAnalysis.h"

#include <QImage>
#include <QSize>

namespace karvel {

class Palette;

// The phase chart of a walk: four rows ("Pied gauche", "Pied droit", "Double Appui",
// "Simple Appui") in palette slot 36, with each footprint's contact, the double supports and the
// single supports across the pass and their durations. Drawn only when the walk has a result for
// every image and the global one; otherwise the image is left blank and the reason logged.
QImage renderPhaseChart(const WalkResults &walk, int recordedImages, double frequency, QSize size,
                        int dictionaryLanguage, const Palette &palette);

} // namespace karvel
