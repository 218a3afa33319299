// A stored acquisition row as the database could hand it over: header, plate grid, check and
// blob, all hostile.

#include "engine/data/BlobCodec.h"

#include <cstring>

namespace {

template <typename T>
T take(const uint8_t *&data, size_t &size)
{
    T value{};
    const size_t n = std::min(sizeof(T), size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karvel::StoredImages row;
    row.kind = take<int8_t>(data, size);
    row.imageCount = take<int16_t>(data, size);
    row.cellsPerImage = take<int32_t>(data, size);
    karvel::Plate plate;
    plate.columns = take<uint16_t>(data, size);
    plate.rows = take<uint16_t>(data, size);
    row.zipped = take<int8_t>(data, size);
    const bool checked = take<uint8_t>(data, size) & 1;
    const uint32_t crc = take<uint32_t>(data, size);
    if (checked)
        row.crc = crc;
    row.data = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const karvel::DecodedImages decoded = karvel::decodeStoredImages(row, plate);
    if (decoded.result == 0) {
        // What loads is exactly the stream its header announces.
        const qsizetype cells = qsizetype(row.cellsPerImage);
        if (decoded.images.size() % cells != 0 || decoded.images.size() < row.imageCount * cells)
            __builtin_trap();
    }
    return 0;
}
