#pragma once

#include "engine/hardware/Clock.h"
#include "engine/hardware/PosturoProtocol.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace karvel {

// A posturography plate on a pseudo-terminal of this process: the engine opens the terminal's
// device as it opens a real plate's serial port, and the plate answers every command as the
// firmware does. Once started it streams one record per period of the engine's clock, the raw
// values that give a scripted centre of pressure under the patient's load (the centre-of-pressure
// formula inverted). Faults can be injected while it runs.
class SimulatedPosturoPlate
{
public:
    struct Faults
    {
        std::atomic<bool> silent{false};       // answers nothing
        std::atomic<int> replyCut{0};          // bytes cut from the end of every reply
        std::atomic<bool> longReplies{false};  // every reply runs on for 300 bytes without an end
        std::atomic<bool> koReplies{false};    // every command answered "KO"
        std::atomic<bool> badCommand{false};   // every command answered "BADCOM"
        std::atomic<int> nonHexRecord{-1};     // that record (from 0) carries a letter that is no digit
        std::atomic<int> stopAfter{-1};        // the stream stops after that many records
        std::atomic<int> vanishAfter{-1};      // the device disappears after that many records
    };

    explicit SimulatedPosturoPlate(int kind = 2, uint32_t seed = 1);
    ~SimulatedPosturoPlate();
    SimulatedPosturoPlate(const SimulatedPosturoPlate &) = delete;
    SimulatedPosturoPlate &operator=(const SimulatedPosturoPlate &) = delete;

    // Opens the pseudo-terminal and starts answering; false when the system has none to give.
    bool start();
    int kind() const { return m_kind; }
    // The device the engine opens; empty once the plate vanished.
    QString devicePath() const;
    // Pulls the plug: the device goes away at once.
    void vanish();

    Faults faults;
    // The plate's factory calibration: what the empty cells read, and raw units per load unit.
    posturo::Calibration calibration;
    QString calibrationDate = QStringLiteral("14/03/22");
    // The patient stands on the plate while it streams, and off it otherwise unless `occupied`
    // keeps them on; their weight in load units.
    std::atomic<bool> occupied{false};
    double load = 686.0;
    // The centre of pressure (mm) `t` seconds into a stream; a wandering sway by default.
    std::function<QPointF(double t)> path;

    // The commands heard, in order, without their carriage returns.
    QStringList commands() const;
    int64_t recordsSent() const { return m_sent.load(); }
    // When each record of the current stream went out (the engine's clock).
    std::vector<Clock::TimePoint> sendTimes() const;

private:
    void run();
    void answer(const QByteArray &command);
    void reply(QByteArray text);
    void stream();
    posturo::RawRecord recordAt(double t, bool standing) const;
    bool send(const QByteArray &bytes);
    void closeTerminal();

    int m_kind;
    double m_phase[4];
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_vanish{false};
    QByteArray m_input;
    mutable std::mutex m_mutex; // what tests read: the commands and the send times
    QStringList m_commands;
    std::vector<Clock::TimePoint> m_sendTimes;
    // The stream: its rate, its start, the records sent.
    int m_rate = 0;
    Clock::TimePoint m_streamStart{};
    std::atomic<int64_t> m_sent{0};
};

} // namespace karvel
