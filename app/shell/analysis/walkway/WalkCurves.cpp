/*
 * Calculations for the walkway displays, with no state of their own. One group turns flat record
 * lists into curves and footprint values, recordCurve yielding the points that sumCurve adds by
 * index. The other converts between images and bar positions and works out lens, drawing offset
 * and panel size.
 */
#include "app/shell/analysis/walkway/WalkCurves.h"

#include "engine/include/karvel.h"

#include <algorithm>
#include <cmath>

namespace shell::walkway {

QList<QPointF> recordCurve(const std::vector<float> &records, RecordField field)
{
    QList<QPointF> points;
    const int count = int(records.size()) / kRecordSize;
    for (int i = 0; i + 1 < count; ++i)
        points.append({double(i + 1), double(records[size_t(i * kRecordSize + field)])});
    return points;
}

QList<QPointF> sumCurve(const QList<QList<QPointF>> &curves)
{
    QList<QPointF> sum;
    for (const QList<QPointF> &curve : curves)
        for (qsizetype i = 0; i < curve.size(); ++i) {
            if (i < sum.size())
                sum[i].ry() += curve[i].y();
            else
                sum.append(curve[i]);
        }
    return sum;
}

QList<QPointF> smoothedEverySecondPoint(QList<QPointF> points)
{
    // Writes touch odd indices and reads only even ones, so working in place never averages an
    // already smoothed point.
    for (qsizetype i = 1; i + 1 < points.size(); i += 2)
        points[i].setY((points[i - 1].y() + points[i + 1].y()) / 2.0);
    return points;
}

std::array<double, 3> footprintValues(const std::vector<float> &records)
{
    if (records.size() < size_t(kRecordSize))
        return {0.0, 0.0, 0.0};
    const float *last = records.data() + (records.size() / kRecordSize - 1) * kRecordSize;
    return {last[Surface], last[MeanPressure], last[MaxPressure]};
}

std::array<int, 3> footprintFeet(uint8_t firstFoot)
{
    if (firstFoot == KV_FOOT_RIGHT)
        return {KV_FOOT_RIGHT, KV_FOOT_LEFT, KV_FOOT_RIGHT};
    return {KV_FOOT_LEFT, KV_FOOT_RIGHT, KV_FOOT_LEFT};
}

// Position 50 of 40 images gives 50 * 40 / 100 + 1 = 21, and image 21 gives 20 * 100 / 40 = 50
// back; both divisions drop the remainder.
int imageAtPosition(int position, int count) { return position * count / 100 + 1; }

int positionOfImage(int image, int count) { return count == 0 ? 0 : (image - 1) * 100 / count; }

QRect fittedLens(QPoint topLeft, QSize overview, int zoom)
{
    // At zoom 200 an overview of 300 by 100 gets a lens of 150 by 50; zoom must not be 0.
    const QSize size(int(std::lround(overview.width() * 100.0 / zoom)),
                     int(std::lround(overview.height() * 100.0 / zoom)));
    QRect lens(topLeft, size);
    if (lens.right() >= overview.width())
        lens.moveRight(overview.width() - 1);
    if (lens.bottom() >= overview.height())
        lens.moveBottom(overview.height() - 1);
    // Comes last so that a lens larger than the overview, at a zoom below 100, starts at 0 instead
    // of before it.
    lens.moveTo(std::max(lens.left(), 0), std::max(lens.top(), 0));
    return lens;
}

int32_t lensOffset(const QRect &lens, QSize overview, QSize walkwayBox, int zoom)
{
    if (overview.isEmpty())
        return 0;
    const long x = std::lround(double(walkwayBox.width()) * lens.left() / overview.width() * zoom / 100.0);
    const long y = std::lround(double(walkwayBox.height()) * lens.top() / overview.height() * zoom / 100.0);
    return int32_t(((uint32_t(x) & 0xFFFF) << 16) | (uint32_t(y) & 0xFFFF));
}

QSize walkwayPanelSize(int a, int b)
{
    // With a = 900, a height of 200 gives 600 by 200, and a height of 400 gives 900 by 300.
    if (a / 3 >= b)
        return {3 * b, b};
    return {a, a / 3};
}

} // namespace shell::walkway
