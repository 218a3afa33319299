#pragma once

#include "app/reports/LayoutParts.h"
#include "app/reports/PageModel.h"
#include "app/reports/ReportData.h"
#include "engine/include/karvel.h"

namespace reports {

// The printouts of one measure or of measures side by side, as pure functions of what was
// gathered for them.

// A caption with its unit, and the value as printed.
struct ValueLine
{
    QString caption, value;
};

// Static footprint: the image, each foot's and both feet's values, the fore/rear split, the
// weight borne by each foot.
Report staticReport(const FootMeasure &m);
// Posturography on the pressure plate: as the static one, with the centre-of-pressure path's
// values under it.
Report posturoReport(const FootMeasure &m, const QList<ValueLine> &stabilometry);
// A walkway pass: the whole pass, its gait phases and force curves, the values of its first
// footprints and its spatio-temporal table.
Report walkwayReport(const FootMeasure &m, const WalkwayDetail &detail);
// One foot of a dynamic measure.
Report dynamicReport(const FootMeasure &m, int foot);
// Both feet of a dynamic measure.
Report twoFeetReport(const TwoFeetMeasure &m);
// Eyes closed ("Fermés") against eyes open ("Ouverts"): both pictures and recordings, their path
// values and the Romberg quotients.
Report rombergReport(const PracticeBlock &practice, const PatientBlock &patient, const RombergMeasure &closed,
                     const RombergMeasure &open, const ValueStyle &style);
// Path values of a recording for that comparison: length, envelope, rectangle and RMS areas, L/S
// of the envelope, length per second, mean X and Y, X0 and Y0; the first six with the closed /
// open quotient in percent ("#" when it cannot be formed).
struct RombergLine
{
    QString caption, closed, open, quotient;
};
QList<RombergLine> rombergLines(const TPostResults &closed, int closedMs, const TPostResults &open, int openMs, const ValueStyle &style);

// Two or four measures side by side.
Report comparisonReport(const Comparison &c);
// The 3D surface of an image, with the feet's values.
Report surface3DReport(const FootMeasure &m);
// The images of a step as a grid with the gait phases' times ("T1" .. "T4", "Ph1" .. "Ph3").
// A caption drawn in its curve's colour.
struct CurveCaption
{
    QString text;
    QColor colour;
};

// Graphs of the measures in the slots: the charts one below the other, each measure's caption
// in its curve's colour, then the tables that go with the graph (band energies, peaks).
Report graphReport(const QString &title, const PracticeBlock &practice, const PatientBlock &patient,
                   const QList<QImage> &charts, const QList<CurveCaption> &captions, const QList<Table> &tables,
                   QPageLayout::Orientation orientation = QPageLayout::Portrait);

Report mosaicReport(const PracticeBlock &practice, const PatientBlock &patient, const QImage &grid, const QList<ValueLine> &phases);

// The path values of a posturography recording: length, surface, speeds, spreads, positions;
// the envelope, rectangle and RMS surfaces and the length per surface and per second only with
// the complete results. Values that cannot be formed print "#".
QList<ValueLine> stabilometry(const TPostResults &r, double seconds, bool complete, const ValueStyle &style);

// Paper formats of the true-scale printout and the box the picture fills on each.
enum class RealSizePaper { A4Portrait, A4Landscape, A3Portrait, Custom };
struct RealSizeFormat
{
    QPageSize paper;
    QPageLayout::Orientation orientation;
    QSizeF printableMm; // the framing rectangle's largest size
};
RealSizeFormat realSizeFormat(RealSizePaper paper);
// The framed part of a plate's picture, printed at its size in millimetres in the middle of the
// page: a centimetre on the plate is a centimetre on paper.
Report realSizeReport(const QImage &picture, const QSizeF &framedMm, RealSizePaper paper);

} // namespace reports
