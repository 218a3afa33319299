#pragma once

#include "app/reports/PageModel.h"

class QPagedPaintDevice;
class QPainter;

namespace reports {

// Draws a report on paper, a print preview or a PDF file: its pages one after the other, in
// millimetres converted at the device's own resolution, images scaled once to the size they take
// there. False when the device cannot be painted on.
bool render(const Report &report, QPagedPaintDevice &device);

// The report as PDF, A4, at a resolution that keeps pictures sharp; false when the file cannot
// be written.
bool writePdf(const Report &report, const QString &file);

} // namespace reports
