#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace shell {

// One running program per home folder: a lock file says who runs, and a local socket lets a
// second start bring the running window to the front.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &homeFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Start { First, AlreadyRunning, LockUnwritable };
    // First for the first program; a later one asks the first to show itself. A lock that cannot
    // be written (a read-only home) is no sign of another program and says so.
    Start acquire();
    // The text of LockUnwritable, naming the folder.
    QString unwritableText() const;
    // The window the running program raises when another start knocks.
    void raiseOnKnock(QWidget *window);

    QString serverName() const { return m_serverName; }
    // Besides a knock, a linked practice program sends the window messages as lines of text,
    // "32531 <patient key> 0" or "32535 <patient key> <examination + 65536 × measure>".
    static QList<int> acceptedMessages() { return {32531, 32535}; }

private:
    void deliver(QLocalSocket *socket);

    QLockFile m_lock;
    QString m_folder;
    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWidget> m_window;
};

// Names of running processes (Linux /proc/<pid>/comm) among `names`.
QStringList runningPrograms(const QStringList &names);

} // namespace shell
