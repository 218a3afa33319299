/*
 * Positions engine windows relative to the program's window and then shifts them into the
 * available area of its screen. Without a program window, the engine window's own screen serves as
 * reference. Both public functions compute a wished frame and leave the limits to placeWithin.
 */
#include "engine/frame/WindowPlacement.h"

#include "engine/frame/Engine.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace karvel {

namespace {

// `frame` moved into the screen's available area as far as it fits.
void placeWithin(QWidget *window, QRect frame, const QScreen *screen)
{
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. For a window 1200 wide on an area from 0 to 999, 999 - 1200 = -201 becomes 0, so
    // the left edge stays visible.
    frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    window->move(frame.topLeft());
}

} // namespace

QWidget *programWindow()
{
    // Null when no object was given or it is not a widget; a nested widget leads to its top-level
    // window.
    auto *program = qobject_cast<QWidget *>(engine().appWindow.data());
    return program ? program->window() : nullptr;
}

void placeOnProgramWindow(QWidget *window)
{
    // Must come before the size is read, since the centring depends on it.
    window->adjustSize();
    const QWidget *program = programWindow();
    const QScreen *screen = program ? program->screen() : window->screen();
    QRect frame(QPoint(), window->size());
    frame.moveCenter(program ? program->geometry().center() : screen ? screen->availableGeometry().center() : QPoint());
    placeWithin(window, frame, screen);
}

void placeBesideProgramWindow(QWidget *window, QPoint offset)
{
    const QWidget *program = programWindow();
    const QScreen *screen = program ? program->screen() : window->screen();
    const QPoint origin = program ? program->geometry().topLeft() : screen ? screen->availableGeometry().topLeft() : QPoint();
    placeWithin(window, QRect(origin + offset, window->size()), screen);
}

} // namespace karvel
