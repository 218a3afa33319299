/*
 * Chooses the home folder and resolves paths inside it without regard to case. The SOLEVA_HOME
 * variable comes first, then the executable's folder if writable, then a folder under the user's
 * home. setHomeFolder() sets that variable, and homeFolder() reads it afresh on each call, so
 * later calls and child processes follow the change.
 */
#include "platform/HomeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {

QString executableFolder()
{
    // Works before a QCoreApplication exists, which the engine needs at library load.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QString();
}

} // namespace

QString homeFolder()
{
    const QString fromEnv = qEnvironmentVariable("SOLEVA_HOME");
    if (!fromEnv.isEmpty())
        return QDir(fromEnv).absolutePath();
    const QString exeDir = executableFolder();
    if (!exeDir.isEmpty() && ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0)
        return exeDir;
    return QDir::homePath() + QStringLiteral("/.local/share/soleva");
}

bool setHomeFolder(const QString &dir)
{
    // Made absolute so that a later change of working directory does not move the home folder.
    const QString absolute = QDir(dir).absolutePath();
    if (!QDir().mkpath(absolute))
        return false;
    return qputenv("SOLEVA_HOME", QFile::encodeName(absolute));
}

QString findIgnoringCase(const QString &dir, const QString &name)
{
    const QDir folder(dir);
    // An exact match wins over entries that differ only in case.
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    // With no match the name is returned as given, so callers can create it.
    return folder.filePath(name);
}

QString homePath(const QString &relative)
{
    QString path = homeFolder();
    QString unixRelative = relative;
    unixRelative.replace(u'\\', u'/');
    const QStringList parts = unixRelative.split(u'/', Qt::SkipEmptyParts);
    // With "Data" on disk, "DATA\x.db" becomes "Data/x.db" under the home folder, each part
    // matched in the folder found before it.
    for (const QString &part : parts)
        path = findIgnoringCase(path, part);
    return path;
}

} // namespace platform
