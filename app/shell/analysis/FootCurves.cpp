/*
 * Turns values per image into curve points, percentages, axis steps and phase texts, with no state
 * kept between calls. Values run from image 1 at index 0, and alongImages() gives them their
 * abscissa in images or ms, which clickedImage() converts back. The phase functions treat a time
 * below 1 as unset.
 */
#include "app/shell/analysis/FootCurves.h"

#include <algorithm>
#include <cmath>

namespace shell::footcurves {

QList<double> quantity(const QList<FootImage> &images, Item item)
{
    QList<double> values;
    values.reserve(images.size());
    for (const FootImage &i : images)
        values << (item == Surfaces ? i.surface : item == MeanPressures ? i.meanPressure : i.maxPressure);
    return values;
}

// Both feet are divided by one common peak: peaks of 400 and 500 become 80 % and 100 %, so the
// feet stay comparable.
std::array<QList<double>, 2> forcePercents(const std::array<QList<FootImage>, 2> &feet)
{
    std::array<QList<double>, 2> forces;
    double peak = 0;
    for (size_t f = 0; f < 2; ++f)
        for (const FootImage &i : feet[f]) {
            forces[f] << i.surface * i.meanPressure;
            peak = std::max(peak, forces[f].back());
        }
    if (peak <= 0)
        peak = 1;
    for (QList<double> &foot : forces)
        for (double &v : foot)
            v = 100.0 * v / peak;
    return forces;
}

QList<double> speeds(const QList<double> &x, int lastValid, int frequency)
{
    const int e = std::min<int>(lastValid, int(x.size()));
    if (e < 1 || frequency <= 0)
        return {};
    const double contact = double(e) / frequency; // seconds
    QList<double> y;
    y.reserve(e);
    // k is the image number, so x[k - 1] is this image and y[k - 2] the previous result; starting
    // the formula at 3 keeps y[k - 3] in range. With 50 images at 100 Hz the contact lasts 0.5 s,
    // and a 1 mm move gives |v| = 40 and, on image 3, 40 / 3.4 = 11.8.
    for (int k = 1; k <= e; ++k) {
        if (k <= 2) {
            y << 0.0;
            continue;
        }
        const double v = (x[k - 2] - x[k - 1]) / contact * 20;
        y << (3.4 * y[k - 2] + std::abs(v) - y[k - 3]) / 3.4;
    }
    return y;
}

QList<QPointF> alongImages(const QList<double> &values, int frequency, bool milliseconds, int first)
{
    QList<QPointF> points;
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double image = double(first + i);
        points << QPointF(milliseconds && frequency > 0 ? image * 1000.0 / frequency : image, values[i]);
    }
    return points;
}

QList<QPointF> envelope(const QList<double> &values, int first, int frequency, bool milliseconds, double sx, double sy)
{
    QList<QPointF> points = alongImages(values, frequency, milliseconds, first);
    for (QPointF &p : points)
        p = QPointF(p.x() * sx, p.y() * sy);
    return points;
}

namespace {

// The largest coordinate of the curves' points, 0 without any.
double largest(const QList<QList<QPointF>> &curves, qreal (QPointF::*coordinate)() const)
{
    double top = 0;
    for (const QList<QPointF> &c : curves)
        for (const QPointF &p : c)
            top = std::max(top, (p.*coordinate)());
    return top;
}

} // namespace

double highest(const QList<QList<QPointF>> &curves) { return largest(curves, &QPointF::y); }

double rightmost(const QList<QList<QPointF>> &curves) { return largest(curves, &QPointF::x); }

// A top of 70 gives rough 11.7 and power 10, so the step is 20; a top of 48 gives rough 8, beyond
// 5 times its power, and falls through to 10. The negated test also sends NaN to 1.
double tickStep(double top)
{
    if (!(top > 0))
        return 1;
    const double rough = top / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

QString phaseText(int images, double msPerImage, int count, bool percent)
{
    if (percent)
        return count > 0 ? QString::asprintf("%3.1f", 100.0 * images / count).trimmed() : QString();
    return QString::number(std::lround(images * msPerImage));
}

std::array<QString, 7> phaseTexts(const PhaseTimes &t, double msPerImage, int count, bool percent)
{
    std::array<QString, 7> texts;
    for (size_t i = 0; i < 4; ++i)
        if (t[i] >= 1)
            texts[i] = phaseText(t[i], msPerImage, count, percent);
    // A phase lasts from one time to the next and needs both: T1 = 3 and T2 = 10 at 10 ms per
    // image give Ph1 = 70.
    for (size_t i = 0; i < 3; ++i)
        if (t[i] >= 1 && t[i + 1] >= 1)
            texts[4 + i] = phaseText(t[i + 1] - t[i], msPerImage, count, percent);
    return texts;
}

// Inverse of alongImages() with its default start: 250 ms at 100 Hz is image 25.
int clickedImage(double abscissa, int frequency, bool milliseconds)
{
    return int(std::lround(milliseconds && frequency > 0 ? abscissa * frequency / 1000.0 : abscissa));
}

} // namespace shell::footcurves
