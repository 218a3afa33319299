#pragma once

#include "app/shell/analysis/PhaseTimes.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>

// The arithmetic of the curves of a footprint over its images: both feet of a dynamic measure or
// the footprints of a walkway pass, from the values the engine gives per image. Nothing here
// reads a widget or the engine.
namespace shell::footcurves {

// The quantities of the dynamic curves, in the order the page offers them. A walkway pass has no
// speeds: its combined item comes fourth.
enum Item { Forces, Surfaces, MeanPressures, MaxPressures, Speeds, Combined };

// One foot on one image.
struct FootImage
{
    double surface = 0, maxPressure = 0, meanPressure = 0;
};

// The surface, mean or maximum pressure per image.
QList<double> quantity(const QList<FootImage> &images, Item item);

// The force of both feet of one measure per image, in percent of the larger of the two feet's
// peaks; without any load the peak counts as 1 so that the curves stay at 0. The force's unit
// factor is the same for every image and leaves the percentage as it is.
std::array<QList<double>, 2> forcePercents(const std::array<QList<FootImage>, 2> &feet);

// The forward speed of the centre of pressure over a foot's first `lastValid` images from its x
// (mm, image 1 first): 0 on images 1 and 2, then each image's displacement over the contact
// time, smoothed by the two values before it. Values for images 1 .. lastValid.
QList<double> speeds(const QList<double> &x, int lastValid, int frequency);

// Points at abscissa 1, 2 ... (image numbers), or at their times in ms.
QList<QPointF> alongImages(const QList<double> &values, int frequency, bool milliseconds, int first = 1);

// One side of a reference envelope: `values` in table order, the counter starting at `first`,
// both coordinates scaled by the page's factors.
QList<QPointF> envelope(const QList<double> &values, int first, int frequency, bool milliseconds, double sx, double sy);

// The highest y of the curves (0 without any).
double highest(const QList<QList<QPointF>> &curves);
// The highest x.
double rightmost(const QList<QList<QPointF>> &curves);

// A step for the ticks of an axis from 0 to `top`: 1, 2 or 5 times a power of ten, five or six
// ticks.
double tickStep(double top);

// A phase time or duration of `images` images: ms from the time between images, or "%3.1f" of
// the image count; empty when the images are unknown (below 1 for a time, either end unset for
// a phase).
QString phaseText(int images, double msPerImage, int count, bool percent);
// T1..T4 then Ph1..Ph3.
std::array<QString, 7> phaseTexts(const PhaseTimes &times, double msPerImage, int count, bool percent);

// The image a click on a phase chart names: its abscissa in images or ms, rounded.
int clickedImage(double abscissa, int frequency, bool milliseconds);

} // namespace shell::footcurves
