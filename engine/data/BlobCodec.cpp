/*
 * Turns a stored image blob into a full stream of recorded and maximum images, and compresses such
 * a stream for storing. decodeStoredImages checks the header against the plate, then the check
 * value over the stored bytes, and only then inflates, under a size cap computed from the header.
 * That order matters, since the cap means something only once the header's counts are bounded.
 * Failures come back as a load code with a reason.
 */
#include "engine/data/BlobCodec.h"

#include "engine/data/Acquisition.h"
#include "engine/include/karvel.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace karvel {

namespace {

// TooLong and Trailing are kept apart from Damaged because decodeStoredImages reports them with a
// different load code.
enum class Inflate { Done, Damaged, TooLong, Trailing };

struct Inflated
{
    Inflate status = Inflate::Damaged;
    QByteArray bytes;
};

// The output grows by steps, so that a small hostile stream announcing gigabytes costs what it
// really inflates to, and stops one byte past `maxSize`.
Inflated inflateBounded(const QByteArray &stored, qsizetype maxSize)
{
    Inflated out;
    if (stored.isEmpty() || maxSize <= 0)
        return out;
    // The zeroed fields are required: inflateInit reads the allocator and input fields of the
    // structure.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return out;
    constexpr qsizetype kStep = qsizetype(1) << 20;
    constexpr qsizetype kMaxChunk = std::numeric_limits<uInt>::max();
    const auto *in = reinterpret_cast<const Bytef *>(stored.constData());
    qsizetype inLeft = stored.size();
    qsizetype produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // zlib counts its input in a uInt, so a longer blob is handed over in pieces, the next one
        // when the last is used up.
        if (stream.avail_in == 0 && inLeft > 0) {
            const qsizetype chunk = std::min(inLeft, kMaxChunk);
            stream.next_in = const_cast<Bytef *>(in);
            stream.avail_in = uInt(chunk);
            in += chunk;
            inLeft -= chunk;
        }
        if (produced > maxSize)
            break;
        // Room for one byte past maxSize is what reveals an oversized stream. With maxSize 100 the
        // first room is 101: a stream of 100 bytes ends with produced at 100, a longer one reaches
        // 101 and is rejected.
        const qsizetype room = std::min({kStep, maxSize + 1 - produced, kMaxChunk});
        out.bytes.resize(produced + room);
        stream.next_out = reinterpret_cast<Bytef *>(out.bytes.data() + produced);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        produced += room - qsizetype(stream.avail_out);
        if (status == Z_BUF_ERROR)
            break; // no progress possible: the stream is cut short
    }
    // Input can be left in the piece zlib holds or in pieces not yet handed over, so both are
    // tested.
    const bool trailing = stream.avail_in > 0 || inLeft > 0;
    inflateEnd(&stream);
    out.bytes.resize(std::min(produced, out.bytes.size()));
    // Size is judged before status, because a stream of exactly maxSize + 1 bytes can also end
    // with Z_STREAM_END.
    if (produced > maxSize)
        out.status = Inflate::TooLong;
    else if (status != Z_STREAM_END || produced == 0)
        out.status = Inflate::Damaged;
    else
        out.status = trailing ? Inflate::Trailing : Inflate::Done;
    return out;
}

bool validKind(int64_t kind) { return kind >= KV_KIND_STATIC && kind <= KV_KIND_WALKWAY; }

DecodedImages failure(int32_t result, const QString &reason) { return {result, reason, {}}; }

} // namespace

