#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

#include <optional>

namespace shell {

constexpr int kTracePoints = 10;

// The image (1-based) among 1..lastImage whose centre of pressure lies nearest `at` and closer
// than `within` (mm); centres[i] is image i + 1's, in mm.
std::optional<int> nearestImage(const QList<QPointF> &centres, QPointF at, int lastImage, double within = 10.0);

// Adds an image to the picked ones, kept in image order; false when ten are picked already or
// the image is one of them.
bool pickImage(QList<int> &picked, int image);

// The rows of the trace table for the picked images, columns "Durée (ms)", "Durée (%)",
// "Durée (nb im)", "Phase (ms)", "Phase (%)", "Phase (nb im)", "Dist. (mm)", "X abs. (mm)",
// "Y abs. (mm)", "X relatif (mm)", "Y relatif (mm)". `frequency` in images per second and
// `lastImage` (the images a duration is a share of) leave their cells empty when 0.
QList<QStringList> traceRows(const QList<int> &picked, const QList<QPointF> &centres, int frequency, int lastImage);

} // namespace shell
