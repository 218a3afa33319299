#pragma once

#include "engine/frame/EngineTables.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/SimulatedUsbPlate.h"
#include "engine/hardware/VendorLibrary.h"
#include "tests/engine/EngineFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <functional>
#include <map>

// Time that passes only when the engine waits (and by a tenth of a millisecond at each reading,
// so that loops which never wait still move on); actions run once their moment has come.
class ManualClock final : public karvel::Clock
{
public:
    TimePoint now() const override
    {
        m_now += std::chrono::microseconds(100);
        runDue();
        return m_now;
    }
    void sleepUntil(TimePoint deadline) override
    {
        if (deadline > m_now)
            m_now = deadline;
        runDue();
    }
    // Runs `action` once `ms` milliseconds have passed from now.
    void at(int ms, std::function<void()> action) const
    {
        m_actions.emplace(m_now + std::chrono::milliseconds(ms), std::move(action));
    }

private:
    void runDue() const
    {
        while (!m_actions.empty() && m_actions.begin()->first <= m_now) {
            auto action = std::move(m_actions.begin()->second);
            m_actions.erase(m_actions.begin());
            action();
        }
    }
    mutable TimePoint m_now{std::chrono::hours(1)};
    mutable std::multimap<TimePoint, std::function<void()>> m_actions;
};

// Keeps the engine's messages to the program, in order.
class MessageLog final : public QObject
{
public:
    struct Message
    {
        int type;
        int32_t wParam;
        int32_t lParam;
    };
    std::vector<Message> messages;

    bool event(QEvent *e) override
    {
        if (e->type() >= 0x7F11 && e->type() <= 0x7F24) {
            auto *m = static_cast<KVMessageEvent *>(e);
            messages.push_back({int(e->type()), m->wParam(), m->lParam()});
            return true;
        }
        return QObject::event(e);
    }
};

// An engine started on a plate of the simulators: the USB simulator for platforms 9, 11 and 14,
// the stand-in libraries (copied into the home's plugin folder) for 7 and 8. Time is manual.
class HardwareTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto manual = std::make_unique<ManualClock>();
        m_clock = manual.get();
        m_previousClock = karvel::setClock(std::move(manual));
        // A loop that waits for ever on a simulator fails the test instead of hanging it.
        m_clock->at(120000, [] { KVCancel(); });
        QDir().mkpath(home().file(QStringLiteral("plugins")));
        for (const char *name : {"libZelmuxUSB.so", "libubrix.so", "libdllbouchon.so"}) {
            const QString target = home().file(QStringLiteral("plugins/") + QLatin1String(name));
            QFile::remove(target);
            QFile::copy(QStringLiteral(STANDIN_DIR "/") + QLatin1String(name), target);
        }
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        karvel::unbindPlateInterface();
        karvel::setClock(std::move(m_previousClock));
    }

    // KARVEL.INI for `plate`, with `extra` lines appended to the [PLATE] section.
    void configure(const QString &plate, const QByteArray &extra = {}, const QByteArray &otherSections = {})
    {
        home().write(QStringLiteral("KARVEL.INI"), "[PLATE]\nInterface=USB\nNAME=" + plate.toUtf8()
                                                       + "\nDevice=simulator\n" + extra + "\n" + otherSections);
    }

    // Starts the engine; the simulated USB plate of the test, when given, replaces the one the
    // settings would make.
    int32_t start(std::unique_ptr<karvel::SimulatedUsbPlate> usb = {})
    {
        if (usb)
            karvel::plateDevice().usb = std::move(usb);
        KVCheckDBVersion("KVBASE", true, 0);
        const int32_t result = KVInit(0, &m_messages, "KVBASE", KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG);
        m_storedAtStart = countRecords();
        m_window.resize(200, 200);
        KVInitDraw(&m_window, 0, 0, 200, 200);
        return result;
    }

    karvel::SimulatedUsbPlate *usbPlate()
    {
        return dynamic_cast<karvel::SimulatedUsbPlate *>(karvel::plateDevice().usb.get());
    }

    // The script entry of a stand-in library the engine loaded.
    int standin(const char *library, const char *key, int value)
    {
        const QByteArray path = QFile::encodeName(home().file(QStringLiteral("plugins/lib") + QLatin1String(library) + ".so"));
        void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return -100;
        auto script = reinterpret_cast<int (*)(const char *, int)>(dlsym(handle, "standinScript"));
        const int result = script ? script(key, value) : -100;
        dlclose(handle);
        return result;
    }

    // Records stored since the engine started in this test.
    int storedAcquisitions() { return countRecords() - m_storedAtStart; }

    int countRecords()
    {
        QSqlQuery q(karvel::EngineTables::shared());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM data"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    const ManualClock &manualClock() { return *m_clock; }
    MessageLog &messages() { return m_messages; }

private:
    ManualClock *m_clock = nullptr;
    int m_storedAtStart = 0;
    std::unique_ptr<karvel::Clock> m_previousClock;
    MessageLog m_messages;
    QWidget m_window;
};

// Runs `action` on the next modal dialog once it is up.
inline void onModal(std::function<void(QDialog *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(dialog);
        }
    });
    poll->start();
}

// The direct-USB 48 x 48 plate, whose posturography dialog allows 600 images.
class SequencingTest : public HardwareTest
{
protected:
    void SetUp() override
    {
        HardwareTest::SetUp();
        // The dialog's own limit would refuse the 600 images of 30 s at 20 Hz.
        configure(QStringLiteral("ZGT48LXM"), {}, "[POSTURO]\nNBImgMax=600\n");
        ASSERT_EQ(start(), KV_INIT_OK);
    }
};
