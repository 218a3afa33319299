/*
 * Delivers engine messages to a window as Qt events, either queued or handled before the call
 * returns.
 */
#include "engine/frame/AppMessages.h"

#include "engine/include/karvel.h"

#include <QCoreApplication>

namespace karvel {

void postToApplication(QObject *window, int message, int32_t wParam, int32_t lParam)
{
    // Qt deletes a posted event, so it must come from the heap.
    if (window)
        QCoreApplication::postEvent(window, new KVMessageEvent(message, wParam, lParam));
}

void sendToApplication(QObject *window, int message, int32_t wParam, int32_t lParam)
{
    if (!window)
        return;
    // Sending is synchronous and takes no ownership, so the stack will do.
    KVMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace karvel
