/*
 * Lets one program run per home folder and passes later starts on to it. acquire() takes the lock
 * file; its holder opens a local socket server, and a later start merely connects to it, which is
 * enough to raise the window given to raiseOnKnock(). Connections may also carry lines of text,
 * which deliver() checks and posts to that window as events. runningPrograms() stands apart and
 * looks process names up in /proc.
 */
#include "app/shell/main/SingleInstance.h"

#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace shell {

// canonicalPath() resolves links, so two spellings of one folder lead to one server name. The
// folder must exist, as the path is empty otherwise.
SingleInstance::SingleInstance(const QString &homeFolder, QObject *parent)
    : QObject(parent)
    , m_lock(QDir(homeFolder).filePath(QStringLiteral("soleva.lock")))
    , m_folder(homeFolder)
    , m_serverName(QStringLiteral("soleva-")
                   + QString::fromLatin1(QCryptographicHash::hash(QDir(homeFolder).canonicalPath().toUtf8(),
                                                                  QCryptographicHash::Sha1).toHex().left(16)))
{
    // With 0 a lock is not judged stale by its age, which matters for one held as long as the
    // program runs.
    m_lock.setStaleLockTime(0);
}

// Defined here because the unique_ptr needs the complete QLocalServer, which the header only
// declares.
SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::acquire()
{
    if (m_lock.tryLock(0)) {
        m_server = std::make_unique<QLocalServer>();
        // Only the holder of the lock gets here, so the name is not taken from a running first
        // program.
        QLocalServer::removeServer(m_serverName); // left behind by a crash
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->listen(m_serverName);
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] { deliver(socket); });
                if (m_window) {
                    m_window->showNormal();
                    m_window->raise();
                    m_window->activateWindow();
                }
            }
        });
        return Start::First;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return Start::LockUnwritable;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    // The connection itself is the knock. Its outcome is not looked at, since the lock alone
    // decides the answer.
    socket.waitForConnected(1000);
    socket.disconnectFromServer();
    return Start::AlreadyRunning;
}

QString SingleInstance::unwritableText() const
{
    return InterfaceLanguage::text(QStringLiteral("Dossier non accessible en écriture, le logiciel ne peut être lancé : "))
           + m_folder;
}

void SingleInstance::raiseOnKnock(QWidget *window) { m_window = window; }

void SingleInstance::deliver(QLocalSocket *socket)
{
    // A linked practice program's messages, one a line: the number and its two parameters.
    while (socket->canReadLine()) {
        // For example "32531 17" gives message 32531 with wParam 17; a missing third word counts
        // as 0.
        const QStringList words = QString::fromLatin1(socket->readLine()).simplified().split(QLatin1Char(' '));
        bool ok[3] = {false, false, false};
        const int message = words.value(0).toInt(&ok[0]);
        const int wParam = words.value(1).toInt(&ok[1]);
        const int lParam = words.value(2, QStringLiteral("0")).toInt(&ok[2]);
        if (!ok[0] || !ok[1] || !ok[2] || !acceptedMessages().contains(message) || !m_window)
            continue;
        QCoreApplication::postEvent(m_window, new KVMessageEvent(message, wParam, lParam));
    }
    // A line would not grow without end.
    if (socket->bytesAvailable() > 256)
        socket->abort();
}

QStringList runningPrograms(const QStringList &names)
{
    QStringList found;
    if (names.isEmpty())
        return found;
    // The kernel keeps only the first 15 bytes of a process name; a longer configured name is
    // compared on those.
    constexpr int kCommLength = 15;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit())
            continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray running = comm.readAll().trimmed();
        for (const QString &name : names) {
            const QByteArray wanted = name.toUtf8().left(kCommLength);
            // The configured name is kept, once, however many processes bear it.
            if (running.compare(wanted, Qt::CaseInsensitive) == 0 && !found.contains(name))
                found << name;
        }
    }
    return found;
}

} // namespace shell
