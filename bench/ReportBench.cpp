// A four-page dynamic printout written as PDF at print resolution: both feet's pictures with
// the colour scale, the step's images as a grid, and two pages of curves, as the printouts lay
// them out. Besides the time, the file's size is reported (bytes counter).

#include "app/reports/LayoutParts.h"
#include "app/reports/MeasureLayouts.h"
#include "app/reports/ReportRenderer.h"
#include "bench/SyntheticFeet.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A footprint drawn as the engine draws its print pictures: one coloured cell per loaded sensor
// on white, blue to red with the pressure.
QImage footPicture(QSize size, double phase)
{
    std::vector<uint8_t> cells(bench::side * bench::side);
    bench::drawStep(cells.data(), phase, 32);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double cw = double(size.width()) / bench::side, ch = double(size.height()) / bench::side;
    for (int row = 0; row < bench::side; ++row)
        for (int column = 0; column < bench::side; ++column)
            if (const int v = cells[size_t(row * bench::side + column)]; v > 10) {
                p.setBrush(QColor::fromHsv(240 - v * 240 / 255, 255, 230));
                p.drawEllipse(QRectF(column * cw, row * ch, cw, ch));
            }
    return picture;
}

QImage curvesPicture(QSize size, int series)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::lightGray, 1));
    for (int x = 0; x < size.width(); x += size.width() / 10)
        p.drawLine(x, 0, x, size.height());
    for (int s = 0; s < series; ++s) {
        QPainterPath path;
        for (int x = 0; x < size.width(); x += 2) {
            const double y = size.height() * (0.5 - 0.4 * std::sin(x * (0.004 + 0.002 * s)) * std::exp(-x * 0.0004 * s));
            x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.setPen(QPen(QColor::fromHsv(s * 60, 255, 200), 3));
        p.drawPath(path);
    }
    return picture;
}

reports::Report fourPages()
{
    reports::TwoFeetMeasure m;
    m.practice = {QStringLiteral("Cabinet du Parc"), QStringLiteral("3 place du Marché\n69002 Lyon"), QStringLiteral("04 78 00 00 00"),
                  QString(), QString(), QImage(), QDate(2026, 12, 14)};
    m.patient.name = QStringLiteral("DURAND Marie");
    m.style.units = shell::Units::forSystem(0);
    // The sizes the printouts ask of the engine: 8 pixels a millimetre of the boxes.
    m.pictures = {footPicture({744, 960}, 0.5), footPicture({744, 960}, 0.6)};
    m.key.colourScale = curvesPicture({679, 40}, 1);
    m.results = {reports::FootResult{120, 1448, 640}, reports::FootResult{118, 1390, 615}};
    reports::Report r = reports::twoFeetReport(m);
    const double w = r.contentWidthMm();
    QImage grid(1520, 1200, QImage::Format_RGB32);
    grid.fill(Qt::white);
    {
        QPainter p(&grid);
        for (int i = 0; i < 20; ++i)
            p.drawImage(QRect((i % 5) * 304, (i / 5) * 300, 304, 300), footPicture({304, 300}, i / 19.0));
    }
    r.body << reports::pictureBand(grid, w, w, 150);
    for (int page = 0; page < 2; ++page)
        for (int chart = 0; chart < 2; ++chart)
            r.body << reports::pictureBand(curvesPicture({1520, 900}, 3), w, w, 110);
    return r;
}

void BM_FourPageDynamicReportToPdf(benchmark::State &state)
{
    const reports::Report report = fourPages();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::writePdf(report, file));
    state.counters["pages"] = double(report.paginate().size());
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_FourPageDynamicReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
