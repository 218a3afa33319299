#pragma once

#include <QPoint>

#include <optional>

class QMouseEvent;
class QRubberBand;
class QWidget;

// The zoom and pan of the drawing of the centre-of-pressure paths: a rubber band drawn left to
// right zooms on it, drawn right to left goes back to the whole plate; a right drag pans.
namespace shell::pathzoom {

struct View
{
    double zoom = 1;
    int dx = 0, dy = 0; // offsets in pixels of the whole-plate drawing

    bool operator==(const View &) const = default;
};

// The view after a left drag from `press` to `release` over a box `boxWidth` pixels wide, `saved`
// being the view when the button went down: a band under 21 pixels, or a zoom already at 100,
// keeps the view.
View afterDrag(const View &saved, QPoint press, QPoint release, int boxWidth);

// The view moved by a right drag of `delta` pixels.
View panned(const View &view, QPoint delta);

// The mouse over a drawing: the left button draws the band, the right one pans.
class Gesture
{
public:
    explicit Gesture(QWidget *drawing);

    // A drag starts from the view shown.
    void press(const QMouseEvent &mouse, const View &shown);
    bool dragging() const { return m_drag != Qt::NoButton; }
    // The view while panning; nothing while the band is drawn or no drag is under way.
    std::optional<View> moved(const QMouseEvent &mouse);
    // The view the drag ends on; nothing when no drag was under way.
    std::optional<View> released(const QMouseEvent &mouse);

private:
    QWidget *m_drawing;
    QRubberBand *m_band;
    View m_saved;
    QPoint m_press;
    Qt::MouseButton m_drag = Qt::NoButton;
};

} // namespace shell::pathzoom
