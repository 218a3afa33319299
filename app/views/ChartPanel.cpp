/*
 * Shows either curves or coloured bars in a Qt chart, with marks, zooming, picking of values and
 * output to paper or image. The full points of each curve stay in m_series, while the Qt series
 * receives only what the plot's width can show. Changes of curves or axes end in refit(), which
 * sets the axis ranges and then refills the series, in that order because the thinning depends on
 * the ranges. Bars replace curves: setBars() clears the panel first, and while m_bars is set
 * refit() does nothing. Marks, bar relief and bar labels are painted over the chart by
 * drawForeground() on screen and by print() elsewhere. Zooms are undone from m_zooms, a stack of
 * earlier ranges.
 */
#include "app/views/ChartPanel.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QClipboard>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLogValueAxis>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPolygonF>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>

namespace views {

// Reads limits typed as text. What is not a finite number counts as not given, which leaves that
// limit automatic.
AxisLimits AxisLimits::fromTexts(const QString &min, const QString &max, const QString &step)
{
    const auto number = [](const QString &text) -> std::optional<double> {
        bool ok = false;
        // A decimal comma is accepted: "12,5" gives 12.5. The copy is needed because replace()
        // changes the string it is called on.
        const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    };
    AxisLimits limits{number(min), number(max), number(step)};
    // Limits in the wrong order, such as 10 and 5, or equal ones are both dropped, since neither
    // can be preferred. A valid step is kept all the same.
    if (limits.min && limits.max && *limits.min >= *limits.max)
        limits.min = limits.max = std::nullopt;
    if (limits.step && *limits.step <= 0)
        limits.step = std::nullopt;
    return limits;
}

// Thins a curve to at most four points per column: the first, the lowest, the highest and the
// last. A peak one sample wide therefore survives, which taking every nth point would not ensure.
// With 500 columns, curves of up to 2000 points are returned as they are.
QList<QPointF> decimated(const QList<QPointF> &points, double xMin, double xMax, int columns)
{
    if (columns <= 0 || points.size() <= 4 * columns || xMax <= xMin)
        return points;
    QList<QPointF> kept;
    kept.reserve(4 * columns + 4);
    const double width = (xMax - xMin) / columns;
    qsizetype i = 0;
    while (i < points.size()) {
        const qsizetype first = i;
        // With x from 0 to 100 and 10 columns the width is 10, and a point at 37 falls in column
        // 3. Points outside the range get columns below 0 or above the last and are thinned in the
        // same way, so the line still runs to the plot's edges.
        const double column = std::floor((points[i].x() - xMin) / width);
        qsizetype low = i, high = i;
        while (i < points.size() && std::floor((points[i].x() - xMin) / width) == column) {
            if (points[i].y() < points[low].y())
                low = i;
            if (points[i].y() > points[high].y())
                high = i;
            ++i;
        }
        // The column's extremes in their order, so that the drawn line keeps its shape.
        QList<qsizetype> chosen{first, std::min(low, high), std::max(low, high), i - 1};
        // One point can play several parts, for instance first and lowest, and must be drawn once.
        // unique() removes only neighbouring repeats, so the sort has to come first.
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        for (qsizetype k : chosen)
            kept << points[k];
    }
    return kept;
}

ChartPanel::ChartPanel(QWidget *parent)
    : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    chart()->legend()->setVisible(false);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    // Gives the chart its horizontal and left axes from the start, as range() and addLine() look
    // them up.
    setAxes({}, {});
}

// The side matters for vertical axes only. The result is null for the right side when no right
// axis was set, so callers asking for that side must test it.
QAbstractAxis *ChartPanel::axis(Qt::Orientation orientation, Side side) const
{
    for (QAbstractAxis *a : chart()->axes(orientation))
        if (orientation == Qt::Horizontal || (a->alignment() == Qt::AlignRight) == (side == Right))
            return a;
    return nullptr;
}

