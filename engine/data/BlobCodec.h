#pragma once

#include <QByteArray>

#include <optional>

namespace karvel {

// Image streams larger than this many bytes of recorded images are stored compressed.
inline constexpr qsizetype kCompressAbove = 200000;

// One zlib stream (RFC 1950) at the default level.
QByteArray compressImages(const QByteArray &raw);

// Inflates a stored stream that may hold at most `maxSize` bytes. A stream that is damaged,
// truncated or longer than announced gives nothing: the record then has no usable images.
std::optional<QByteArray> inflateImages(const QByteArray &stored, qsizetype maxSize);

} // namespace karvel
