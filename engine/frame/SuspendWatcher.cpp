/*
 * Turns logind's sleep signal into one shared flag, reopenPlate. createAcquisition tests it for a
 * USB plate before measuring and clears it when it reopens the device. The handler itself touches
 * no device, and waking up is only logged.
 */
#include "engine/frame/SuspendWatcher.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"

#include <QDBusConnection>
#include <QTime>

namespace karvel {

SuspendWatcher::SuspendWatcher(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The slot is matched by its text signature, so its single bool must agree with the signal's
    // argument.
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                this, SLOT(onPrepareForSleep(bool)));
}

void SuspendWatcher::onPrepareForSleep(bool sleeping)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (sleeping) {
        engine().reopenPlate = true;
        debugOutput(QStringLiteral("mise en veille ") + time);
    } else {
        debugOutput(QStringLiteral("retour de mise en veille ") + time);
    }
}

} // namespace karvel