namespace {

// The minimum is in x() and the maximum in y(). A missing axis, or the category axis of the bars,
// gives (0, 0).
QPointF rangeOf(const QAbstractAxis *a)
{
    if (const auto *log = qobject_cast<const QLogValueAxis *>(a))
        return QPointF(log->min(), log->max());
    const auto *value = qobject_cast<const QValueAxis *>(a);
    return value ? QPointF(value->min(), value->max()) : QPointF();
}

} // namespace

QPointF ChartPanel::range(Qt::Orientation orientation, Side side) const { return rangeOf(axis(orientation, side)); }

ChartPanel::Ranges ChartPanel::ranges() const
{
    return {range(Qt::Horizontal), range(Qt::Vertical, Left), range(Qt::Vertical, Right)};
}

void ChartPanel::removeAxes()
{
    for (QAbstractAxis *old : chart()->axes()) {
        // The chart deletes an axis's drawing only on return to the event loop: a picture taken
        // before would show it under the new one.
        old->setVisible(false);
        // removeAxis() hands the axis back to the caller, who must delete it. The series stay in
        // the chart without an axis and have to be attached to the new ones.
        chart()->removeAxis(old);
        delete old;
    }
}

void ChartPanel::setAxes(const Axis &x, const Axis &y, const std::optional<Axis> &right)
{
    m_x = x;
    m_y = y;
    m_right = right;
    removeAxes();
    // The specs point into the members, not to the arguments, so the members must be set before
    // this line.
    QList<std::pair<const Axis *, Qt::Alignment>> specs{{&m_x, Qt::AlignBottom}, {&m_y, Qt::AlignLeft}};
    if (m_right)
        specs.append({&*m_right, Qt::AlignRight});
    for (const auto &[spec, alignment] : specs) {
        QAbstractAxis *a = nullptr;
        if (spec->log) {
            auto *log = new QLogValueAxis;
            log->setLabelFormat(QStringLiteral("%g"));
            a = log;
        } else {
            auto *value = new QValueAxis;
            if (spec->limits.step) {
                value->setTickType(QValueAxis::TicksDynamic);
                // Ticks count from the given minimum, or from 0 without one: minimum 5 and step 10
                // put them at 5, 15, 25.
                value->setTickAnchor(spec->limits.min.value_or(0.0));
                value->setTickInterval(*spec->limits.step);
            }
            a = value;
        }
        a->setTitleText(spec->title);
        chart()->addAxis(a, alignment);
    }
    // The curves outlive the change of axes and are attached again. Without a right axis, those
    // meant for it go to the left one.
    for (const Curve &c : m_series) {
        c.series->attachAxis(axis(Qt::Horizontal));
        c.series->attachAxis(axis(Qt::Vertical, m_right ? c.side : Left));
    }
    refit();
}

void ChartPanel::setTitle(const QString &title) { chart()->setTitle(title); }

void ChartPanel::attach(const Curve &curve)
{
    // A log axis has no place for zero or below.
    const bool yLog = curve.side == Right && m_right ? m_right->log : m_y.log;
    QList<QPointF> shown;
    shown.reserve(curve.points.size());
    for (const QPointF &p : curve.points)
        if ((!m_x.log || p.x() > 0) && (!yLog || p.y() > 0))
            shown << p;
    // Columns of equal width make sense on a linear axis only, so with a logarithmic x the whole
    // curve is passed on.
    const QPointF x = m_x.log ? QPointF() : range(Qt::Horizontal);
    // The thinning starts from the full points each time, so zooming in brings back detail left
    // out before. A plot area without width gives 0 columns, and decimated() then returns
    // everything.
    curve.series->replace(m_x.log ? shown : decimated(shown, x.x(), x.y(), int(chart()->plotArea().width())));
}

void ChartPanel::attachAll()
{
    for (const Curve &c : m_series)
        attach(c);
}

