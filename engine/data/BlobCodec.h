#pragma once

#include "engine/data/Plate.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace karvel {

// Image streams larger than this many bytes of recorded images are stored compressed.
inline constexpr qsizetype kCompressAbove = 200000;

// One zlib stream (RFC 1950) at the default level.
QByteArray compressImages(const QByteArray &raw);

// Inflates a stored stream that may hold at most `maxSize` bytes. A stream that is damaged,
// truncated, longer than announced or followed by other bytes gives nothing. Memory grows with
// what the stream really yields, never with the size announced.
std::optional<QByteArray> inflateImages(const QByteArray &stored, qsizetype maxSize);

// The check written beside every stored image stream: CRC-32 of the `Data` bytes as stored.
uint32_t storedImagesCrc(const QByteArray &stored);

// A `data` row as read, before anything is believed: the header's values as the database
// holds them (wider than the fields they end in), the blob and its check when the row has one.
struct StoredImages
{
    int64_t kind = 0;
    int64_t imageCount = 0;    // NbImages
    int64_t cellsPerImage = 0; // DimImage
    int64_t zipped = 0;
    std::optional<uint32_t> crc;
    QByteArray data;
};

// Why a header cannot describe images of `plate` (the plate the row names, a walkway already
// stretched to the row's modules); empty when it can. Checked before anything is allocated.
QString headerFault(const StoredImages &row, const Plate &plate);

// The images of a row: the recorded images, and the maximum images when the stream holds them.
// `result` is 0, or KV_LOAD_READ_ERROR (header, check, stray bytes) or KV_LOAD_NO_IMAGE_DATA
// (empty, damaged or short stream) with `reason` saying why.
struct DecodedImages
{
    int32_t result = 0;
    QString reason;
    QByteArray images;
};
DecodedImages decodeStoredImages(const StoredImages &row, const Plate &plate);

} // namespace karvel
