/*
 * Drives a serial device through a non-blocking termios descriptor, with the waiting done in
 * poll() rather than in the reads and writes. m_fd is the state the methods share: it is set once
 * the line is fully configured, so a failed open leaves the link closed, and -1 makes reads and
 * writes fail at once.
 */
#include "engine/hardware/SerialLink.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace karvel {

namespace {

// termios takes speed constants, not numbers; a rate not listed here runs at 115200.
speed_t speedOf(int baud)
{
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
    }
}

class TermiosLink final : public SerialLink
{
public:
    explicit TermiosLink(const QString &path) : m_path(path) {}
    ~TermiosLink() override { close(); }

    bool open(int baud) override
    {
        // Released first, or reopening would leak the old descriptor and could be refused by its
        // own exclusive lock.
        close();
        const QByteArray name = QFile::encodeName(m_path);
        // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the device from
        // becoming the controlling terminal.
        const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        // Checked on the open descriptor: what was opened is what is used.
        struct stat st{};
        termios tio{};
        if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::ioctl(fd, TIOCEXCL) != 0
            || ::tcgetattr(fd, &tio) != 0) {
            ::close(fd);
            return false;
        }
        ::cfmakeraw(&tio);
        // CSIZE is a mask over the size bits, so it is cleared before CS8 is set. CLOCAL then
        // ignores the modem lines and CREAD enables the receiver.
        tio.c_cflag &= ~tcflag_t(PARENB | CSTOPB | CSIZE | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::cfsetispeed(&tio, speedOf(baud));
        ::cfsetospeed(&tio, speedOf(baud));
        if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }

    void close() override
    {
        if (m_fd < 0)
            return;
        // Exclusive use ends with this process's use: the next open, by anyone, may proceed.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }

    bool isOpen() const override { return m_fd >= 0; }

    bool write(std::span<const uint8_t> bytes) override
    {
        size_t done = 0;
        // The kernel may take part of the bytes, so the rest is offered again from `done`. A false
        // result can therefore follow a command that was partly sent.
        while (m_fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN) {
                // The output queue is full: each wait for room lasts at most a second.
                pollfd p{m_fd, POLLOUT, 0};
                if (::poll(&p, 1, 1000) > 0 && !(p.revents & (POLLERR | POLLHUP)))
                    continue;
            }
            return false;
        }
        return m_fd >= 0;
    }

    int read(std::span<uint8_t> buffer, int timeoutMs) override
    {
        if (m_fd < 0)
            return -1;
        pollfd p{m_fd, POLLIN, 0};
        int ready = 0;
        // A signal restarts the wait with the full timeout, so the call can last longer than
        // `timeoutMs`.
        do
            ready = ::poll(&p, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        if (ready < 0)
            return -1;
        if (ready == 0)
            return 0;
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        if (n > 0)
            return int(n);
        // Readiness that yields no bytes counts as silence, leaving the caller to decide when
        // silence has lasted too long.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return 0;
        // End of file or an error with data announced: the device went away.
        return -1;
    }

    void discardInput() override
    {
        if (m_fd >= 0)
            ::tcflush(m_fd, TCIFLUSH);
    }

    QString path() const override { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace

std::unique_ptr<SerialLink> makeTermiosLink(const QString &path) { return std::make_unique<TermiosLink>(path); }

} // namespace karvel