QLineSeries *ChartPanel::addLine(const QString &name, const QList<QPointF> &points, const QColor &colour, int width,
                                 Side side)
{
    auto *series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidth(width);
    series->setPen(pen);
    // A series can be attached to axes only once it is in the chart. The chart then owns it: the
    // returned pointer is valid until clear().
    chart()->addSeries(series);
    series->attachAxis(axis(Qt::Horizontal));
    series->attachAxis(axis(Qt::Vertical, m_right ? side : Left));
    // The side stored is the one really used, so a curve added while there is no right axis stays
    // on the left if one is set later.
    m_series.append({series, points, m_right ? side : Left});
    refit();
    return series;
}

QLineSeries *ChartPanel::addStems(const QString &name, const QList<QPointF> &points, const QColor &colour)
{
    // Each bar runs from the base line up to its value and back: one series draws them all.
    QList<QPointF> stems;
    stems.reserve(3 * points.size());
    // A logarithmic axis cannot take 0, and attach() would drop such points. The smallest positive
    // normal double passes its test and lies below ordinary values.
    const double base = m_y.log ? std::numeric_limits<double>::min() : 0.0;
    // A value of 7 at x = 3 becomes (3, 0), (3, 7), (3, 0), and the line to the next stem runs
    // along the base.
    for (const QPointF &p : points)
        stems << QPointF(p.x(), base) << p << QPointF(p.x(), base);
    return addLine(name, stems, colour);
}

void ChartPanel::clear()
{
    // This deletes the series themselves, so the pointers in m_series and m_barSeries must be
    // dropped along with it.
    chart()->removeAllSeries();
    m_series.clear();
    m_marks.clear();
    m_zooms.clear();
    m_barSeries = nullptr;
    // m_bars has to be empty before setAxes() runs, or the refit() in there would return at once
    // and leave the new axes without their ranges.
    if (std::exchange(m_bars, std::nullopt)) {
        setRubberBand(m_cursor ? QChartView::NoRubberBand : QChartView::RectangleRubberBand);
        setAxes(m_x, m_y, m_right); // value axes again, for curves
    }
    refit();
}

void ChartPanel::setBars(const Bars &bars, const QString &categoryTitle, const QString &valueTitle)
{
    // Runs before m_bars is replaced, as it must see whether bars were shown until now. It also
    // empties the zoom stack, which bars do not use.
    clear();
    removeAxes();
    m_bars = bars;
    setRubberBand(QChartView::NoRubberBand);
    // Stacked sets, each holding its own bar and zeros elsewhere: the only way a bar series gives
    // each bar its own colour.
    auto *series = new QStackedBarSeries;
    series->setBarWidth(0.6);
    // Values 5, 2, 8 with several colours give the sets (5, 0, 0), (0, 2, 0) and (0, 0, 8). With
    // one colour or none, a single set holds all values.
    const qsizetype sets = bars.colours.size() > 1 ? bars.values.size() : 1;
    for (qsizetype s = 0; s < sets; ++s) {
        auto *set = new QBarSet(QString());
        for (qsizetype i = 0; i < bars.values.size(); ++i)
            set->append(sets == 1 || i == s ? bars.values[i] : 0.0);
        // A bar beyond the end of the colour list takes the first colour, and the built-in one if
        // the list is empty.
        const QColor colour = bars.colours.value(s, bars.colours.value(0, QColor(70, 110, 190)));
        set->setColor(colour);
        set->setBorderColor(colour.darker(150));
        series->append(set);
    }
    chart()->addSeries(series);
    m_barSeries = series;
    auto *categories = new QBarCategoryAxis;
    categories->append(bars.categories);
    categories->setTitleText(categoryTitle);
    auto *counts = new QValueAxis;
    counts->setTitleText(valueTitle);
    counts->setLabelFormat(QStringLiteral("%.0f"));
    // Room over the highest bar for its text and depth; steps of whole units.
    const double highest = bars.values.isEmpty() ? 0 : *std::max_element(bars.values.begin(), bars.values.end());
    // A highest bar of 20 gives a top of 23, a step of 4 and an axis from 0 to 24. If all values
    // are 0, the axis still runs from 0 to 1.
    const double top = std::max(1.0, std::ceil(highest * 1.15));
    const double step = std::max(1.0, std::ceil(top / 6));
    counts->setRange(0, std::ceil(top / step) * step);
    counts->setTickType(QValueAxis::TicksDynamic);
    counts->setTickAnchor(0);
    counts->setTickInterval(step);
    chart()->addAxis(categories, Qt::AlignBottom);
    chart()->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(counts);
    viewport()->update();
}

