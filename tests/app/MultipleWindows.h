#pragma once

// Driving the multiple acquisition windows: they run their engine calls from their own event
// loop, so a test acts on them from timers, never by waiting inside a callback.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

// Accepts the engine's parameter dialog each time it shows, as it is.
inline std::unique_ptr<QTimer> acceptParameters()
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == QLatin1String("fmParamDyn") && dialog->isVisible())
            dialog->accept();
    });
    timer->start();
    return timer;
}

// Runs `step` every 100 ms while a window W is the active modal window, until it answers true.
template <class W>
std::unique_ptr<QTimer> drive(std::function<bool(W *)> step)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(100);
    QTimer *raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, [raw, step] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        if (window && window->isVisible() && step(window))
            raw->stop();
    });
    timer->start();
    return timer;
}
