/*
 * Gathers the values of a measure for the spreadsheet sheets, from the patient table, the measure
 * slot, the calculation engine and the sensor log on disk. The functions are independent of one
 * another and return plain figures, tracks, spectra or text, which the sheet builders then lay
 * out. What cannot be obtained comes back as an empty cell, an empty point, no spectrum or an
 * empty text, never as an error. Type "C" measures take their calculations and tracks from the
 * posturography side, while the other types ask the engine by slot key.
 */
#include "app/exchange/SpreadsheetSources.h"

#include "app/exchange/ExchangeTexts.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/analysis/PathParameters.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "app/shell/print/ReportSources.h"
#include "engine/include/karvel.h"

#include <QFile>
#include <QRegularExpression>

namespace exchange::spreadsheet {

namespace {

Figure text(const char *caption, const QString &value, const QString &unit = {}) { return {say(caption), unit, Cell::text(value)}; }

// A number when the text is one (a decimal comma as well), else the text.
Cell numberOrText(const QString &value, int decimals = -1)
{
    bool ok = false;
    const double number = QString(value).replace(u',', u'.').toDouble(&ok);
    return ok ? Cell::number(number, decimals) : Cell::text(value);
}

} // namespace

// Reads the decimals out of a printf format: "%.2f" gives 2 and "%5.1f" gives 1. A plain "%f"
// gives 6, the default of C, and a format such as "%d" gives -1.
int decimalsOf(const QString &format)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\.(\\d+)[fFeEgG]")).match(format);
    if (m.hasMatch())
        return m.captured(1).toInt();
    return format.contains(u'f') ? 6 : -1;
}

// A patient not found in the table yields an empty record rather than an empty list. All the rows
// are then still there, which columnSheet() needs to line up several measures.
QList<Figure> patientFigures(const shell::TF_Data &data, const shell::MeasureSlot &slot, const shell::Units &u)
{
    const std::optional<shell::Row> row = data.table(QStringLiteral("patient")).find(slot.patientKey);
    const reports::PatientRecord p = row ? shell::patientRecord(data, *row) : reports::PatientRecord{};
    // A whole shoe size is shown as its two digits.
    const double shoe = QString(p.shoeSize).replace(u',', u'.').toDouble();
    // "42,5" is kept whole, "42.0" is cut to "42", and an empty size counts as 0 and stays empty.
    // The comma is replaced for this test only; numberOrText() deals with it again.
    const QString shoeText = shoe != std::floor(shoe) ? p.shoeSize : p.shoeSize.left(2);
    return {text("Nom", p.name),
            text("Prénom", p.firstName),
            text("Sexe", p.sex),
            text("Né(e) le", p.birth.toString(shell::kDate)),
            text("Lieu de nais.", p.birthPlace),
            {say("Age"), say("ans"), p.birth.isValid() ? Cell::number(shell::AgeInYears(p.birth), 0) : Cell{}},
            {say("Taille"), u.height, numberOrText(p.height)},
            {say("Pointure"), {}, numberOrText(shoeText)},
            {say("Poids"), u.weight, numberOrText(p.weight)},
            text("Adresse", p.address),
            text("Code postal", p.postcode),
            text("Ville", p.town),
            text("Téléphone Privé", p.privatePhone),
            text("Téléphone Professionnel", p.officePhone),
            text("Note", p.note)};
}

// The values are given by position and must follow the order of the fields in Acquisition. The
// duration is divided by 1000 to give seconds, so 12500 becomes 12.5. Foot 0 leaves the foot
// empty, and numbers above 2 are held to the second foot.
Acquisition acquisitionOf(const shell::MeasureSlot &slot, int foot)
{
    const char *feet[] = {"", "Pied gauche", "Pied droit"};
    return {slot.name, slot.date, slot.time, shell::InterfaceLanguage::text(shell::acquisitionKind(slot.type)), foot > 0 ? say(feet[std::clamp(foot, 0, 2)]) : QString(),
            slot.duration / 1000.0, slot.frequency};
}

