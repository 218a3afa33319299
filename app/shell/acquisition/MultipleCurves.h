#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace shell::acquisition {

// The arithmetic of the multiple acquisitions: curves of the recorded steps or passes, their
// average, the most typical one, the rows they move between and the choice of those kept.
// A curve: (image number from 1, value) points.
using Curve = QList<QPointF>;

// Point by point (by position), the mean of the curves that reach that point.
Curve averageCurve(const QList<Curve> &curves);
// The sum over the points of `curve` of its distance to `reference` (points past the
// reference's end count nothing).
double curveDistance(const Curve &reference, const Curve &curve);
// The earliest of the smallest distances above 0; 0 when none is (a curve without points, or
// one equal to the average, says nothing); -1 without distances.
int typicalIndex(const QList<double> &distances);

// The step proposed for a foot's row: from three steps on the one nearest the row's average,
// with fewer the one chosen (the first when none is); -1 for an empty row.
int proposedStep(const QList<Curve> &curves, int chosen);
// The pass proposed: the one whose feet are nearest the average left and right curves,
// distances rounded to whole numbers; the first of one; -1 without passes.
int proposedPass(const QList<Curve> &left, const QList<Curve> &right);

// The force a step carries in an image, in newtons, from its surface (cm²) and mean pressure in
// the engine's pressure unit: kPa (unit 1), otherwise g/cm².
double stepForce(double surface, double meanPressure, int pressureUnit);

// Moves item `index` of `from` to the end of `to` when `to` has room below `capacity`; the
// following ones move up. False, nothing moved, otherwise.
template <class T>
bool moveAcross(QList<T> &from, QList<T> &to, int index, int capacity)
{
    if (index < 0 || index >= from.size() || to.size() >= capacity)
        return false;
    to.append(from.takeAt(index));
    return true;
}

// The index a chosen item takes once item `removed` left its row: -1 when it was the one.
int indexAfterRemoval(int chosen, int removed);

// The places (0-based) to store in place order: every held one, or the held ones checked.
QList<int> placesToStore(bool all, const QList<bool> &held, const QList<bool> &checked);
// The numbers (1-based) of places joined by "-": "1-3".
QString placeNumbers(const QList<int> &places);

} // namespace shell::acquisition
