/*
 * Turns the values of the lateral and medial halves of a foot into curves and readings, and the
 * walkway's gait values into table text. Two builders fill the same SideCurves: sideCurves() works
 * out differences and ratios itself, while walkwayCurves() takes them ready from the engine and
 * leaves the two sides empty. readingAt() relies on that emptiness to tell which values exist.
 * Nothing is kept between calls.
 */
#include "app/shell/analysis/SideSeries.h"

#include "app/shell/analysis/ZoneGeometry.h"
#include "app/shell/analysis/walkway/WalkCurves.h"

#include <algorithm>

namespace shell {

// Force is not stored in SideValues; it is worked out from mean pressure and surface, so the units
// must be those the values were read in.
double sideValue(SideQuantity quantity, const SideValues &side, const ShownUnits &units)
{
    switch (quantity) {
    case SideQuantity::Force:
        return forceNewtons(side.meanPressure, side.surface, units.pressure, units.system);
    case SideQuantity::Surface:
        return side.surface;
    case SideQuantity::MeanPressure:
        return side.meanPressure;
    case SideQuantity::MaxPressure:
        return side.maxPressure;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

QList<QPointF> lateralMinusMedial(SideQuantity quantity, const QList<SideValues> &lateral, const QList<SideValues> &medial,
                                  const ShownUnits &units)
{
    QList<QPointF> points;
    // An image present on one side only is dropped: 5 lateral and 4 medial values give 4 points,
    // at x = 1 to 4.
    const qsizetype n = std::min(lateral.size(), medial.size());
    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        points << QPointF(double(i + 1), sideValue(quantity, lateral[i], units) - sideValue(quantity, medial[i], units));
    return points;
}

double lateralMedialIndex(SideQuantity quantity, const SideValues &lateral, const SideValues &medial, const ShownUnits &units)
{
    const double below = sideValue(quantity, medial, units);
    // Lateral 30 over medial 20 gives 1.5; the test avoids a division by zero.
    return below == 0 ? 0.0 : sideValue(quantity, lateral, units) / below;
}

SideCurves sideCurves(const FootSides &sides, const ShownUnits &units)
{
    SideCurves c;
    const qsizetype n = std::min(sides.lateral.size(), sides.medial.size());
    for (size_t q = 0; q < 4; ++q) {
        const auto quantity = SideQuantity(q);
        c.difference[q] = lateralMinusMedial(quantity, sides.lateral, sides.medial, units);
        for (qsizetype i = 0; i < n; ++i) {
            c.lateral[q] << sideValue(quantity, sides.lateral[i], units);
            c.medial[q] << sideValue(quantity, sides.medial[i], units);
            c.index[q] << lateralMedialIndex(quantity, sides.lateral[i], sides.medial[i], units);
        }
    }
    return c;
}

SideCurves walkwayCurves(const std::vector<float> &differences, const std::vector<float> &ratios)
{
    using namespace walkway;
    // Must stay in SideQuantity order, since q indexes both this table and the curves.
    constexpr RecordField fields[] = {Force, Surface, MeanPressure, MaxPressure};
    SideCurves c;
    for (size_t q = 0; q < 4; ++q) {
        // Records lie end to end in one flat list; the bound leaves out an incomplete one at the
        // end.
        for (size_t r = 0; (r + 1) * kRecordSize <= differences.size(); ++r)
            c.difference[q] << QPointF(double(r + 1), differences[r * kRecordSize + fields[q]]);
        // Counted separately, because the ratios end with a record of means that the differences
        // lack.
        for (size_t r = 0; (r + 1) * kRecordSize <= ratios.size(); ++r)
            c.index[q] << double(ratios[r * kRecordSize + fields[q]]);
    }
    return c;
}

std::optional<SideReading> readingAt(const SideCurves &curves, SideQuantity quantity, int image)
{
    const auto q = size_t(quantity);
    if (curves.difference[q].isEmpty())
        return std::nullopt;
    // Each list is clamped to its own length: with 40 differences and 41 ratios, image 41 reads
    // difference 40 and the means. The list must not be empty, hence the tests around the calls.
    const auto at = [image](const auto &list) { return list[std::clamp<qsizetype>(image, 1, list.size()) - 1]; };
    SideReading r;
    r.difference = at(curves.difference[q]).y();
    r.index = curves.index[q].isEmpty() ? 0.0 : at(curves.index[q]);
    // The medial list is read on the strength of the lateral one, so a builder must fill both or
    // neither.
    if (!curves.lateral[q].isEmpty()) {
        r.lateral = at(curves.lateral[q]);
        r.medial = at(curves.medial[q]);
    }
    return r;
}

QList<int> comparableFootprints(int foot, uint8_t firstFoot, int count)
{
    const std::array<int, 3> feet = walkway::footprintFeet(firstFoot);
    QList<int> found;
    // A footprint needs a successor: a pass of 3 can give only 0 and 1, a pass of 1 nothing.
    for (int k = 0; k < 3 && k + 1 < count; ++k)
        if (feet[size_t(k)] == foot)
            found << k;
    return found;
}

QList<QStringList> gaitValueCells(const QList<float> &values)
{
    if (values.size() < 18)
        return {};
    QList<QStringList> rows;
    for (int q = 0; q < 9; ++q) {
        QStringList row;
        for (int side = 0; side < 2; ++side) {
            // Left and right alternate, so quantity 3 on the right is value 7. Whole numbers are
            // cut, not rounded (612.9 shows 612); the angle is scaled back, 1234 showing 12.34.
            const float v = values[2 * q + side];
            row << (v <= 0 ? QString() : q == 8 ? QString::asprintf("%3.2f", v / 100.0) : QString::number(qint64(v)));
        }
        rows << row;
    }
    return rows;
}

} // namespace shell
