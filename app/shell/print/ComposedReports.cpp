/*
 * Fills a page laid out in numbered blocks with the data of the measures in the slots. page()
 * makes the practice block and the heading, then asks content() for each placed block; content()
 * sorts by block number and leaves the tables to results(), parameters() and spectra(). Pictures
 * come from the composer's photos, the engine, or the curves and surface3D callbacks, which may be
 * unset and then leave their block without a picture. The slots are only read.
 */
#include "app/shell/print/ComposedReports.h"

#include "app/reports/MeasureLayouts.h"
#include "app/reports/ReportTexts.h"
#include "app/shell/analysis/FftWindows.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/analysis/PathParameters.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/data/TNormes.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/print/ReportSources.h"
#include "app/shell/settings/ScreenColours.h"
#include "engine/include/karvel.h"

namespace shell {

namespace {

using reports::Shape;
namespace block = reports::block;

// Both ends belong to the range.
bool in(int n, int first, int last) { return n >= first && n <= last; }

// The display mode and foot a picture block draws: 7..9 and 11..13 the three first modes of
// either foot, 15..18 the duration and contact-time pictures.
std::pair<int, int> pictureOf(int n)
{
    // The foot does not follow the order of the numbers: 15 and 16 draw foot 2, 17 and 18 foot 1.
    // Blocks 10 and 14 get mode 0 like any number not listed; content() deals with them before it
    // looks at the mode.
    switch (n) {
    case 7: return {KV_DRAW_NORMAL, 1};
    case 8: return {KV_DRAW_ISOPRESSURE, 1};
    case 9: return {KV_DRAW_PRESSURE_CENTRES, 1};
    case 11: return {KV_DRAW_NORMAL, 2};
    case 12: return {KV_DRAW_ISOPRESSURE, 2};
    case 13: return {KV_DRAW_PRESSURE_CENTRES, 2};
    case 15: return {KV_DRAW_PRESSURE_TIME, 2};
    case 16: return {KV_DRAW_CONTACT_TIME, 2};
    case 17: return {KV_DRAW_PRESSURE_TIME, 1};
    case 18: return {KV_DRAW_CONTACT_TIME, 1};
    default: return {0, 0};
    }
}

QString seconds(const MeasureSlot &s) { return QString::asprintf("%.3f", s.duration / 1000.0); }

// "Mesure n°2"
QString measureNumber(int number) { return reports::tx(QStringLiteral("Mesure ")) + reports::tx(QStringLiteral("n°")) + QString::number(number); }

// Curves are laid out at this many screen pixels a millimetre of paper: the charts' type comes
// out a little under its size on screen.
constexpr double kCurvePixelsPerMm = 5;

} // namespace

ComposedReports::ComposedReports(const TF_Data &data, const TMesures &mesures, const MeasurePainter &painter, const Units &units)
    : m_data(data)
    , m_mesures(mesures)
    , m_painter(painter)
    , m_units(units)
{
}

reports::ComposedPage ComposedReports::page(const reports::Composition &composition, const ComposerExtras &extras, int slot,
                                            const QList<int> &superposed) const
{
    const MeasureSlot &s = m_mesures.slot(slot);
    reports::ComposedPage page;
    page.practice = practiceBlock(m_data);
    page.heading = heading(s, superposed);
    // The page's own slot comes first and is not repeated: slot 1 with 2 and 1 superposed gives 1,
    // 2. The parameter table of a single measure takes the first entry, so it relies on this
    // order.
    QList<int> measures{slot};
    for (int n : superposed)
        if (n != slot)
            measures << n;
    for (int n : composition.placed()) {
        const Shape shape = composition.shapeOf(n);
        reports::BlockContent c = content(n, shape, s, measures, extras, superposed.isEmpty());
        // content() fills only the inside of a block; its number, place, shape and caption are set
        // here for all blocks alike.
        c.number = n;
        c.cell = composition.cellOf(n);
        c.shape = shape;
        c.caption = reports::blockName(n, s.type);
        page.blocks << c;
    }
    return page;
}

QList<std::pair<QString, QColor>> ComposedReports::heading(const MeasureSlot &s, const QList<int> &superposed) const
{
    const auto situation = [](const MeasureSlot &m) {
        // The pair \r\n has to go first; replacing \n beforehand would leave a stray \r in the
        // line.
        return QString(m.situation).replace(QLatin1String("\r\n"), QLatin1String(" - ")).replace(QLatin1Char('\n'), QLatin1String(" - "));
    };
    if (superposed.isEmpty()) {
        QStringList parts{s.name, s.date, s.time};
        // A footprint standing still has neither a duration nor a frequency.
        if (s.duration > 0)
            parts << seconds(s) + QStringLiteral(" s");
        if (s.frequency > 0)
            parts << QString::number(s.frequency) + QStringLiteral(" Hz");
        if (!s.situation.isEmpty())
            parts << situation(s);
        if (s.type == QLatin1String("C") && !s.protocol.isEmpty())
            parts << s.protocol;
        return {{parts.join(QStringLiteral(" - ")), Qt::black}};
    }
    QList<std::pair<QString, QColor>> lines;
    for (int n : superposed) {
        const MeasureSlot &m = m_mesures.slot(n);
        // Lines are numbered only when there are exactly two. lines.size() is still the count
        // before this line, so the first one reads 1.
        QString line = superposed.size() == 2 ? measureNumber(int(lines.size()) + 1) + QStringLiteral(" : ") : QString();
        line += QStringList{m.name, m.date, seconds(m) + QStringLiteral(" s"), QString::number(m.frequency) + QStringLiteral(" Hz"), situation(m)}
                    .join(QStringLiteral(" - "));
        lines << std::pair{line, slotColour(n)};
    }
    return lines;
}

// Each kind of block returns as soon as it is filled, so whatever gets past the results tables is
// handled as a picture. withValues is false on superposed pages, where figures of one measure
// would stand under a page about several.
reports::BlockContent ComposedReports::content(int n, Shape shape, const MeasureSlot &s, const QList<int> &measures,
                                               const ComposerExtras &extras, bool withValues) const
{
    reports::BlockContent c;
    if (in(n, block::kFirstPosturoCurve, block::kLastTraceCurve)) {
        // The curves are drawn to the size of their place on paper: a room of 80 by 60 mm is asked
        // for as 400 by 300 pixels.
        if (curves.picture)
            c.picture = curves.picture(n, measures, (reports::pictureRoom(shape) * kCurvePixelsPerMm).toSize());
        return c;
    }
    if (n == block::kPosturoResults || n == block::kTwoMeasures) {
        // mid() takes what there is: a two-measure block on a page with one measure gets a list of
        // one, and parameters() then shows that measure beside its norm.
        c.tables = {parameters(n == block::kTwoMeasures ? measures.mid(0, 2) : measures.mid(0, 1))};
        return c;
    }
    if (n == block::kFftTables)
        return spectra(s);
    if (in(n, block::kFirstPhoto, block::kLastPhoto)) {
        // Photo block n takes entry n - 1, while the notes further down count from their own first
        // block.
        c.picture = extras.photos[size_t(n - 1)];
        c.keepAspect = !extras.stretchPhotos;
        return c;
    }
    if (n == block::kPatientNote || n == block::kExaminationNote || n == block::kMeasureNote) {
        c.text = n == block::kPatientNote ? s.patientNotes : n == block::kExaminationNote ? s.examNotes : s.measureNotes;
        return c;
    }
    if (in(n, block::kFirstNote, block::kLastNote)) {
        c.text = extras.notes[size_t(n - block::kFirstNote)];
        return c;
    }
    const bool dynamic = s.type == QLatin1String("D");
    if (n == block::kResults || n == block::kResultsRight) {
        // A dynamic measure has one results block for each foot. The other types show both feet
        // and the total in either block, hence foot 0.
        c.tables = {{results(s, dynamic ? (n == block::kResults ? 1 : 2) : 0, extras.split), {}}};
        return c;
    }
    auto [mode, foot] = pictureOf(n);
    // pictureOf() gives no mode or foot for these two, so the foot is set here; the values below
    // need it for a dynamic measure.
    if (n == 10 || n == 14) {
        c.picture = surface3D ? surface3D(n == 10 ? 1 : 2) : QImage();
        foot = n == 10 ? 1 : 2;
    } else if (mode != 0) {
        // Works on a copy, because the mode belongs to the block and the slot on display must keep
        // its own.
        MeasureSlot drawn = s;
        drawn.mode = mode;
        // Outside dynamic measures the block's foot does not reach the engine; the slot's role
        // does, which readSlot() sets to 0 for those types.
        const int engineFoot = dynamic ? foot : s.footRole;
        EnginePictures pictures;
        m_painter.prepare(drawn, extras.split, false);
        c.picture = pictures.image(drawn, s.image, engineFoot, mode, {512, 512}).value_or(QImage());
    }
    if (withValues) {
        // Types other than D get the figures of foot 0, the whole measure, whichever foot the
        // block names. Without a result the values stay empty.
        if (const auto r = footResult(s, dynamic ? foot : 0)) {
            const reports::ValueStyle style = valueStyle(m_units);
            const auto text = [](const char *caption, const QString &value, const QString &unit) {
                return reports::tx(QString::fromUtf8(caption)) + QLatin1Char(' ') + value.trimmed() + QLatin1Char(' ') + unit;
            };
            c.values = QStringList{text("Surface", formatValue(style.surfaceFormat, r->surface), m_units.area),
                                   text("P.Moy.", formatValue(style.pressureFormat, r->meanPressure), m_units.pressure),
                                   text("P.Max.", formatValue(style.pressureFormat, r->maxPressure), m_units.pressure)};
        }
    }
    return c;
}

// Makes one column for the foot asked for, or both feet and a total when onlyFoot is 0. The rows
// grow side by side in one pass over the columns, so each pass must add exactly one cell to every
// row, an empty one if there is no figure.
reports::Table ComposedReports::results(const MeasureSlot &s, int onlyFoot, double split) const
{
    const reports::ValueStyle style = valueStyle(m_units);
    const auto value = [&](const QString &format, double v) { return formatValue(format, v).trimmed(); };
    const QList<int> feet = onlyFoot ? QList<int>{onlyFoot} : QList<int>{1, 2};
    reports::Table t;
    t.header << QString();
    for (int foot : feet)
        t.header << reports::tx(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit"));
    if (!onlyFoot)
        t.header << reports::tx(QStringLiteral("Total"));
    // The caption column is 2.2 times as wide as a value column: 2.2, 1, 1, 1 for two feet and the
    // total.
    t.shares = QList<double>{2.2} + QList<double>(t.header.size() - 1, 1.0);
    const auto caption = [](const char *text, const QString &unit) { return Units::captioned(reports::tx(QString::fromUtf8(text)), unit); };
    QStringList surface{caption("Surface", m_units.area)}, mean{caption("P.Moy.", m_units.pressure)}, max{caption("P.Max.", m_units.pressure)};
    QStringList front{caption("Avant-pied : surface", m_units.area)}, rear{caption("Arrière-pied : surface", m_units.area)};
    QStringList thrust{caption("Poussée", QStringLiteral("%"))}, weight{caption("Poids", m_units.weight)};
    const double examWeight = examinationWeight(m_data, s);
    double totalThrust = 0;
    // Foot 0 stands for the total and must come last, because totalThrust is summed while the feet
    // go by.
    for (int foot : feet + (onlyFoot ? QList<int>{} : QList<int>{0})) {
        const auto r = footResult(s, foot);
        surface << (r ? value(style.surfaceFormat, r->surface) : QString());
        mean << (r ? value(style.pressureFormat, r->meanPressure) : QString());
        max << (r ? value(style.pressureFormat, r->maxPressure) : QString());
        if (foot == 0) {
            thrust << reports::percentText(totalThrust);
            weight << value(QStringLiteral("%5.0f"), examWeight * totalThrust * 0.01);
            // Fore and rear shares are given for a foot only; the blanks keep the total column in
            // line.
            front << QString();
            rear << QString();
            continue;
        }
        const auto shares = footSplit(s, foot, split);
        // This t is the foot's thrust in percent and hides the table t until the end of the loop
        // body. A foot without shares adds 0 to the total.
        const double t = shares ? shares->frontThrust + shares->rearThrust : 0;
        totalThrust += t;
        front << (shares ? value(style.surfaceFormat, shares->frontSurface) + QStringLiteral(" / ") + reports::percentText(shares->frontThrust) : QString());
        rear << (shares ? value(style.surfaceFormat, shares->rearSurface) + QStringLiteral(" / ") + reports::percentText(shares->rearThrust) : QString());
        thrust << (shares ? reports::percentText(t) : QString());
        // With an examination weight of 70 and a thrust of 48 %, the cell is 70 × 48 × 0.01 =
        // 33.6, printed as 34.
        weight << (shares ? value(QStringLiteral("%5.0f"), examWeight * t * 0.01) : QString());
    }
    t.rows << surface << mean << max;
    if (s.type == QLatin1String("P")) {
        TPostResults post{};
        KVResultPost(s.key, &post);
        // These rows hold a caption and one value, whatever the number of columns above them.
        for (const reports::ValueLine &l : reports::stabilometry(post, s.duration / 1000.0, false, style))
            t.rows << QStringList{l.caption, l.value};
    }
    // A dynamic measure stops after the surface and pressure rows. The weight row also needs an
    // examination weight above 0, or it would show nothing but zeros.
    if (s.type != QLatin1String("D")) {
        t.rows << front << rear << thrust;
        // The weight each foot bears, for the measures taken standing still.
        if (examWeight > 0 && (s.type == QLatin1String("S") || s.type == QLatin1String("C")))
            t.rows << weight;
    }
    return t;
}

reports::BlockTable ComposedReports::parameters(const QList<int> &measures) const
{
    const TNormes &normes = m_data.normes();
    QList<QList<PathParameter>> values;
    for (int n : measures)
        values << pathParameters(m_mesures.slot(n), reference, normes, m_units);
    // One measure beside its norm, or the measures side by side.
    const bool one = measures.size() == 1;
    reports::BlockTable b;
    reports::Table &t = b.table;
    if (one) {
        const MeasureSlot &s = m_mesures.slot(measures.first());
        // An empty name means that no norm applies, and the header says so instead of leaving the
        // column untitled.
        const QString norm = normes.normName(NormSlot{s.normKey, s.frequency, s.patientClass, s.situation, reference});
        t.header = {reports::tx(QStringLiteral("Paramètres")), QString(),
                    norm.isEmpty() ? reports::tx(QStringLiteral("Aucune norme")) : reports::tx(QStringLiteral("Norme")) + QStringLiteral(" : ") + norm};
        t.shares = {2, 1.4, 2.2};
    } else {
        t.header << QString();
        t.shares << 2;
        for (int i = 1; i <= values.size(); ++i) {
            t.header << measureNumber(i);
            t.shares << 1.4;
        }
    }
    // The first measure sets the rows and their captions. The other lists are read at the same
    // index, so they must hold the same parameters in the same order and be at least as long.
    for (int r = 0; !values.isEmpty() && r < values.first().size(); ++r) {
        QStringList row{values.first()[r].caption};
        for (int c = 0; c < values.size(); ++c) {
            const PathParameter &p = values[c][r];
            row << p.value + (p.outside ? QStringLiteral(" *") : QString());
            // x is the table column, shifted by one for the captions, and y the row: the fourth
            // parameter of the second measure gives (2, 3).
            if (p.outside)
                b.red << QPoint(c + 1, r);
        }
        // The hint fills the third column, under the name of the norm; side-by-side measures have
        // no such column.
        if (one)
            row << values.first()[r].hint;
        t.rows << row;
    }
    return b;
}

reports::BlockContent ComposedReports::spectra(const MeasureSlot &s) const
{
    // Without the callback the spectrum is an amplitude spectrum with a Hamming window.
    const auto [type, window] = curves.spectrumSettings ? curves.spectrumSettings() : std::pair{int(KV_FFT_AMPLITUDE), int(KV_FFT_WINDOW_HAMMING)};
    reports::BlockContent c;
    c.text = reports::tx(QStringLiteral("Type FFT :")) + QLatin1Char(' ') + reports::tx(fftTypeNames().value(type)) + QStringLiteral("   ")
             + reports::tx(QStringLiteral("Fenêtre FFT :")) + QLatin1Char(' ') + reports::tx(fftWindowNames().value(window));
    // A slot without a posturography recording is not analysed. The block then keeps just the line
    // naming the type and the window, which is why that text is set first.
    const auto found = s.postKey > 0 ? posturo::spectra(s, reference, GraphSettings::read().bands) : std::nullopt;
    if (!found)
        return c;
    const QString unit = spectrumUnit(type, m_units);
    const QString x = QStringLiteral("FFT X"), y = QStringLiteral("FFT Y");
    // X on the left, Y on the right: the bands over the peaks.
    c.tables = {{energyTable(found->x, unit, x), {}}, {peakTable(found->peaksX, unit, x), {}},
                {energyTable(found->y, unit, y), {}}, {peakTable(found->peaksY, unit, y), {}}};
    c.tableColumns = 2;
    return c;
}

} // namespace shell
