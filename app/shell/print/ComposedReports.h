#pragma once

#include "app/reports/ComposedLayout.h"
#include "app/shell/main/Units.h"

#include <QImage>

#include <array>
#include <functional>

namespace shell {

class MeasurePainter;
class TF_Data;
class TMesures;
struct MeasureSlot;

// What the composer holds besides the composition: the photos loaded, the personal notes, the
// "Plein écran" states and "Ajuster les photos".
struct ComposerExtras
{
    std::array<QImage, 6> photos;
    std::array<QString, 2> notes;  // blocks 23 and 24
    bool stretchPhotos = false;
    double split = 0.5;            // the fore/rear line of the results
};

// What the graph page lends the composer: a curve block (27..62) drawn for the measures of
// `measures`, laid out on `layout` screen pixels and pictured at three times as many; and the
// spectra's KV_FFT_ type and window, which the FFT tables follow.
struct CurveSource
{
    std::function<QImage(int block, const QList<int> &measures, QSize layout)> picture;
    std::function<std::pair<int, int>()> spectrumSettings;
};

// Fills the composed page for measure slots: one page for the current slot, one page per
// measure, or the superposed measures on one page.
class ComposedReports
{
public:
    ComposedReports(const TF_Data &data, const TMesures &mesures, const MeasurePainter &painter, const Units &units);

    // The page of one slot's measure; `superposed` the slots whose headings go on it (modes 2
    // and 3), empty for the slot's own heading.
    reports::ComposedPage page(const reports::Composition &composition, const ComposerExtras &extras, int slot,
                               const QList<int> &superposed) const;

    // Blocks 10 and 14: the 3D surface of a foot, as the user leaves the window that shows it.
    std::function<QImage(int foot)> surface3D;
    CurveSource curves;
    // The referential the posturography results are computed from (KV_REF_).
    int reference = 0;

private:
    // `measures`: the slots the page is for, its own slot `s` first.
    reports::BlockContent content(int number, reports::Shape shape, const MeasureSlot &s, const QList<int> &measures,
                                  const ComposerExtras &extras, bool withValues) const;
    reports::Table results(const MeasureSlot &s, int foot, double split) const;
    reports::BlockTable parameters(const QList<int> &measures) const;
    reports::BlockContent spectra(const MeasureSlot &s) const;
    QList<std::pair<QString, QColor>> heading(const MeasureSlot &s, const QList<int> &superposed) const;

    const TF_Data &m_data;
    const TMesures &m_mesures;
    const MeasurePainter &m_painter;
    Units m_units;
};

} // namespace shell
