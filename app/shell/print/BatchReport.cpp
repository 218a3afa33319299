#include "app/shell/print/BatchReport.h"

#include "app/reports/ReportRenderer.h"
#include "app/shell/EngineText.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/MeasureReports.h"

namespace shell {

bool writeMeasureReport(TF_Data &data, int measureKey, const QString &pdf, QString *error)
{
    int loaded = 0;
    const auto slot = readSlot(data, measureKey, &loaded);
    if (!slot) {
        *error = loaded < 0 ? QStringLiteral("the recording of measure %1 cannot be loaded (engine result %2) %3")
                                  .arg(measureKey)
                                  .arg(loaded)
                                  .arg(engineText(KVGetLastError))
                            : QStringLiteral("there is no measure %1").arg(measureKey);
        return false;
    }
    TMesures mesures;
    mesures.place(1, *slot);
    mesures.setCurrent(1);
    MeasurePainter painter;
    painter.loadColours(settingsPath());
    // As the analysis page first shows it: a step or a pass with its gait line, a dynamic
    // measure with both feet.
    ShownSlot shown;
    shown.gaitLine = slot->type == QLatin1String("D") || slot->type == QLatin1String("T");
    shown.twoFeet = slot->type == QLatin1String("D");
    const auto report = MeasureReports(data, mesures, painter, Units::ofEngine()).current(shown);
    if (!report) {
        *error = QStringLiteral("measure %1 has nothing to print").arg(measureKey);
        return false;
    }
    if (!reports::writePdf(*report, pdf)) {
        *error = QStringLiteral("cannot write %1").arg(pdf);
        return false;
    }
    return true;
}

} // namespace shell
