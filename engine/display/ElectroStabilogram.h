#pragma once

#include "engine/display/LiveRun.h"

#include <QColor>
#include <QWidget>

#include <vector>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace karvel {

struct Plate;

// One curve of the electro-stabilogram: `count` values in cm, the newest at the left edge, on a
// vertical axis of -scale/2..scale/2, with its two alarm limits (whole numbers; 0 tests nothing)
// drawn as red lines that the mouse drags.
class SwayChart final : public QWidget
{
    Q_OBJECT
public:
    SwayChart(const char *title, int count, QWidget *parent);

    std::vector<float> values;
    float upper = 1.f;
    float lower = 1.f;
    QColor back = Qt::white;

    void setScale(int centimetres);
    // The newest value after the others moved one place along.
    void push(float value);
    void clear();
    // Outside its limits.
    bool alarmed() const;
    QRect plotArea() const;
    // The vertical axis's value at a height of the widget.
    double valueAt(int y) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int yOf(double value) const;

    const char *m_title;
    double m_max = 2.0;
    double m_step = 0.5;
    enum class Grab { None, Upper, Lower } m_grab = Grab::None;
};

// "Electro-Stabilogramme": the antero-posterior and the lateral displacement of the centre of
// pressure on the pressure plate, in real time, against the reference taken at the start (or
// at "&RAZ"), with visual and sound alarms beyond the limits. Nothing is stored.
class TfmElectro final : public LiveWindow
{
    Q_OBJECT
public:
    TfmElectro(Plate &plate, int points, QWidget *parent = nullptr);
    SwayChart *anteroPosterior() const { return m_ant; }
    SwayChart *lateral() const { return m_lat; }

protected:
    void retranslated() override;

private:
    void begin();
    void checkAlarm(SwayChart *chart, AlarmSound *sound);
    void paintAlarmSwatch();

    Plate &m_plate;
    SwayChart *m_ant;
    SwayChart *m_lat;
    QPushButton *m_start;
    QCheckBox *m_sound;
    QPushButton *m_alarmColour;
    QSpinBox *m_scale;
    QSpinBox *m_speed;
    AlarmSound *m_soundAnt;
    AlarmSound *m_soundLat;
    QColor m_alarm = Qt::red;
    double m_xr = 0.0;
    double m_yr = 0.0;
    double m_lastX = 0.0;
    double m_lastY = 0.0;
};

} // namespace karvel
