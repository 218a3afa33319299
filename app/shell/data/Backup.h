#pragma once

#include "app/shell/data/DataModule.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace shell {

// The exit backup of an SQLite database: dated copies "kvbase-yyyyMMdd-HHmmss.sqlite" in the
// backup folder. A new copy is written beside the others under a temporary name and renamed
// into place only when complete; only then are copies beyond the `keep` newest deleted, so the
// last good copy always outlives a failed backup.
inline constexpr int kDefaultBackupCopies = 5;

struct BackupResult
{
    bool made = false;
    QString file;  // the copy made, or the one that could not be
    QString error; // the database's or the file system's text when not made
};

// The dated copies among `names` that fall beyond the `keep` newest (at least one is kept);
// other names are never chosen.
inline QStringList backupsBeyond(const QStringList &names, int keep)
{
    static const QRegularExpression datedCopy(QStringLiteral("^kvbase-\\d{8}-\\d{6}\\.sqlite$"));
    QStringList dated;
    for (const QString &name : names)
        if (datedCopy.match(name).hasMatch())
            dated << name;
    // The stamp sorts as the time it names.
    std::sort(dated.begin(), dated.end(), std::greater<>());
    return dated.mid(std::max(1, keep));
}

inline BackupResult backupDatabase(TF_Data &data, const QString &folder, int keep, const QDateTime &now)
{
    const QDir dir(folder);
    BackupResult result;
    result.file = dir.filePath(QStringLiteral("kvbase-%1.sqlite").arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    result.made = data.backupTo(result.file, &result.error);
    if (!result.made)
        return result;
    for (const QString &old : backupsBeyond(dir.entryList(QDir::Files), keep))
        QFile::remove(dir.filePath(old));
    return result;
}

} // namespace shell
