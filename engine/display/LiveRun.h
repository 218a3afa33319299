#pragma once

#include "engine/hardware/PlateReading.h"

#include <QDialog>
#include <QObject>

class QPushButton;
class QSoundEffect;

namespace karvel {

// What the two live windows (the electro-stabilogram and the live centre of pressure) share:
// the run over the plate, which a plate measuring continuously starts before the first reading
// and stops after the last; readings of its centres of pressure; the engine-wide pause, and the
// stop (the window's, or KVCancel). Nothing a run reads is stored.
class LiveRun
{
public:
    // `settleMs` after the start of a continuously measuring plate, before the first reading.
    LiveRun(Plate &plate, int settleMs);
    ~LiveRun();
    LiveRun(const LiveRun &) = delete;
    LiveRun &operator=(const LiveRun &) = delete;

    // The plate started: false ends the run at once.
    bool started() const { return m_started; }
    // One reading of `scans` scans; NoData when the plate delivered nothing this time.
    Outcome read(int scans, LiveCentres &centres);
    // The program's messages, then false once stopped; while paused only the messages run.
    bool carryOn(const bool &stop);

private:
    Plate &m_plate;
    bool m_started = false;
};

// What both live windows are: modal over the program's window, the engine's background, closed
// only by "&Quitter" (or Escape) with the result 1, their texts following the language.
class LiveWindow : public QDialog
{
    Q_OBJECT
public:
    void reject() override;

protected:
    LiveWindow(const char *title, const char *name, QWidget *parent);
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // After the texts changed language.
    virtual void retranslated() {}
    QPushButton *button(QWidget *parent, const char *french, const char *name);

    bool m_stop = false;
};

// An alarm of the live views: the engine's own sound of its direction ("AlarmAnt.wav" for
// antero-posterior excursions, "AlarmLat.wav" for lateral ones), or the system beep on a
// workstation without an audio output.
class AlarmSound : public QObject
{
public:
    enum Direction { AnteroPosterior, Lateral };
    AlarmSound(Direction direction, QObject *parent);
    void play();

private:
    QSoundEffect *m_effect = nullptr;
};

} // namespace karvel
