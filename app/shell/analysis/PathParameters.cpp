/*
 * Turns the stored results of a path into rows of caption, value and unit for display. One
 * function looks the results up by the slot's key, formats each value and checks it against the
 * slot's norm; the other takes results already at hand and leaves the numbers unformatted. Neither
 * keeps any state, so a change of unit or reference needs a new call.
 */
#include "app/shell/analysis/PathParameters.h"

#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/data/TNormes.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/main/Units.h"
#include "engine/include/karvel.h"

namespace shell {

QList<PathParameter> pathParameters(const MeasureSlot &s, int reference, const TNormes &normes, const Units &u)
{
    // An empty slot or a key of 0 or below skips the lookup and is treated like a slot without
    // results.
    const auto r = s.occupied() && s.postKey > 0 ? posturo::results(s.postKey, reference) : std::nullopt;
    // Without results the indices are only placeholders that let the table below be built; the
    // test on `r` in the loop keeps them out of the list.
    const TPostIndices i = r ? r->indices : TPostIndices{};
    // Caption, value, format, unit and the norm parameter it is checked against (-1: none).
    const struct { const char *caption; double value; const char *format; QString unit; int norm; } rows[] = {
        {"Surface", i.ellipseArea, "%.01f", u.smallArea, SURF}, {"Longueur", i.pathLength, "%.01f", u.length, LONG},
        {"X moyen", i.meanX, "%.01f", u.length, XMoy},         {"Y moyen", i.meanY, "%.01f", u.length, YMoy},
        {"E. type X", i.sdX, "%.01f", u.length, -1},           {"E. type Y", i.sdY, "%.01f", u.length, -1},
        {"LFS", i.lfs, "%.02f", QString(), LFS},               {"VFY", i.vfy, "%.02f", QString(), VFY},
        {"Vit. moy", i.meanVelocity, "%.02f", u.speed, -1},    {"Var. Vit.", i.speedDeviation, "%.02f", u.speed, VarVit}};
    const NormSlot norm{s.normKey, s.frequency, s.patientClass, s.situation, reference};
    QList<PathParameter> list;
    for (const auto &row : rows) {
        // The decimals are read from the format's fourth character, so "%.02f" gives 2. A format
        // in the table must keep this shape, with a single digit just before the f.
        PathParameter p{InterfaceLanguage::text(QString::fromUtf8(row.caption)), {}, {}, false, std::nullopt, row.unit,
                         row.format[3] - '0'};
        if (r) {
            p.number = row.value;
            p.value = QString::asprintf(row.format, row.value);
            if (!row.unit.isEmpty())
                p.value += QLatin1Char(' ') + row.unit;
            // Rows marked -1 keep an empty hint and are never flagged as outside. The unrounded
            // value is compared, so a figure shown as equal to a limit can still be outside.
            if (row.norm >= 0) {
                p.hint = normes.NormText(norm, row.norm);
                p.outside = !normes.IsWithinNorm(norm, row.norm, row.value);
            }
        }
        list << p;
    }
    return list;
}

QList<PlatePathValue> platePathValues(const TPostResults &r, const Units &u)
{
    const QString lateral = QStringLiteral("Latéro-latéral"), forwards = QStringLiteral("Antéro-postérieur");
    // Some results appear twice under different captions, first grouped by axis and then without
    // one: sdX is both "Ecart moyen" and "Var.Lat.". A length of 300 over a surface of 150 gives
    // an L/S of 2.
    return {{lateral, QStringLiteral("Etendue"), u.length, r.rangeX},
            {lateral, QStringLiteral("Ecart moyen"), u.length, r.sdX},
            {lateral, QStringLiteral("Vitesse moy."), u.speed, r.meanVelocityX},
            {forwards, QStringLiteral("Etendue"), u.length, r.rangeY},
            {forwards, QStringLiteral("Ecart moyen"), u.length, r.sdY},
            {forwards, QStringLiteral("Vitesse moy."), u.speed, r.meanVelocityY},
            {{}, QStringLiteral("Longueur"), u.length, r.pathLength},
            {{}, QStringLiteral("Surface"), u.smallArea, r.ellipseArea},
            {{}, QStringLiteral("L/S"), u.reciprocal, r.ellipseArea != 0 ? std::optional<double>(r.pathLength / r.ellipseArea) : std::nullopt},
            {{}, QStringLiteral("Vit.Moy.Q."), u.speed, r.velocityNorm},
            {{}, QStringLiteral("Vit.Lat."), u.speed, r.meanVelocityX},
            {{}, QStringLiteral("Vit.Ant."), u.speed, r.meanVelocityY},
            {{}, QStringLiteral("Var.Lat."), u.length, r.sdX},
            {{}, QStringLiteral("Var.Ant."), u.length, r.sdY},
            {{}, QStringLiteral("X Moyen"), u.length, r.meanX},
            {{}, QStringLiteral("Y Moyen"), u.length, r.meanY}};
}

} // namespace shell
