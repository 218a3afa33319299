#include "engine/data/BlobCodec.h"

#include <zlib.h>

namespace karvel {

QByteArray compressImages(const QByteArray &raw)
{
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
    if (stored.isEmpty() || maxSize <= 0)
        return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    // One byte of room past the announced size tells a longer stream from an exact one.
    QByteArray out(maxSize + 1, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stored.constData()));
    stream.avail_in = uInt(stored.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const qsizetype produced = qsizetype(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced > maxSize || produced == 0)
        return std::nullopt;
    out.resize(produced);
    return out;
}

} // namespace karvel
