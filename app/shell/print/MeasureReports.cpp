/*
 * Turns the loaded measure slots into printable reports: it collects a slot's values with the
 * practice and patient blocks, has the engine draw pictures sized for paper, and hands both to the
 * layout functions of reports. current() and comparison() choose the layout from the measure's
 * type and the slots loaded, and the private methods fill it in. The painter is prepared for a
 * slot before that slot's image is asked for. A picture that cannot be drawn becomes a null image
 * and does not stop the report.
 */
#include "app/shell/print/MeasureReports.h"

#include "app/reports/MeasureLayouts.h"
#include "app/reports/ReportTexts.h"
#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/analysis/SpatioTemporal.h"
#include "app/shell/analysis/walkway/PassForces.h"
#include "app/shell/analysis/walkway/WalkCurves.h"
#include "app/shell/analysis/walkway/WalkLists.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/print/ReportSources.h"
#include "engine/include/karvel.h"
#include "app/views/ChartPanel.h"
#include "platform/IniFile.h"

#include <QChart>

namespace shell {

namespace {

bool is(const MeasureSlot &s, const char *type) { return s.type == QLatin1String(type); }

// The complete posturography results are printed when the settings ask for them.
bool completePosturoResults()
{
    return platform::IniFile(settingsPath()).readBool(QStringLiteral("Posturo"), QStringLiteral("ResultLight"), false);
}

double pictureProportion(const TF_Data &data, const MeasureSlot &s)
{
    return shell::pictureProportion(s.type, s.key, data.recordedAreaMm(s.key));
}

// The largest picture of a slot's proportions in a box.
QSizeF fitted(const QSizeF &box, double proportion)
{
    // Keeps height / width at the given proportion: in a 190 x 105 box, 0.5 gives 190 x 95 and 1
    // gives 105 x 105.
    return QSizeF(1, proportion).scaled(box, Qt::KeepAspectRatio);
}

// The force curves, phases, footprint values and spatio-temporal table of a walkway pass.
reports::WalkwayDetail walkwayDetail(const MeasureSlot &s, EnginePictures &pictures)
{
    reports::WalkwayDetail d;
    const QSizeF forcesMm(190, 62), phasesMm(190, 22);
    // The walkway view's chart, laid out at a screen size of the box's proportions, drawn twice
    // as fine for paper.
    views::ChartPanel chart;
    chart.setTitle(QStringLiteral("Force (%)"));
    chart.layOutAt((forcesMm * 5).toSize());
    // The 190 x 62 mm box gives a 950 x 310 chart and a 1900 x 620 picture. When showPassForces
    // returns false, d.forces stays a null image.
    if (walkway::showPassForces(chart, s.key))
        d.forces = chart.picture(chart.size() * 2);
    d.phases = pictures.phases(s, printPixels(phasesMm)).value_or(QImage());
    uint8_t first = KV_FOOT_LEFT;
    int32_t count = 0;
    // A failed summary counts as no footprints, so the loop below does not run and the footprint
    // entries keep their defaults.
    if (KVGetSummaryOVCalculation(s.key, &first, &count) != KV_WALK_OK)
        count = 0;
    const auto feet = walkway::footprintFeet(first);
    for (int k = 0; k < 3 && k < count; ++k) {
        d.footprintFeet[size_t(k)] = walkway::footCaption(feet[size_t(k)]);
        if (const auto list = walkway::walkList(s.key, s.count + 1, k)) { // the whole print
            const auto [surface, mean, max] = walkway::footprintValues(*list);
            // FootResult takes the maximum before the mean, the reverse of the order in which
            // footprintValues returns them.
            d.footprints[size_t(k)] = reports::FootResult{surface, max, mean};
        }
    }
    d.gait = spatioTemporalRows(s.key);
    return d;
}

} // namespace

QString measureTypeName(const QString &type)
{
    static const QMap<QString, QString> names{{QStringLiteral("S"), QStringLiteral("Statique")},
                                              {QStringLiteral("D"), QStringLiteral("Dynamique")},
                                              {QStringLiteral("P"), QStringLiteral("Posturologique")},
                                              {QStringLiteral("C"), QStringLiteral("Couplage")},
                                              {QStringLiteral("T"), QStringLiteral("Orvane")}};
    return reports::tx(names.value(type));
}

MeasureReports::MeasureReports(const TF_Data &data, const TMesures &mesures, const MeasurePainter &painter, const Units &units)
    : m_data(data)
    , m_mesures(mesures)
    , m_painter(painter)
    , m_units(units)
{
}

// Picks the printout from the type of the current slot: a dynamic measure shown with both feet
// goes to comparison(), a coupled one is drawn here, and the rest, a single dynamic foot included,
// go to footReport().
std::optional<reports::Report> MeasureReports::current(const ShownSlot &shown) const
{
    const MeasureSlot &s = m_mesures.currentSlot();
    if (!s.occupied())
        return std::nullopt;
    if (is(s, "D")) {
        if (shown.twoFeet)
            return comparison(shown);
        // One foot prints only with its partner loaded beside it.
        if (!m_mesures.slot(TMesures::partner(m_mesures.current())).occupied())
            return std::nullopt;
    }
    if (is(s, "C")) {
        // Without the analysis view (a batch run): the engine's picture of the image, the
        // parameters from the plate's centre.
        EnginePictures pictures;
        m_painter.prepare(s, shown.split, shown.lines);
        const QSizeF box = fitted(QSizeF(190, 105), pictureProportion(m_data, s));
        return coupled(pictures.image(s, s.image, s.footRole, s.mode, printPixels(box)).value_or(QImage()),
                       pathParameters(s, 0, m_data.normes(), m_units));
    }
    return footReport(m_mesures.current(), shown);
}

// The recording's captions and the header come from the current slot, so the drawing and the
// parameters passed in must belong to that slot too.
reports::Report MeasureReports::coupled(const QImage &drawing, const QList<PathParameter> &parameters) const
{
    const MeasureSlot &s = m_mesures.currentSlot();
    const auto line = [](const char *caption, const QString &value) { return reports::tx(QString::fromUtf8(caption)) + QStringLiteral(" : ") + value; };
    QList<reports::CurveCaption> recording{
        {line("Date", s.date) + QStringLiteral("   ") + line("Heure", s.time), Qt::black},
        {line("Durée", QString::asprintf("%.2f s", s.duration / 1000.0)) + QStringLiteral("   ") + line("Fréquence", QStringLiteral("%1 Hz").arg(s.frequency)),
         Qt::black}};
    if (!s.situation.isEmpty())
        recording.append({line("Situation", QString(s.situation).replace(QLatin1Char('\n'), QStringLiteral(" - "))), Qt::black});
    if (const QString load = resultLine(s, 0, m_units); !load.isEmpty())
        recording.append({QString(load).replace(QLatin1Char('\n'), QStringLiteral("   ")), Qt::black});
    reports::Table values{{reports::tx(QStringLiteral("Paramètres")), QString(), reports::tx(QStringLiteral("Normes"))}, {}, {2, 1.4, 2.2}};
    // One row of three cells per parameter, matching the headings; a value outside its norm gets
    // an asterisk, so 12 prints as 12 *.
    for (const PathParameter &p : parameters)
        values.rows << QStringList{p.caption, p.value + (p.outside ? QStringLiteral(" *") : QString()), p.hint};
    return reports::graphReport(reports::tx(QStringLiteral("Analyse couplée")), practiceBlock(m_data), patientBlock(m_data, s, m_units), {drawing},
                                recording, {values});
}

std::optional<reports::Report> MeasureReports::comparison(const ShownSlot &shown) const
{
    const bool twoAtMost = !m_mesures.slot(3).occupied() && !m_mesures.slot(4).occupied();
    const MeasureSlot &s = m_mesures.currentSlot();
    // An empty current slot is not enough to give up: as long as another slot is occupied, a
    // comparison can still be printed.
    if (!s.occupied() && m_mesures.occupied() == 0)
        return std::nullopt;
    // A dynamic current measure prints as a pair of feet when slots 3 and 4 are empty or the
    // request comes from the analysis page. With four slots loaded and analysisPage false, the
    // slots go side by side instead.
    if (is(s, "D") && (twoAtMost || shown.analysisPage))
        return twoFeet(m_mesures.current(), shown);
    return sideBySide(shown);
}

reports::FootMeasure MeasureReports::footMeasure(const MeasureSlot &s, const ShownSlot &shown, EnginePictures &pictures) const
{
    reports::FootMeasure m;
    m.practice = practiceBlock(m_data);
    m.patient = patientBlock(m_data, s, m_units);
    m.style = valueStyle(m_units);
    const bool lines = is(s, "D") || is(s, "T");
    // The gait and maxima lines enter the key only for dynamic and walkway measures, whatever the
    // screen flags say.
    m.key = pictureKey(s, pictures, lines && shown.gaitLine, lines && shown.maxLine, m_painter.showsColourScale(s));
    if (is(s, "D")) {
        // A dynamic measure holds a single foot, so only the entry of its footRole is filled; the
        // splits and the weight stay at their defaults.
        m.results[size_t(s.footRole)] = footResult(s, s.footRole);
        return m;
    }
    // The results have an entry 0 besides feet 1 and 2, while the splits exist for the two feet
    // alone: foot 1 goes to index 0 and foot 2 to index 1.
    for (int foot = 0; foot <= 2; ++foot)
        m.results[size_t(foot)] = footResult(s, foot);
    if (!is(s, "T")) {
        for (int foot = 1; foot <= 2; ++foot)
            m.splits[size_t(foot - 1)] = footSplit(s, foot, shown.split);
        m.examinationWeight = examinationWeight(m_data, s);
    }
    return m;
}

reports::Report MeasureReports::footReport(int n, const ShownSlot &shown) const
{
    const MeasureSlot &s = m_mesures.slot(n);
    EnginePictures pictures;
    reports::FootMeasure m = footMeasure(s, shown, pictures);
    const QSizeF box = fitted(is(s, "P") ? QSizeF(190, 60) : is(s, "D") ? QSizeF(190, 115) : QSizeF(190, 105), pictureProportion(m_data, s));
    // These options name no measure, so values from an earlier report could still be in force;
    // both are set before the image is drawn.
    KVConfig(KV_OPT_GAIT_LINE, shown.gaitLine);
    KVConfig(KV_OPT_MAXIMA_LINE, shown.maxLine);
    m_painter.prepare(s, shown.split, shown.lines);
    const auto picture = pictures.image(s, s.image, s.footRole, s.mode, printPixels(box));
    m.picture = picture.value_or(QImage());
    m.pictureFailed = !picture;
    if (is(s, "D"))
        return reports::dynamicReport(m, s.footRole);
    if (is(s, "P")) {
        // Zeroed first, so that a field the engine leaves unwritten reads as 0. The stabilometry
        // table takes the duration in seconds, hence the division.
        TPostResults post{};
        KVResultPost(s.key, &post);
        return reports::posturoReport(m, reports::stabilometry(post, s.duration / 1000.0, completePosturoResults(), m.style));
    }
    if (is(s, "T"))
        return reports::walkwayReport(m, walkwayDetail(s, pictures));
    return reports::staticReport(m);
}

reports::Report MeasureReports::surface3D(const QImage &surface, const ShownSlot &shown) const
{
    EnginePictures pictures;
    reports::FootMeasure m = footMeasure(m_mesures.currentSlot(), shown, pictures);
    // The key built by footMeasure() belongs to the engine's image, not to the surface, so it is
    // cleared while the feet's values are kept.
    m.key = {};
    m.picture = surface;
    m.pictureFailed = surface.isNull();
    return reports::surface3DReport(m);
}

reports::Report MeasureReports::mosaic(int first, int last, const QList<reports::ValueLine> &phases) const
{
    const MeasureSlot &s = m_mesures.currentSlot();
    EnginePictures pictures;
    const auto grid = pictures.grid(s, first, last, printPixels({190, 150}));
    return reports::mosaicReport(practiceBlock(m_data), patientBlock(m_data, s, m_units), grid.value_or(QImage()), phases);
}

std::optional<reports::Report> MeasureReports::romberg() const
{
    const MeasureSlot &closed = m_mesures.slot(1), &open = m_mesures.slot(2);
    // Both slots must hold posturographies, and their order matters: slot 1 also supplies the
    // patient block and the display mode of both pictures.
    if (!is(closed, "P") || !is(open, "P"))
        return std::nullopt;
    EnginePictures pictures;
    const auto measure = [&](const MeasureSlot &s, int foot) {
        reports::RombergMeasure m;
        // Both in the first one's display mode, as the comparison window draws them.
        m_painter.prepare(closed, 0.5, false);
        // s.count + 1 is one past the last image, the number that walkwayDetail() also uses for
        // the whole print: with 500 images, 501.
        m.picture = pictures.image(s, s.count + 1, foot, closed.mode, printPixels(fitted({93, 85}, pictureProportion(m_data, s))))
                        .value_or(QImage());
        m.patientName = s.name;
        m.when = s.date + QStringLiteral(" - ") + s.time;
        m.situation = s.situation;
        m.durationMs = s.duration;
        m.frequency = s.frequency;
        KVResultPost(s.key, &m.results);
        return m;
    };
    return reports::rombergReport(practiceBlock(m_data), patientBlock(m_data, closed, m_units), measure(closed, 1), measure(open, 2),
                                  valueStyle(m_units));
}

reports::Report MeasureReports::analysis(const QString &title, const QList<QImage> &pictures, const QList<reports::Table> &tables,
                                         bool landscape) const
{
    const MeasureSlot &s = m_mesures.currentSlot();
    return reports::graphReport(reports::tx(title), practiceBlock(m_data), patientBlock(m_data, s, m_units), pictures, {}, tables,
                                landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

reports::Report MeasureReports::twoFeet(int n, const ShownSlot &shown) const
{
    // Either foot may be the current one, so the pair is taken from its first slot; the patient
    // block and the colour key come from there too.
    const int first = TMesures::pairFirst(n);
    EnginePictures pictures;
    reports::TwoFeetMeasure m;
    const MeasureSlot &left = m_mesures.slot(first);
    m.practice = practiceBlock(m_data);
    m.patient = patientBlock(m_data, left, m_units);
    m.style = valueStyle(m_units);
    m.key = pictureKey(left, pictures, shown.gaitLine, shown.maxLine, m_painter.showsColourScale(left));
    KVConfig(KV_OPT_GAIT_LINE, shown.gaitLine);
    KVConfig(KV_OPT_MAXIMA_LINE, shown.maxLine);
    for (int f = 0; f < 2; ++f) {
        const MeasureSlot &s = m_mesures.slot(first + f);
        // An empty slot leaves its picture null and its results at their defaults, so the other
        // foot keeps its own index and its 93 x 120 mm box.
        if (!s.occupied())
            continue;
        m_painter.prepare(s, shown.split, false);
        m.pictures[size_t(f)] = pictures.image(s, s.image, s.footRole, s.mode, printPixels(fitted({93, 120}, pictureProportion(m_data, s)))).value_or(QImage());
        m.results[size_t(f)] = footResult(s, s.footRole);
    }
    return reports::twoFeetReport(m);
}

reports::Report MeasureReports::sideBySide(const ShownSlot &shown) const
{
    const bool twoAtMost = !m_mesures.slot(3).occupied() && !m_mesures.slot(4).occupied();
    EnginePictures pictures;
    reports::Comparison c;
    c.practice = practiceBlock(m_data);
    // Empty slots keep their place in the list, so a measure's position follows its slot number.
    // With slots 1 and 3 loaded, the loop runs to 4 and gives measure, nothing, measure, nothing.
    for (int n = 1; n <= (twoAtMost ? 2 : 4); ++n) {
        const MeasureSlot &s = m_mesures.slot(n);
        if (!s.occupied()) {
            c.measures << std::nullopt;
            continue;
        }
        reports::ComparedMeasure m{measureTypeName(s.type), s.name, s.date, s.measureNotes, QImage(), pictureProportion(m_data, s), {}};
        KVConfig(KV_OPT_GAIT_LINE, shown.gaitLine);
        KVConfig(KV_OPT_MAXIMA_LINE, shown.maxLine);
        m_painter.prepare(s, shown.split, false);
        // Twice the box, for the half-page boxes to stay sharp.
        constexpr double kWidth = 91;
        // With a proportion of 0.5, the 91 x 45.5 mm box is drawn as if it were 182 x 91 mm.
        m.picture = pictures.image(s, s.image, s.footRole, s.mode, printPixels(QSizeF(kWidth, kWidth * m.heightToWidth) * 2)).value_or(QImage());
        if (is(s, "T") && twoAtMost)
            m.gait = spatioTemporalRows(s.key);
        c.measures << m;
    }
    return reports::comparisonReport(c);
}

} // namespace shell
