/*
 * Plays a serial plate on a thread of its own: once the terminal pair is open, the thread takes
 * turns between answering commands, cut from the input at carriage returns, and sending the stream
 * records that have come due. The stream's rate and start time belong to that thread alone and
 * need no lock, while the command log and send times are shared with callers under the mutex.
 * Calibration, load and path are plain members the thread reads, so set them before starting.
 * Losing the terminal ends the stream but not the thread.
 */
#include "engine/hardware/SimulatedPosturoPlate.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <random>
#include <termios.h>
#include <unistd.h>

namespace karvel {

using namespace posturo;

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

SimulatedPosturoPlate::SimulatedPosturoPlate(int kind, uint32_t seed) : m_kind(kind)
{
    // The draws must keep their order, four phases and then three offsets, or a given seed yields
    // another plate.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (double &phase : m_phase)
        phase = 2 * kPi * unit(random);
    // Empty cells read a little above zero; about 90 raw units per load unit (a 70 kg patient
    // standing on it puts every cell above the firmware's "loaded" limit).
    calibration.offsets = {2900 + int(unit(random) * 400), 2900 + int(unit(random) * 400), 2900 + int(unit(random) * 400)};
    calibration.coefficients = {89.5, 90.25, 91.0};
    // A standing person's sway: a few slow components around a point behind the plate's centre.
    path = [this](double t) {
        // x stays within 8.5 mm of zero (6 + 2.5) and y between -24 and 0 mm (-12 plus or minus 9
        // + 3).
        return QPointF(6.0 * std::sin(2 * kPi * 0.13 * t + m_phase[0]) + 2.5 * std::sin(2 * kPi * 0.41 * t + m_phase[1]),
                       -12.0 + 9.0 * std::sin(2 * kPi * 0.09 * t + m_phase[2])
                           + 3.0 * std::sin(2 * kPi * 0.33 * t + m_phase[3]));
    };
}

SimulatedPosturoPlate::~SimulatedPosturoPlate()
{
    // The thread uses the descriptors, so it is joined before they are closed.
    m_quit = true;
    if (m_thread.joinable())
        m_thread.join();
    closeTerminal();
}

bool SimulatedPosturoPlate::start()
{
    if (m_thread.joinable())
        return true;
    // Raw mode keeps the terminal from echoing replies back as commands and from translating the
    // carriage returns that end a command.
    termios raw{};
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    char name[256] = {};
    // The plate holds the slave end open too, so the master sees no hang-up when the engine closes
    // the device.
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
        return false;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_path = QFile::decodeName(name);
    m_thread = std::thread([this] { run(); });
    return true;
}

QString SimulatedPosturoPlate::devicePath() const
{
    const std::lock_guard lock(m_mutex);
    return m_path;
}

void SimulatedPosturoPlate::vanish()
{
    // The thread does the closing, as it may be using the descriptors. Waiting for the flag to
    // clear means the path is already empty on return.
    m_vanish = true;
    while (m_vanish && m_thread.joinable())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QStringList SimulatedPosturoPlate::commands() const
{
    const std::lock_guard lock(m_mutex);
    return m_commands;
}

std::vector<Clock::TimePoint> SimulatedPosturoPlate::sendTimes() const
{
    const std::lock_guard lock(m_mutex);
    return m_sendTimes;
}

void SimulatedPosturoPlate::closeTerminal()
{
    const std::lock_guard lock(m_mutex);
    for (int *fd : {&m_master, &m_slave}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_path.clear();
}

void SimulatedPosturoPlate::run()
{
    while (!m_quit) {
        if (m_vanish) {
            closeTerminal();
            m_rate = 0;
            // Cleared last, because vanish() returns as soon as it sees this.
            m_vanish = false;
        }
        if (m_master < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // Awake often enough while streaming that a record leaves within a millisecond of its time.
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, m_rate > 0 ? 1 : 10) > 0 && (p.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0)
                m_input.append(buffer, n);
        }
        // Takes every complete command and leaves a partial one for the next read: "HA\rAC6"
        // answers HA and keeps AC6.
        for (qsizetype end = m_input.indexOf('\r'); end >= 0; end = m_input.indexOf('\r')) {
            const QByteArray command = m_input.left(end).trimmed();
            m_input.remove(0, end + 1);
            if (!command.isEmpty())
                answer(command);
        }
        // Runs after the commands, so a halt just read also holds back the records due in this
        // round.
        stream();
    }
}

bool SimulatedPosturoPlate::send(const QByteArray &bytes)
{
    // A full terminal drops what does not fit, as a serial line with nobody reading loses it.
    return m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

void SimulatedPosturoPlate::reply(QByteArray text)
{
    // The long text is put in before the cut, so both faults together send 300 bytes less the cut.
    // Stream records go straight to send() and escape both.
    if (faults.longReplies)
        text = QByteArray(300, '0');
    text.chop(std::min<qsizetype>(faults.replyCut, text.size()));
    send(text);
}

RawRecord SimulatedPosturoPlate::recordAt(double t, bool standing) const
{
    std::array<double, 3> raw{};
    if (standing) {
        const QPointF centre = path(t);
        raw = rawFor(centre.x(), centre.y(), load, calibration);
    } else {
        for (size_t i = 0; i < 3; ++i)
            raw[i] = calibration.offsets[i];
    }
    RawRecord record;
    for (size_t i = 0; i < 3; ++i)
        record.cells[i] = uint16_t(std::clamp(std::lround(raw[i]), 0L, 65535L));
    return record;
}

void SimulatedPosturoPlate::answer(const QByteArray &command)
{
    {
        // Logged before any fault acts, so a silent plate still shows what it heard. Silence wins
        // over KO, and KO over BADCOM.
        const std::lock_guard lock(m_mutex);
        m_commands << QString::fromLatin1(command);
    }
    if (faults.silent)
        return;
    if (faults.koReplies)
        return reply("KO\r");
    if (faults.badCommand)
        return reply("BADCOM\r");

    if (command == "ST")
        return reply(statusReply({QStringLiteral("V2.3"), QStringLiteral("PF3C-004217"), 0.0}, 0x99A));
    if (command == "TE")
        return reply("22\r");
    if (command == "RE")
        return reply("BUSY\rOK\r\r");
    if (command == "AU") {
        // Outside a stream the record is taken at time zero of the path. Whether the patient
        // stands on the plate follows `occupied` here, even while streaming.
        const double t = m_rate > 0 ? std::chrono::duration<double>(clock().now() - m_streamStart).count() : 0.0;
        return reply(recordText(recordAt(t, occupied)));
    }
    if (command == "HA") {
        m_rate = 0;
        return reply("OK HALTED   \r");
    }
    // The memory holds coefficients in whole steps of 0.002, so 89.5 is stored as 44750.
    const std::array<int, 3> units{int(std::lround(calibration.coefficients[0] / 0.002)),
                                   int(std::lround(calibration.coefficients[1] / 0.002)),
                                   int(std::lround(calibration.coefficients[2] / 0.002))};
    const QByteArray memory = memoryDigits(units, calibrationDate);
    if (m_kind == 2 && command == "LE000012")
        return reply(usbMemoryReply(memory));
    // Kind 1 hands out its memory two digits at a time, by a part number of one hex digit from 0
    // to B: LE003 returns digits 6 and 7.
    if (m_kind == 1 && command.size() == 5 && command.startsWith("LE00")) {
        bool ok = false;
        const int part = command.mid(4).toInt(&ok, 16);
        if (ok && part < 12)
            return reply(serialMemoryReply(memory.mid(part * 2, 2)));
    }
    // The rate is two hex digits: AC64 starts 100 records a second. AC00 falls through to BADCOM
    // and leaves a running stream as it was.
    if (command.startsWith("AC") && command.size() == 4) {
        bool ok = false;
        const int frequency = command.mid(2).toInt(&ok, 16);
        if (ok && frequency > 0) {
            m_rate = frequency;
            m_streamStart = clock().now();
            m_sent = 0;
            {
                const std::lock_guard lock(m_mutex);
                m_sendTimes.clear();
            }
            return reply("OK\r");
        }
    }
    reply("BADCOM\r");
}

void SimulatedPosturoPlate::stream()
{
    if (m_rate <= 0)
        return;
    const Clock::TimePoint now = clock().now();
    // Record k is due k + 1 periods after the start: at 100 a second, 35 ms in, records 0 to 2 are
    // due. A late round catches up on all it missed.
    const int64_t due = int64_t(std::chrono::duration<double>(now - m_streamStart).count() * m_rate);
    while (m_sent < due) {
        const int64_t k = m_sent;
        if (faults.stopAfter >= 0 && k >= faults.stopAfter) {
            m_rate = 0;
            return;
        }
        if (faults.vanishAfter >= 0 && k >= faults.vanishAfter) {
            closeTerminal();
            m_rate = 0;
            return;
        }
        // The position comes from the record's number, not the sending time, so a late record
        // still carries the value of its own instant.
        QByteArray text = recordText(recordAt(double(k) / m_rate, true));
        if (k == faults.nonHexRecord)
            text[5] = 'G';
        send(text);
        {
            const std::lock_guard lock(m_mutex);
            m_sendTimes.push_back(now);
        }
        ++m_sent;
    }
}

} // namespace karvel