void ChartPanel::addMark(const Mark &mark)
{
    m_marks << mark;
    viewport()->update();
}

void ChartPanel::clearMarks()
{
    m_marks.clear();
    viewport()->update();
}

// Gives the points as they were added, including those the drawn series leaves out. An unknown
// series gives an empty list.
QList<QPointF> ChartPanel::points(const QLineSeries *series) const
{
    for (const Curve &c : m_series)
        if (c.series == series)
            return c.points;
    return {};
}

void ChartPanel::refit()
{
    if (m_bars)
        return; // the bars' axes are set once, with them
    // Automatic limits follow the points of every series; given ones stay.
    // x over every curve; each vertical axis over its own curves.
    struct Extent
    {
        double min = 0, max = 1;
        // Until a first value arrives, the range stays at 0 to 1, which is what an empty chart
        // shows.
        bool any = false;
        void take(double v)
        {
            min = any ? std::min(min, v) : v;
            max = any ? std::max(max, v) : v;
            any = true;
        }
    } x, left, right;
    for (const Curve &c : m_series) {
        const bool yLog = c.side == Right ? m_right && m_right->log : m_y.log;
        for (const QPointF &p : c.points) {
            // Points that cannot be drawn must not stretch the axes either. This repeats the test
            // for logarithmic axes in attach() and also skips infinite and undefined values.
            if ((m_x.log && p.x() <= 0) || (yLog && p.y() <= 0) || !std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            x.take(p.x());
            (c.side == Right ? right : left).take(p.y());
        }
    }
    const auto range = [this](const Axis &spec, double low, double high, QAbstractAxis *a) {
        if (!a)
            return;
        const bool automatic = !spec.limits.min && !spec.limits.max && !spec.limits.step;
        // A single value needs some width around it. On a linear axis 5 gives 4 to 6, on a
        // logarithmic one 10 gives 5 to 20. The upper end is computed first because it uses the
        // low value before that changes.
        if (high <= low) {
            high = low + (spec.log ? low : 1.0);
            low = spec.log ? low / 2 : low - 1.0;
        } else if (!spec.log && !automatic) {
            // With some limit or a step given, no rounding follows, so 5 % of room is added: 0 to
            // 100 becomes -5 to 105. A given limit then replaces its end unchanged.
            const double margin = (high - low) * 0.05;
            low -= margin;
            high += margin;
        }
        a->setRange(spec.limits.min.value_or(low), spec.limits.max.value_or(high));
        auto *value = qobject_cast<QValueAxis *>(a);
        if (!value)
            return;
        // Automatic limits fall on round figures; given ones stay where they were put.
        if (automatic) {
            // As many labels as the size has room for, so that none reads "...".
            const int most = a->orientation() == Qt::Horizontal ? 9 : 7;
            // A view 330 wide has room for 4 labels and gets 5 ticks, while a very small one still
            // gets 3. applyNiceNumbers() may then change both the count and the range to reach
            // round figures.
            value->setTickCount(std::clamp(int(labelRoom(a->orientation())) + 1, 3, most));
            value->applyNiceNumbers();
        }
        if (spec.limits.step)
            value->setTickInterval(*spec.limits.step * tickStride(*spec.limits.step, value->max() - value->min(), a->orientation()));
    };
    range(m_x, x.min, x.max, axis(Qt::Horizontal));
    range(m_y, left.min, left.max, axis(Qt::Vertical, Left));
    if (m_right)
        range(*m_right, right.min, right.max, axis(Qt::Vertical, Right));
    attachAll();
}

// How many labels fit, at 20 pixels each in height or 60 in width. The result can fall below zero
// in a tiny view, so callers have to bound it.
double ChartPanel::labelRoom(Qt::Orientation orientation) const
{
    // Labels closer than this overlap and read as "...".
    // The plot area is laid out after a resize: the view's own size less the room of titles and labels.
    return orientation == Qt::Vertical ? (height() - 90) / 20.0 : (width() - 90) / 60.0;
}

int ChartPanel::tickStride(double step, double span, Qt::Orientation orientation) const
{
    // A multiple of the step keeps the labels apart.
    const double room = labelRoom(orientation);
    if (room < 1 || step <= 0)
        return 1;
    // A step of 1 over a span of 100 with room for 10 labels gives 10, so every tenth tick is kept
    // and the labels still fall on multiples of the step.
    return std::max(1, int(std::ceil(span / step / room)));
}

// Turns a position in the view into values on the axes. A position outside the plot is
// extrapolated, and x is 0 on the category axis of the bars.
QPointF ChartPanel::valueAt(const QPoint &position) const
{
    const QRectF plot = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(position));
    const auto along = [](const QAbstractAxis *a, double fraction) {
        // Equal distances are equal ratios here: halfway between 1 and 100 lies 10.
        if (const auto *log = qobject_cast<const QLogValueAxis *>(a))
            return log->min() * std::pow(log->max() / log->min(), fraction);
        const auto *value = qobject_cast<const QValueAxis *>(a);
        return value ? value->min() + fraction * (value->max() - value->min()) : 0.0;
    };
    return {along(axis(Qt::Horizontal), (at.x() - plot.left()) / plot.width()),
            along(axis(Qt::Vertical), (plot.bottom() - at.y()) / plot.height())};
}

