/*
 * Writes the engine's log file and remembers the latest failure. recreateEngineLog must run first,
 * since it sets the path the other functions use; until then engineLog drops its lines. The file
 * is opened and closed for each line, so nothing is held open between events.
 */
#include "engine/frame/EngineLog.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <fcntl.h>
#include <unistd.h>

namespace karvel {

namespace {

Q_LOGGING_CATEGORY(lcDebug, "karvel.debug")

QString &logPath()
{
    static QString path;
    return path;
}

} // namespace

void recreateEngineLog(const QString &folder, const QString &firstLine)
{
    logPath() = QDir(folder).filePath(QStringLiteral("_karvel.log"));
    // The path is kept even if the file cannot be created.
    QFile file(logPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(firstLine.toUtf8() + '\n');
}

void engineLog(const QString &line)
{
    if (logPath().isEmpty())
        return;
    // O_APPEND without O_CREAT: a removed log stays removed.
    const int fd = ::open(QFile::encodeName(logPath()).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    // Text and newline go out in one write, so that a line is not split by another writer
    // appending to the file.
    const QByteArray bytes = line.toUtf8() + '\n';
    // A failed write is ignored: logging must not stop the engine.
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
}

QString engineLogPath() { return logPath(); }

namespace {

QString &lastFailure()
{
    static QString reason;
    return reason;
}

} // namespace

void engineFailure(const QString &reason)
{
    engineLog(reason);
    lastFailure() = reason;
}

QString lastEngineFailure() { return lastFailure(); }

void forgetEngineFailure() { lastFailure().clear(); }

void debugOutput(const QString &line) { qCDebug(lcDebug).noquote() << line; }

} // namespace karvel
