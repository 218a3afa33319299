#pragma once

#include "app/reports/MeasureLayouts.h"
#include "app/shell/main/Units.h"

#include <QColor>
#include <QDialog>
#include <QList>

#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace views {
class ChartPanel;
}

namespace shell {
struct PageContext;
}

namespace shell::acquisition {

class Thumbnail;

// The colour of the curves of the n-th step or pass (0-based), eight of them.
QColor seriesColour(int n);

// "Surface", "Pmax" and "Pmoy" with their units, as the charts' choices read.
std::array<QString, 3> quantityCaptions(const Units &units);

// What the two multiple acquisition windows share: a run of recordings, one engine call at a
// time, started from the event loop by a timer. The engine's recording calls are blocking by
// design: they process the window's events while they wait for a foot or read a pass, so the
// window's commands come in during them. Those that need the engine at rest (its drawings and
// edits are refused while it records), or open a modal window, wait for the call to return: the
// wait is cancelled and they run as soon as it is over; the run then goes on. "&Annuler" asks
// "Voulez-vous quitter ?" first.
class MultipleRun : public QDialog
{
    Q_OBJECT
public:
    MultipleRun(PageContext &context, QWidget *parent);

    QLabel *P_Scanning;
    QPushButton *btnPrint, *btnClose, *btnValidate;

    // An engine call records now.
    bool recording() const { return m_recording; }
    // The run ended: no recording is asked for any more.
    bool stopped() const { return m_stopped; }

    void reject() override;

protected:
    // One recording; `first` until one succeeded. The engine's result.
    virtual int recordOne(bool first) = 0;
    // The result of a recording while the run goes on (a cancelled wait gives a failure).
    virtual void recorded(int result) = 0;
    // A recording that the window does not take (the run stopped, the first one failed).
    virtual void dropped(int result) { Q_UNUSED(result); }
    // The window has room for another recording.
    virtual bool canRecord() const { return true; }
    // The window closes: Accepted or Rejected.
    virtual void finished(int result) { Q_UNUSED(result); }
    // "Imprimer" and "&Ok".
    virtual void print() = 0;
    virtual void validate() = 0;

    // Once the window's widgets are in place: its fonts and language, as large as the program's
    // window whatever the window manager does with "maximised", and the run's start.
    void startRun(int startDelayMs);
    // A thumbnail menu's picture commands: a separator, "Copier dans le presse papier" (only the
    // command copies) and "Enregistrer dans un fichier", on the picture of the menu's item.
    void addPictureCommands(QMenu *menu, const std::function<QImage()> &picture);

    // Runs `action` at once when no recording runs, else cancels it and runs `action` when it
    // has returned.
    void whenIdle(const std::function<void()> &action);
    // The run starts after `delayMs`, or goes on after a command stopped it.
    void resume(int delayMs = 30);
    void stop() { m_stopped = true; }
    // Stops the run and closes the window once no recording runs.
    void finish(int result);
    // "ATTENTE ACQUISITION" and the like, blinking while the engine waits; "CALCUL" on red.
    void showState(const QString &text, bool waiting);
    // The command row at the bottom: "Imprimer" (Ctrl+P), "&Annuler", "&Ok" (Ctrl+Return).
    QLayout *commandRow(QWidget *extra = nullptr);

    // The window's printout through the print flow: its pictures one below the other.
    void printPictures(const QString &title, const QList<QImage> &pictures,
                       const QList<reports::CurveCaption> &captions = {});

    // A hidden surface the engine draws on while it records and into files from: drawings that
    // only the window's own widgets show.
    QWidget *canvas() const { return m_canvas; }

    PageContext &m_context;

private:
    void next();

    QWidget *m_canvas;
    QTimer *m_start, *m_blink;
    QList<std::function<void()>> m_deferred;
    bool m_recording = false, m_stopped = false, m_first = true, m_interrupted = false;
};

} // namespace shell::acquisition
