#pragma once

#include <QObject>

#include <cstdint>

namespace karvel {

// Engine messages to the program's window (the one given to KVInit): posted, or sent where the
// engine must wait for the program's answer. Nothing happens when there is no window.
void postToApplication(QObject *window, int message, int32_t wParam, int32_t lParam);
void sendToApplication(QObject *window, int message, int32_t wParam, int32_t lParam);

} // namespace karvel
