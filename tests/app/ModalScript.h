#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// Drives modal windows from timers: each step waits until the active modal window is of its
// type, then runs once, in the order the steps were given. A window must be seen on two ticks in
// a row, so that a message box that just closed has left its event loop first.
class ModalScript
{
public:
    ~ModalScript()
    {
        for (auto &t : m_timers)
            t->stop();
    }

    template <typename W>
    ModalScript &then(std::function<void(W *)> action)
    {
        const int index = int(m_timers.size());
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(5);
        QTimer *raw = timer.get();
        auto seen = std::make_shared<QWidget *>(nullptr);
        QObject::connect(raw, &QTimer::timeout, [this, raw, index, action, seen] {
            auto *widget = qobject_cast<W *>(QApplication::activeModalWidget());
            const bool ready = *m_next == index && widget && widget->isVisible();
            const bool again = ready && *seen == widget;
            *seen = ready ? widget : nullptr;
            if (!again)
                return;
            raw->stop();
            ++*m_next;
            action(widget);
        });
        timer->start();
        m_timers.push_back(std::move(timer));
        return *this;
    }

    // Answers the next message box and keeps its text.
    ModalScript &message(QString *text)
    {
        return then<QMessageBox>([text](QMessageBox *box) {
            *text = box->text();
            box->accept();
        });
    }

    bool finished() const { return *m_next == int(m_timers.size()); }

private:
    std::shared_ptr<int> m_next = std::make_shared<int>(0);
    std::vector<std::unique_ptr<QTimer>> m_timers;
};