QByteArray compressImages(const QByteArray &raw)
{
    // size goes in as the capacity, compressBound's worst case, and comes back as the length
    // written.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int status = compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                                 reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()),
                                 Z_DEFAULT_COMPRESSION);
    if (status != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

std::optional<QByteArray> inflateImages(const QByteArray &stored, qsizetype maxSize)
{
    Inflated inflated = inflateBounded(stored, maxSize);
    // Bytes already inflated are dropped unless the stream is complete and nothing follows it, so
    // callers get no partial images.
    if (inflated.status != Inflate::Done)
        return std::nullopt;
    return std::move(inflated.bytes);
}

uint32_t storedImagesCrc(const QByteArray &stored)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto *bytes = reinterpret_cast<const Bytef *>(stored.constData());
    qsizetype left = stored.size();
    // crc32 continues from the value passed in, so pieces give the same result as a single pass;
    // an empty array gives 0.
    while (left > 0) {
        const uInt chunk = uInt(std::min<qsizetype>(left, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        left -= chunk;
    }
    return uint32_t(crc);
}

// Returns an empty string when the header holds. The tests build on each other: the kind is
// verified before it selects a number of maximum images, and cells and images are each held to
// 65535 before they are multiplied in 64 bits.
QString headerFault(const StoredImages &row, const Plate &plate)
{
    if (!validKind(row.kind))
        return QStringLiteral("TypeAcq %1 is not a pressure acquisition").arg(row.kind);
    const int64_t gridCells = int64_t(plate.columns) * plate.rows;
    if (plate.columns == 0 || plate.rows == 0 || gridCells > std::numeric_limits<uint16_t>::max())
        return QStringLiteral("plate %1 has a grid of %2 x %3 cells").arg(plate.platform).arg(plate.columns).arg(plate.rows);
    if (row.cellsPerImage != gridCells)
        return QStringLiteral("DimImage %1 does not match the %2 x %3 cells of plate %4")
            .arg(row.cellsPerImage)
            .arg(plate.columns)
            .arg(plate.rows)
            .arg(plate.platform);
    const bool oneImage = oneImageKind(int(row.kind));
    // A dynamic acquisition needs an even count because recordedImagesPerFoot gives each foot half
    // of the images.
    const bool countFits = row.imageCount >= 1 && row.imageCount <= std::numeric_limits<uint16_t>::max()
                           && (!oneImage || row.imageCount == 1)
                           && (row.kind != KV_KIND_DYNAMIC || row.imageCount % 2 == 0);
    if (!countFits)
        return QStringLiteral("NbImages %1 is out of bounds for TypeAcq %2").arg(row.imageCount).arg(row.kind);
    const int64_t streamBytes = (row.imageCount + maximumImageCount(int(row.kind))) * row.cellsPerImage;
    if (streamBytes > std::numeric_limits<int>::max())
        return QStringLiteral("%1 images of %2 cells do not fit in memory").arg(row.imageCount).arg(row.cellsPerImage);
    if (row.zipped != 0 && row.zipped != 1)
        return QStringLiteral("zipped is %1").arg(row.zipped);
    return {};
}

DecodedImages decodeStoredImages(const StoredImages &row, const Plate &plate)
{
    if (const QString fault = headerFault(row, plate); !fault.isEmpty())
        return failure(KV_LOAD_READ_ERROR, fault);
    if (row.data.isEmpty())
        return failure(KV_LOAD_NO_IMAGE_DATA, QStringLiteral("no images"));
    if (row.crc && *row.crc != storedImagesCrc(row.data))
        return failure(KV_LOAD_READ_ERROR, QStringLiteral("the images do not match their check"));
    // Lengths from recorded to stored are accepted. Ten dynamic images of 4096 cells give 40960
    // and, with two maximum images, 49152.
    const qsizetype recorded = qsizetype(row.imageCount * row.cellsPerImage);
    const qsizetype stored = recorded + qsizetype(maximumImageCount(int(row.kind))) * qsizetype(row.cellsPerImage);
    DecodedImages decoded;
    if (row.zipped == 1) {
        Inflated inflated = inflateBounded(row.data, stored);
        switch (inflated.status) {
        case Inflate::Damaged: return failure(KV_LOAD_NO_IMAGE_DATA, QStringLiteral("damaged compressed images"));
        case Inflate::TooLong: return failure(KV_LOAD_READ_ERROR, QStringLiteral("more images than announced"));
        case Inflate::Trailing: return failure(KV_LOAD_READ_ERROR, QStringLiteral("bytes after the compressed images"));
        case Inflate::Done: break;
        }
        decoded.images = std::move(inflated.bytes);
    } else {
        if (row.data.size() > stored)
            return failure(KV_LOAD_READ_ERROR, QStringLiteral("more images than announced"));
        decoded.images = row.data;
    }
    // A stream that does not hold its recorded images is damaged; one without its maximum
    // images gets room for them (they are rebuilt from the recorded ones).
    if (decoded.images.size() < recorded)
        return failure(KV_LOAD_NO_IMAGE_DATA, QStringLiteral("%1 bytes of images instead of %2").arg(decoded.images.size()).arg(recorded));
    // In that example, a stream of 40960 bytes gains 8192 zeros, while a full one keeps its
    // length.
    decoded.images.resize(stored, '\0');
    return decoded;
}

} // namespace karvel
