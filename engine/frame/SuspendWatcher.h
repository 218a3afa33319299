#pragma once

#include <QObject>

namespace karvel {

// Listens for logind's PrepareForSleep on the system bus: before a suspend the plate must be
// reopened at the next acquisition. Does nothing when there is no system bus.
class SuspendWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SuspendWatcher(QObject *parent = nullptr);

public slots:
    // true: the system is going to sleep; false: it has woken up.
    void onPrepareForSleep(bool sleeping);
};

} // namespace karvel