// Measures that are not coupled get 3 general rows, then 3 parts of 3 rows for each of the 2 feet,
// 21 in all, and type "P" adds its path values. Rows without a result are still listed with an
// empty cell, so that measures of one type stay level in columnSheet().
QList<Figure> calculationFigures(const shell::TF_Data &data, const shell::MeasureSlot &slot, int reference, const shell::Units &u)
{
    QList<Figure> list;
    if (slot.type == QLatin1String("C")) {
        for (const shell::PathParameter &p : shell::pathParameters(slot, reference, data.normes(), u))
            list.append({p.caption, p.unit, p.number ? Cell::number(*p.number, p.decimals) : Cell{}});
        return list;
    }
    // One buffer serves the successive format calls, so the decimals must be worked out before the
    // next call overwrites it.
    char buffer[16] = {};
    KVGetSurfFormat(buffer, sizeof buffer);
    const int surface = decimalsOf(QString::fromLatin1(buffer));
    KVGetPressureFormat(buffer, sizeof buffer);
    const int pressure = decimalsOf(QString::fromLatin1(buffer));
    const auto value = [](const std::optional<double> &v, int decimals) { return v ? Cell::number(*v, decimals) : Cell{}; };
    const auto whole = shell::footResult(slot, 0);
    list.append({say("Surface"), u.area, value(whole ? std::optional(whole->surface) : std::nullopt, surface)});
    list.append({say("P.Max."), u.pressure, value(whole ? std::optional(whole->maxPressure) : std::nullopt, pressure)});
    list.append({say("P.Moy."), u.pressure, value(whole ? std::optional(whole->meanPressure) : std::nullopt, pressure)});
    // Each foot's fore and rear parts split at the middle of its rows, then the whole foot.
    const char *feet[][2] = {{"PG", "Pied gauche"}, {"PD", "Pied droit"}};
    for (int foot = 1; foot <= 2; ++foot) {
        const auto split = shell::footSplit(slot, foot, 0.5);
        const QString side = say(feet[foot - 1][0]) + QStringLiteral(" - ");
        // Adds the three rows of one part of the foot: its surface, its load, and its load within
        // the foot itself.
        const auto part = [&](const QString &name, std::optional<double> area, std::optional<double> total, std::optional<double> own) {
            list.append({side + name + QStringLiteral(" - ") + say("Surface"), u.area, value(area, surface)});
            list.append({side + name + QStringLiteral(" - ") + say("Charge"), QStringLiteral("%"), value(total, 1)});
            list.append({side + name + QStringLiteral(" - ") + say("Charge du pied"), QStringLiteral("%"), value(own, 1)});
        };
        // Picks one field of the split through a member pointer; when the foot has no split, every
        // figure comes out empty instead of reading through it.
        const auto of = [&](double reports::FootSplit::*field) { return split ? std::optional(double((*split).*field)) : std::nullopt; };
        using S = reports::FootSplit;
        part(say("Haut"), of(&S::frontSurface), of(&S::frontThrust), of(&S::frontShare));
        part(say("Bas"), of(&S::rearSurface), of(&S::rearThrust), of(&S::rearShare));
        // The whole foot is the sum of its two parts: surfaces of 50 and 70 give 120.
        const auto sum = [&](double S::*a, double S::*b) { return split ? std::optional((*split).*a + (*split).*b) : std::nullopt; };
        part(say(feet[foot - 1][1]), sum(&S::frontSurface, &S::rearSurface), sum(&S::frontThrust, &S::rearThrust),
             sum(&S::frontShare, &S::rearShare));
    }
    if (slot.type == QLatin1String("P")) {
        TPostResults r{};
        // `r` starts zeroed because platePathValues() runs even when the engine has no result: it
        // still supplies the captions, and `known` then blanks the cells.
        const bool known = KVResultPost(slot.key, &r) == KV_POST_OK;
        KVGetPathFieldFormat(buffer, sizeof buffer);
        const int path = decimalsOf(QString::fromLatin1(buffer));
        for (const shell::PlatePathValue &v : shell::platePathValues(r, u)) {
            const QString caption = v.axis.isEmpty() ? say(v.caption.toUtf8().constData())
                                                     : say(v.caption.toUtf8().constData()) + QStringLiteral(" - ") + say(v.axis.toUtf8().constData());
            // A ratio over a zero surface is "#", as the page shows it.
            list.append({caption, v.unit, !known ? Cell{} : v.value ? Cell::number(*v.value, path) : Cell::text(QStringLiteral("#"))});
        }
    }
    return list;
}

