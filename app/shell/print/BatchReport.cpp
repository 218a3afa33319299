#include "app/shell/print/BatchReport.h"

#include "app/reports/ReportRenderer.h"
#include "app/shell/EngineText.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/MeasureReports.h"
#include "app/shell/records/RecordPrompts.h"

namespace shell {

namespace {

// No one answers a batch run: what the loading says becomes the reason it gives, and questions
// take their default answer.
class CollectedPrompts : public RecordPrompts
{
public:
    void message(const QString &text) override { said << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')); }
    bool confirm(const QString &) override { return false; }
    QString input(const QString &) override { return {}; }
    QStringList said;
};

} // namespace

bool writeMeasureReport(TF_Data &data, int measureKey, const QString &pdf, QString *error)
{
    CollectedPrompts prompts;
    // The program's own loading: a coupled measure brings its posturography recording.
    SlotDisplay display(data, prompts);
    const int loaded = display.loadMeasure(1, measureKey);
    if (loaded <= 0) {
        *error = loaded == 0 ? QStringLiteral("there is no measure %1").arg(measureKey)
                             : QStringLiteral("the recording of measure %1 cannot be loaded: %2").arg(measureKey).arg(prompts.said.join(QStringLiteral("; ")));
        return false;
    }
    display.mesures().setCurrent(1);
    display.painter().loadColours(settingsPath());
    const MeasureSlot &slot = display.current();
    // As the analysis page first shows it: a step or a pass with its gait line, a dynamic
    // measure with both feet.
    ShownSlot shown;
    shown.gaitLine = slot.type == QLatin1String("D") || slot.type == QLatin1String("T");
    shown.twoFeet = slot.type == QLatin1String("D");
    const auto report = MeasureReports(data, display.mesures(), display.painter(), Units::ofEngine()).current(shown);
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
