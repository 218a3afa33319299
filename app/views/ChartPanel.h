#pragma once

#include <QChartView>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QStringList>

#include <optional>

class QAbstractBarSeries;
class QValueAxis;

namespace views {

// The limits of a chart axis: each of them automatic when not given.
struct AxisLimits
{
    std::optional<double> min, max, step;

    // From the texts of the settings: a text that is not a number, a minimum not below the
    // maximum or a step not above zero leaves that part automatic.
    static AxisLimits fromTexts(const QString &min, const QString &max, const QString &step);
};

// A line series keeps every point; what a chart draws of it is at most a few points per pixel
// column: each column's first, lowest, highest and last point, in their order.
QList<QPointF> decimated(const QList<QPointF> &points, double xMin, double xMax, int columns);

// One chart of the program's views, over Qt Charts: line series and stems (bars at real x),
// axes with manual or automatic limits and log scales, marks drawn over the plot (vertical and
// horizontal lines, shaded bands, each with its label), a rubber-band zoom that undoes step by
// step, a click answered as a value, and the picture for the clipboard, a file or paper (on a
// white background).
class ChartPanel : public QChartView
{
    Q_OBJECT
public:
    explicit ChartPanel(QWidget *parent = nullptr);

    struct Axis
    {
        QString title;
        AxisLimits limits;
        bool log = false;
    };
    enum Side { Left, Right };
    // `right`: a second vertical axis, for curves of another unit beside those of the left one.
    void setAxes(const Axis &x, const Axis &y, const std::optional<Axis> &right = std::nullopt);
    void setTitle(const QString &title);

    // A curve. On a log axis, points at or below zero are left out.
    QLineSeries *addLine(const QString &name, const QList<QPointF> &points, const QColor &colour, int width = 1,
                         Side side = Left);
    // Bars at real x (spectra, histograms) drawn as stems from zero.
    QLineSeries *addStems(const QString &name, const QList<QPointF> &points, const QColor &colour);
    // Every series and mark goes.
    void clear();

    // Bars over named categories (counts per item) instead of curves: one value each, in one
    // colour or each in its own, a text over each bar, and drawn as blocks with depth when in
    // relief. The value axis starts at zero, with whole steps; bars do not zoom.
    struct Bars
    {
        QStringList categories;
        QList<double> values;
        QList<QColor> colours; // one for all, or one per bar
        QStringList labels;    // over the bars; none when empty
        bool relief = false;
    };
    void setBars(const Bars &bars, const QString &categoryTitle, const QString &valueTitle);
    bool showsBars() const { return m_bars.has_value(); }

    struct Mark
    {
        enum Kind { Vertical, Horizontal, Band } kind = Vertical;
        double from = 0, to = 0; // a band's two x; a line's position in `from`
        QString label;
        QColor colour = Qt::darkGray;
        Qt::PenStyle style = Qt::DashLine;
    };
    void addMark(const Mark &mark);
    void clearMarks();
    const QList<Mark> &marks() const { return m_marks; }

    // The range an axis shows now (x: Qt::Horizontal).
    QPointF range(Qt::Orientation orientation, Side side = Left) const;

    // The plot's value under a point of the widget.
    QPointF valueAt(const QPoint &position) const;
    // Back to the range before the last zoom; false when there is none.
    bool undoZoom();
    bool zoomed() const { return !m_zooms.isEmpty(); }

    QImage picture(const QSize &size) const;
    // Takes `size` at once, laid out, even when never shown: a chart pictured for paper without
    // being on screen.
    void layOutAt(const QSize &size);
    void copyToClipboard() const;
    bool save(const QString &file, const QSize &size) const;
    // Onto paper or a page, at the painter's resolution, in print colours.
    void print(QPainter *painter, const QRectF &target) const;

    // Pressing and dragging picks values (`picked`) instead of zooming: a cursor over the curves.
    void setCursorMode(bool on);

    // The points a series holds, whatever it draws of them.
    QList<QPointF> points(const QLineSeries *series) const;

signals:
    // A click on the plot, as a value (x, y of the axes).
    void clicked(const QPointF &value);
    // A right click, where a view has a menu for it; without one the click undoes a zoom.
    void menuRequested(const QPoint &globalPosition);
    // Cursor mode: the value under the mouse while the left button is down.
    void picked(const QPointF &value);

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Curve
    {
        QLineSeries *series;
        QList<QPointF> points; // every point, whatever the series draws of them
        Side side;
    };
    struct Ranges
    {
        QPointF x, left, right;
    };
    void removeAxes();
    void attach(const Curve &curve);
    void attachAll();
    void refit();
    // How many labels fit along an axis at the view's size.
    double labelRoom(Qt::Orientation orientation) const;
    // How many steps apart the labels of an axis with a given step must be to stay readable.
    int tickStride(double step, double span, Qt::Orientation orientation) const;
    void drawMarks(QPainter *painter) const;
    // The bars' depth and their texts, over what the chart drew.
    void drawBars(QPainter *painter) const;
    QAbstractAxis *axis(Qt::Orientation orientation, Side side = Left) const;
    Ranges ranges() const;

    Axis m_x, m_y;
    std::optional<Axis> m_right;
    QList<Mark> m_marks;
    QList<Curve> m_series;
    QList<Ranges> m_zooms; // ranges before each zoom
    std::optional<Bars> m_bars;
    QAbstractBarSeries *m_barSeries = nullptr;
    QPoint m_pressed;
    bool m_cursor = false;
    // While pictured for paper: the view's own foreground pass is not at the picture's scale.
    mutable bool m_printing = false;
};

} // namespace views
