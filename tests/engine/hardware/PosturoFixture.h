#pragma once

#include "engine/hardware/Clock.h"
#include "engine/hardware/PosturoPlate.h"
#include "engine/hardware/SimulatedPosturoPlate.h"
#include "platform/IniFile.h"
#include "tests/engine/EngineFixture.h"

#include <thread>

// Real time run `factor` times faster, the same for every thread: the simulated posturography
// plate streams from its own thread and the recordings read it from theirs.
class FastClock final : public karvel::Clock
{
public:
    explicit FastClock(int factor) : m_factor(factor) {}
    TimePoint now() const override
    {
        return m_origin + (std::chrono::steady_clock::now() - m_realOrigin) * m_factor;
    }
    void sleepUntil(TimePoint deadline) override
    {
        const TimePoint current = now();
        if (deadline > current)
            std::this_thread::sleep_for((deadline - current) / m_factor);
    }

private:
    int m_factor;
    std::chrono::steady_clock::time_point m_realOrigin = std::chrono::steady_clock::now();
    TimePoint m_origin{std::chrono::hours(1)};
};

// A simulated posturography plate on its pseudo-terminal, named in KARVEL.INI by the terminal's
// device (as a practice names its serial port), with time running ten times faster.
class PosturoPlateTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_previousClock = karvel::setClock(std::make_unique<FastClock>(10));
        m_plate = std::make_unique<karvel::SimulatedPosturoPlate>(kind());
        ASSERT_TRUE(m_plate->start());
        writeSettings();
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        karvel::posturoPlate().close();
        karvel::posturoPlate().detected = false;
        m_plate.reset();
        karvel::setClock(std::move(m_previousClock));
    }

    virtual int kind() const { return 2; }

    // KARVEL.INI for the simulated pressure plate and a posturography plate on `device` (by
    // default the simulator's), with `extra` lines in [PlatePosturo].
    void writeSettings(const QString &device = {}, const QByteArray &extra = {})
    {
        home().write(QStringLiteral("KARVEL.INI"),
                     "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\nDevice=simulator\n\n[PlatePosturo]\nTypePlate="
                         + QByteArray::number(kind()) + "\nPortComm=1\nPortDevice="
                         + (device.isEmpty() ? m_plate->devicePath() : device).toUtf8() + "\n" + extra);
    }

    // Back to a plate without faults.
    void clearFaults()
    {
        karvel::SimulatedPosturoPlate::Faults &f = m_plate->faults;
        f.silent = false;
        f.replyCut = 0;
        f.longReplies = false;
        f.koReplies = false;
        f.badCommand = false;
        f.nonHexRecord = -1;
        f.stopAfter = -1;
        f.vanishAfter = -1;
    }

    // The engine's plate object on the simulator, detected, as KVInit leaves it.
    karvel::PosturoPlate &openedPlate()
    {
        karvel::PosturoPlate &plate = karvel::posturoPlate();
        plate.configure(platform::IniFile(karvel::karvelIniPath()));
        plate.detected = true;
        EXPECT_TRUE(plate.open());
        return plate;
    }

    int32_t startEngine(int32_t flags = KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG | KV_INIT_OPEN_POSTURO_PLATE)
    {
        KVCheckDBVersion("KVBASE", true, 0);
        return KVInit(0, nullptr, "KVBASE", flags);
    }

    karvel::SimulatedPosturoPlate &simulator() { return *m_plate; }

private:
    std::unique_ptr<karvel::SimulatedPosturoPlate> m_plate;
    std::unique_ptr<karvel::Clock> m_previousClock;
};
