#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

namespace shell::walkway {

// The records of the engine's walkway lists (KVResultOV): six values each.
enum RecordField { Surface = 0, MaxPressure = 1, MeanPressure = 2, ImageTotal = 3, Reserved = 4, Force = 5 };
constexpr int kRecordSize = 6;

// One curve of a list: point (i, value `field` of record i - 1), i from 1, every record but the
// last.
QList<QPointF> recordCurve(const std::vector<float> &records, RecordField field);
// The sum of curves point by point, by position; a shorter curve adds nothing past its end.
QList<QPointF> sumCurve(const QList<QList<QPointF>> &curves);
// Every second point (index 1, 3, 5 ...) replaced by the mean of its two neighbours; a last
// point without a right neighbour stays as it is.
QList<QPointF> smoothedEverySecondPoint(QList<QPointF> points);

// Surface, mean pressure and maximal pressure of the last record, zeros without records.
std::array<double, 3> footprintValues(const std::vector<float> &records);

// The feet of the first three footprints, KV_FOOT_LEFT or KV_FOOT_RIGHT: they alternate from
// the first foot (left when undecided).
std::array<int, 3> footprintFeet(uint8_t firstFoot);

// The image the position bar (0..100) names, and the position of an image (0 without images).
int imageAtPosition(int position, int count);
int positionOfImage(int image, int count);

// The lens of the overview at a zoom (percent): the overview's size scaled down, kept inside it
// (moved back to end on the right and bottom edges, never before 0).
QRect fittedLens(QPoint topLeft, QSize overview, int zoom);
// The engine's drawing offset for a lens: the walkway box's share of the lens position at the
// zoom, horizontal in the high 16 bits, vertical in the low 16 bits.
int32_t lensOffset(const QRect &lens, QSize overview, QSize walkwayBox, int zoom);

// The walkway panel in a space `a` wide, with `b` of height left for it: a wide and a / 3 high,
// or 3b wide and b high when a / 3 is not below b.
QSize walkwayPanelSize(int a, int b);

} // namespace shell::walkway
