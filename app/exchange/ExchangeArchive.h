#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace exchange {

// How far the archiver is: what it has processed and the whole, in KiB.
using Progress = std::function<void(qint64 doneKiB, qint64 totalKiB)>;

struct ArchiveMember
{
    QString name; // bare file name inside the archive
    QString file; // where it is on disk
};

// A member name the exchange accepts: a bare file name, no folder part, no "..", no drive.
bool isBareName(const QString &name);

// Writes a new ZIP archive (Deflate, level 9). An existing file of that name is replaced only
// once the new one is complete. Returns how many members the written file holds (read back from
// it), or -1 with `error`.
int writeArchive(const QString &path, const QList<ArchiveMember> &members, const Progress &progress,
                 QString *error);

// Extracted data beyond this is refused: an exchange file of a few examinations is far smaller.
inline constexpr qint64 kMaxExtractedBytes = qint64(4) << 30;

// Extracts every member into `folder`, an empty private folder. An archive that cannot be read
// whole (truncated, damaged, a failing check), that holds a member whose name is not bare or
// a name twice (ignoring case), or more than `maxBytes`, is refused with `error` and whatever was
// extracted is removed. Returns the members' names.
QStringList extractArchive(const QString &path, const QString &folder, const Progress &progress,
                           QString *error, qint64 maxBytes = kMaxExtractedBytes);

} // namespace exchange
