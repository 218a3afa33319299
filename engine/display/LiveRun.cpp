/*
 * Runs a live measurement on the plate and supplies the dialog base and alarm used with it.
 * Constructing a LiveRun marks the engine busy and tries to start the plate, read() fetches
 * centres of pressure, and carryOn() handles messages and tells whether to go on. Destroying it
 * stops a started plate and marks the engine idle again, so the object's lifetime is the run.
 */
#include "engine/display/LiveRun.h"

#include "engine/frame/Engine.h"
#include "engine/frame/Translation.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

#include <chrono>

namespace karvel {

LiveRun::LiveRun(Plate &plate, int settleMs) : m_plate(plate)
{
    EngineState &e = engine();
    // Another acquisition, or the engine's exit, waits until the run ends.
    e.idle = false;
    // A closed plate is never passed to the driver, and only the answer 1 counts as started.
    m_started = plate.open && plateDriver().startMeasuring(plate) == 1;
    if (m_started && plate.capabilities().continuousMode)
        clock().sleepFor(std::chrono::milliseconds(settleMs));
}

LiveRun::~LiveRun()
{
    EngineState &e = engine();
    if (m_started)
        plateDriver().stopMeasuring(m_plate, e.settings.stopAcquiContinue);
    // The engine turns idle only after the plate has stopped, so work waiting for this flag does
    // not begin while the plate is still measuring.
    e.idle = true;
}

Outcome LiveRun::read(int scans, LiveCentres &centres) { return readLiveCentres(m_plate, scans, 80.0, centres); }

// `stop` is a reference because the messages handled here may change it; a stop or an idle engine
// also ends a pause.
bool LiveRun::carryOn(const bool &stop)
{
    const EngineState &e = engine();
    while (acquisitionFlags().paused && !stop && !e.idle) {
        processMessages();
        clock().sleepFor(std::chrono::milliseconds(10));
    }
    processMessages();
    return !stop && !e.idle;
}

LiveWindow::LiveWindow(const char *title, const char *name, QWidget *parent) : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setEngineText(this, title);
    // No button of the title bar closes it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    engineBackground(this);
    resize(800, 600);
}

void LiveWindow::reject()
{
    // Set first, because closeEvent() refuses to close while m_stop is false.
    m_stop = true;
    processMessages();
    done(1);
}

void LiveWindow::closeEvent(QCloseEvent *event)
{
    if (!m_stop)
        event->ignore();
}

void LiveWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateEngineTexts(this);
        retranslated();
    }
    QDialog::changeEvent(event);
}

QPushButton *LiveWindow::button(QWidget *parent, const char *french, const char *name)
{
    auto *b = new QPushButton(parent);
    setEngineText(b, french);
    b->setObjectName(QLatin1String(name));
    return b;
}

AlarmSound::AlarmSound(Direction direction, QObject *parent) : QObject(parent)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    m_effect = new QSoundEffect(this);
    m_effect->setSource(QUrl(direction == AnteroPosterior ? QStringLiteral("qrc:/karvel/sounds/AlarmAnt.wav")
                                                          : QStringLiteral("qrc:/karvel/sounds/AlarmLat.wav")));
}

void AlarmSound::play()
{
    // The effect is null when no audio output was found at construction; Error covers a sound that
    // failed to load.
    if (!m_effect || m_effect->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    // An alarm that still sounds is not started again at every reading.
    if (!m_effect->isPlaying())
        m_effect->play();
}

} // namespace karvel
