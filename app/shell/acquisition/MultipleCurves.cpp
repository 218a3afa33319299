/*
 * Finds which recorded step or pass is nearest the average of its row, and does the index and unit
 * sums around that choice. proposedStep() and proposedPass() chain averageCurve(), curveDistance()
 * and typicalIndex(). The functions keep no state, and an index of -1 stands for no choice.
 */
#include "app/shell/acquisition/MultipleCurves.h"

#include <cmath>

namespace shell::acquisition {

Curve averageCurve(const QList<Curve> &curves)
{
    qsizetype length = 0;
    for (const Curve &c : curves)
        length = std::max(length, c.size());
    Curve average;
    // length is the longest curve's, so at least one curve reaches each i and count is never 0.
    // Curves with values (10, 20) and (30) average to 20 at both points.
    for (qsizetype i = 0; i < length; ++i) {
        double sum = 0;
        int count = 0;
        for (const Curve &c : curves)
            if (i < c.size()) {
                sum += c[i].y();
                ++count;
            }
        average << QPointF(double(i + 1), sum / count);
    }
    return average;
}

double curveDistance(const Curve &reference, const Curve &curve)
{
    double sum = 0;
    for (qsizetype i = 0; i < std::min(reference.size(), curve.size()); ++i)
        sum += std::abs(reference[i].y() - curve[i].y());
    return sum;
}

int typicalIndex(const QList<double> &distances)
{
    if (distances.isEmpty())
        return -1;
    int best = -1;
    // The strict comparison keeps the earlier of two equals: {0, 5, 3, 3} gives 2. {0, 0} leaves
    // best at -1, which the return turns into 0.
    for (int j = 0; j < distances.size(); ++j)
        if (distances[j] > 0 && (best < 0 || distances[j] < distances[best]))
            best = j;
    return std::max(best, 0);
}

int proposedStep(const QList<Curve> &curves, int chosen)
{
    if (curves.isEmpty())
        return -1;
    if (curves.size() < 3)
        return chosen >= 0 && chosen < curves.size() ? chosen : 0;
    const Curve average = averageCurve(curves);
    QList<double> distances;
    for (const Curve &c : curves)
        distances << curveDistance(average, c);
    return typicalIndex(distances);
}

int proposedPass(const QList<Curve> &left, const QList<Curve> &right)
{
    if (left.size() < 2)
        return left.isEmpty() ? -1 : 0;
    const Curve leftAverage = averageCurve(left), rightAverage = averageCurve(right);
    QList<double> distances;
    // Rounding makes near equals tie, and a tie goes to the earlier pass: 12.4 and 11.6 both
    // become 12.
    for (qsizetype j = 0; j < left.size(); ++j)
        distances << std::round(curveDistance(leftAverage, left[j])
                                + (j < right.size() ? curveDistance(rightAverage, right[j]) : 0.0));
    return typicalIndex(distances);
}

double stepForce(double surface, double meanPressure, int pressureUnit)
{
    // 1 kPa is 0.1 N/cm², so 20 cm² at 50 kPa carry 100 N. 1 g/cm² is 0.09807 kPa, so 20 cm² at
    // 500 g/cm² carry 98.07 N.
    return pressureUnit == 1 ? surface * (meanPressure / 10) : surface * meanPressure * 0.09807 / 10;
}

int indexAfterRemoval(int chosen, int removed)
{
    if (chosen == removed)
        return -1;
    return chosen > removed ? chosen - 1 : chosen;
}

QList<int> placesToStore(bool all, const QList<bool> &held, const QList<bool> &checked)
{
    QList<int> places;
    // Places past the end of checked count as unchecked.
    for (int i = 0; i < held.size(); ++i)
        if (held[i] && (all || (i < checked.size() && checked[i])))
            places << i;
    return places;
}

QString placeNumbers(const QList<int> &places)
{
    QStringList numbers;
    for (int p : places)
        numbers << QString::number(p + 1);
    return numbers.join(QLatin1Char('-'));
}

} // namespace shell::acquisition
