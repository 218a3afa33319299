#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace karvel {

struct Pen
{
    QColor colour;
    int width = 1;
    bool dotted = false;
};

// Lines as the window system draws them: a current position, and the end point of each segment
// left out so that joined segments do not paint their shared points twice. Pens and brushes stay
// selected until another is chosen.
class Canvas
{
public:
    Canvas(QPainter &painter, QSize size, const QColor &textColour)
        : m_painter(painter), m_size(size), m_textColour(textColour)
    {
    }

    void select(const Pen &pen) { m_pen = pen; }
    const Pen &pen() const { return m_pen; }
    void selectBrush(const QColor &brush) { m_brush = brush; }
    const QColor &brush() const { return m_brush; }

    void moveTo(QPoint p) { m_at = p; }
    void lineTo(QPoint to);
    void line(QPoint from, QPoint to)
    {
        moveTo(from);
        lineTo(to);
    }
    void pixel(QPoint p, const QColor &colour) { m_painter.fillRect(QRect(p, QSize(1, 1)), colour); }
    // A short mark across a path, 3 pixels each side; the path carries on from the point.
    void tick(QPoint p, Qt::Orientation orientation = Qt::Horizontal)
    {
        const QPoint d = orientation == Qt::Horizontal ? QPoint(3, 0) : QPoint(0, 3);
        line(p - d, p + d);
        moveTo(p);
    }
    // The pen's outline of the box, right and bottom edges excluded.
    void frame(int left, int top, int right, int bottom);
    // The same outline, with the brush inside.
    void rectangle(int left, int top, int right, int bottom);
    void triangleAt(QPoint p);
    void text(QPoint topLeft, const QString &text)
    {
        m_painter.setPen(m_textColour);
        m_painter.drawText(topLeft + QPoint(0, m_painter.fontMetrics().ascent()), text);
    }
    void setTextColour(const QColor &colour) { m_textColour = colour; }
    QPainter &painter() { return m_painter; }

private:
    void plot(const std::vector<QPoint> &points);

    QPainter &m_painter;
    QSize m_size;
    QColor m_textColour;
    Pen m_pen;
    QColor m_brush;
    QPoint m_at;
};

// A path through points: the first one a pixel of `firstColour`, the others joined (or single
// pixels in the pen's colour), with a tick at each joined point when asked.
void drawPath(Canvas &c, const std::vector<QPoint> &points, const QColor &firstColour, bool joined, bool ticks,
              Qt::Orientation tickOrientation = Qt::Horizontal);

// The medium 13-pixel Arial of the overlays; language 7 has a single normal-weight font.
QFont overlayFont(int dictionaryLanguage);

} // namespace karvel
