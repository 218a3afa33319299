/*
 * Reads and writes the exchange ZIP through libzip, with handles in smart pointers so that an
 * early return still releases them. Writing registers the members as sources, leaves the
 * compressing to the closing call, then reopens the result to count its entries. Extraction goes
 * twice over the same indexes: first names and announced sizes are checked before the disk is
 * touched, then the data is inflated and its real size counted. Failures come back as a text in
 * `error`, with -1 or an empty list.
 */
#include "app/exchange/ExchangeArchive.h"

#include "app/exchange/ExchangeTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <memory>

namespace exchange {

namespace {

struct ZipCloser
{
    // Discarding closes without writing, so an archive given up on an error path leaves the
    // destination as it was.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

ZipHandle openForReading(const QString &path, QString *error)
{
    int code = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks on opening. `code` is not looked at,
    // since each failure gets the same text.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        *error = unreadableArchiveText();
    return ZipHandle(archive);
}

// Rounds up: 1025 bytes give (1025 + 1023) / 1024 = 2 KiB, and 0 stays 0.
qint64 kib(qint64 bytes) { return (bytes + 1023) / 1024; }

struct WriteProgress
{
    const Progress *progress;
    qint64 totalKiB;
};

void reportWrite(zip_t *, double fraction, void *state)
{
    // libzip gives a fraction from 0.0 to 1.0: with a total of 200 KiB, 0.25 is reported as 50 of
    // 200.
    const auto *p = static_cast<const WriteProgress *>(state);
    if (*p->progress)
        (*p->progress)(qint64(fraction * double(p->totalKiB)), p->totalKiB);
}

} // namespace

bool isBareName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both separators are refused on every platform, the colon shuts out a drive such as "C:", and
    // codes below 0x20 are control characters.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

int writeArchive(const QString &path, const QList<ArchiveMember> &members, const Progress &progress,
                 QString *error)
{
    int code = 0;
    // libzip writes beside the destination and renames over it when complete.
    ZipHandle archive(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        *error = unwritableText(path);
        return -1;
    }
    qint64 total = 0;
    for (const ArchiveMember &m : members) {
        // The source only notes the path, -1 meaning up to the end of the file. The data is read
        // during zip_close, so the file must still be there then.
        zip_source_t *source = zip_source_file(archive.get(), QFile::encodeName(m.file).constData(), 0, -1);
        if (!source) {
            *error = unwritableText(path);
            return -1;
        }
        const zip_int64_t index = zip_file_add(archive.get(), m.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes the source over only when the add succeeds; after a failure it must be
            // freed here.
            zip_source_free(source);
            *error = unwritableText(path);
            return -1;
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        total += QFileInfo(m.file).size();
    }
    // libzip keeps the address of `state`, which must therefore live until zip_close returns.
    WriteProgress state{&progress, kib(total)};
    zip_register_progress_callback_with_state(archive.get(), 0.01, reportWrite, nullptr, &state);
    // The members are read, compressed and written inside this call, which also runs the progress
    // callbacks. If it fails, the archive stays open and the handle discards it.
    if (zip_close(archive.get()) != 0) {
        *error = unwritableText(path);
        return -1;
    }
    archive.release(); // zip_close freed it
    // What counts is what the file holds.
    ZipHandle written = openForReading(path, error);
    return written ? int(zip_get_num_entries(written.get(), 0)) : -1;
}

QStringList extractArchive(const QString &path, const QString &folder, const Progress &progress,
                           QString *error, qint64 maxBytes)
{
    ZipHandle archive = openForReading(path, error);
    if (!archive)
        return {};
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QStringList names;
    QSet<QString> seen;
    qint64 announced = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !stat.name) {
            *error = unreadableArchiveText();
            return {};
        }
        const QString name = QString::fromUtf8(stat.name);
        if (!isBareName(name)) {
            *error = refusedMemberText(name);
            return {};
        }
        // Names differing only in case would land on one file where the file system ignores case.
        if (seen.contains(name.toLower())) {
            *error = twiceMemberText(name);
            return {};
        }
        seen.insert(name.toLower());
        names << name;
        // An entry may lack a size; it then adds nothing here and is held to the limit only by the
        // count made while inflating.
        if (stat.valid & ZIP_STAT_SIZE)
            announced += qint64(stat.size);
    }
    if (announced > maxBytes) {
        *error = oversizedArchiveText();
        return {};
    }

    const QDir dir(folder);
    // Goes through the whole list, members not yet extracted included, so the folder must hold
    // nothing else under these names.
    const auto removeAll = [&] {
        for (const QString &name : names)
            QFile::remove(dir.filePath(name));
    };
    // The sizes announced may lie: what is really inflated is counted too.
    qint64 done = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::unique_ptr<zip_file_t, FileCloser> member(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        // The first pass added one name per index, so names[i] belongs to entry i. NewOnly makes
        // the opening fail if the file already exists.
        QFile out(dir.filePath(names[int(i)]));
        if (!member || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *error = member ? unwritableText(out.fileName()) : unreadableArchiveText();
            removeAll();
            return {};
        }
        for (;;) {
            const zip_int64_t n = zip_fread(member.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0) { // damaged data or a failing check
                *error = unreadableArchiveText();
                removeAll();
                return {};
            }
            if (n == 0)
                break;
            done += n;
            // `done` runs across all the members, and the test comes before the block is written.
            if (done > maxBytes) {
                *error = oversizedArchiveText();
                removeAll();
                return {};
            }
            if (out.write(buffer.constData(), n) != n) {
                *error = unwritableText(out.fileName());
                removeAll();
                return {};
            }
            // The total rises with `done` when the announced sizes were too small, so progress
            // does not pass the whole.
            if (progress)
                progress(kib(done), kib(std::max(announced, done)));
        }
    }
    return names;
}

} // namespace exchange
