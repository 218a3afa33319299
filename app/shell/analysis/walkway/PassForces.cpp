/*
 * Draws a pass's force chart: it asks the engine which foot came first, reads one list per foot,
 * turns each into a curve, then adds their sum. The chart is cleared before anything can fail, so
 * a null answer goes with an empty chart.
 */
#include "app/shell/analysis/walkway/PassForces.h"

#include "app/shell/analysis/FootCurves.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/data/Routines.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"

namespace shell::walkway {

QString footCaption(int foot)
{
    return InterfaceLanguage::text(foot == KV_FOOT_RIGHT ? QStringLiteral("Pied droit") : QStringLiteral("Pied gauche"));
}

QLineSeries *showPassForces(views::ChartPanel &chart, int key)
{
    chart.clear();
    uint8_t first = KV_FOOT_LEFT;
    int32_t count = 0;
    if (KVGetSummaryOVCalculation(key, &first, &count) != KV_WALK_OK) {
        first = KV_FOOT_LEFT;
        LogLine(QStringLiteral("AddSeries : KVGetSummaryOVCalculation %1").arg(key));
    }
    QList<QList<QPointF>> curves;
    for (int k = 0; k < 2; ++k) {
        const auto list = walkList(key, KV_WALK_PASS, k);
        if (!list) {
            LogLine(QStringLiteral("AddSeries : KVResultOV %1 %2").arg(key).arg(k));
            continue;
        }
        // List 0 belongs to the first foot, and any first foot other than right counts as left:
        // with right first, k = 1 is the left foot and drawn red.
        const bool left = (k == 0) == (first != KV_FOOT_RIGHT);
        curves << recordCurve(*list, Force);
        chart.addLine(footCaption(left ? KV_FOOT_LEFT : KV_FOOT_RIGHT), curves.back(), left ? QColor(Qt::red) : QColor(0, 128, 0), 2);
    }
    if (curves.isEmpty())
        return nullptr;
    const QList<QPointF> sum = sumCurve(curves);
    QLineSeries *sumSeries = chart.addLine(InterfaceLanguage::text(QStringLiteral("Somme")), sum, QColor(128, 0, 128), 1);
    curves << sum;
    // The sum is already among the curves, so its peak counts too: a highest value of 120 puts the
    // top at 132.
    chart.setAxes({InterfaceLanguage::text(QStringLiteral("Images")), {}}, {QStringLiteral("%"), {-10.0, 1.1 * footcurves::highest(curves), std::nullopt}});
    return sumSeries;
}

} // namespace shell::walkway
