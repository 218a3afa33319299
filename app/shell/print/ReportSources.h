#pragma once

#include "app/reports/LayoutParts.h"
#include "app/reports/ReportData.h"
#include "app/shell/data/Tables.h"

#include <QTemporaryDir>

#include <optional>

class QTableWidget;

namespace shell {

class MeasurePainter;
class TF_Data;
struct MeasureSlot;
struct Units;

// The engine's pictures of a printout, drawn into a folder of this object's own and read back:
// two printouts never share a file, and nothing stays behind.
class EnginePictures
{
public:
    EnginePictures();

    // An image of a slot in a display mode, `pixels` large; nothing when the engine could not
    // draw it or write it.
    std::optional<QImage> image(const MeasureSlot &slot, int image, int foot, int mode, const QSize &pixels);
    // The colour scale of a display mode.
    QImage colourScale(int mode);
    // Images first..last of a slot as a grid.
    std::optional<QImage> grid(const MeasureSlot &slot, int first, int last, const QSize &pixels);
    // The gait phases of a walkway pass as a bar chart.
    std::optional<QImage> phases(const MeasureSlot &slot, const QSize &pixels);

private:
    QString nextFile(const QString &suffix);
    std::optional<QImage> readBack(const QString &file, int32_t result);

    QTemporaryDir m_dir;
    int m_files = 0;
};

// Pixels of a picture box drawn for paper: about 200 per inch.
QSize printPixels(const QSizeF &mm);
// A table of a window as printed: its column headings, and its row headings first when it has
// any; `transposed`, the window's rows become columns.
reports::Table tableOf(const QTableWidget &table, bool transposed = false);

reports::PracticeBlock practiceBlock(const TF_Data &data);
reports::ValueStyle valueStyle(const Units &units);
// The patient, examination and measure notes of a slot, the names behind their keys.
reports::PatientBlock patientBlock(const TF_Data &data, const MeasureSlot &slot, const Units &units);
// The keys of the slot's display mode; the line legends when those lines are drawn.
reports::PictureKey pictureKey(const MeasureSlot &slot, EnginePictures &pictures, bool gaitLine, bool maxLine, bool colourScale);
std::optional<reports::FootResult> footResult(const MeasureSlot &slot, int foot);
std::optional<reports::FootSplit> footSplit(const MeasureSlot &slot, int foot, double ratio);
// A table widget as printed: its header and rows, the vertical header (when shown) in the first
// column; rows from `rowCount` on left out.
reports::Table printedTable(const QTableWidget &table, int rowCount = -1);
// The examination's weight as a number; 0 when it is not one.
double examinationWeight(const TF_Data &data, const MeasureSlot &slot);

reports::PatientRecord patientRecord(const TF_Data &data, const Row &patient);
reports::ExaminationRecord examinationRecord(const TF_Data &data, int examinationKey);
QList<reports::PastExamination> pastExaminations(const TF_Data &data, int patientKey);

} // namespace shell
