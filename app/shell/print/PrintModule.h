#pragma once

#include "app/reports/PageModel.h"
#include "app/shell/print/ComposedReports.h"
#include "app/shell/print/MeasureReports.h"

#include <functional>
#include <optional>

class QWidget;

namespace shell {

class SlotDisplay;
class TF_Data;

// Where every printout of the main window goes through: the report is built for the slots or
// the records, then previewed or printed as the settings say ("Avoir l'aperçu d'impression"),
// with the hourglass shown and the animation stopped meanwhile.
class TF_Print
{
public:
    TF_Print(TF_Data &data, SlotDisplay &display);

    // The analysis page's print of the current slot. With a true-scale request pending (Ctrl
    // held at the last key or mouse release) a static or posturography footprint opens the
    // true-scale window instead, and the request is spent.
    void printCurrentMeasure(const ShownSlot &shown, QWidget *parent);
    // Both feet of a dynamic measure, or the measures side by side.
    void printComparison(const ShownSlot &shown, QWidget *parent);
    // Eyes closed against eyes open, asked by the engine's comparison window.
    void printRomberg(QWidget *parent);
    void printPatientSheet(int patientKey, QWidget *parent);
    void printPatientList(QWidget *parent);
    void printExamination(int examinationKey, QWidget *parent);
    void printPreviousExaminations(int patientKey, QWidget *parent);

    // Ctrl was held when the user last let go of a key or of the mouse.
    bool realSizeRequested = false;
    // The graph page's curves, for the report composer's blocks.
    CurveSource curves;

    // The print flow, for the views' own reports.
    void run(const reports::Report &report, const QString &patientName, QWidget *parent);
    // The printouts of the slots on display.
    MeasureReports measureReports() const;

private:
    QString patientName(int patientKey) const;

    TF_Data &m_data;
    SlotDisplay &m_display;
};

} // namespace shell
