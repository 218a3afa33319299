#pragma once

#include "app/exchange/Workbook.h"
#include "app/shell/analysis/PosturoGraphs.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the spreadsheet exports write, as sheets of rows built from the values the views show.
// Nothing here reads a widget, a file or the engine.
namespace exchange::spreadsheet {

// The boxes of the series export a measure type offers (type letter of the current slot).
struct Offer
{
    bool calculations = false, spectra = false, sensors = false;
    std::array<bool, 6> graphs{};
};
// `graphCount`: the graphs the graph page lists for that type; `saveSensor`: the engine keeps
// its sensor logs.
Offer offered(const QString &type, bool saveSensor, int graphCount);

// One row of a sheet of columns per measure: its caption, the unit beside it, the value.
struct Figure
{
    QString caption, unit;
    Cell cell;
};
// Captions (with their units) in column A, 25 wide, then one column per measure. The captions
// are the first measure's.
Sheet columnSheet(const QString &name, const QList<QList<Figure>> &measures);

// The acquisition a sheet's values come from.
struct Acquisition
{
    QString patient, date, time, type, foot;
    double seconds = 0;
    int frequency = 0;
};
QList<Figure> identification(const Acquisition &acquisition);

// The centres of pressure of a measure: per foot ("Pied gauche", "Global", ...) one point or
// nothing per image.
struct Track
{
    QString title;
    QString unit;
    QStringList feet;
    QList<QList<std::optional<QPointF>>> points;
};
// Per measure a title row, a header row ("X - foot (unit)", "Y - foot (unit)") and one row per
// image, the image number first; an empty row between measures.
Sheet coordinateSheet(const QString &name, const QList<Track> &tracks);

// A curve of a chart: a header (with its unit) and its points.
struct Curve
{
    QString title;
    QList<QPointF> points;
};
// The abscissa, then one column per curve, one row per abscissa of any curve (in order); a
// curve without a point at an abscissa leaves its cell empty.
Sheet curveSheet(const QString &name, const QString &abscissa, const QList<Curve> &curves);

// The band energies and main peaks of a measure's spectra.
struct Spectrum
{
    QString caption;
    shell::graphs::BandTable x, y;
    QList<shell::graphs::Peak> peaksX, peaksY;
};
// X blocks above Y blocks, one per measure: the band table then the peaks, the first column
// titled with the sheet name and the axis.
Sheet spectrumSheet(const QString &name, const QList<Spectrum> &spectra);

// The lines of a sensor log, cut at ";", numbers as numbers; a title row per measure.
Sheet sensorSheet(const QString &name, const QList<std::pair<QString, QString>> &logs);

} // namespace exchange::spreadsheet
