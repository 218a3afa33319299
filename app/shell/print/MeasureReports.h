#pragma once

#include "app/reports/MeasureLayouts.h"
#include "app/shell/analysis/PathParameters.h"
#include "app/shell/main/Units.h"

#include <optional>

namespace shell {

class EnginePictures;
class MeasurePainter;
class TF_Data;
class TMesures;
struct MeasureSlot;

// How the current slot is shown on screen, which its printout follows.
struct ShownSlot
{
    double split = 0.5;        // the fore/rear line's height share
    bool twoFeet = false;      // a dynamic measure shown with both feet
    bool lines = false;        // the centre-of-pressure trace's joining lines
    bool analysisPage = true;  // printed from the detailed analysis rather than the comparison
    bool gaitLine = false, maxLine = false;
};

// The printouts of the measure slots: the current measure by its type, or the slots compared.
class MeasureReports
{
public:
    MeasureReports(const TF_Data &data, const TMesures &mesures, const MeasurePainter &painter, const Units &units);

    // The current slot's printout; nothing for an empty slot or a dynamic foot without its
    // partner.
    std::optional<reports::Report> current(const ShownSlot &shown) const;
    // The slots side by side: both feet of a dynamic measure, two or four measures.
    std::optional<reports::Report> comparison(const ShownSlot &shown) const;
    // The current image as a 3D surface (the picture of the 3D window) with the feet's values.
    reports::Report surface3D(const QImage &surface, const ShownSlot &shown) const;
    // Images first..last of the current slot as a grid, with the gait phases' times.
    reports::Report mosaic(int first, int last, const QList<reports::ValueLine> &phases) const;
    // Slot 1 with the eyes closed against slot 2 with the eyes open (posturographies on the
    // plate); none without both.
    std::optional<reports::Report> romberg() const;
    // "Analyse couplée" of the current slot: its drawing, the recording, the feet's load and the
    // path parameters with their norms.
    reports::Report coupled(const QImage &drawing, const QList<PathParameter> &parameters) const;
    // An analysis window of the current slot: its pictures one below the other, then its tables;
    // on A4 landscape when asked.
    reports::Report analysis(const QString &title, const QList<QImage> &pictures, const QList<reports::Table> &tables,
                             bool landscape = false) const;

private:
    reports::FootMeasure footMeasure(const MeasureSlot &slot, const ShownSlot &shown, EnginePictures &pictures) const;
    reports::Report footReport(int slot, const ShownSlot &shown) const;
    reports::Report twoFeet(int slot, const ShownSlot &shown) const;
    reports::Report sideBySide(const ShownSlot &shown) const;

    const TF_Data &m_data;
    const TMesures &m_mesures;
    const MeasurePainter &m_painter;
    Units m_units;
};

// The caption of a measure type: "Statique", "Dynamique", "Posturologique", "Couplage", "Orvane".
QString measureTypeName(const QString &type);

} // namespace shell
