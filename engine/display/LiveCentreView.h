#pragma once

#include "engine/display/LiveRun.h"
#include "engine/hardware/PlateReading.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRubberBand;

namespace karvel {

struct Plate;

// The drawing area of the live view: the plate's cells stretched over it, the path drawn as it
// comes onto an image of its own, and the limits box the user draws with the mouse.
class LiveTraceArea final : public QWidget
{
    Q_OBJECT
public:
    explicit LiveTraceArea(QWidget *parent);
    const QImage &image() const { return m_image; }
    void clear();
    // A point in the area's pixels, joined to the previous one when asked; a new path starts
    // after clear() or restart().
    void plot(QPoint point, const QColor &colour, bool joined);
    void plotAlone(QPoint point, const QColor &colour);
    void restart() { m_first = true; }

    bool hasLimits() const { return m_hasLimits; }
    QRect limits() const { return m_limits; }
    void dropLimits();
    // The box being drawn holds the run.
    bool drawingLimits() const { return m_band != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawLimits();

    QImage m_image;
    QPoint m_pen;
    bool m_first = true;
    bool m_hasLimits = false;
    QRect m_limits;
    QPoint m_press;
    QRubberBand *m_band = nullptr;
};

// "Centres de gravité": the centre of pressure on the pressure plate drawn in real time over a
// plate-shaped area, with an optional limits box whose crossing shows a warning on its side and,
// when asked, sounds. Nothing is stored.
class TfmLive final : public LiveWindow
{
    Q_OBJECT
public:
    explicit TfmLive(Plate &plate, QWidget *parent = nullptr);
    LiveTraceArea *area() const { return m_area; }
    // The warning shown: 'U', 'R', 'D', 'L', or 0 for none.
    char warning() const;

private:
    void begin();
    void paintPoint(const LiveCentres &centres);

    Plate &m_plate;
    LiveTraceArea *m_area;
    QPushButton *m_start;
    QCheckBox *m_lines;
    QCheckBox *m_feet;
    QCheckBox *m_sound;
    QLabel *m_warnings[4]; // U, R, D, L
    AlarmSound *m_soundAnt;
    AlarmSound *m_soundLat;
};

} // namespace karvel
