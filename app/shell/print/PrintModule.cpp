/*
 * Turns a slot on display or a stored record into a report and passes it to one print flow. The
 * print methods first get their report, from the measure reports, the record reports or the
 * true-scale window, and then call run. That method stops the animation, reads from the settings
 * whether the preview comes first, and repaints the display afterwards. A report that cannot be
 * built comes back empty and ends the request without any dialog.
 */
#include "app/shell/print/PrintModule.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/shell/print/RealSizeDialog.h"
#include "app/shell/print/RecordReports.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QDate>

namespace shell {

namespace {

// Read from the settings file at each call, so a change applies to the next printout. Without the
// key the preview is shown.
bool previewFirst() { return platform::IniFile(settingsPath()).readBool(QStringLiteral("Options"), QStringLiteral("Preview"), true); }

} // namespace

TF_Print::TF_Print(TF_Data &data, SlotDisplay &display)
    : m_data(data)
    , m_display(display)
{
}

MeasureReports TF_Print::measureReports() const
{
    return MeasureReports(m_data, m_display.mesures(), m_display.painter(), Units::ofEngine());
}

QString TF_Print::patientName(int patientKey) const
{
    // A key without a row gives an empty name. Trimming removes the joining space when NOM or
    // PRENOM is blank.
    const auto p = m_data.table(QStringLiteral("patient")).find(patientKey);
    return p ? (p->value(QStringLiteral("NOM")).toString() + QLatin1Char(' ') + p->value(QStringLiteral("PRENOM")).toString()).trimmed()
             : QString();
}

void TF_Print::run(const reports::Report &report, const QString &patient, QWidget *parent)
{
    // Remembered so that a display that stood still before printing is not set moving afterwards.
    const bool animated = m_display.animated();
    m_display.setAnimated(false);
    printReport(report, pdfFileName(patient, report.title, QDate::currentDate()), previewFirst(), parent);
    if (animated)
        m_display.setAnimated(true);
    m_display.repaint();
}

void TF_Print::printCurrentMeasure(const ShownSlot &shown, QWidget *parent)
{
    const MeasureSlot &s = m_display.current();
    if (!s.occupied())
        return;
    // The exchange comes first in the condition, so the request is cleared even when two feet of a
    // dynamic measure send the print down the ordinary path.
    if (std::exchange(realSizeRequested, false) && !(s.type == QLatin1String("D") && shown.twoFeet)) {
        TfmRealSize window(s, m_data.recordedAreaMm(s.key), shown, m_display.painter(), parent);
        if (window.exec() == QDialog::Accepted)
            run(window.report(), s.name, parent);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto report = measureReports().current(shown);
    // The normal cursor has to be back before run, which opens dialogs the user must work in.
    QApplication::restoreOverrideCursor();
    if (report)
        run(*report, s.name, parent);
}

void TF_Print::printComparison(const ShownSlot &shown, QWidget *parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto report = measureReports().comparison(shown);
    QApplication::restoreOverrideCursor();
    if (report)
        run(*report, m_display.current().name, parent);
}

void TF_Print::printRomberg(QWidget *parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto report = measureReports().romberg();
    QApplication::restoreOverrideCursor();
    if (report)
        run(*report, m_display.mesures().slot(1).name, parent);
}

void TF_Print::printPatientSheet(int patientKey, QWidget *parent)
{
    if (patientKey > 0)
        run(patientSheetReport(m_data, patientKey, Units::ofEngine()), patientName(patientKey), parent);
}

void TF_Print::printPatientList(QWidget *parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const reports::Report report = patientListReport(m_data, Units::ofEngine());
    QApplication::restoreOverrideCursor();
    run(report, QString(), parent);
}

void TF_Print::printExamination(int examinationKey, QWidget *parent)
{
    if (examinationKey <= 0)
        return;
    const auto exam = m_data.table(QStringLiteral("examen")).find(examinationKey);
    // An examination key without a row still gives a report, under an empty patient name.
    run(examinationReport(m_data, examinationKey), exam ? patientName(exam->value(QStringLiteral("FK_Pat")).toInt()) : QString(), parent);
}

void TF_Print::printPreviousExaminations(int patientKey, QWidget *parent)
{
    if (patientKey > 0)
        run(previousExaminationsReport(m_data, patientKey), patientName(patientKey), parent);
}

} // namespace shell