// Fills `feet` and `points` together, one entry each per foot, as coordinateSheet() relies on the
// pairing. An unoccupied slot returns its title and unit without any foot.
Track trackOf(const shell::MeasureSlot &slot, int reference, const shell::Units &u)
{
    Track t;
    t.title = slot.name + QStringLiteral(" - ") + slot.date + QStringLiteral(" - ") + slot.time;
    t.unit = u.length;
    if (!slot.occupied())
        return t;
    if (slot.type == QLatin1String("C")) {
        const shell::posturo::Streams s = shell::posturo::graph(slot.postKey, KV_GRAPH_STABILOGRAM, reference);
        t.feet << say("Global");
        t.points.append(QList<std::optional<QPointF>>());
        // The two streams are paired up to the shorter one, so a value without its partner is
        // dropped.
        for (size_t i = 0; i < s.first.size() && i < s.second.size(); ++i)
            t.points.last().append(QPointF(s.first[i], s.second[i]));
        return t;
    }
    if (slot.type == QLatin1String("T")) {
        uint8_t first = 0;
        int32_t footprints = 0;
        // This call gives the number of footprints and must succeed before the coordinates are
        // asked for; those calls pass 0 and not the slot key.
        if (KVGetSummaryOVCalculation(slot.key, &first, &footprints) != KV_WALK_OK)
            return t;
        for (int k = 0; k < footprints; ++k) {
            t.feet << say("Pied") + QLatin1Char(' ') + QString::number(k + 1);
            t.points.append(QList<std::optional<QPointF>>());
            for (int image = 0; image < slot.count; ++image) {
                float x = 0, y = 0;
                const bool known = KVGetCgCoordOV(0, image, k, &x, &y) == KV_WALK_OK;
                // An image without coordinates keeps its place as an empty point; skipping it
                // would move all later images up a row.
                t.points.last().append(known ? std::optional(QPointF(x, y)) : std::nullopt);
            }
        }
        return t;
    }
    // Type "D" has a track for each foot under numbers 1 and 2; the remaining types have a single
    // one under number 0.
    const QList<std::pair<int, const char *>> feet = slot.type == QLatin1String("D")
                                                         ? QList<std::pair<int, const char *>>{{1, "Pied gauche"}, {2, "Pied droit"}}
                                                         : QList<std::pair<int, const char *>>{{0, "Global"}};
    for (const auto &[foot, name] : feet) {
        t.feet << say(name);
        t.points.append(QList<std::optional<QPointF>>());
        // This engine call counts images from 1, whereas the footprint call above counts from 0;
        // both put the first image at index 0 of the list.
        for (int image = 1; image <= slot.count; ++image) {
            float x = 0, y = 0;
            const bool known = KVGetCgCoord(slot.key, int16_t(image), uint8_t(foot), &x, &y) == KV_RESULT_OK;
            t.points.last().append(known ? std::optional(QPointF(x, y)) : std::nullopt);
        }
    }
    return t;
}

// The line breaks of the caption become dashes so that it fits the single title cell of its block.
std::optional<Spectrum> spectrumOf(const shell::MeasureSlot &slot, int reference, const std::array<QString, 4> &bands)
{
    const auto s = shell::posturo::spectra(slot, reference, bands);
    if (!s)
        return std::nullopt;
    return Spectrum{shell::posturo::caption(slot).replace(u'\n', QStringLiteral(" - ")), s->x, s->y, s->peaksX, s->peaksY};
}

// The log is found by posturography key: key 12 reads Sensor/12.log in the data folder. The key is
// tested first, so no file is opened for a slot without one. An absent log and an empty one both
// give an empty text, and sensorSheet() then writes the title row alone.
QString sensorLog(const shell::TF_Data &data, const shell::MeasureSlot &slot)
{
    QFile file(data.dataFolder() + QStringLiteral("/Sensor/%1.log").arg(slot.postKey));
    return slot.postKey > 0 && file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace exchange::spreadsheet