// Steps back by one zoom and returns false when there is none left. It refills the series without
// refit(), which would replace the restored ranges with the automatic ones.
bool ChartPanel::undoZoom()
{
    if (m_zooms.isEmpty())
        return false;
    const Ranges before = m_zooms.takeLast();
    axis(Qt::Horizontal)->setRange(before.x.x(), before.x.y());
    axis(Qt::Vertical, Left)->setRange(before.left.x(), before.left.y());
    if (QAbstractAxis *right = m_right ? axis(Qt::Vertical, Right) : nullptr)
        right->setRange(before.right.x(), before.right.y());
    attachAll();
    return true;
}

// Dragging with the left button either picks values or draws the zoom rectangle, so the rubber
// band is off in cursor mode.
void ChartPanel::setCursorMode(bool on)
{
    m_cursor = on;
    setRubberBand(on ? QChartView::NoRubberBand : QChartView::RectangleRubberBand);
}

void ChartPanel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->pos();
    if (m_cursor && event->button() == Qt::LeftButton) {
        emit picked(valueAt(event->pos()));
        return;
    }
    if (event->button() == Qt::LeftButton && !m_bars)
        m_zooms.append(ranges());
    // The right button is kept from the base class here as in the release, where it opens a menu
    // or undoes a zoom.
    if (event->button() != Qt::RightButton)
        QChartView::mousePressEvent(event);
}

void ChartPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_cursor && (event->buttons() & Qt::LeftButton)) {
        emit picked(valueAt(event->pos()));
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void ChartPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // The press in cursor mode saved no ranges and did not reach the base class, so there is
    // nothing to finish.
    if (m_cursor && event->button() == Qt::LeftButton)
        return;
    if (event->button() == Qt::RightButton) {
        if (isSignalConnected(QMetaMethod::fromSignal(&ChartPanel::menuRequested)))
            emit menuRequested(event->globalPosition().toPoint());
        else
            undoZoom(); // the chart's own right click would zoom out blindly
        return;
    }
    // Horizontal and vertical movement are added up: 2 pixels across and 1 down is still a click,
    // 2 and 2 is a drag.
    const bool click = (event->pos() - m_pressed).manhattanLength() < 4;
    if (click && event->button() == Qt::LeftButton) {
        if (!m_bars)
            m_zooms.removeLast(); // a click zooms nothing
        QChartView::mouseReleaseEvent(event);
        // A click on the title, the labels or the margins reports nothing.
        if (chart()->plotArea().contains(chart()->mapFromScene(mapToScene(event->pos()))))
            emit clicked(valueAt(event->pos()));
        return;
    }
    QChartView::mouseReleaseEvent(event);
    // The base class has applied the zoom by now, so the curves are thinned anew for the range on
    // show.
    attachAll();
}

void ChartPanel::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // refit() would throw away the zoomed ranges, so a zoomed chart only has its curves thinned
    // again for the new width.
    if (m_zooms.isEmpty())
        refit(); // the labels' spacing follows the size
    else
        attachAll();
}

void ChartPanel::drawMarks(QPainter *painter) const
{
    const QRectF plot = chart()->plotArea();
    // From axis values to chart, to scene, to pixels of the view, the coordinates in which the
    // marks are drawn.
    const auto position = [&](double x, double y) { return mapFromScene(chart()->mapToScene(chart()->mapToPosition({x, y}))); };
    const auto *yAxis = axis(Qt::Vertical, Left);
    // A vertical mark needs only x, but the conversion wants a y too. The middle of the axis will
    // do, taken as the geometric mean on a logarithmic one: 10 for 1 to 100.
    double yMid = 0;
    if (const auto *value = qobject_cast<const QValueAxis *>(yAxis))
        yMid = (value->min() + value->max()) / 2;
    else if (const auto *log = qobject_cast<const QLogValueAxis *>(yAxis))
        yMid = std::sqrt(log->min() * log->max());
    const QRect plotArea = QRect(mapFromScene(chart()->mapToScene(plot.topLeft())), mapFromScene(chart()->mapToScene(plot.bottomRight())));
    painter->save();
    painter->setClipRect(plotArea);
    for (const Mark &m : m_marks) {
        QPen pen(m.colour);
        pen.setStyle(m.style);
        painter->setPen(pen);
        if (m.kind == Mark::Horizontal) {
            const int y = position(0, m.from).y();
            painter->drawLine(plotArea.left(), y, plotArea.right(), y);
            painter->drawText(plotArea.left() + 3, y - 3, m.label);
            continue;
        }
        const int x1 = position(m.from, yMid).x();
        if (m.kind == Mark::Band) {
            const int x2 = position(m.to, yMid).x();
            QColor fill = m.colour;
            fill.setAlpha(40);
            // The two ends may come in either order. The low opacity, 40 of 255, leaves the curves
            // visible through the band.
            painter->fillRect(QRect(QPoint(std::min(x1, x2), plotArea.top()), QPoint(std::max(x1, x2), plotArea.bottom())), fill);
        } else {
            painter->drawLine(x1, plotArea.top(), x1, plotArea.bottom());
        }
        painter->drawText(x1 + 3, plotArea.top() + painter->fontMetrics().ascent() + 2, m.label);
    }
    painter->restore();
}

void ChartPanel::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    // render() passes through here as well, so without this test marks and bar labels would be
    // painted twice.
    if (m_printing)
        return; // print() draws them at the picture's scale
    // The painter works in scene coordinates here; the marks are placed in the viewport's.
    painter->save();
    painter->resetTransform();
    drawMarks(painter);
    drawBars(painter);
    painter->restore();
}

