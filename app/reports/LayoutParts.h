#pragma once

#include "app/reports/PageModel.h"
#include "app/reports/ReportData.h"

#include <QPoint>
#include <QStringList>

namespace reports {

// The pieces the layouts are made of. Widths and positions are in millimetres.

// A report with the practice header, the footer line and the page's title already in place.
Report measureReport(const QString &title, const PracticeBlock &practice,
                     QPageLayout::Orientation orientation = QPageLayout::Portrait);

// "Nom :", "Age :", ... of the patient and the examination, in two columns.
Band patientBand(const PatientBlock &patient, double width, bool withMeasureNote);

// A caption and a text that may run over several lines, as high as the text needs.
Band noteBand(const QString &caption, const QString &text, double width);

// Empty room.
Band gap(double height);

// A picture in a box of the given size, centred on the width; a picture the engine could not
// draw is said so in its place.
Band pictureBand(const QImage &picture, double width, double boxWidth, double boxHeight, bool failed = false);

// The colour scale with "-" and "+" at its ends, the iso-pressure squares with "1 : 70 %", and
// the gait and maximum line legends, on one line.
Band keyBand(const PictureKey &key);

// A table: a header row, then one band per row so that long tables go on to the next page.
// Column widths are shares of `width`; the first column is left-aligned, the others centred;
// the cells (column, row) of `red` in red: values outside their norm.
struct Table
{
    QStringList header;
    QList<QStringList> rows;
    QList<double> shares;

    QList<Band> bands(double width, double rowHeight = 5.5, const QList<QPoint> &red = {}) const;
};

} // namespace reports
