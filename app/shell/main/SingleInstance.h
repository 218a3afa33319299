#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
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

    // True for the first program; a later one asks the first to show itself and gets false.
    bool acquire();
    // The window the running program raises when another start knocks.
    void raiseOnKnock(QWidget *window);

    QString serverName() const { return m_serverName; }

private:
    QLockFile m_lock;
    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWidget> m_window;
};

// Names of running processes (Linux /proc/<pid>/comm) among `names`.
QStringList runningPrograms(const QStringList &names);

} // namespace shell