void ChartPanel::drawBars(QPainter *painter) const
{
    if (!m_bars || !m_barSeries)
        return;
    const auto position = [&](double x, double y) {
        return QPointF(mapFromScene(chart()->mapToScene(chart()->mapToPosition({x, y}, m_barSeries))));
    };
    const double half = m_barSeries->barWidth() / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < m_bars->values.size(); ++i) {
        const double value = m_bars->values[i];
        // Bar i is centred on i along the category axis: with a width of 0.6, bar 2 runs from 1.7
        // to 2.3.
        const QPointF topLeft = position(i - half, value), bottomRight = position(i + half, 0);
        double lift = 0;
        if (m_bars->relief && value > 0) {
            // A top and a right side receding up and to the right, as a block seen from above.
            const double depth = std::min(14.0, (bottomRight.x() - topLeft.x()) * 0.35);
            const QPointF d(depth, -depth);
            const QColor colour = m_bars->colours.value(m_bars->colours.size() > 1 ? i : 0, QColor(70, 110, 190));
            const QPointF topRight(bottomRight.x(), topLeft.y());
            painter->setPen(QPen(colour.darker(160), 1));
            painter->setBrush(colour.lighter(125));
            painter->drawPolygon(QPolygonF{topLeft, topLeft + d, topRight + d, topRight});
            painter->setBrush(colour.darker(130));
            painter->drawPolygon(QPolygonF{topRight, topRight + d, bottomRight + d, bottomRight});
            lift = depth;
        }
        const QString text = m_bars->labels.value(i);
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(painter->font());
        // The box is 40 pixels wider than the bar on each side, so that a text longer than a
        // narrow bar fits. Half the lift shifts it to the middle of the receding top, the whole
        // lift raises it above.
        const QRectF box(topLeft.x() - 40 + lift / 2, topLeft.y() - lift - metrics.height() - 2, bottomRight.x() - topLeft.x() + 80,
                         metrics.height());
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    }
    painter->restore();
}

void ChartPanel::print(QPainter *painter, const QRectF &target) const
{
    // A chart filled just before (and never shown) still waits for its layout: its axes would be
    // drawn where the old ones were, without their titles.
    chart()->layout()->activate();
    // Paper is white whatever the screen shows.
    const QBrush background = chart()->backgroundBrush();
    chart()->setBackgroundBrush(Qt::white);
    // Makes drawForeground() leave out its overlay during render(). It must be reset straight
    // afterwards, or the screen would lose its marks.
    m_printing = true;
    const_cast<ChartPanel *>(this)->render(painter, target, rect());
    m_printing = false;
    painter->save();
    painter->translate(target.topLeft());
    // Marks and bar labels are computed in pixels of the view, so the painter is scaled to the
    // target: a view 800 wide drawn 1600 wide doubles positions and text. The lower bound of 1
    // avoids dividing by zero.
    painter->scale(target.width() / std::max(1, width()), target.height() / std::max(1, height()));
    drawMarks(painter);
    drawBars(painter);
    painter->restore();
    chart()->setBackgroundBrush(background);
}

void ChartPanel::layOutAt(const QSize &size)
{
    // A hidden view sizes its viewport on its own resize, and the chart on the viewport's, only
    // once shown: here the events go at once.
    const QSize old = this->size(), oldViewport = viewport()->size();
    resize(size);
    if (!isVisible()) {
        QResizeEvent event(size, old);
        QCoreApplication::sendEvent(this, &event);
        QResizeEvent resized(viewport()->size(), oldViewport);
        QCoreApplication::sendEvent(viewport(), &resized);
    }
    // A chart never shown has never laid itself out either.
    chart()->layout()->activate();
}

// The picture shows the chart as laid out in the view, scaled to the size asked for. Calling
// layOutAt() first gives it the layout of another size.
QImage ChartPanel::picture(const QSize &size) const
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    print(&painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}

void ChartPanel::copyToClipboard() const { QApplication::clipboard()->setImage(picture(size())); }

// The image format follows from the file's extension. The result is false when the file could not
// be written.
bool ChartPanel::save(const QString &file, const QSize &size) const { return picture(size).save(file); }

} // namespace views
