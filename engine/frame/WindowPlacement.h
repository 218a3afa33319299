#pragma once

#include <QPoint>

class QWidget;

namespace karvel {

// The program's top-level window, when the program gave one at start-up.
QWidget *programWindow();

// Small engine windows open sized to their content and centred on the program's window, within
// its screen.
void placeOnProgramWindow(QWidget *window);

// A tool window that stays beside the drawing: `offset` from the program window's top-left
// corner, within its screen.
void placeBesideProgramWindow(QWidget *window, QPoint offset);

} // namespace karvel
